#!/usr/bin/env python3
"""Draws the connection diagrams and symbols of the display (image ids 201-290, 1201-1275).

The XPM files next to images.txt are the sources the build packs; this script is how they were
drawn. Run it from the repository root after changing a drawing:

    python3 ui/data/images/art_source/draw_diagrams.py

It needs nothing but Python 3. Every drawing is a function of its own below, written in the
coordinates of its image. The screens write the names of wires, resistors, capacitors and
voltages onto the pictures as text (11-pixel cells that blank what lies under them); the
coordinates used here are chosen so that each name lands next to the part it names and no wire
runs under a name. tests/golden/diagrams_sheet.png shows every picture with its names as the
screens place them.

Conventions of the drawings:
- the instrument's own box covers the left edge of the bridge pictures (the screens draw it);
  the wires leave it on the left and run to the far end on the right;
- wire a is dark red, wire b dark blue, the auxiliary wire c purple, earth green, the fault
  resistances red, dimension arrows grey; an alternative drawing for wire b (id + 1000) swaps the
  colours of wires a and b, since the names on it swap too;
- resistors are small boxes, capacitors two plates, a far end left open ends in a small ring,
  a joined far end is a strap with junction dots, earth is the three-bar symbol.
"""
import os

# Palette colours the images use (the display palette; cyan cannot be stored in an image).
COLOURS = {
    ".": "#FFFFFF",  # background, left undrawn
    "k": "#000000",  # parts and plain lines
    "a": "#800000",  # wire a
    "b": "#000080",  # wire b
    "c": "#800080",  # auxiliary wire c
    "e": "#008000",  # earth
    "f": "#FF0000",  # fault
    "g": "#808080",  # dimension arrows, the cable sheath
}

WIRE_A, WIRE_B, WIRE_C, EARTH, FAULT, DIM, INK = "a", "b", "c", "e", "f", "g", "k"


class Picture:
    def __init__(self, width, height, bits):
        self.width, self.height, self.bits = width, height, bits
        self.px = [["."] * width for _ in range(height)]

    def put(self, x, y, c):
        if self.bits == 1 and c != ".":
            c = "k"
        if 0 <= x < self.width and 0 <= y < self.height:
            self.px[y][x] = c

    def get(self, x, y):
        return self.px[y][x] if 0 <= x < self.width and 0 <= y < self.height else "."

    def hline(self, x1, x2, y, c):
        for x in range(min(x1, x2), max(x1, x2) + 1):
            self.put(x, y, c)

    def vline(self, x, y1, y2, c):
        for y in range(min(y1, y2), max(y1, y2) + 1):
            self.put(x, y, c)

    def clear(self, x1, y1, x2, y2):
        for y in range(y1, y2 + 1):
            for x in range(x1, x2 + 1):
                self.put(x, y, ".")

    def rect(self, x1, y1, x2, y2, c):
        self.hline(x1, x2, y1, c)
        self.hline(x1, x2, y2, c)
        self.vline(x1, y1, y2, c)
        self.vline(x2, y1, y2, c)

    def fill(self, x1, y1, x2, y2, c):
        for y in range(y1, y2 + 1):
            self.hline(x1, x2, y, c)

    def dashed_h(self, x1, x2, y, c, on=3, off=2):
        for x in range(x1, x2 + 1):
            if (x - x1) % (on + off) < on:
                self.put(x, y, c)

    def mirror_colours(self):
        """The drawing for the other wire: wires a and b change colour."""
        swap = {WIRE_A: WIRE_B, WIRE_B: WIRE_A}
        other = Picture(self.width, self.height, self.bits)
        other.px = [[swap.get(c, c) for c in row] for row in self.px]
        return other

    def xpm(self, name, comment):
        used = sorted({c for row in self.px for c in row} | {"."})
        if self.bits == 1:
            used = [".", "k"]
        lines = ["/* XPM */", "/* %s */" % comment, "static char *%s[] = {" % name]
        lines.append('"%d %d %d 1",' % (self.width, self.height, len(used)))
        lines += ['"%s c %s",' % (c, COLOURS[c]) for c in used]
        rows = ['"%s"' % "".join(row) for row in self.px]
        lines.append(",\n".join(rows))
        lines.append("};")
        return "\n".join(lines) + "\n"


# ---- symbols ---------------------------------------------------------------------------------


def dot(p, x, y, c=INK):
    """A junction: a small filled square."""
    p.fill(x - 1, y - 1, x + 1, y + 1, c)


def ring(p, x, y, c=INK):
    """An open wire end: a ring of five pixels."""
    for dx, dy in ((-1, -2), (0, -2), (1, -2), (-1, 2), (0, 2), (1, 2), (-2, -1), (-2, 0),
                   (-2, 1), (2, -1), (2, 0), (2, 1)):
        p.put(x + dx, y + dy, c)
    p.put(x, y, ".")


def end_tick(p, x, y, c):
    """An open end that stays on the wire's row: a thicker last pixel pair after a gap."""
    p.put(x - 2, y, ".")
    p.put(x, y, c)
    p.put(x - 1, y, c)


def resistor_h(p, cx, y, length=22, c=INK, half=3):
    """A resistor in a horizontal wire: a box 7 (2 * half + 1) high, no wire inside."""
    x1, x2 = cx - length // 2, cx + length // 2
    p.clear(x1 + 1, y - half + 1, x2 - 1, y + half - 1)
    p.rect(x1, y - half, x2, y + half, c)


def resistor_v(p, x, cy, length=18, c=INK):
    """A resistor in a vertical wire: a box 7 wide."""
    y1, y2 = cy - length // 2, cy + length // 2
    p.clear(x - 2, y1 + 1, x + 2, y2 - 1)
    p.rect(x - 3, y1, x + 3, y2, c)


def capacitor_v(p, x, cy, c=INK, half=5):
    """A capacitor in a vertical wire: two horizontal plates 3 pixels apart."""
    p.clear(x, cy - 1, x, cy + 1)
    p.hline(x - half, x + half, cy - 2, c)
    p.hline(x - half, x + half, cy + 2, c)


def capacitor_h(p, cx, y, c=INK, half=5):
    """A capacitor in a horizontal wire: two vertical plates 3 pixels apart."""
    p.clear(cx - 1, y, cx + 1, y)
    p.vline(cx - 2, y - half, y + half, c)
    p.vline(cx + 2, y - half, y + half, c)


def earth(p, x, y, c=EARTH):
    """Earth hanging below (x, y): three bars of 11, 7 and 3 pixels."""
    p.hline(x - 5, x + 5, y, c)
    p.hline(x - 3, x + 3, y + 2, c)
    p.hline(x - 1, x + 1, y + 4, c)


def earth_right(p, x, y, c=EARTH):
    """Earth at the right end of a horizontal line ending at x: the bars stand upright."""
    p.vline(x, y - 5, y + 5, c)
    p.vline(x + 2, y - 3, y + 3, c)
    p.vline(x + 4, y - 1, y + 1, c)


def source_v(p, x, cy, c=INK, r=5):
    """A voltage source in a vertical wire: a ring of radius 5 with the wire through it."""
    p.clear(x - r + 1, cy - r + 1, x + r - 1, cy + r - 1)
    for dy in range(-r, r + 1):
        for dx in range(-r, r + 1):
            d = dx * dx + dy * dy
            if (r - 0.5) ** 2 <= d <= (r + 0.5) ** 2:
                p.put(x + dx, cy + dy, c)
    p.vline(x, cy - r, cy + r, c)
    # the plus side is the wire's side: a small plus at the upper right
    p.hline(x + r + 1, x + r + 3, cy - r + 1, c)
    p.vline(x + r + 2, cy - r, cy - r + 2, c)


def arrow_left(p, x, y, c):
    p.put(x + 1, y - 1, c)
    p.put(x + 1, y + 1, c)
    p.put(x + 2, y - 2, c)
    p.put(x + 2, y + 2, c)


def arrow_right(p, x, y, c):
    p.put(x - 1, y - 1, c)
    p.put(x - 1, y + 1, c)
    p.put(x - 2, y - 2, c)
    p.put(x - 2, y + 2, c)


def dimension(p, x1, x2, y, c=DIM, gaps=()):
    """A distance: a line with arrow heads between two end ticks; gaps leave crossing wires free."""
    p.hline(x1, x2, y, c)
    for g in gaps:  # the crossing wire is drawn afterwards through the gap
        p.clear(g - 1, y, g + 1, y)
    p.vline(x1, y - 3, y + 3, c)
    p.vline(x2, y - 3, y + 3, c)
    arrow_left(p, x1, y, c)
    arrow_right(p, x2, y, c)


def wire(p, x1, x2, y, c):
    p.hline(x1, x2, y, c)


def strap(p, x, y1, y2, c=INK):
    """Far ends joined: a vertical strap with a dot on each wire it joins."""
    p.vline(x, y1, y2, c)
    dot(p, x, y1, c)
    dot(p, x, y2, c)


# ---- the bridge pictures ---------------------------------------------------------------------

# Murray (201, 270): wire b on top, the faulty wire a below, earth at the bottom. The screens
# write "E" 77 rows below the picture's top: the earth wire runs just above it, as wire a runs
# above its "A", and the earth symbol hangs under the fault, clear of the Lx/L written to the
# right of the picture.
MURRAY_TOP, MURRAY_LOW, MURRAY_EARTH, MURRAY_FAR = 12, 46, 75, 226


def earth_under(p, x, y):
    """The earth terminal's wire ends at a junction (x, y) with earth hanging below it."""
    dot(p, x, y, EARTH)
    p.vline(x, y, y + 2, EARTH)
    earth(p, x, y + 3)


def murray(top, low, voltages):
    """The Murray loop: the good wire (colour top) and the faulty one (colour low) joined at the
    far end, the fault from the faulty wire to earth. With voltages the faulty wire sits higher
    and a source stands in the fault branch."""
    p = Picture(232, 85, 4)
    ytop = MURRAY_TOP
    ylow = 30 if voltages else MURRAY_LOW
    far = MURRAY_FAR
    wire(p, 0, far, ytop, top)
    wire(p, 0, far, ylow, low)
    strap(p, far, ytop, ylow)
    resistor_h(p, 135, ytop, 30)  # Rl/2: the good wire
    resistor_h(p, 95, ylow)  # Rx: near end to the fault
    resistor_h(p, 190, ylow)  # Ry: fault to the far end
    fx = 149 if voltages else 140
    dot(p, fx, ylow, low)
    p.vline(fx, ylow, MURRAY_EARTH, INK)
    if voltages:
        source_v(p, fx, 41, FAULT)
        resistor_v(p, fx, 60, 16, FAULT)
    else:
        resistor_v(p, fx, 62, 18, FAULT)
    # the earth terminal runs to the fault's foot and to earth
    wire(p, 0, fx, MURRAY_EARTH, EARTH)
    earth_under(p, fx, MURRAY_EARTH)
    return p


def distance_overlay(width, fault, far, crossing=()):
    """202 and 204: the distances L, Lx and Ly, laid over the middle band of a bridge picture
    in the result (one bit, 21 or 22 rows from screen row 49). x are picture coordinates of the
    overlay."""
    p = Picture(width, 22 if crossing else 21, 1)
    dimension(p, 2, far, 3, gaps=crossing)
    dimension(p, 2, fault, 12, gaps=crossing)
    dimension(p, fault, far, 12, gaps=crossing)
    for x in crossing:
        p.vline(x, 0, p.height - 1, INK)
    return p


# Kuepfmueller (203, 271): both wires leaky, far ends open. Earth as in the Murray pictures.
KUPF_TOP, KUPF_LOW, KUPF_EARTH, KUPF_END = 12, 46, 75, 218


def kuepfmueller(voltages):
    p = Picture(232, 85, 4)
    ytop, ylow = KUPF_TOP, (30 if voltages else KUPF_LOW)
    end = KUPF_END
    # open ends without rings: 214 (the strap) is laid over the last 16 columns, rows 12-46
    wire(p, 0, end, ytop, WIRE_B)
    wire(p, 0, end, ylow, WIRE_A)
    end_tick(p, end, ytop, WIRE_B)
    end_tick(p, end, ylow, WIRE_A)
    for y in (ytop, ylow):
        resistor_h(p, 104, y)  # Rx
        resistor_h(p, 193 if y == ylow and not voltages else 188, y)  # Ry
    fa, fb = (136, 158) if voltages else (146, 158)
    # fault of wire a
    dot(p, fa, ylow, WIRE_A)
    p.vline(fa, ylow, KUPF_EARTH, INK)
    # fault of wire b: crosses wire a without joining it
    dot(p, fb, ytop, WIRE_B)
    p.vline(fb, ytop, KUPF_EARTH, INK)
    p.put(fb, ylow, WIRE_A)
    p.put(fb, ylow - 1, ".")
    p.put(fb, ylow + 1, ".")
    if voltages:
        source_v(p, fa, 40, FAULT)
        source_v(p, fb, 40, FAULT)
        resistor_v(p, fa, 60, 16, FAULT)
        resistor_v(p, fb, 60, 16, FAULT)
    else:
        resistor_v(p, fa, 62, 18, FAULT)
        resistor_v(p, fb, 62, 18, FAULT)
    wire(p, 0, fb, KUPF_EARTH, EARTH)
    dot(p, fa, KUPF_EARTH, EARTH)
    earth_under(p, fb, KUPF_EARTH)
    return p


def strap_symbol():
    """214: the far ends joined, to lay over the open ends of a picture (rows 0 and 34)."""
    p = Picture(16, 35, 1)
    p.hline(0, 9, 0, INK)
    p.hline(0, 9, 34, INK)
    strap(p, 9, 0, 34)
    return p


def open_ends_symbol():
    """213: the far ends open, the counterpart of 214."""
    p = Picture(16, 35, 1)
    p.hline(0, 9, 0, INK)
    p.hline(0, 9, 34, INK)
    p.vline(9, 0, 3, INK)
    p.vline(9, 31, 34, INK)
    return p


# Three-point start picture (215): wires b, a and the auxiliary wire c.
def three_point_start():
    p = Picture(236, 89, 4)
    # "E" is written 52 rows down: its wire runs just above it
    yb, ya, ye, yc, far = 12, 44, 50, 78, 226
    wire(p, 0, far, yb, WIRE_B)
    wire(p, 0, far, ya, WIRE_A)
    wire(p, 0, far, yc, WIRE_C)
    p.vline(far, yb, yc, INK)
    for y, c in ((yb, WIRE_B), (ya, WIRE_A), (yc, WIRE_C)):
        dot(p, far, y)
    resistor_h(p, 135, yb, 30)  # Rb
    resistor_h(p, 95, ya)  # Rx
    resistor_h(p, 190, ya)  # Ry
    # Ra: the whole of wire a, a bracket above it
    p.hline(80, 210, 34, DIM)
    p.clear(124, 34, 146, 34)
    p.vline(80, 34, 37, DIM)
    p.vline(210, 34, 37, DIM)
    fx = 140
    dot(p, fx, ya, WIRE_A)
    p.vline(fx, ya, 66, INK)
    resistor_v(p, fx, 56, 16, FAULT)
    earth(p, fx, 67)
    wire(p, 0, 80, ye, EARTH)
    p.vline(80, ye, 64, EARTH)
    earth(p, 80, 65)
    return p


def three_point_result(top, voltages):
    """216/275 (and 1216/1275 for wire b): c on top, the good wire, the faulty wire below."""
    p = Picture(242, 96, 4)
    low = WIRE_A if top == WIRE_B else WIRE_B
    # "E" is written 76 rows down: its wire runs just above it
    yc, yt, yl, ye, far = 7, 27, 61, 74, 232
    wire(p, 0, far, yc, WIRE_C)
    wire(p, 0, far, yt, top)
    wire(p, 0, far, yl, low)
    p.vline(far, yc, yl, INK)
    p.vline(far, yc, yt, INK)
    dot(p, far, yc)
    dot(p, far, yt)
    dot(p, far, yl)
    resistor_h(p, 136, yt, 30)  # Rb (Ra for wire b)
    resistor_h(p, 102 if not voltages else 99, yl, half=2)  # Rx
    resistor_h(p, 206, yl, half=2)  # Ry
    dimension(p, 70, far - 4, 37)  # L
    fx = 146
    dimension(p, 70, fx, 45)  # Lx
    dimension(p, fx, far - 4, 45)  # Ly
    dot(p, fx, yl, low)
    if voltages:
        p.vline(fx, yl, 88, INK)
        source_v(p, fx, 68, FAULT)
        resistor_v(p, fx, 81, 12, FAULT)
        earth(p, fx, 89)
    else:
        p.vline(fx, yl, 86, INK)
        resistor_v(p, fx, 74, 16, FAULT)
        earth(p, fx, 87)
    wire(p, 0, 84, ye, EARTH)
    p.vline(84, ye, 86, EARTH)
    earth(p, 84, 87)
    return p


# ---- cable parameter test pictures -----------------------------------------------------------


def pair(p, ytop, ylow, x1, x2, top=WIRE_B, low=WIRE_A, ends="open"):
    """The pair from the instrument (x1) to the far end (x2): open ends, joined, or none."""
    if ends == "plain":
        wire(p, x1, x2, ytop, top)
        wire(p, x1, x2, ylow, low)
        end_tick(p, x2, ytop, top)
        end_tick(p, x2, ylow, low)
    elif ends == "open":
        wire(p, x1, x2 - 3, ytop, top)
        wire(p, x1, x2 - 3, ylow, low)
        ring(p, x2, ytop, top)
        ring(p, x2, ylow, low)
    else:
        wire(p, x1, x2, ytop, top)
        wire(p, x1, x2, ylow, low)
        if ends == "joined":
            strap(p, x2, ytop, ylow)


def earth_terminal(p, y, x1, x2):
    """The instrument's earth terminal: a green line from x1 ending in earth at x2."""
    wire(p, x1, x2, y, EARTH)
    earth_right(p, x2, y)


def loop_resistance():
    """225: wires b and a joined at the far end; Rb and Ra above them."""
    p = Picture(248, 84, 4)
    yt, yl = 9, 41
    pair(p, yt, yl, 0, 236, ends="joined")
    resistor_h(p, 137, yt, 30)
    resistor_h(p, 137, yl, 30)
    # "E" is written 57 rows down: the earth wire runs just above it
    earth_terminal(p, 55, 0, 84)
    return p


def resistance_difference(to_earth):
    """256 (far ends joined together and to earth) and 255 (joined only)."""
    p = Picture(192, 78, 4)
    # "E" is written 51 rows down, above its wire, as "A" stands above wire a
    yt, yl, ye, far = 3, 34, 63, 176
    pair(p, yt, yl, 0, far, ends="joined")
    resistor_h(p, 82, yt, 24)  # Rb
    resistor_h(p, 82, yl, 24)  # Ra
    if to_earth:
        p.vline(far, yl, ye, INK)
        dot(p, far, ye, EARTH)
        wire(p, 0, far, ye, EARTH)
        p.vline(far, ye, ye + 3, EARTH)
        earth(p, far, ye + 4)
    else:
        # the loop-closing device at the far end
        p.clear(far - 1, yt + 2, far + 1, yl - 2)
        p.rect(far - 6, yt + 8, far + 6, yl - 8, INK)
        p.vline(far, yt, yt + 8, INK)
        p.vline(far, yl - 8, yl, INK)
        earth_terminal(p, ye, 0, 40)
    return p


def insulation_start():
    """227: the pair open at the far end, its insulation to earth; 282 lies over its middle."""
    p = Picture(232, 93, 4)
    # "E" is written 59 rows down, above its wire, as "A" stands above wire a
    yt, yl, ye, end = 11, 39, 71, 220
    pair(p, yt, yl, 0, end)
    wire(p, 0, 200, ye, EARTH)
    earth(p, 200, ye + 1)
    p.vline(200, ye, ye, EARTH)
    # leakage of each wire to earth, drawn dashed as a distributed fault
    for x, y, c in ((80, yl, WIRE_A), (210, yt, WIRE_B)):
        dot(p, x, y, c)
        p.vline(x, y, ye, INK)
        resistor_v(p, x, 52, 14)
        dot(p, x, ye, EARTH)
    p.put(210, yl, WIRE_A)
    p.put(210, yl - 1, ".")
    p.put(210, yl + 1, ".")
    return p


def insulation_inset(two_pole):
    """282 (the insulation between the wires of a pair) and 281 (both wires joined, measured
    against earth): laid at (98, 11) over 227, rows 0 and 28 are its wires."""
    p = Picture(104, 29, 4)
    wire(p, 0, 103, 0, WIRE_B)
    wire(p, 0, 103, 28, WIRE_A)
    if two_pole:
        strap(p, 12, 0, 28)
        strap(p, 90, 0, 28)
    else:
        for x in (30, 74):
            dot(p, x, 0, WIRE_B)
            dot(p, x, 28, WIRE_A)
            p.vline(x, 0, 28, INK)
            resistor_v(p, x, 14, 14)
    return p


def mutual_capacitance():
    """257: the capacitance Cm between the wires of an open pair."""
    p = Picture(192, 79, 4)
    # "E" is written 49 rows down, above its wire, as "A" stands above wire a
    yt, yl, ye = 2, 32, 61
    pair(p, yt, yl, 0, 180)
    for x in (70, 130):
        dot(p, x, yt, WIRE_B)
        dot(p, x, yl, WIRE_A)
        p.vline(x, yt, yl, INK)
        capacitor_v(p, x, 17, INK, 6 if x == 70 else 4)
    earth_terminal(p, ye, 0, 40)
    return p


def capacitance_gnd():
    """258: C a-b between the wires, C a-E and C b-E to earth."""
    p = Picture(192, 79, 4)
    # "E" is written 51 rows down, above its wire, as "A" stands above wire a
    yt, yl, ye = 2, 34, 63
    pair(p, yt, yl, 0, 180)
    dot(p, 55, yt, WIRE_B)
    dot(p, 55, yl, WIRE_A)
    p.vline(55, yt, yl, INK)
    capacitor_v(p, 55, 18)
    dot(p, 80, yl, WIRE_A)
    p.vline(80, yl, ye, INK)
    capacitor_v(p, 80, 47)
    dot(p, 112, yt, WIRE_B)
    p.vline(112, yt, ye, INK)
    p.put(112, yl, WIRE_A)
    p.put(112, yl - 1, ".")
    p.put(112, yl + 1, ".")
    capacitor_v(p, 112, 47)
    wire(p, 0, 150, ye, EARTH)
    dot(p, 80, ye, EARTH)
    dot(p, 112, ye, EARTH)
    p.vline(150, ye, ye + 1, EARTH)
    earth(p, 150, ye + 2)
    return p


def capacitive_balance():
    """260: C a-E and C b-E of an open pair."""
    p = Picture(168, 74, 4)
    # "E" is written 50 rows down, above its wire, as "A" stands above wire a
    yt, yl, ye = 2, 33, 62
    pair(p, yt, yl, 0, 160)
    dot(p, 82, yl, WIRE_A)
    p.vline(82, yl, ye, INK)
    capacitor_v(p, 82, 46)
    dot(p, 100, yt, WIRE_B)
    p.vline(100, yt, ye, INK)
    p.put(100, yl, WIRE_A)
    p.put(100, yl - 1, ".")
    p.put(100, yl + 1, ".")
    capacitor_v(p, 100, 46)
    wire(p, 0, 140, ye, EARTH)
    dot(p, 82, ye, EARTH)
    dot(p, 100, ye, EARTH)
    p.vline(140, ye, ye + 1, EARTH)
    earth(p, 140, ye + 2)
    return p


def interruption(low):
    """261 (wire a broken) and 1261 (wire b broken): the good wire on top, the broken one below
    with its capacitance to earth up to the break (262 is laid over the break at (88, 31), 214
    joins the far ends at (163, 1))."""
    p = Picture(168, 74, 4)
    top = WIRE_B if low == WIRE_A else WIRE_A
    # "E" is written 50 rows down, above its wire, as "A" stands above wire a
    yt, yl, ye, end = 1, 35, 62, 165
    pair(p, yt, yl, 0, end, top=top, low=low, ends="plain")
    dot(p, 68, yl, low)
    p.vline(68, yl, ye, INK)
    capacitor_v(p, 68, 46)
    dot(p, 122, yt, top)
    p.vline(122, yt, ye, INK)
    p.put(122, yl, low)
    p.put(122, yl - 1, ".")
    p.put(122, yl + 1, ".")
    capacitor_v(p, 122, 46)
    wire(p, 0, 145, ye, EARTH)
    dot(p, 68, ye, EARTH)
    dot(p, 122, ye, EARTH)
    p.vline(145, ye, ye + 1, EARTH)
    earth(p, 145, ye + 2)
    return p


def break_symbol():
    """262: a break in a wire (16 x 8, the wire on row 4)."""
    p = Picture(16, 8, 1)
    p.hline(0, 4, 4, INK)
    p.hline(11, 15, 4, INK)
    for k in range(8):  # two cut marks: / /
        p.put(4 + (7 - k) // 2, k, INK)
        p.put(8 + (7 - k) // 2, k, INK)
    return p


def triangle(width, height, bits, cap, node_a, node_b, top_y, mid_y, earth_y, centre):
    """259, 265, 278, 279, 280: the element between the wires on top, centred on centre, and
    one element from each wire down to earth (capacitors when cap, else resistors)."""
    p = Picture(width, height, bits)
    p.hline(node_a, node_b, top_y, INK)
    dot(p, node_a, top_y)
    dot(p, node_b, top_y)
    if cap:
        capacitor_h(p, centre, top_y)
    else:
        resistor_h(p, centre, top_y, 30)
    for x in (node_a, node_b):
        p.vline(x, top_y, earth_y, INK)
        if cap:
            capacitor_v(p, x, mid_y)
        else:
            resistor_v(p, x, mid_y, 20)
    p.hline(node_a, node_b, earth_y, EARTH)
    dot(p, node_a, earth_y, EARTH)
    dot(p, node_b, earth_y, EARTH)
    mid = (node_a + node_b) // 2
    p.vline(mid, earth_y, earth_y + 3, EARTH)
    earth(p, mid, earth_y + 4)
    return p


def two_pole(p, node_a, node_b, top_y, earth_y):
    """The two-pole form: each wire measured against the other joined to earth: the element
    between the wires is drawn dashed (shorted by the measurement)."""
    for x in range(node_a + 4, node_b - 3):
        if p.get(x, top_y) == "k" and (x - node_a) % 4 == 3:
            p.put(x, top_y, ".")
    return p


# ---- voltage header pictures (221-224): wires b and a, earth; the pair measured is marked ---


def meter(p, x, cy, r=4):
    """A voltmeter: a ring with a V in it, its leads above and below."""
    p.clear(x - r, cy - r, x + r, cy + r)
    for dy in range(-r, r + 1):
        for dx in range(-r, r + 1):
            if (r - 0.5) ** 2 <= dx * dx + dy * dy <= (r + 0.5) ** 2:
                p.put(x + dx, cy + dy, INK)
    for dx, dy in ((-2, -2), (-2, -1), (-1, 0), (-1, 1), (0, 2), (1, 1), (1, 0), (2, -1), (2, -2)):
        p.put(x + dx, cy + dy, INK)


def voltage_header(pair_):
    """At (22, 156): wire b on row 4, wire a on row 19, earth on row 34 (the screens write b/a on
    the left, B/A/E on the right); a voltmeter across the pair measured: 2 a-b, 3 a-E, 4 b-E,
    0 all three."""
    p = Picture(34, 41, 4)
    yb, ya, ye = 4, 19, 34
    p.hline(3, 33, yb, WIRE_B)
    p.hline(3, 33, ya, WIRE_A)
    p.hline(3, 33, ye, EARTH)
    p.vline(8, ye, ye + 1, EARTH)
    earth(p, 8, ye + 2)

    def lead(x, y1, y2, cy):
        dot(p, x, y1)
        dot(p, x, y2)
        p.vline(x, y1, y2, INK)
        for y in (yb, ya):  # wires it passes without joining
            if y1 < y < y2 and y not in (cy,):
                p.put(x, y - 1, ".")
                p.put(x, y + 1, ".")
                p.put(x, y, WIRE_A if y == ya else WIRE_B)
        meter(p, x, cy)

    if pair_ == 2:
        lead(21, yb, ya, 11)
    if pair_ == 3:
        lead(21, ya, ye, 27)
    if pair_ == 4:
        lead(24, yb, ye, 27)
    if pair_ == 0:
        # one meter switched between all three wires
        meter(p, 22, 11)
        p.vline(22, yb, 6, INK)
        dot(p, 22, yb)
        p.vline(22, 16, ye, INK)
        dot(p, 22, ya)
        dot(p, 22, ye)
    return p


# ---- small symbols and the remaining pictures ----------------------------------------------


def earth_symbol():
    """238: earth, 16 x 17, one bit."""
    p = Picture(16, 17, 1)
    p.vline(7, 0, 9, INK)
    p.hline(1, 13, 10, INK)
    p.hline(3, 11, 12, INK)
    p.hline(5, 9, 14, INK)
    p.hline(7, 7, 16, INK)
    return p


def capacitor_symbol():
    """287: a capacitor, 16 x 18."""
    p = Picture(16, 18, 4)
    p.vline(7, 0, 7, INK)
    p.vline(7, 11, 17, INK)
    p.hline(1, 13, 7, INK)
    p.hline(1, 13, 10, INK)
    return p


def far_end(joined, top, low):
    """252/1252: the far end of a pair joined by a strap (50 x 44), wires on rows 10 and 34."""
    p = Picture(50, 44, 4)
    pair(p, 10, 34, 0, 40, top=top, low=low, ends="joined" if joined else "open")
    return p


def fault_to_earth(low):
    """269/1269: a wire with a fault to earth (48 x 44), the wire on row 6."""
    p = Picture(48, 44, 4)
    wire(p, 0, 47, 6, low)
    dot(p, 24, 6, low)
    p.vline(24, 6, 34, FAULT)
    resistor_v(p, 24, 20, 18, FAULT)
    earth(p, 24, 35)
    return p


def three_wire_far_end():
    """254: the far end of wires b, a and c joined (50 x 85)."""
    p = Picture(50, 85, 4)
    for y, c in ((12, WIRE_B), (44, WIRE_A), (76, WIRE_C)):
        wire(p, 0, 40, y, c)
        dot(p, 40, y)
    p.vline(40, 12, 76, INK)
    return p


def earth_far_end():
    """268: the far end of a pair joined and earthed (50 x 80)."""
    p = Picture(50, 80, 4)
    pair(p, 10, 42, 0, 36, ends="joined")
    p.vline(36, 42, 66, EARTH)
    dot(p, 36, 42)
    earth(p, 36, 67)
    return p


def test_leads():
    """266: the instrument's test leads A, B and E with their clips (58 x 87)."""
    p = Picture(58, 87, 4)
    for y, c in ((10, WIRE_B), (42, WIRE_A), (74, EARTH)):
        p.hline(0, 40, y, c)
        # a crocodile clip
        p.rect(41, y - 3, 52, y + 3, INK)
        p.hline(47, 57, y - 1, INK)
        p.hline(47, 57, y + 1, INK)
    return p


def earth_rod():
    """274: an earth rod driven into the ground (44 x 64)."""
    p = Picture(44, 64, 4)
    p.hline(0, 21, 6, EARTH)
    p.vline(21, 6, 54, INK)
    p.vline(22, 6, 54, INK)
    p.put(21, 55, INK)
    p.put(22, 55, INK)
    for x in range(2, 42, 4):
        p.put(x, 30, EARTH)
        p.put(x + 1, 31, EARTH)
    p.hline(0, 43, 29, EARTH)
    return p


def cable_pair_overview(width, height, voltages):
    """263/264 (304 x 95) and 272 (224 x 89): a pair from the near end to the far end with its
    distributed resistance and capacitance; with voltages, foreign sources to earth."""
    p = Picture(width, height, 4)
    yt, yl, ye = 14, 46, height - 14
    far = width - 12
    pair(p, yt, yl, 0, far)
    # the sheath
    p.dashed_h(30, far - 20, yt - 8, DIM)
    p.dashed_h(30, far - 20, yl + 8, DIM)
    step = (far - 60) // 4
    for k in range(4):
        x = 50 + k * step
        resistor_h(p, x + step // 2, yt, 16)
        resistor_h(p, x + step // 2, yl, 16)
        dot(p, x, yt, WIRE_B)
        dot(p, x, yl, WIRE_A)
        p.vline(x, yt, yl, INK)
        capacitor_v(p, x, (yt + yl) // 2, INK, 4)
    wire(p, 0, far - 20, ye, EARTH)
    earth(p, far - 20, ye + 1)
    if voltages:
        for x, y, c in ((40, yl, WIRE_A), (far - 17, yt, WIRE_B)):
            dot(p, x, y, c)
            p.vline(x, y, ye, FAULT)
            if c == WIRE_B:
                p.put(x, yl, WIRE_A)
                p.put(x, yl - 1, ".")
                p.put(x, yl + 1, ".")
            source_v(p, x, (yl + ye) // 2, FAULT)
            dot(p, x, ye, EARTH)
    return p


def ac_dc_pair():
    """277: the AC-DC survey (176 x 72): foreign voltages between a, b and earth."""
    p = Picture(176, 72, 4)
    yt, yl, ye = 8, 32, 60
    wire(p, 0, 175, yt, WIRE_B)
    wire(p, 0, 175, yl, WIRE_A)
    wire(p, 0, 175, ye, EARTH)
    for x, y1, y2 in ((50, yt, yl), (100, yl, ye), (140, yt, ye)):
        dot(p, x, y1)
        dot(p, x, y2)
        p.vline(x, y1, y2, FAULT)
        if x == 140:
            p.put(x, yl, WIRE_A)
            p.put(x, yl - 1, ".")
            p.put(x, yl + 1, ".")
        source_v(p, x, (y1 + y2) // 2 if x != 140 else 46, FAULT)
    return p


def capacitance_method(kind):
    """283-285: the three methods of the 2 wire & GND test, 104 x 29, one bit.
    1: with short circuit (the other wire joined to earth), 2: two-pole, 3: physical."""
    p = Picture(104, 29, 1)
    yt, yl, ye = 2, 14, 26
    p.hline(0, 90, yt, INK)
    p.hline(0, 90, yl, INK)
    p.hline(0, 90, ye, INK)
    ring(p, 94, yt)
    ring(p, 94, yl)
    if kind == 1:
        # wire b joined to earth, the capacitance of wire a to both
        strap(p, 20, yt, ye)
        p.put(20, yl, INK)
        p.put(20, yl - 1, ".")
        p.put(20, yl + 1, ".")
        dot(p, 55, yl)
        dot(p, 55, ye)
        p.vline(55, yl, ye, INK)
        capacitor_v(p, 55, 20, INK, 4)
    if kind == 2:
        for x, y in ((40, yl), (70, yt)):
            dot(p, x, y)
            dot(p, x, ye)
            p.vline(x, y, ye, INK)
            if y == yt:
                p.put(x, yl, INK)
                p.put(x, yl - 1, ".")
                p.put(x, yl + 1, ".")
            capacitor_v(p, x, 20, INK, 4)
    if kind == 3:
        dot(p, 30, yt)
        dot(p, 30, yl)
        p.vline(30, yt, yl, INK)
        capacitor_v(p, 30, 8, INK, 4)
        for x, y in ((52, yl), (74, yt)):
            dot(p, x, y)
            dot(p, x, ye)
            p.vline(x, y, ye, INK)
            if y == yt:
                p.put(x, yl, INK)
                p.put(x, yl - 1, ".")
                p.put(x, yl + 1, ".")
            capacitor_v(p, x, 20, INK, 4)
    return p


def section_cable(sections):
    """289 (one section) and 290 (sections): a cable as two pairs, 176 x 22, one bit.
    The multi-section screen draws 290 at rows 33 and 48, so only rows 0-14 of the first copy
    stay: rows 3 and 9 hold the pair, rows 15-21 the section marks above the labels S1..SN."""
    p = Picture(176, 22, 1)
    joints = (28, 58, 88, 138) if sections else ()
    for y in (3, 9):
        p.hline(0, 175, y, INK)
    for x in joints:
        # a joint sleeve
        p.clear(x - 2, 1, x + 2, 11)
        p.rect(x - 2, 1, x + 2, 11, INK)
    if sections:
        p.clear(96, 0, 130, 12)
        for x in (104, 112, 120):
            p.put(x, 6, INK)
            p.put(x + 1, 6, INK)
    # the section marks
    marks = (0,) + joints + (175,)
    for x in marks:
        p.vline(x, 15, 21, INK)
    for a, b in zip(marks, marks[1:]):
        if sections and a == 88:
            p.dashed_h(a + 2, b - 2, 18, INK, 1, 3)
            continue
        p.hline(a, b, 18, INK)
    return p


# ---- the table ---------------------------------------------------------------------------------


def pictures():
    murray_plain = murray(WIRE_B, WIRE_A, False)
    murray_volt = murray(WIRE_B, WIRE_A, True)
    tri = dict(node_a=26, node_b=262, top_y=16, mid_y=48, earth_y=78, centre=155)
    yield 201, murray_plain, "Murray bridge, wire a faulty"
    yield 202, distance_overlay(160, 76, 157), "Murray distances L, Lx, Ly"
    yield 203, kuepfmueller(False), "Kuepfmueller bridge, both wires leaky"
    yield 204, distance_overlay(172, 88, 152, crossing=(94,)), "Kuepfmueller distances"
    yield 213, open_ends_symbol(), "far ends open"
    yield 214, strap_symbol(), "far ends joined"
    yield 215, three_point_start(), "three-point bridge, start"
    yield 216, three_point_result(WIRE_B, False), "three-point bridge, wire a faulty"
    yield 221, voltage_header(4), "voltage b-E"
    yield 222, voltage_header(0), "voltages of all three pairs"
    yield 223, voltage_header(2), "voltage a-b"
    yield 224, voltage_header(3), "voltage a-E"
    yield 225, loop_resistance(), "loop resistance"
    yield 227, insulation_start(), "insulation resistance, start"
    yield 238, earth_symbol(), "earth"
    yield 252, far_end(True, WIRE_B, WIRE_A), "far end joined"
    yield 254, three_wire_far_end(), "far end of three wires joined"
    yield 255, resistance_difference(False), "resistance difference, loop-closing device"
    yield 256, resistance_difference(True), "resistance difference, joined and earthed"
    yield 257, mutual_capacitance(), "mutual capacitance"
    yield 258, capacitance_gnd(), "capacitances 2 wire and earth"
    yield 259, triangle(288, 90, 1, True, **tri), "capacitances of a pair"
    yield 260, capacitive_balance(), "capacitive balance"
    yield 261, interruption(WIRE_A), "interruption of wire a"
    yield 262, break_symbol(), "break in a wire"
    yield 263, cable_pair_overview(304, 95, False), "a pair, near to far end"
    yield 264, cable_pair_overview(304, 95, True), "a pair with foreign voltages"
    yield 265, triangle(288, 90, 4, False, **tri), "insulation resistances"
    yield 266, test_leads(), "test leads"
    yield 268, earth_far_end(), "far end joined and earthed"
    yield 269, fault_to_earth(WIRE_A), "fault of wire a to earth"
    yield 270, murray_volt, "Murray bridge with foreign voltage"
    yield 271, kuepfmueller(True), "Kuepfmueller bridge with foreign voltages"
    yield 272, cable_pair_overview(224, 89, False), "a pair"
    yield 274, earth_rod(), "earth rod"
    yield 275, three_point_result(WIRE_B, True), "three-point bridge with foreign voltage"
    yield 277, ac_dc_pair(), "foreign voltages of a pair"
    yield 278, two_pole(triangle(288, 90, 4, False, **tri), 26, 262, 16, 78), \
        "insulation resistances, two-pole"
    yield 279, two_pole(triangle(288, 90, 1, True, **tri), 26, 262, 16, 78), \
        "capacitances, two-pole"
    yield 280, triangle(128, 90, 1, True, 34, 92, 24, 51, 80, 63), "physical capacitances"
    yield 281, insulation_inset(True), "insulation, wires joined"
    yield 282, insulation_inset(False), "insulation between the wires"
    yield 283, capacitance_method(1), "capacitance method: with short circuit"
    yield 284, capacitance_method(2), "capacitance method: two-pole"
    yield 285, capacitance_method(3), "capacitance method: physical"
    yield 287, capacitor_symbol(), "capacitor"
    yield 289, section_cable(False), "cable of one section"
    yield 290, section_cable(True), "cable of several sections"
    yield 1201, murray_plain.mirror_colours(), "Murray bridge, wire b faulty"
    yield 1216, three_point_result(WIRE_A, False), "three-point bridge, wire b faulty"
    yield 1252, far_end(True, WIRE_A, WIRE_B), "far end joined, wires exchanged"
    yield 1261, interruption(WIRE_B), "interruption of wire b"
    yield 1269, fault_to_earth(WIRE_B), "fault of wire b to earth"
    yield 1270, murray_volt.mirror_colours(), "Murray bridge with foreign voltage, wire b"
    yield 1275, three_point_result(WIRE_A, True), "three-point bridge with voltage, wire b"


def main():
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    for ident, picture, comment in pictures():
        name = "diagram%d" % ident
        text = picture.xpm(name, "%s, %d x %d, %s" % (
            comment, picture.width, picture.height,
            "one bit" if picture.bits == 1 else "four bits"))
        with open(os.path.join(out, name + ".xpm"), "w") as f:
            f.write(text)


if __name__ == "__main__":
    main()
