#!/usr/bin/python3
"""Reads the program's window over the accessibility bus as a screen reader
does, and checks what it finds.

    screen_reader.py TITLE tree      the frame, its bars, text and status bar
    screen_reader.py TITLE focused NAME
                                     a menu item NAME has the focus
"""
import sys
import time

import pyatspi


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


def main():
    title, mode = sys.argv[1], sys.argv[2]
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
