#!/usr/bin/python3
"""Cuts Noto Sans CJK SC (regular and bold) down to the characters the game can show: every character of
the text catalogue (content/texts/*.json, all eight languages) plus the ranges the window's fonts always
hold (Latin, Latin-1, Latin Extended-A, Cyrillic, punctuation, arrows). The page loads these two files
instead of the 20 MB collections.

    web/subset-fonts.py TEXTS_DIR OUT_DIR
"""
import json
import pathlib
import sys

from fontTools import subset
from fontTools.ttLib import TTCollection

NOTO = pathlib.Path("/usr/share/fonts/opentype/noto")
FACE = 2  # "Noto Sans CJK SC" in the collection
CUTS = {"NotoSansCJK-Regular.ttc": "NotoSansCJKsc-Regular-subset.otf",
        "NotoSansCJK-Bold.ttc": "NotoSansCJKsc-Bold-subset.otf"}
# The ranges the window's font set adds whatever the catalogue says (FontSet.cpp).
ALWAYS = [(0x20, 0xFF), (0x400, 0x52F), (0x2DE0, 0x2DFF), (0xA640, 0xA69F), (0x100, 0x17F),
          (0x2000, 0x206F), (0x2190, 0x21FF), (0xD7, 0xD7)]


def catalogue_characters(texts_dir):
    chars = set()
    for path in sorted(pathlib.Path(texts_dir).glob("*.json")):
        if path.name == "bindings.json":  # which view shows which entry: no texts
            continue
        data = json.loads(path.read_text(encoding="utf-8"))
        for texts in data["entries"].values():
            for text in texts:
                chars.update(ord(c) for c in text)
    return chars


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    texts_dir, out_dir = sys.argv[1], pathlib.Path(sys.argv[2])
    chars = catalogue_characters(texts_dir)
    for lo, hi in ALWAYS:
        chars.update(range(lo, hi + 1))
    out_dir.mkdir(parents=True, exist_ok=True)
    options = subset.Options()
    options.layout_features = []  # the rasteriser reads outlines and advances only
    options.hinting = False
    options.name_IDs = [0, 1, 2, 3, 4, 5, 6]  # the licence notice stays with the file
    options.notdef_outline = True
    for source, target in CUTS.items():
        path = NOTO / source
        if not path.exists():
            sys.exit(f"subset-fonts: {path} is missing (Debian's fonts-noto-cjk)")
        font = TTCollection(str(path)).fonts[FACE]
        subsetter = subset.Subsetter(options)
        subsetter.populate(unicodes=sorted(chars))
        subsetter.subset(font)
        font.save(str(out_dir / target))
    print(f"subset-fonts: {len(chars)} characters into {out_dir}")


if __name__ == "__main__":
    main()
