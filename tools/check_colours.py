#!/usr/bin/env python3
"""Check that the window names its colours in one place.

A colour written as numbers (IM_COL32(255, 184, 48, 255)) belongs in apps/desktop/Palette.h, where each
colour that says something is defined once for each palette, or in apps/desktop/ArtColours.h, where the
pictures' fixed tones (skin, hair, fruit, cloth) are named. A file listed below may still hold a few of its
own and may only lose them: a file gains none, and a file not listed holds none.

Usage: tools/check_colours.py [ROOT]   (default: the repository this tool lives in)
Exit status 0 when the rule holds, 1 otherwise (each fault is printed as file:line or file: count).
"""

import os
import re
import sys

# Where the colours are defined: what carries meaning in the palettes, the fixed tones of the pictures.
HOMES = {"Palette.h", "ArtColours.h"}
# Files that still draw with colours of their own, and how many they hold at most.
STILL_TO_MOVE = {}
LITERAL = re.compile(r"IM_COL32\(\s*\d")


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    desktop = os.path.join(root, "apps", "desktop")
    faults = []
    total = 0
    for folder, _, files in os.walk(desktop):
        for name in sorted(files):
            if not name.endswith((".cpp", ".h")):
                continue
            path = os.path.join(folder, name)
            rel = os.path.relpath(path, desktop).replace(os.sep, "/")
            if rel in HOMES:
                continue
            with open(path, encoding="utf-8") as f:
                hits = [n for n, line in enumerate(f, 1) for _ in LITERAL.findall(line)]
            count = len(hits)
            total += count
            allowed = STILL_TO_MOVE.get(rel, 0)
            if count > allowed:
                if allowed == 0:
                    faults += [f"apps/desktop/{rel}:{n}: a colour written as numbers; name it in Palette.h or ArtColours.h"
                               for n in sorted(set(hits))]
                else:
                    faults.append(f"apps/desktop/{rel}: {count} colours written as numbers, "
                                  f"more than the {allowed} it still holds; name the new ones in Palette.h or ArtColours.h")
    for fault in faults:
        print(fault)
    print(f"colours: {total} still written as numbers in the picture files" if not faults else
          f"colours: {len(faults)} fault(s)")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
