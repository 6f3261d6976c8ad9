#!/usr/bin/env python3
"""Builds a mock board screen (background, grid, jewels, obstacles, overlays, HUD pieces) as one SVG,
to look at the art together: preview.py OUT.svg [island | map]. The result is for looking only."""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

HERE = os.path.dirname(os.path.abspath(__file__))
TEX = os.path.normpath(os.path.join(HERE, "..", "..", "assets", "Textures"))


def load(name):
    with open(os.path.join(TEX, name + ".svg"), encoding="utf-8") as f:
        text = f.read()
    return text


_count = [0]


def inline(name, x, y, w=None, h=None):
    """The picture `name` placed with its top-left corner at (x, y), gradient ids made unique."""
    text = load(name)
    m = re.match(r'<svg [^>]*width="([\d.]+)" height="([\d.]+)" viewBox="([^"]+)">', text)
    pw, ph = float(m.group(1)), float(m.group(2))
    vb = [float(v) for v in m.group(3).split()]
    body = text[m.end():text.rindex("</svg>")]
    _count[0] += 1
    pre = "p%d_" % _count[0]
    body = re.sub(r'id="(g\d+)"', lambda mm: 'id="%s%s"' % (pre, mm.group(1)), body)
    body = re.sub(r'url\(#(g\d+)\)', lambda mm: 'url(#%s%s)' % (pre, mm.group(1)), body)
    sx = (w or pw) / vb[2]
    sy = (h or ph) / vb[3]
    return '<g transform="translate(%g %g) scale(%g %g)">%s</g>' % (x, y, sx, sy, body)


def map_screen():
    """The world map with every island at its suggested spot; islands past the third under clouds."""
    from world import ISLAND_SPOTS
    parts = [inline("Backgrounds/Map", 0, 0), inline("Map/Route", 0, 0)]
    for n, (x, y) in enumerate(ISLAND_SPOTS, start=1):
        parts.append(inline("Map/Island_%d" % n, x - 95, y - 97))
        parts.append(inline("Map/Totem_%d" % n, x + (80 if x < 240 else -136), y - 60))
        if n > 3:
            parts.append(inline("Map/Cloud", x - 104, y - 100))
    parts.append(inline("UI/Counter", 10, 14))
    parts.append(inline("Icons/Coin", 4, 6, 54, 54))
    parts.append(inline("UI/Counter", 310, 14))
    parts.append(inline("Icons/Heart", 304, 6, 54, 54))
    parts.append(inline("Buttons/Back", 392, 764))
    return parts


def main():
    out = sys.argv[1]
    if len(sys.argv) > 2 and sys.argv[2] == "map":
        write(out, map_screen())
        return
    island = int(sys.argv[2]) if len(sys.argv) > 2 else 1
    parts = [inline("Backgrounds/Bg_%d" % island, 0, 0)]
    top = 187
    parts.append(inline("Board/Grid", 0, top))
    colours = ["Yellow", "Blue", "Red", "Green", "Purple", "White"]
    for r in range(8):
        for c in range(8):
            x, y = 60 * c + 2, top + 60 * r + 2
            k = (r * 7 + c * 3 + (r * c) % 5) % 6
            special = {(2, 2): "Jewels/Jewel_Wood", (2, 5): "Jewels/Jewel_Stone", (7, 3): "chip"}.get((r, c))
            if special == "chip":
                parts.append(inline("Effects/Jewel_ChipBack_Sprites/0", x - 4, y - 4))
                parts.append(inline("Chips/%d-1-1" % island, x, y))
            elif special:
                parts.append(inline(special, x, y))
            elif (r, c) == (4, 4):
                parts.append(inline("Effects/Jewel_Special_Buff_Sprites/0", x, y))
            else:
                if (r, c) == (5, 1):
                    parts.append(inline("Effects/Jewel_Red_Bomb_Buff_Sprites/0", x - 8, y - 8))
                if (r, c) == (3, 6):
                    parts.append(inline("Effects/Jewel_Diguang_Buff_Sprites/0", x - 8, y - 8))
                parts.append(inline("Jewels/Jewel_" + colours[k], x, y))
                if (r, c) == (3, 6):
                    parts.append(inline("Effects/Jewel_RowClear_Buff_Sprites/0", x, y))
                overlay = {(1, 1): "Jewels/Jewel_Lock_Dot", (6, 6): "Jewels/Jewel_Frozen_Dot",
                           (0, 7): "Jewels/Jewel_TimeLimit_Dot", (5, 4): "Jewels/Jewel_Coin_Dot"}.get((r, c))
                if overlay:
                    ox = 14 if overlay.endswith("Coin_Dot") else (-1 if overlay.endswith("Frozen_Dot") else 0)
                    parts.append(inline(overlay, x + ox, y + ox))
    parts.append(inline("Board/Wall", 233, top - 2))
    parts.append(inline("UI/Counter", 10, 14))
    parts.append(inline("Icons/Coin", 4, 6, 54, 54))
    parts.append(inline("UI/Counter", 310, 14))
    parts.append(inline("Icons/Heart", 304, 6, 54, 54))
    parts.append(inline("Buttons/Pause", 200, 8))
    parts.append(inline("Props/Bar", 0, 700))
    for i in range(6):
        parts.append(inline("Props/Prop_%d" % (i + 1) if i % 2 == 0 else "Props/PropEmpty_%d" % (i + 1),
                            24 + i * 74, 714))
    parts.append(inline("Words/Great", 30, 330))
    write(out, parts)


def write(out, parts):
    svg = ('<svg xmlns="http://www.w3.org/2000/svg" width="480" height="854" viewBox="0 0 480 854">'
           + "".join(parts) + "</svg>\n")
    with open(out, "w", encoding="utf-8") as f:
        f.write(svg)


if __name__ == "__main__":
    main()
