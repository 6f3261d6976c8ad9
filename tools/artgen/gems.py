"""The six jewels: each colour has its own silhouette so the board reads without colour.

Yellow is a star, Blue a droplet, Red a heart, Green a hexagonal emerald, Purple a cut diamond and
White a pearl. Every drawing lives in a 56 x 56 box; draw_gem places it anywhere at any scale.
"""
import math

from svg import (darken, lighten, mix, polar, regular, rounded_poly_d, scale_about, star_points,
                 num, poly_d)

COLOURS = ["Yellow", "Blue", "Red", "Green", "Purple", "White"]

# light, base, dark, outline
PALETTE = {
    "Yellow": ("#fff7b0", "#ffcc1f", "#e27400", "#6e3400"),
    "Blue": ("#c4f1ff", "#2ea8ff", "#0b4cc2", "#05245f"),
    "Red": ("#ffc4c8", "#ff3048", "#b00824", "#520312"),
    "Green": ("#d8ffaa", "#3ed64c", "#0d8a2b", "#053a12"),
    "Purple": ("#f2ccff", "#b24ef2", "#5a12a8", "#2a0652"),
    "White": ("#ffffff", "#eef2fa", "#a9b5cd", "#47526b"),
}

LIGHT = (-0.55, -0.83)  # light comes from the upper left


def base_colour(name):
    return PALETTE[name][1]


def _shade(name, nx, ny, strength=1.0):
    light, base, dark, _ = PALETTE[name]
    ln = math.hypot(nx, ny) or 1
    s = (nx * LIGHT[0] + ny * LIGHT[1]) / ln
    if s >= 0:
        return mix(base, light, min(1, s * 0.85 * strength))
    return mix(base, dark, min(1, -s * 0.75 * strength))


def _sparkle(svg, x, y, r, opacity=1.0):
    p = [(x, y - r), (x + r * 0.22, y - r * 0.22), (x + r, y), (x + r * 0.22, y + r * 0.22),
         (x, y + r), (x - r * 0.22, y + r * 0.22), (x - r, y), (x - r * 0.22, y - r * 0.22)]
    svg.poly(p, fill="#ffffff", opacity=opacity)


def _faceted_ring(svg, name, outer, inner, cx, cy):
    """Quads between an outer and an inner outline, each shaded by the way its edge faces."""
    n = len(outer)
    for i in range(n):
        a, b = outer[i], outer[(i + 1) % n]
        c, d = inner[(i + 1) % n], inner[i]
        mx, my = (a[0] + b[0]) / 2 - cx, (a[1] + b[1]) / 2 - cy
        svg.poly([a, b, c, d], fill=_shade(name, mx, my))


def _gloss(svg, cx, cy, rx, ry, rot=-30, opacity=0.75):
    g = svg.linear(0, 0, 0, 1, [(0, "#ffffff", 0.95), (1, "#ffffff", 0)])
    svg.ellipse(cx, cy, rx, ry, fill=g, opacity=opacity,
                transform="rotate(%s %s %s)" % (num(rot), num(cx), num(cy)))


def _shadow(svg, d):
    svg.path(d, fill="#000000", opacity=0.28, transform="translate(1.2 2.4)")


def _star(svg):
    name = "Yellow"
    light, base, dark, edge = PALETTE[name]
    cx, cy = 28, 30
    outer = star_points(cx, cy, 27, 13.2, 5)
    d = rounded_poly_d(outer, 3.2)
    _shadow(svg, d)
    svg.path(d, fill=svg.radial(0.4, 0.35, 0.7, [(0, light), (0.5, base), (1, dark)]), stroke=edge, sw=2.4)
    # ridge facets: each half-arm is one triangle from the centre, shaded by its outer edge
    n = len(outer)
    inner_c = (cx - 0.5, cy - 0.6)
    ring = scale_about(outer, cx, cy, 0.93)
    for i in range(n):
        a, b = ring[i], ring[(i + 1) % n]
        nx, ny = b[1] - a[1], -(b[0] - a[0])
        mx, my = (a[0] + b[0]) / 2 - cx, (a[1] + b[1]) / 2 - cy
        if nx * mx + ny * my < 0:
            nx, ny = -nx, -ny
        svg.poly([inner_c, a, b], fill=_shade(name, nx, ny, 1.3))
    core = star_points(cx - 0.5, cy - 0.6, 8, 4, 5)
    svg.poly(core, fill=svg.radial(0.4, 0.35, 0.7, [(0, "#ffffff"), (1, light)]), opacity=0.85)
    svg.path(d, fill=None, stroke=edge, sw=2.4)
    _sparkle(svg, 16, 21, 4.2)


def _drop_d(cx=28, top=2.5, r=18.5, by=35.5):
    return ("M%s %s C%s %s %s %s %s %s A%s %s 0 0 1 %s %s C%s %s %s %s %s %sZ"
            % tuple(num(v) for v in (cx, top, cx + 6, top + 10, cx + r, by - 14, cx + r, by, r, r,
                                     cx - r, by, cx - r, by - 14, cx - 6, top + 10, cx, top)))


def _drop(svg):
    name = "Blue"
    light, base, dark, edge = PALETTE[name]
    d = _drop_d()
    _shadow(svg, d)
    svg.path(d, fill=svg.radial(0.38, 0.55, 0.72, [(0, light), (0.45, base), (1, dark)], fx=0.3, fy=0.45),
             stroke=edge, sw=2.4)
    inner = _drop_d(28, 12, 11.5, 35)
    svg.path(inner, fill=svg.linear(0, 0, 1, 1, [(0, lighten(base, 0.55)), (0.6, base), (1, darken(base, 0.25))]),
             opacity=0.85)
    # lower rim reflection
    svg.path("M15 40 A14 14 0 0 0 41 40 A16 15 0 0 1 15 40Z", fill=lighten(base, 0.6), opacity=0.6)
    svg.path(d, fill=None, stroke=edge, sw=2.4)
    _gloss(svg, 20.5, 27, 4.2, 8.5, 18, 0.85)
    _sparkle(svg, 21, 20, 3.8)


def _heart_d(cx=28, cy=28, s=1.0):
    def p(x, y):
        return num(cx + (x - 28) * s) + " " + num(cy + (y - 28) * s)
    return ("M" + p(28, 51) + " C" + p(20, 44) + " " + p(3, 33) + " " + p(3, 19)
            + " C" + p(3, 10) + " " + p(10, 4.5) + " " + p(17, 4.5)
            + " C" + p(22, 4.5) + " " + p(26, 7.5) + " " + p(28, 11)
            + " C" + p(30, 7.5) + " " + p(34, 4.5) + " " + p(39, 4.5)
            + " C" + p(46, 4.5) + " " + p(53, 10) + " " + p(53, 19)
            + " C" + p(53, 33) + " " + p(36, 44) + " " + p(28, 51) + "Z")


def _heart(svg):
    name = "Red"
    light, base, dark, edge = PALETTE[name]
    d = _heart_d()
    _shadow(svg, d)
    svg.path(d, fill=svg.radial(0.35, 0.3, 0.8, [(0, light), (0.42, base), (1, dark)]), stroke=edge, sw=2.4)
    inner = _heart_d(28, 27.5, 0.58)
    svg.path(inner, fill=svg.linear(0, 0, 1, 1, [(0, lighten(base, 0.6)), (0.55, base), (1, darken(base, 0.2))]),
             opacity=0.9)
    # facet lines from the inner heart to the rim
    for (x1, y1), (x2, y2) in [((18.5, 17.5), (9, 12)), ((37.5, 17.5), (47, 12)), ((28, 40), (28, 49)),
                               ((19, 31), (8, 32)), ((37, 31), (48, 32))]:
        svg.line([(x1, y1), (x2, y2)], stroke=lighten(base, 0.35), sw=1.1, opacity=0.7)
    svg.path(d, fill=None, stroke=edge, sw=2.4)
    _gloss(svg, 15.5, 14.5, 6.5, 3.6, -35, 0.85)
    _sparkle(svg, 38, 15, 3.4, 0.9)


def _hexagon(svg):
    name = "Green"
    light, base, dark, edge = PALETTE[name]
    cx, cy = 28, 28.5
    outer = regular(cx, cy, 26, 6, -90)
    inner = scale_about(outer, cx, cy, 0.56, -0.8, -1.2)
    d = rounded_poly_d(outer, 3)
    _shadow(svg, d)
    svg.path(d, fill=base, stroke=edge, sw=2.4)
    _faceted_ring(svg, name, scale_about(outer, cx, cy, 0.96), inner, cx, cy)
    svg.poly(inner, fill=svg.linear(0, 0, 1, 1, [(0, lighten(base, 0.55)), (0.5, base), (1, darken(base, 0.15))]))
    svg.poly(inner, fill=None, stroke=lighten(base, 0.5), sw=0.9, opacity=0.8)
    svg.path(d, fill=None, stroke=edge, sw=2.4)
    _gloss(svg, 21, 17, 6, 2.6, -30, 0.8)
    _sparkle(svg, 35.5, 24, 3.6, 0.95)


def _diamond(svg):
    name = "Purple"
    light, base, dark, edge = PALETTE[name]
    outline = [(15, 7), (41, 7), (53, 21), (28, 52), (3, 21)]
    d = rounded_poly_d(outline, 2.4)
    _shadow(svg, d)
    svg.path(d, fill=base, stroke=edge, sw=2.4)
    # crown
    t1, t2 = (21, 7.5), (35, 7.5)
    g1, g2, g3 = (10, 21), (28, 21), (46, 21)
    svg.poly([(15, 7.5), t1, (15.5, 21), (3.8, 21)], fill=_shade(name, -1, -0.6))
    svg.poly([t1, t2, g2], fill=lighten(base, 0.62))
    svg.poly([t1, g2, (15.5, 21)], fill=_shade(name, -0.3, -1))
    svg.poly([t2, (40.5, 21), g2], fill=_shade(name, 0.4, -1))
    svg.poly([t2, (41, 7.5), (52.2, 21), (40.5, 21)], fill=_shade(name, 1, -0.3))
    # pavilion
    bottom = (28, 51)
    svg.poly([(3.8, 21), g1, bottom], fill=_shade(name, -1, 0.4))
    svg.poly([g1, g2, bottom], fill=_shade(name, -0.35, 0.9))
    svg.poly([g2, g3, bottom], fill=_shade(name, 0.35, 0.9))
    svg.poly([g3, (52.2, 21), bottom], fill=_shade(name, 1, 0.5))
    svg.line([(4, 21), (52, 21)], stroke=lighten(base, 0.55), sw=1, opacity=0.8)
    svg.path(d, fill=None, stroke=edge, sw=2.4)
    _gloss(svg, 22, 12.5, 6, 2.2, -8, 0.8)
    _sparkle(svg, 16, 27, 3.6, 0.95)


def _pearl(svg):
    name = "White"
    light, base, dark, edge = PALETTE[name]
    cx, cy, r = 28, 28.5, 23.5
    from svg import circle_d
    d = circle_d(cx, cy, r)
    _shadow(svg, d)
    svg.circle(cx, cy, r, fill=svg.radial(0.36, 0.32, 0.75, [(0, "#ffffff"), (0.35, "#f6f2fb"), (0.7, "#d6dcec"),
                                                             (1, "#8f9bb8")], fx=0.3, fy=0.26), stroke=edge, sw=2.4)
    # iridescent sheen: a pink and a blue crescent
    svg.path("M11 38 A19 19 0 0 0 44 41 A21 20 0 0 1 11 38Z", fill="#ffd6ec", opacity=0.75)
    svg.path("M45 16 A19 19 0 0 1 47 35 A21 21 0 0 0 45 16Z", fill="#cfe6ff", opacity=0.8)
    svg.circle(cx, cy, r, fill=None, stroke=edge, sw=2.4)
    _gloss(svg, 21, 17, 8.5, 5, -35, 0.95)
    svg.circle(36.5, 37, 2.2, fill="#ffffff", opacity=0.7)
    _sparkle(svg, 17.5, 17.5, 4.2)


_DRAW = {"Yellow": _star, "Blue": _drop, "Red": _heart, "Green": _hexagon, "Purple": _diamond, "White": _pearl}


def draw_gem(svg, name, x=0.0, y=0.0, size=56.0):
    """Draws jewel `name` with its 56-unit box's top-left corner at (x, y), scaled to `size`."""
    k = size / 56.0
    if x or y or k != 1:
        svg.group("translate(%s %s) scale(%s)" % (num(x), num(y), num(k)))
        _DRAW[name](svg)
        svg.end()
    else:
        _DRAW[name](svg)


def silhouette_d(name):
    """Outline path of a jewel in its 56-unit box (for glows and shards)."""
    if name == "Yellow":
        return rounded_poly_d(star_points(28, 30, 27, 13.2, 5), 3.2)
    if name == "Blue":
        return _drop_d()
    if name == "Red":
        return _heart_d()
    if name == "Green":
        return rounded_poly_d(regular(28, 28.5, 26, 6, -90), 3)
    if name == "Purple":
        return rounded_poly_d([(15, 7), (41, 7), (53, 21), (28, 52), (3, 21)], 2.4)
    from svg import circle_d
    return circle_d(28, 28.5, 23.5)


__all__ = ["COLOURS", "PALETTE", "draw_gem", "silhouette_d", "base_colour", "polar", "poly_d"]
