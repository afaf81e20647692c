#!/usr/bin/python3
"""Lists the windows of a process from sway's tree (`swaymsg -t get_tree` on
standard input), one a line, tab-separated: the container's id, 1 when it has
the focus (else 0), its content's X Y W H on the screen, and its title.

    views.py PID
"""

import json
import sys


def views(node):
    if node.get("pid") is not None and node.get("type") in ("con", "floating_con"):
        yield node
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        yield from views(child)


def main():
    pid = int(sys.argv[1])
    for view in views(json.load(sys.stdin)):
        if view["pid"] != pid:
            continue
        outer, inner = view["rect"], view["window_rect"]
        print(view["id"], int(view["focused"]), outer["x"] + inner["x"], outer["y"] + inner["y"],
              inner["width"], inner["height"], view.get("name") or "", sep="\t")


if __name__ == "__main__":
    main()
