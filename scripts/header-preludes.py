#!/usr/bin/env python3
"""Picks, for each header the header check compiles, a prelude: a precompiled
set of headers that the header reaches anyway through its own includes.

A header compiles on its own when everything it uses comes from what it
includes, directly or not. Compiling it after a prelude it would include
anyway changes nothing it can see, only the order: so the check stays a
plain build's check, and the few seconds of parsing Qt and the base view
classes are paid once per prelude instead of once per header. A header whose
includes do not reach a whole prelude gets the next smaller one, or none.
(The one thing this cannot see is a header that uses a prelude's name above
the line that includes it.)

  header-preludes.py --list          the preludes, one per line: NAME FILE...
  header-preludes.py HEADER...       one line per header: PRELUDE HEADER
                                     (PRELUDE is "none" when none fits)
"""
import os
import re
import subprocess
import sys

# Largest first; each is a chain of includes most headers reach.
PRELUDES = [
    ("controller", ["platform/ui/UIView.h", "platform/ui/UIViewController.h"]),
    ("view", ["platform/ui/UIView.h"]),
    ("record", ["api/records/Record.h"]),
    ("base", ["<QtCore/QString>"]),
]

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]', re.M)


def main(argv):
    if argv[1:] == ["--list"]:
        for name, files in PRELUDES:
            print(name, *files)
        return 0
    direct = {}

    def includes_of(path):
        if path not in direct:
            try:
                with open(path, encoding="utf-8", errors="replace") as f:
                    direct[path] = INCLUDE.findall(f.read())
            except OSError:
                direct[path] = []
        return direct[path]

    reached = {}

    def reach(path):
        # Every include the header reaches: project headers by path, others
        # in angle brackets as written.
        if path in reached:
            return reached[path]
        reached[path] = set()  # a cycle ends here
        out = set()
        for kind, name in includes_of(path):
            if kind == '"' and os.path.isfile(name):
                out.add(name)
                out |= reach(name)
            else:
                out.add("<" + name + ">")
        reached[path] = out
        return out

    for header in argv[1:]:
        seen = reach(header)
        chosen = next((name for name, files in PRELUDES
                       if all(f in seen for f in files)), "none")
        print(chosen, header)
    return 0


if __name__ == "__main__":
    os.chdir(subprocess.check_output(["git", "rev-parse", "--show-toplevel"],
                                     text=True).strip())
    sys.exit(main(sys.argv))
