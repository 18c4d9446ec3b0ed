#!/usr/bin/env python3
"""Draws the front-panel art of korvan-demo as 16-colour XPM files.

The XPM files in resources/ are the sources the build uses; they can be edited with any pixel
editor. This script is how they were first drawn: run it from the repository root
(python3 resources/art_source/draw_panel.py) to draw them again after changing the layout, the
colours or the letters below. It needs nothing but Python 3.
"""
import os

# One palette for every picture: 16 colours, one XPM character each.
PALETTE = [
    (".", "#000000"),  # black
    ("#", "#1B1D21"),  # near black: display bezel, key outlines
    ("d", "#3A3D43"),  # dark grey: key shadow
    ("m", "#555961"),  # key face
    ("s", "#767A81"),  # panel shade, keypad plate
    ("g", "#9A9EA4"),  # panel face
    ("l", "#C5C8CC"),  # highlight
    ("w", "#F5F6F7"),  # white legends
    ("G", "#46C35E"),  # backlight key, mains lamp
    ("h", "#1E6E32"),  # dark green
    ("R", "#D3382E"),  # power key, accent stripe
    ("r", "#7C1A14"),  # dark red
    ("Y", "#F2B83E"),  # charge lamp
    ("o", "#E0762A"),  # start/stop key
    ("b", "#3F6286"),  # soft keys F1-F4
    ("B", "#253A52"),  # soft-key shadow
]

CAPS = {
    "A": [".##.", "#..#", "#..#", "####", "#..#", "#..#", "#..#"],
    "B": ["###.", "#..#", "#..#", "###.", "#..#", "#..#", "###."],
    "C": [".##.", "#..#", "#...", "#...", "#...", "#..#", ".##."],
    "D": ["###.", "#..#", "#..#", "#..#", "#..#", "#..#", "###."],
    "E": ["####", "#...", "#...", "###.", "#...", "#...", "####"],
    "F": ["####", "#...", "#...", "###.", "#...", "#...", "#..."],
    "G": [".##.", "#..#", "#...", "#.##", "#..#", "#..#", ".###"],
    "H": ["#..#", "#..#", "#..#", "####", "#..#", "#..#", "#..#"],
    "I": ["###", ".#.", ".#.", ".#.", ".#.", ".#.", "###"],
    "J": ["...#", "...#", "...#", "...#", "#..#", "#..#", ".##."],
    "K": ["#..#", "#..#", "#.#.", "##..", "#.#.", "#..#", "#..#"],
    "L": ["#...", "#...", "#...", "#...", "#...", "#...", "####"],
    "M": ["#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"],
    "N": ["#..#", "##.#", "##.#", "#.##", "#.##", "#..#", "#..#"],
    "O": [".##.", "#..#", "#..#", "#..#", "#..#", "#..#", ".##."],
    "P": ["###.", "#..#", "#..#", "###.", "#...", "#...", "#..."],
    "Q": [".##.", "#..#", "#..#", "#..#", "#..#", "#.#.", ".#.#"],
    "R": ["###.", "#..#", "#..#", "###.", "#.#.", "#..#", "#..#"],
    "S": [".##.", "#..#", "#...", ".##.", "...#", "#..#", ".##."],
    "T": ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."],
    "U": ["#..#", "#..#", "#..#", "#..#", "#..#", "#..#", ".##."],
    "V": ["#...#", "#...#", "#...#", "#...#", ".#.#.", ".#.#.", "..#.."],
    "W": ["#...#", "#...#", "#...#", "#.#.#", "#.#.#", "##.##", "#...#"],
    "X": ["#..#", "#..#", "#..#", ".##.", "#..#", "#..#", "#..#"],
    "Y": ["#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."],
    "Z": ["####", "...#", "..#.", ".#..", "#...", "#...", "####"],
    "0": [".##.", "#..#", "#.##", "##.#", "#..#", "#..#", ".##."],
    "1": [".#.", "##.", ".#.", ".#.", ".#.", ".#.", "###"],
    "2": [".##.", "#..#", "...#", "..#.", ".#..", "#...", "####"],
    "3": ["###.", "...#", "...#", ".##.", "...#", "...#", "###."],
    "4": ["#..#", "#..#", "#..#", "####", "...#", "...#", "...#"],
    "5": ["####", "#...", "###.", "...#", "...#", "#..#", ".##."],
    "6": [".##.", "#...", "#...", "###.", "#..#", "#..#", ".##."],
    "7": ["####", "...#", "...#", "..#.", ".#..", ".#..", ".#.."],
    "8": [".##.", "#..#", "#..#", ".##.", "#..#", "#..#", ".##."],
    "9": [".##.", "#..#", "#..#", ".###", "...#", "...#", ".##."],
    "?": [".##.", "#..#", "...#", "..#.", ".#..", "....", ".#.."],
    "-": ["...", "...", "...", "###", "...", "...", "..."],
    " ": ["..", "..", "..", "..", "..", "..", ".."],
}

# Lower case: seven rows down to the baseline, two rows of descender.
SMALL = {
    "a": ["....", "....", ".##.", "...#", ".###", "#..#", ".###", "....", "...."],
    "b": ["#...", "#...", "###.", "#..#", "#..#", "#..#", "###.", "....", "...."],
    "c": ["...", "...", ".##", "#..", "#..", "#..", ".##", "...", "..."],
    "d": ["...#", "...#", ".###", "#..#", "#..#", "#..#", ".###", "....", "...."],
    "e": ["....", "....", ".##.", "#..#", "####", "#...", ".##.", "....", "...."],
    "f": [".##", "#..", "###", "#..", "#..", "#..", "#..", "...", "..."],
    "g": ["....", "....", ".###", "#..#", "#..#", "#..#", ".###", "...#", ".##."],
    "h": ["#...", "#...", "###.", "#..#", "#..#", "#..#", "#..#", "....", "...."],
    "i": ["#", ".", "#", "#", "#", "#", "#", ".", "."],
    "j": [".#", "..", ".#", ".#", ".#", ".#", ".#", ".#", "#."],
    "k": ["#...", "#...", "#..#", "#.#.", "##..", "#.#.", "#..#", "....", "...."],
    "l": ["#.", "#.", "#.", "#.", "#.", "#.", ".#", "..", ".."],
    "m": [".....", ".....", "####.", "#.#.#", "#.#.#", "#.#.#", "#.#.#", ".....", "....."],
    "n": ["....", "....", "###.", "#..#", "#..#", "#..#", "#..#", "....", "...."],
    "o": ["....", "....", ".##.", "#..#", "#..#", "#..#", ".##.", "....", "...."],
    "p": ["....", "....", "###.", "#..#", "#..#", "#..#", "###.", "#...", "#..."],
    "q": ["....", "....", ".###", "#..#", "#..#", "#..#", ".###", "...#", "...#"],
    "r": ["...", "...", "#.#", "##.", "#..", "#..", "#..", "...", "..."],
    "s": ["....", "....", ".###", "#...", ".##.", "...#", "###.", "....", "...."],
    "t": [".#.", ".#.", "###", ".#.", ".#.", ".#.", "..#", "...", "..."],
    "u": ["....", "....", "#..#", "#..#", "#..#", "#..#", ".###", "....", "...."],
    "v": [".....", ".....", "#...#", "#...#", ".#.#.", ".#.#.", "..#..", ".....", "....."],
    "w": [".....", ".....", "#...#", "#...#", "#.#.#", "#.#.#", ".#.#.", ".....", "....."],
    "x": ["....", "....", "#..#", "#..#", ".##.", "#..#", "#..#", "....", "...."],
    "y": ["....", "....", "#..#", "#..#", "#..#", "#..#", ".###", "...#", ".##."],
    "z": ["....", "....", "####", "...#", ".##.", "#...", "####", "....", "...."],
    # The space the down-arrow key types, drawn as an open box on the baseline.
    "_": [".....", ".....", ".....", ".....", ".....", "#...#", "#####", ".....", "....."],
}

ARROWS = {
    "up": ["....#....", "...###...", "..#####..", ".#######.", "...###...", "...###...", "...###..."],
    "left": ["...#.....", "..##.....", ".########", "#########", ".########", "..##.....", "...#....."],
}
ARROWS["down"] = list(reversed(ARROWS["up"]))
ARROWS["right"] = [row[::-1] for row in ARROWS["left"]]


class Canvas:
    def __init__(self, width, height, fill):
        self.width, self.height = width, height
        self.px = [[fill] * width for _ in range(height)]

    def put(self, x, y, c):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.px[y][x] = c

    def rect(self, x, y, w, h, c):
        for yy in range(y, y + h):
            for xx in range(x, x + w):
                self.put(xx, yy, c)

    def hline(self, x1, x2, y, c):
        for x in range(x1, x2 + 1):
            self.put(x, y, c)

    def vline(self, x, y1, y2, c):
        for y in range(y1, y2 + 1):
            self.put(x, y, c)

    def bitmap(self, x, y, rows, c, scale=1):
        for dy, row in enumerate(rows):
            for dx, bit in enumerate(row):
                if bit == "#":
                    self.rect(x + dx * scale, y + dy * scale, scale, scale, c)

    def disc(self, cx, cy, r, c):
        for y in range(int(cy - r) - 1, int(cy + r) + 2):
            for x in range(int(cx - r) - 1, int(cx + r) + 2):
                if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r * r:
                    self.put(x, y, c)

    def save(self, path, name):
        chars = "".join(ch for ch, _ in PALETTE)
        with open(path, "w") as f:
            f.write("/* XPM */\n")
            f.write("static const char *const %s[] = {\n" % name)
            f.write('"%d %d %d 1",\n' % (self.width, self.height, len(PALETTE)))
            for ch, colour in PALETTE:
                f.write('"%s c %s",\n' % (ch, colour))
            for i, row in enumerate(self.px):
                assert all(p in chars for p in row)
                f.write('"%s"%s\n' % ("".join(row), "," if i + 1 < len(self.px) else ""))
            f.write("};\n")


def glyph(ch):
    return SMALL[ch] if ch in SMALL else CAPS[ch]


def text_width(text, scale=1):
    if not text:
        return 0
    return (sum(len(glyph(ch)[0]) for ch in text) + len(text) - 1) * scale


def draw_text(cv, x, y, text, c, scale=1, bold=False):
    """Draws text with its cap line at y; lower-case descenders go below the baseline."""
    for ch in text:
        rows = glyph(ch)
        cv.bitmap(x, y, rows, c, scale)
        if bold:
            cv.bitmap(x + 1, y, rows, c, scale)
        x += (len(rows[0]) + 1) * scale + (2 if bold else 0)
    return x


def draw_centred(cv, cx, y, text, c, scale=1):
    draw_text(cv, cx - text_width(text, scale) // 2, y, text, c, scale)


def bevel_box(cv, x, y, w, h, face, light, dark, pressed):
    """A key cap: rounded black outline, raised (light top-left) or pressed in (dark top-left)."""
    cv.rect(x + 1, y + 1, w - 2, h - 2, face)
    cv.hline(x + 1, x + w - 2, y, "#")
    cv.hline(x + 1, x + w - 2, y + h - 1, "#")
    cv.vline(x, y + 1, y + h - 2, "#")
    cv.vline(x + w - 1, y + 1, y + h - 2, "#")
    if pressed:
        cv.hline(x + 1, x + w - 2, y + 1, dark)
        cv.hline(x + 1, x + w - 2, y + 2, dark)
        cv.vline(x + 1, y + 1, y + h - 2, dark)
        cv.vline(x + 2, y + 1, y + h - 2, dark)
    else:
        cv.hline(x + 1, x + w - 3, y + 1, light)
        cv.vline(x + 1, y + 1, y + h - 3, light)
        cv.hline(x + 2, x + w - 2, y + h - 2, dark)
        cv.hline(x + 3, x + w - 2, y + h - 3, dark)
        cv.vline(x + w - 2, y + 2, y + h - 2, dark)
        cv.vline(x + w - 3, y + 3, y + h - 2, dark)


# The key legends: the function above, the digit and its letters below (None: one legend only).
KEYS = {
    1: ("F1", ("1", "")), 2: ("F2", ("2", "abc")), 3: ("F3", ("3", "def")), 4: ("F4", None),
    5: ("PG UP", ("4", "ghi")), 6: ("up", ("5", "jkl")), 7: ("PG DN", ("6", "mno")),
    8: ("ESC", None), 9: ("left", ("7", "pqrs")), 10: ("?", ("8", "tuv")),
    11: ("right", ("9", "wxyz")), 12: ("ENTER", None), 13: ("DEL", None),
    14: ("down", ("0", "_")), 15: ("PRINT|SCREEN", None), 16: ("START|STOP", None),
}

# Face, highlight and shadow of each kind of key.
SOFT_KEY = ("b", "l", "B")
PLAIN_KEY = ("m", "s", "#")
START_KEY = ("o", "Y", "r")
POWER_KEY = ("R", "o", "r")


def draw_function(cv, cx, y, legend, c):
    if legend in ARROWS:
        draw_centred_bitmap(cv, cx, y, ARROWS[legend], c)
    else:
        draw_centred(cv, cx, y, legend, c)


def draw_centred_bitmap(cv, cx, y, rows, c):
    cv.bitmap(cx - len(rows[0]) // 2, y, rows, c)


def draw_key(n, pressed):
    cv = Canvas(36, 36, "s")  # the corners show the keypad plate
    face, light, dark = SOFT_KEY if n <= 4 else START_KEY if n == 16 else PLAIN_KEY
    bevel_box(cv, 0, 0, 36, 36, face, light, dark, pressed)
    shift = 1 if pressed else 0  # a pressed key's legend sinks one pixel down and right
    cx, ink = 17 + shift, "w"
    function, lower = KEYS[n]
    if lower is None:
        lines = function.split("|")
        top = 14 + shift - 5 * (len(lines) - 1)
        for i, line in enumerate(lines):
            draw_function(cv, cx, top + 10 * i, line, ink)
    else:
        draw_function(cv, cx, 6 + shift, function, ink)
        digit, letters = lower
        label = digit + (" " + letters if letters else "")
        draw_centred(cv, cx, 19 + shift, label, ink)
    return cv


def draw_power_key(pressed):
    cv = Canvas(36, 22, "g")
    face, light, dark = POWER_KEY
    bevel_box(cv, 0, 0, 36, 22, face, light, dark, pressed)
    shift = 1 if pressed else 0
    cx, cy = 17.5 + shift, 11.0 + shift
    for y in range(22):
        for x in range(36):
            dx, dy = x + 0.5 - cx, y + 0.5 - cy
            ring = 4.6 <= (dx * dx + dy * dy) ** 0.5 <= 6.4
            gap = dy < 0 and abs(dx) < 3.2
            if ring and not gap:
                cv.put(x, y, "w")
    cv.rect(int(cx) - 1 + (1 if cx % 1 else 0), int(cy) - 7, 2, 7, "w")
    return cv


def draw_panel():
    cv = Canvas(340, 500, "g")
    # Panel edge: a raised rim around the whole face.
    cv.hline(0, 339, 0, "l")
    cv.vline(0, 0, 499, "l")
    cv.hline(1, 339, 1, "l")
    cv.vline(339, 1, 467, "s")
    cv.vline(338, 2, 467, "s")

    # Top strip: the backlight key, the two lamps with their labels.
    bevel_box(cv, 32, 10, 36, 22, "G", "l", "h", False)
    sun_x, sun_y = 49.5, 20.5
    cv.disc(sun_x, sun_y, 3.2, "w")
    for dx, dy in ((0, -6), (0, 6), (-7, 0), (7, 0), (-5, -4), (5, -4), (-5, 4), (5, 4)):
        cv.put(int(sun_x + dx), int(sun_y + dy), "w")
    for lamp_x, colour, label in ((124, "G", "MAINS"), (190, "Y", "CHARGE")):
        cv.disc(lamp_x + 0.5, 21.5, 5.0, "#")
        cv.disc(lamp_x + 0.5, 21.5, 3.8, colour)
        cv.put(lamp_x - 1, 19, "w")
        cv.put(lamp_x - 2, 20, "l")
        draw_text(cv, lamp_x + 9, 18, label, "#")

    # Display window: a dark bezel sunk into the face around the 320 x 240 display.
    cv.rect(5, 35, 330, 250, "#")
    cv.hline(5, 334, 34, "s")
    cv.vline(4, 34, 285, "s")
    cv.hline(4, 335, 285, "l")
    cv.vline(335, 34, 285, "l")
    cv.rect(10, 40, 320, 240, ".")

    # Keypad plate with a groove between the soft keys and the rest.
    cv.rect(16, 287, 308, 178, "s")
    cv.hline(16, 323, 287, "d")
    cv.vline(16, 287, 464, "d")
    cv.hline(17, 323, 464, "l")
    cv.vline(323, 288, 464, "l")
    cv.hline(24, 316, 330, "d")
    cv.hline(24, 316, 331, "l")

    # Bottom band: red accent stripe, product line and name.
    cv.rect(0, 468, 340, 2, "R")
    cv.rect(0, 470, 340, 30, ".")
    draw_text(cv, 16, 475, "KORVAN", "w", 3, bold=True)
    line = "FAULT LOCATOR BRIDGE"
    draw_text(cv, 324 - text_width(line), 482, line, "l")
    return cv


def draw_icon():
    cv = Canvas(32, 32, "#")
    # The instrument seen from the front, on a transparent-looking dark tile.
    cv.rect(0, 0, 32, 32, "#")
    bevel_box(cv, 4, 1, 24, 30, "g", "l", "s", False)
    cv.rect(7, 4, 18, 13, ".")
    cv.rect(8, 5, 16, 11, "h")
    cv.hline(9, 20, 7, "G")
    cv.hline(9, 17, 10, "G")
    cv.hline(9, 22, 13, "G")
    cv.rect(21, 2, 4, 1, "R")
    for row in range(3):
        for col in range(4):
            cv.rect(7 + col * 5, 19 + row * 3, 3, 2, "b" if row == 0 else "m")
    return cv


def main():
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    draw_panel().save(os.path.join(out, "bkgnd.xpm"), "bkgnd_xpm")
    draw_icon().save(os.path.join(out, "icon1.xpm"), "icon1_xpm")
    for pressed, base in ((False, 100), (True, 200)):
        draw_power_key(pressed).save(os.path.join(out, "key%d.xpm" % base), "key%d_xpm" % base)
        for n in range(1, 17):
            draw_key(n, pressed).save(os.path.join(out, "key%d.xpm" % (base + n)), "key%d_xpm" % (base + n))


if __name__ == "__main__":
    main()
