#!/usr/bin/env python3
"""Fails when a test installs something the app itself never installs.

A fixture that calls an app function which installs, registers or sets the
current provider of something (`installShellStores()`, `registerFeedTypes()`,
`AccountContext::setCurrent(...)`) shows the app working only if the app's
own code makes that call too. This check lists every such call the tests
make, static or free, on a function the app's sources define, and asks for a
call of it in those sources: outside tests, benchmarks, fuzzers, the sample
server and the `earlier/` folders (screens that no screen opens).

`setShared` is the exception: a test swaps a kit for a double, and the app
keeps the kit's own default, which `shared()` must then make itself.

What it does not see: whether the calling function is itself reached from
the app's start. A call from code nobody runs passes; the app tests, which
launch the app as main does and install nothing themselves, cover that.
"""
import re
import subprocess
import sys
from collections import defaultdict
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
NOT_APP = ("tests/", "bench/", "fuzz/", "sample/", "scripts/")

CALL = re.compile(
    r"(?<![\w.>:])(?:([A-Z]\w*)\s*::\s*)?"
    r"(install[A-Z]\w*|register[A-Z]\w*|setCurrent|set[A-Z]\w*Current|setShared)\s*\(")


def sources():
    out = subprocess.run(["git", "ls-files", "*.cpp", "*.h"], cwd=ROOT, check=True,
                         capture_output=True, text=True).stdout.split()
    return [p for p in out if (ROOT / p).is_file()]


def strip_comments(text):
    text = re.sub(r"/\*.*?\*/", lambda m: "\n" * m.group(0).count("\n"), text, flags=re.S)
    return re.sub(r"//[^\n]*", "", text)


def is_definition_or_declaration(path, line):
    # Definitions start at the first column in our sources; a header's
    # indented line ending in ';' with a return type before the name
    # declares a member.
    if line[:1] not in ("", " ", "\t"):
        return True
    stripped = line.strip()
    if path.endswith(".h") and re.match(r"(static\s+|virtual\s+|inline\s+)*[\w:<>,*&\s]+\s+[*&]?\w+\s*\(",
                                        stripped):
        return True
    return False


def main():
    files = sources()
    texts = {p: strip_comments((ROOT / p).read_text(encoding="utf-8", errors="replace")) for p in files}
    app_files = [p for p in files if not p.startswith(NOT_APP)]
    callers = [p for p in app_files if "/earlier/" not in p]

    # What the tests call, and where.
    wanted = defaultdict(list)
    for p in files:
        if not p.startswith("tests/"):
            continue
        for n, line in enumerate(texts[p].splitlines(), 1):
            for m in CALL.finditer(line):
                wanted[(m.group(1), m.group(2))].append(f"{p}:{n}")

    failures = []
    checked = 0
    for (cls, name), sites in sorted(wanted.items(), key=lambda kv: (kv[0][0] or "", kv[0][1])):
        qualified = re.compile(rf"(?<![\w.>:]){cls}\s*::\s*{name}\s*\(" if cls else rf"(?<![\w.>:]){name}\s*\(")
        bare = re.compile(rf"(?<![\w.>:]){name}\s*\(")
        # Defined by the app? A helper of the tests' own is not our business.
        definition = re.compile(rf"^[^\s#/].*\b{cls}::{name}\s*\(" if cls else rf"^[^\s#/][^;]*\b{name}\s*\([^;]*$",
                                re.M)
        defined_in = [p for p in app_files if p.endswith(".cpp") and definition.search(texts[p])]
        if cls and not defined_in:
            # Defined inline in the class's header.
            defined_in = [p for p in app_files if p.endswith(".h")
                          and re.search(rf"\bclass\s+{cls}\b", texts[p])
                          and re.search(rf"\b{name}\s*\([^;]*\)\s*(const\s*)?\{{", texts[p])]
        if not defined_in:
            continue
        # Only what installs app-wide: a static of the class or a free
        # function, not a member (a test double calling its base).
        declared = re.compile(rf"^\s*static\b[^;(]*\b{name}\s*\(" if cls else rf"^[\w:<>,*&][\w:<>,*& ]*\b{name}\s*\(",
                              re.M)
        headers = [p for p in app_files if p.endswith(".h") and (not cls or re.search(rf"\b(class|struct)\s+{cls}\b",
                                                                                      texts[p]))]
        if not any(declared.search(texts[p]) for p in headers):
            continue
        checked += 1
        if "--list" in sys.argv:
            print(f"{cls + '::' if cls else ''}{name}")
        if name == "setShared":
            body = ""
            for p in defined_in:
                m = re.search(rf"^[^\s].*\b{cls}::shared\s*\(\)[^;]*\{{(.*?)^\}}", texts[p], re.M | re.S)
                if m:
                    body += m.group(1)
            if not re.search(r"\bcreate\s*\(|make_shared|\bnew\s", body):
                failures.append(f"{cls}::setShared: tests swap in a double, but {cls}::shared() makes no "
                                f"default of its own for the app ({', '.join(sites[:3])})")
            continue
        found = False
        for p in callers:
            own_file = cls and Path(p).stem == cls
            pattern = bare if own_file else qualified
            for line in texts[p].splitlines():
                if pattern.search(line) and not is_definition_or_declaration(p, line):
                    found = True
                    break
            if found:
                break
        if not found:
            what = f"{cls}::{name}" if cls else name
            failures.append(f"{what}: called by tests ({', '.join(sites[:3])}"
                            f"{', ...' if len(sites) > 3 else ''}), never by the app")

    if failures:
        print("check-wiring: the app must install what its tests install:", file=sys.stderr)
        for f in failures:
            print("  " + f, file=sys.stderr)
        return 1
    print(f"check-wiring: {checked} install, register and set-current calls of the tests, each made by the app too")
    return 0


if __name__ == "__main__":
    sys.exit(main())
