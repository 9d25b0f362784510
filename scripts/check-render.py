#!/usr/bin/python3
"""Runs a render command and checks what it drew: the command must end with
exit code 0, and each named picture must be there afresh, of the phone
screen's size and not blank (as scripts/check-tab-pictures.py judges). With
--output REGEX, what the command prints must match it too.

    check-render.py [--output REGEX] PICTURE... -- COMMAND [ARG...]
"""
import importlib.util
import re
import subprocess
import sys
from pathlib import Path

_spec = importlib.util.spec_from_file_location(
    "check_tab_pictures", Path(__file__).with_name("check-tab-pictures.py"))
_pictures = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(_pictures)


def main(argv: list[str]) -> int:
    if "--" not in argv:
        print(__doc__, file=sys.stderr)
        return 2
    cut = argv.index("--")
    expected = None
    if argv[:1] == ["--output"] and cut >= 2:
        expected = re.compile(argv[1], re.S)
        argv, cut = argv[2:], cut - 2
    pictures = [Path(p) for p in argv[:cut]]
    command = argv[cut + 1:]
    if not pictures or not command:
        print(__doc__, file=sys.stderr)
        return 2
    # A picture left by an earlier run must not pass for this one's.
    for path in pictures:
        path.unlink(missing_ok=True)
    run = subprocess.run(command, stdout=subprocess.PIPE, text=True, errors="replace")
    sys.stdout.write(run.stdout)
    sys.stdout.flush()
    if run.returncode != 0:
        print(f"check-render: {command[0]} ended with exit code {run.returncode}", file=sys.stderr)
        return 1
    bad = 0
    if expected and not expected.search(run.stdout):
        print(f"check-render: the output does not match {expected.pattern}", file=sys.stderr)
        bad += 1
    for path in pictures:
        why = _pictures.problem(path)
        if why:
            print(f"check-render: {path}: {why}", file=sys.stderr)
            bad += 1
        else:
            print(f"check-render: {path}: ok")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
