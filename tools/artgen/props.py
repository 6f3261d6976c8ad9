"""Booster pictures: the bar icons (owned, not owned, locked), the large dialog icons and the bar."""
from board_art import padlock
from items import BADGE, ICON_TURN, TOOLS, place, sparkle
from svg import Svg, darken, desaturate, lighten, mix, polar, rrect_d

ICON = 72
BIG = 140


def badge(s, cx, cy, r, colour, dull=False):
    if dull:
        colour = desaturate(mix(colour, "#8a94a8", 0.4), 0.7)
    s.circle(cx + r * 0.04, cy + r * 0.1, r, fill="#000000", opacity=0.3)
    s.circle(cx, cy, r, fill=s.linear(0, 0, 0, 1, [(0, lighten(colour, 0.45)), (0.55, colour),
                                                   (1, darken(colour, 0.35))]), stroke="#10213a", sw=r * 0.08)
    s.circle(cx, cy, r * 0.86, fill=None, stroke="#ffffff", sw=r * 0.06, opacity=0.75)
    s.ellipse(cx, cy - r * 0.5, r * 0.62, r * 0.3, fill="#ffffff", opacity=0.28)


def icon(n, owned):
    s = Svg(ICON, ICON)
    badge(s, 36, 35, 31, BADGE[n], dull=not owned)
    place(s, TOOLS[n], 36, 35, 50, ICON_TURN[n], opacity=None if owned else 0.55)
    if not owned:
        # a "buy one" marker
        s.circle(58, 58, 11, fill=s.linear(0, 0, 0, 1, [(0, "#8af07a"), (1, "#1f9a2c")]), stroke="#0a3a12", sw=2)
        s.line([(52.5, 58), (63.5, 58)], stroke="#ffffff", sw=3.4)
        s.line([(58, 52.5), (58, 63.5)], stroke="#ffffff", sw=3.4)
    return s


def big(n):
    s = Svg(BIG, BIG)
    s.circle(70, 70, 70, fill=s.radial(0.5, 0.5, 0.5, [(0, "#fff6b0", 0.9), (0.7, "#ffd84a", 0.35),
                                                       (1, "#ffd84a", 0)]))
    for i in range(16):
        a = i * 22.5
        p1, p2, p3 = polar(70, 70, 70, a - 3.5), polar(70, 70, 70, a + 3.5), (70, 70)
        s.poly([p3, p1, p2], fill="#fffbe0", opacity=0.45)
    badge(s, 70, 69, 52, BADGE[n])
    place(s, TOOLS[n], 70, 69, 86, ICON_TURN[n])
    sparkle(s, 30, 30, 8)
    sparkle(s, 112, 104, 6)
    return s


def locked():
    s = Svg(ICON, ICON)
    badge(s, 36, 35, 31, "#8a94a8", dull=True)
    padlock(s, 36, 36, 28, body="#c9d0dc")
    return s


def bar():
    """Backing of the booster bar: 480 x 104, a sandy plank with a turquoise rim."""
    s = Svg(480, 104)
    s.path(rrect_d(0, 6, 480, 98, 26), fill="#000000", opacity=0.25)
    s.path(rrect_d(0, 0, 480, 98, 26), fill=s.linear(0, 0, 0, 1, [(0, "#2fd0d8"), (1, "#0a7a96")]), stroke="#063a4a",
           sw=3)
    s.path(rrect_d(8, 8, 464, 82, 20), fill=s.linear(0, 0, 0, 1, [(0, "#fff1c8"), (1, "#e9c486")]), stroke="#a8762e",
           sw=2)
    s.path(rrect_d(14, 12, 452, 22, 11), fill="#ffffff", opacity=0.35)
    return s


def slot():
    s = Svg(76, 76)
    s.circle(38, 38, 35, fill="#7a5220", opacity=0.25)
    s.circle(38, 38, 35, fill=None, stroke="#a8762e", sw=2, opacity=0.6)
    return s


def selected(frame):
    """Ring around the armed booster, pulsing over 4 frames."""
    s = Svg(88, 88)
    k = [0, 0.5, 1, 0.5][frame]
    s.circle(44, 44, 39 + k * 2, fill=None, stroke="#fff38a", sw=6, opacity=0.6 + 0.4 * k)
    s.circle(44, 44, 39 + k * 2, fill=None, stroke="#ffffff", sw=2)
    for i in range(4):
        x, y = polar(44, 44, 40 + k * 2, 45 + i * 90)
        sparkle(s, x, y, 5 + k * 2)
    return s


def scroll_arrow(left):
    s = Svg(40, 56)
    d = "M30 6L8 28L30 50Z" if left else "M10 6L32 28L10 50Z"
    s.path(d, fill="#000000", opacity=0.25, transform="translate(1 3)")
    s.path(d, fill=s.linear(0, 0, 0, 1, [(0, "#ffe37a"), (1, "#ff8a1f")]), stroke="#6a2a00", sw=3)
    return s


def generate(out):
    for n in range(1, 10):
        out("Props/Prop_%d" % n, icon(n, True))
        out("Props/PropEmpty_%d" % n, icon(n, False))
        out("Props/PropBig_%d" % n, big(n))
    out("Props/PropLock", locked())
    out("Props/Bar", bar())
    out("Props/Slot", slot())
    out.frames("Props/Selected", [selected(i) for i in range(4)])
    out("Props/Arrow_Left", scroll_arrow(True))
    out("Props/Arrow_Right", scroll_arrow(False))
