#!/usr/bin/python3
"""Checks the headless run's four tab pictures: each exists, is a picture of
the phone screen, and is not blank (a blank frame is one colour, or nearly)."""
import sys
from pathlib import Path

from PIL import Image, ImageStat


def problem(path: Path) -> str | None:
    if not path.is_file():
        return "missing"
    try:
        with Image.open(path) as im:
            im.load()
            rgb = im.convert("RGB")
    except OSError as e:
        return f"not a picture ({e})"
    w, h = rgb.size
    if w < 300 or h < 500:
        return f"too small ({w} x {h})"
    colours = rgb.getcolors(maxcolors=4096)
    if colours is not None and len(colours) < 8:
        return f"blank ({len(colours)} colours)"
    if max(ImageStat.Stat(rgb).stddev) < 4:
        return "blank (one colour, nearly)"
    return None


def main() -> int:
    folder = Path(sys.argv[1] if len(sys.argv) > 1 else "build/app-tabs")
    bad = 0
    for i in range(1, 5):
        path = folder / f"tab-{i}.png"
        why = problem(path)
        if why:
            print(f"check-tab-pictures: {path}: {why}", file=sys.stderr)
            bad += 1
        else:
            print(f"check-tab-pictures: {path}: ok")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
