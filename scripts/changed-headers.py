#!/usr/bin/env python3
"""The headers the header check compiles for a change: every project header
changed since BASE (the working tree against BASE), and every header that
includes, directly or not, a changed header that dropped an include.

A header only moved, with its include lines following headers that moved too,
reads as it did and is not checked again; an include whose target moved is
not a dropped include.

  changed-headers.py BASE
"""
import re
import subprocess
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"][^">]+[">])', re.M)
OWN = re.compile(r"^(build[^/]*|fuzz/corpus)/")


def git(*args):
    return subprocess.run(["git", *args], check=True, capture_output=True,
                          text=True).stdout


def main(base):
    moved = {}
    changed = []
    for line in git("diff", "--name-status", "-M", "--diff-filter=AMR", base,
                    "--", "*.h").splitlines():
        fields = line.split("\t")
        status, path = fields[0], fields[-1]
        if OWN.match(path):
            continue
        old = fields[1] if status.startswith("R") else path
        if status.startswith("R"):
            moved[old] = path
        changed.append((old, path, status.startswith("A")))
    # Moves of any file count, not only headers: an include names the path.
    for line in git("diff", "--name-status", "-M", "--diff-filter=R", base).splitlines():
        _, old, new = line.split("\t")
        moved[old] = new

    def follow(text):
        def repath(m):
            inner = m.group(1)[1:-1]
            return '"%s"' % moved[inner] if inner in moved else m.group(1)
        return INCLUDE.sub(lambda m: m.group(0).replace(m.group(1), repath(m)), text)

    def includes(text):
        return set(INCLUDE.findall(text))

    check, frontier = [], []
    for old, new, added in changed:
        try:
            with open(new, encoding="utf-8", errors="replace") as f:
                now = f.read()
        except OSError:
            continue
        before = "" if added else follow(git("show", "%s:%s" % (base, old)))
        # A same-folder include names another file once its header moves.
        local = old.rsplit("/", 1)[0] != new.rsplit("/", 1)[0] and re.search(
            r'^\s*#\s*include\s*"[^/"]+"', now, re.M)
        if before == now and not local:
            continue
        check.append(new)
        # Whatever includes a header that dropped an include may have leant
        # on it; one whose includes stayed or grew leaves its includers be.
        if not added and includes(before) - includes(now):
            frontier.append(new)
    seen = set(check)
    while frontier:
        patterns = []
        for h in frontier:
            patterns += ["-e", '#include "%s"' % h]
        found = subprocess.run(["git", "grep", "-l", "-F", *patterns, "--", "*.h"],
                               capture_output=True, text=True).stdout.split()
        frontier = [h for h in found if h not in seen and not OWN.match(h)]
        for h in frontier:
            seen.add(h)
            check.append(h)
    print("\n".join(check))


if __name__ == "__main__":
    main(sys.argv[1])
