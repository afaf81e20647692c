#!/usr/bin/python3
"""Reads the program's window over the accessibility bus as a screen reader
does, and checks what it finds.

    screen_reader.py TITLE tree      the frame, its bars, text and status bar
    screen_reader.py TITLE focused NAME
                                     a menu item NAME has the focus
    screen_reader.py TITLE walk KEYS=NAME...
                                     presses each KEYS (xdotool key names)
                                     and waits for the focus to move to NAME
                                     (a role in brackets for a nameless one),
                                     reading every object the focus lands on
                                     and its ancestors as a screen reader
                                     does, keeping what it learnt as one
                                     does; at the end each of those objects
                                     must still be reachable from the frame
"""
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib


def frame(title):
    for app in pyatspi.Registry.getDesktop(0):
        if app is None:
            continue
        for window in app:
            if window is not None and window.getRoleName() == 'frame' and window.name == title:
                return window
    return None


def walk(node):
    yield node
    for child in node:
        if child is not None:
            yield from walk(child)


def children(node, role):
    return [child.name for child in node if child is not None and child.getRoleName() == role
            and child.getState().contains(pyatspi.STATE_SHOWING)]


def check_tree(window):
    problems = []
    nodes = list(walk(window))
    roles = [node.getRoleName() for node in nodes]
    bars = [node for node in nodes if node.getRoleName() == 'menu bar']
    if not bars or children(bars[0], 'menu item') != ['File', 'Edit', 'Help']:
        problems.append('menu bar: %s' % [children(bar, 'menu item') for bar in bars])
    tools = [node for node in nodes if node.getRoleName() == 'tool bar']
    if not tools or children(tools[0], 'push button') != ['Open...', 'Save As...', 'Exit']:
        problems.append('tool bar: %s' % [children(bar, 'push button') for bar in tools])
    for role in ('text', 'status bar'):
        if role not in roles:
            problems.append('no %s' % role)
    return problems


def check_focused(window, name):
    for node in walk(window):
        if node.getRoleName() == 'menu item' and node.getState().contains(pyatspi.STATE_FOCUSED):
            if node.name == name and node.parent.getRoleName() in ('menu', 'popup menu'):
                return []
            return ['focused: %s in %s' % (node.name, node.parent.getRoleName())]
    return ['no menu item focused']


def label(node):
    return node.name or '[%s]' % node.getRoleName()


def ancestors(node):
    while node is not None and node.getRoleName() != 'frame':
        yield node
        node = node.parent


def unreachable(node):
    """Why a screen reader holding `node` cannot find it again, or None."""
    try:
        for link in ancestors(node):
            if link.getState().contains(pyatspi.STATE_DEFUNCT):
                return '%s is defunct' % label(link)
            if link.getIndexInParent() < 0:
                return '%s is not among its parent\'s children' % label(link)
        return None
    except Exception as error:  # a dead object answers with an error
        return 'gone (%s)' % error.__class__.__name__


# The states a screen reader speaks.
SPOKEN = {pyatspi.STATE_EXPANDABLE: 'expandable', pyatspi.STATE_EXPANDED: 'expanded',
          pyatspi.STATE_COLLAPSED: 'collapsed', pyatspi.STATE_SENSITIVE: 'sensitive',
          pyatspi.STATE_ENABLED: 'enabled', pyatspi.STATE_CHECKED: 'checked',
          pyatspi.STATE_SELECTED: 'selected'}


def spoken_states(node):
    states = node.getState()
    return {name for state, name in SPOKEN.items() if states.contains(state)}


def read(node):
    """What a screen reader asks of an object that takes the focus."""
    problems = []
    if node.getRoleName() == 'menu item' and node.parent.getRoleName() != 'menu bar':
        if not node.queryAction().getKeyBinding(0):
            problems.append('%s has no key binding' % label(node))
    for link in ancestors(node):
        spoken_states(link)
    return problems


def walk_menus(title, steps):
    """Presses the keys of each step in a main loop, as a screen reader runs
    one, so that the accessibility library keeps what it has read; events
    keep it up to date."""
    problems, focused, pending = [], [], list(steps)
    state = {'wanted': None, 'deadline': 0, 'step': ''}

    def on_focus(event):
        if not event.detail1 or event.host_application is None:
            return
        if event.host_application.name != app_name:
            return
        try:
            focused.append(event.source)
            problems.extend(read(event.source))
            if label(event.source) == state['wanted']:
                state['wanted'] = ''
        except Exception as error:
            problems.append('%s: focus on an object that is gone (%s)'
                            % (state['step'], error.__class__.__name__))

    def check_seen():
        # What the library keeps of each object seen, against what the
        # program says now.
        seen, kept = {}, {}
        for node in focused:
            try:
                for link in ancestors(node):
                    seen.setdefault(link.path, link)
            except Exception:
                pass  # reported at the end
        for path, node in seen.items():
            try:
                kept[path] = spoken_states(node)
            except Exception:
                pass
        for node in seen.values():
            node.clearCache()
        for path, states in kept.items():
            changed = states ^ spoken_states(seen[path])
            if changed:
                problems.append('%s: %s turned %s without an event'
                                % (state['step'], label(seen[path]), ', '.join(sorted(changed))))

    def tick():
        if state['wanted']:
            if time.monotonic() < state['deadline']:
                return True
            problems.append('%s: no focus on %s' % (state['step'], state['wanted']))
        if state['wanted'] is not None:
            check_seen()
        if not pending:
            pyatspi.Registry.stop()
            return False
        state['step'] = pending.pop(0)
        keys, _, name = state['step'].partition('=')
        state['wanted'], state['deadline'] = name, time.monotonic() + 10
        subprocess.run(['xdotool', 'key', '--delay', '100'] + keys.split(), check=True)
        return True

    window = frame(title)
    if window is None:
        return ['no frame named %s' % title]
    app_name = window.getApplication().name
    pyatspi.Registry.registerEventListener(on_focus, 'object:state-changed:focused')
    GLib.timeout_add(200, tick)
    pyatspi.Registry.start()
    for node in focused:
        why = unreachable(node)
        if why:
            problems.append('afterwards: %s' % why)
    return problems


def main():
    title, mode = sys.argv[1], sys.argv[2]
    if mode == 'walk':
        deadline = time.monotonic() + 15
        while frame(title) is None and time.monotonic() < deadline:
            time.sleep(0.3)
        problems = walk_menus(title, sys.argv[3:])
        print('\n'.join(problems), file=sys.stderr)
        return 1 if problems else 0
    problems = ['no frame named %s' % title]
    deadline = time.monotonic() + 15
    while time.monotonic() < deadline:
        window = frame(title)
        if window is not None:
            problems = check_tree(window) if mode == 'tree' else check_focused(window, sys.argv[3])
            if not problems:
                return 0
        time.sleep(0.3)
    print('\n'.join(problems), file=sys.stderr)
    return 1


sys.exit(main())
