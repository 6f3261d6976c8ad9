#!/usr/bin/env python3
"""Writes every picture of the game as SVG files under assets/Textures.

Usage: artgen.py [--out DIR]   (default: assets/Textures of this checkout)
The output is fully determined by this code: running it twice gives the same bytes.
"""
import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import board_art  # noqa: E402
import words  # noqa: E402
import chips  # noqa: E402
import effects  # noqa: E402
import helppages  # noqa: E402
import props  # noqa: E402
import store_art  # noqa: E402
import ui  # noqa: E402
import world  # noqa: E402

MANIFEST = "manifest.txt"


class Writer:
    """Collects pictures by sprite name ("Folder/Name") and writes them as Folder/Name.svg."""

    def __init__(self, root):
        self.root = root
        self.names = []

    def __call__(self, name, svg):
        if name in self.names:
            raise SystemExit("picture written twice: " + name)
        self.names.append(name)
        path = os.path.join(self.root, name + ".svg")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8", newline="\n") as f:
            f.write(svg.text())

    def frames(self, name, svgs):
        """A frame list "Folder/List" is the files Folder/List/0.svg, 1.svg, ... in order."""
        for i, s in enumerate(svgs):
            self(name + "/" + str(i), s)


def remove_previous(root):
    """Deletes the files the last run wrote, so renamed pictures leave nothing stale behind."""
    path = os.path.join(root, MANIFEST)
    if not os.path.exists(path):
        return
    with open(path, encoding="utf-8") as f:
        for line in f:
            name = line.strip()
            if name and ".." not in name:
                p = os.path.join(root, name + ".svg")
                if os.path.exists(p):
                    os.remove(p)
    for dirpath, dirnames, filenames in os.walk(root, topdown=False):
        if dirpath != root and not os.listdir(dirpath):
            os.rmdir(dirpath)


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--out", default=os.path.normpath(os.path.join(HERE, "..", "..", "assets", "Textures")))
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    remove_previous(args.out)
    w = Writer(args.out)
    for module in (board_art, effects, props, words, ui, world, helppages, store_art, chips):
        module.generate(w)
    with open(os.path.join(args.out, MANIFEST), "w", encoding="utf-8", newline="\n") as f:
        f.write("".join(n + "\n" for n in w.names))
    print("wrote %d pictures to %s" % (len(w.names), args.out))


if __name__ == "__main__":
    main()
