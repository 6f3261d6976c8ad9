"""Word banners drawn with the stroke font: three praise words, the reshuffle word, the level
complete tip and the title logo."""
from font import ACCENT_RISE, ACCENTED, draw_word, word_size
from gems import draw_gem
from items import sparkle
from svg import Svg, num, rrect_d, star_points

MAX_W = 400

# GOOD!, GREAT!, EXCELLENT!, SHUFFLE! and COMPLETE! in the game's other languages (the stroke font
# draws capitals, digits, ¡ and É).
TRANSLATED = {
    "es": ("¡BIEN!", "¡GENIAL!", "¡EXCELENTE!", "¡MEZCLA!", "¡SUPERADO!"),
    "fr": ("BIEN !", "SUPER !", "EXCELLENT !", "MÉLANGE !", "BRAVO !"),
    "de": ("GUT!", "SUPER!", "KLASSE!", "MISCHEN!", "GESCHAFFT!"),
    "pt_BR": ("BOA!", "DEMAIS!", "EXCELENTE!", "EMBARALHAR!", "PASSOU!"),
    "it": ("BENE!", "GRANDE!", "OTTIMO!", "MESCOLA!", "SUPERATO!"),
}


def word(text, top, bottom, outline, max_w=MAX_W, scale=5.0, extra_h=0):
    w, h = word_size(text, scale)
    if w > max_w:
        scale *= max_w / w
        w, h = word_size(text, scale)
    pad = 10
    # An accent over a capital needs room above the letters.
    lift = ACCENT_RISE * scale if any(ch in ACCENTED for ch in text) else 0
    s = Svg(int(w + 2 * pad + 0.999), int(h + 2 * pad + extra_h + lift + 0.999))
    fill = s.linear(0, 0, 0, 1, [(0, top), (0.55, bottom), (1, bottom)])
    draw_word(s, text, pad, pad + lift, scale, fill, outline=outline)
    return s, w, h + lift, pad


def praise(text, top, bottom, outline):
    s, w, h, pad = word(text, top, bottom, outline)
    sparkle(s, pad + 8, pad + 10, 10)
    sparkle(s, pad + w - 6, pad + h - 14, 8)
    return s


def complete_tip(text="COMPLETE!"):
    """The banner shown when a level is won: a ribbon, three stars and COMPLETE! (or its translation)."""
    s = Svg(460, 200)
    # ribbon tails
    for side in (-1, 1):
        x = 230 + side * 190
        s.path("M%s 112L%s 112L%s 134L%s 156L%s 156Z" % tuple(num(v) for v in (
            x - side * 40, x + side * 40, x + side * 26, x + side * 40, x - side * 40)),
            fill="#c2185b", stroke="#4a0620", sw=3)
    s.path(rrect_d(30, 96, 400, 64, 18), fill=s.linear(0, 0, 0, 1, [(0, "#ff7ab0"), (1, "#d81b60")]), stroke="#4a0620",
           sw=3.5)
    s.path(rrect_d(40, 102, 380, 18, 9), fill="#ffffff", opacity=0.3)
    for i, (cx, cy, r) in enumerate(((140, 58, 34), (230, 44, 44), (320, 58, 34))):
        s.poly(star_points(cx + 1.5, cy + 3, r, r * 0.46, 5), fill="#000000", opacity=0.3, round_r=r * 0.1)
        s.poly(star_points(cx, cy, r, r * 0.46, 5), fill=s.linear(0, 0, 0, 1, [(0, "#fff7a0"), (0.6, "#ffc21f"),
                                                                               (1, "#e07800")]),
               stroke="#6e3400", sw=3.2, round_r=r * 0.1)
        sparkle(s, cx - r * 0.3, cy - r * 0.2, r * 0.18)
    fill = s.linear(0, 0, 0, 1, [(0, "#ffffff"), (1, "#fff0a0")])
    scale = 3.3
    # A translation is drawn no wider than COMPLETE! is.
    widest, _ = word_size("COMPLETE!", scale)
    w, h = word_size(text, scale)
    if w > widest:
        scale *= widest / w
        w, h = word_size(text, scale)
    draw_word(s, text, 230 - w / 2, 128 - h / 2 + 2, scale, fill, outline="#4a0620", rim=None)
    return s


def logo():
    """The title: LUMOR over ISLE with jewels around it, 460 x 250."""
    s = Svg(460, 250)
    s.path(rrect_d(30, 40, 400, 170, 44), fill="#06213f", opacity=0.3)
    fill = s.linear(0, 0, 0, 1, [(0, "#fff7a0"), (0.5, "#ffc21f"), (1, "#ff7a1f")])
    w, h = word_size("LUMOR", 1)
    scale = 390 / w
    w, h = word_size("LUMOR", scale)
    draw_word(s, "LUMOR", 230 - w / 2, 8, scale, fill, outline="#5a1a00")
    fill2 = s.linear(0, 0, 0, 1, [(0, "#c4f7ff"), (0.5, "#2ee0e8"), (1, "#0a8ac8")])
    scale2 = scale * 0.82
    w2, h2 = word_size("ISLE", scale2)
    draw_word(s, "ISLE", 230 - w2 / 2, 8 + h - 4, scale2, fill2, outline="#042a4a")
    draw_gem(s, "Red", 52, 150, 56)
    draw_gem(s, "Yellow", 352, 148, 58)
    draw_gem(s, "Blue", 10, 84, 40)
    draw_gem(s, "Green", 410, 86, 40)
    sparkle(s, 130, 222, 9)
    sparkle(s, 336, 226, 7)
    return s


def generate(out):
    out("Words/Good", praise("GOOD!", "#f4ffb0", "#5fd82a", "#0f4a06"))
    out("Words/Great", praise("GREAT!", "#fff3a0", "#ff9a1f", "#5a2000"))
    out("Words/Excellent", praise("EXCELLENT!", "#ffe0fa", "#e04ef2", "#3a0652"))
    out("Words/Shuffle", praise("SHUFFLE!", "#d8f8ff", "#2eaaff", "#052a5e"))
    out("Words/CompleteTip", complete_tip())
    # The same banners in the game's other languages; the game picks NAME_LANG when it shows LANG.
    for lang, (good, great, excellent, shuffle, complete) in TRANSLATED.items():
        out("Words/Good_" + lang, praise(good, "#f4ffb0", "#5fd82a", "#0f4a06"))
        out("Words/Great_" + lang, praise(great, "#fff3a0", "#ff9a1f", "#5a2000"))
        out("Words/Excellent_" + lang, praise(excellent, "#ffe0fa", "#e04ef2", "#3a0652"))
        out("Words/Shuffle_" + lang, praise(shuffle, "#d8f8ff", "#2eaaff", "#052a5e"))
        out("Words/CompleteTip_" + lang, complete_tip(complete))
    out("Home/Logo", logo())
