#!/usr/bin/env python3
"""Writes the label texts of the screen assets and templates as a gettext template (.pot) to stdout.

Every "text" of a Text component is a message (in the label's "context", when it has one), except
texts without a letter (numbers, prices, times the code fills in) and labels marked "translate": false
(fields a developer types into). The island names of the level screen are messages too.
The comment above each message names the object it sits on, so translators see where it shows.
"""
import json
import pathlib
import re
import sys


# Component fields that list texts the player reads.
LIST_FIELDS = ("IslandNames",)


def quote(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"').replace("\n", "\\n").replace("\t", "\\t") + '"'


def walk(node, path, found, where):
    if not isinstance(node, dict):
        return
    name = node.get("name")
    here = path + [name] if name else path
    for comp in node.get("components") or []:
        if not isinstance(comp, dict) or comp.get("type") != "Text":
            continue
        text = comp.get("text")
        if not isinstance(text, str) or not re.search(r"[^\W\d_]", text) or comp.get("translate") is False:
            continue
        found.setdefault((comp.get("context"), text), []).append((where, "/".join(here[1:]) or (name or "")))
    for comp in node.get("components") or []:
        for key in LIST_FIELDS:
            for text in comp.get(key, []) if isinstance(comp, dict) and isinstance(comp.get(key), list) else []:
                if isinstance(text, str) and text:
                    found.setdefault((None, text), []).append((where, f"{comp.get('type')}.{key}"))
    for child in node.get("children") or []:
        walk(child, here, found, where)


def main(root):
    found = {}
    root = pathlib.Path(root)
    for folder in ("Screens", "Prefabs"):
        for asset in sorted((root / "assets" / folder).glob("*.json")):
            with open(asset, encoding="utf-8") as f:
                walk(json.load(f), [], found, asset.relative_to(root).as_posix())
    out = sys.stdout
    out.write('msgid ""\nmsgstr ""\n"Content-Type: text/plain; charset=UTF-8\\n"\n\n')
    for (context, text), places in found.items():
        for where, obj in places:
            out.write(f"#. {where.split('/')[-1][:-5]}: {obj}\n")
        out.write("#: " + " ".join(sorted({where for where, _ in places})) + "\n")
        if context:
            out.write(f"msgctxt {quote(context)}\n")
        out.write(f"msgid {quote(text)}\nmsgstr \"\"\n\n")


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else ".")
