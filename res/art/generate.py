#!/usr/bin/env python3
"""Draws Orvex's artwork and writes it under res/.

Run from the repository root:  python3 res/art/generate.py

Everything is drawn procedurally with the standard library only, and the
output is deterministic: running the script twice gives identical bytes.
Large pictures are built from shapes given by signed distance functions,
which gives anti-aliased edges for free; 16-pixel images are hand-placed
pixels, because at that size every pixel has to be chosen.
"""

import math
import os
import re
import struct
import sys
import zlib

RES = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


# --------------------------------------------------------------- palettes

WIN16_NAMES = ("black maroon green olive navy purple teal silver "
               "grey red lime yellow blue fuchsia aqua white").split()
WIN16 = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
         (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
         (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
         (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255)]

# Toolbar cells are painted on button-face silver, which doubles as the
# transparent key, so no drawn pixel may ever be exactly this colour.
TOOLBAR_KEY = (192, 192, 192)


# ----------------------------------------------------------------- colour

def clamp(v, lo=0.0, hi=1.0):
    return lo if v < lo else hi if v > hi else v


def rgba(c):
    """Colours are (r, g, b) in 0..255 with an optional alpha in 0..1."""
    return (c[0], c[1], c[2], c[3] if len(c) > 3 else 1.0)


def mix(c0, c1, t):
    a, b = rgba(c0), rgba(c1)
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def ramp(stops, t):
    """Colour at t along [(t0, colour0), (t1, colour1), ...]."""
    if t <= stops[0][0]:
        return rgba(stops[0][1])
    for (t0, c0), (t1, c1) in zip(stops, stops[1:]):
        if t <= t1:
            return mix(c0, c1, (t - t0) / (t1 - t0))
    return rgba(stops[-1][1])


def vertical(y0, y1, stops):
    """Fill function: a gradient running down from y0 to y1."""
    span = float(y1 - y0)
    return lambda x, y: ramp(stops, (y - y0) / span)


def smoothstep(e0, e1, v):
    t = clamp((v - e0) / (e1 - e0))
    return t * t * (3 - 2 * t)


def is_pair(ink):
    return isinstance(ink[0], tuple)


def ends(ink):
    """An ink is one colour or a (light, dark) pair; both ends of it."""
    return ink if is_pair(ink) else (ink, ink)


def fill_of(ink, y0, y1):
    """A pair of colours shades downwards from y0 to y1; one colour is flat."""
    return vertical(y0, y1, [(0, ink[0]), (1, ink[1])]) if is_pair(ink) else ink


def pick(table, rich):
    """Inks from a {key: (16-colour palette name, rich colour)} table.

    The same drawing code makes both looks: rich colours for true-colour
    images, exact palette colours for the 16-colour ones.
    """
    return {key: rich_ink if rich else WIN16[WIN16_NAMES.index(name)]
            for key, (name, rich_ink) in table.items()}


# ----------------------------------------------------------------- canvas

class Canvas:
    """RGBA pixels, colour channels 0..255 and alpha 0..1, not premultiplied.

    A crisp canvas takes no partial coverage, so palette images get no
    in-between colours at shape edges.
    """

    def __init__(self, w, h, colour=(0, 0, 0, 0.0), crisp=False):
        self.w, self.h, self.crisp = w, h, crisp
        self.px = [list(rgba(colour)) for _ in range(w * h)]

    def get(self, x, y):
        return self.px[y * self.w + x]

    def blend(self, x, y, c, cover=1.0):
        """Source-over compositing of colour c with the given coverage."""
        a = c[3] * cover
        if a <= 0.0:
            return
        p = self.px[y * self.w + x]
        rest = p[3] * (1.0 - a)
        out = a + rest
        p[0] = (c[0] * a + p[0] * rest) / out
        p[1] = (c[1] * a + p[1] * rest) / out
        p[2] = (c[2] * a + p[2] * rest) / out
        p[3] = out

    def sample(self, u, v):
        """Lookup at (u, v) in 0..1 texture space: bilinear, nearest if crisp."""
        x = clamp(u) * self.w - 0.5
        y = clamp(v) * self.h - 0.5
        if self.crisp:
            return tuple(self.get(min(int(round(x)), self.w - 1), min(int(round(y)), self.h - 1)))
        x0, y0 = int(math.floor(x)), int(math.floor(y))
        fx, fy = x - x0, y - y0
        x0, x1 = max(x0, 0), min(x0 + 1, self.w - 1)
        y0, y1 = max(y0, 0), min(y0 + 1, self.h - 1)
        top = mix(self.get(x0, y0), self.get(x1, y0), fx)
        bottom = mix(self.get(x0, y1), self.get(x1, y1), fx)
        return mix(top, bottom, fy)

    def bytes_rgb(self, x, y):
        """8-bit (r, g, b, a) for encoding; fully clear pixels become 0."""
        p = self.get(x, y)
        a = int(round(clamp(p[3]) * 255))
        if a == 0:
            return (0, 0, 0, 0)
        return tuple(int(round(clamp(v, 0, 255))) for v in p[:3]) + (a,)

    def pixels(self):
        return [self.bytes_rgb(x, y) for y in range(self.h) for x in range(self.w)]


# ----------------------------------------------------------------- shapes

class Shape:
    """A region: a signed distance (negative inside) and a bounding box.

    Distances and boxes are in design units; paint() scales them to pixels.
    """

    def __init__(self, dist, box):
        self.dist, self.box = dist, box

    def __or__(self, other):
        a, b = self.dist, other.dist
        (ax0, ay0, ax1, ay1), (bx0, by0, bx1, by1) = self.box, other.box
        return Shape(lambda x, y: min(a(x, y), b(x, y)),
                     (min(ax0, bx0), min(ay0, by0), max(ax1, bx1), max(ay1, by1)))

    def __and__(self, other):
        a, b = self.dist, other.dist
        (ax0, ay0, ax1, ay1), (bx0, by0, bx1, by1) = self.box, other.box
        return Shape(lambda x, y: max(a(x, y), b(x, y)),
                     (max(ax0, bx0), max(ay0, by0), min(ax1, bx1), min(ay1, by1)))

    def __sub__(self, other):
        a, b = self.dist, other.dist
        return Shape(lambda x, y: max(a(x, y), -b(x, y)), self.box)

    def grown(self, r):
        """Offset the edge outwards by r (inwards when r is negative)."""
        d = self.dist
        x0, y0, x1, y1 = self.box
        return Shape(lambda x, y: d(x, y) - r,
                     (x0 - r, y0 - r, x1 + r, y1 + r) if r > 0 else self.box)

    def mirrored_y(self, axis):
        """Mirror image below (or above) the horizontal line y = axis."""
        d = self.dist
        x0, y0, x1, y1 = self.box
        return Shape(lambda x, y: d(x, 2 * axis - y), (x0, 2 * axis - y1, x1, 2 * axis - y0))


def circle(cx, cy, r):
    return Shape(lambda x, y: math.hypot(x - cx, y - cy) - r,
                 (cx - r, cy - r, cx + r, cy + r))


def rect(x0, y0, x1, y1, radius=0.0):
    cx, cy = (x0 + x1) / 2.0, (y0 + y1) / 2.0
    hx, hy = (x1 - x0) / 2.0 - radius, (y1 - y0) / 2.0 - radius

    def dist(x, y):
        qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
        outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
        return outside + min(max(qx, qy), 0.0) - radius
    return Shape(dist, (x0, y0, x1, y1))


def polygon(points):
    pts = [(float(x), float(y)) for x, y in points]
    edges = list(zip(pts, pts[1:] + pts[:1]))

    def dist(x, y):
        best = float("inf")
        inside = False
        for (ax, ay), (bx, by) in edges:
            ex, ey = bx - ax, by - ay
            wx, wy = x - ax, y - ay
            t = clamp((wx * ex + wy * ey) / (ex * ex + ey * ey))
            dx, dy = wx - ex * t, wy - ey * t
            best = min(best, dx * dx + dy * dy)
            if (ay > y) != (by > y) and x < ax + (y - ay) * ex / ey:
                inside = not inside
        return -math.sqrt(best) if inside else math.sqrt(best)
    xs, ys = [p[0] for p in pts], [p[1] for p in pts]
    return Shape(dist, (min(xs), min(ys), max(xs), max(ys)))


def segment(p, q, width):
    """A stroke from p to q with round caps."""
    (ax, ay), (bx, by) = p, q
    ex, ey = bx - ax, by - ay
    length2 = ex * ex + ey * ey or 1e-9
    h = width / 2.0

    def dist(x, y):
        t = clamp(((x - ax) * ex + (y - ay) * ey) / length2)
        return math.hypot(x - ax - ex * t, y - ay - ey * t) - h
    return Shape(dist, (min(ax, bx) - h, min(ay, by) - h, max(ax, bx) + h, max(ay, by) + h))


def ridge(height_at, x0, x1, bottom):
    """The area below the curve y = height_at(x) (y grows downwards)."""
    columns = {}

    def dist(x, y):
        col = columns.get(x)
        if col is None:
            slope = height_at(x + 0.5) - height_at(x - 0.5)
            col = columns[x] = (height_at(x), 1.0 / math.sqrt(1.0 + slope * slope))
        return max((col[0] - y) * col[1], x0 - x, x - x1, y - bottom)
    top = min(height_at(x0 + (x1 - x0) * i / 256.0) for i in range(257))
    return Shape(dist, (x0, top, x1, bottom))


def paint(cv, shape, fill, scale=1.0, feather=0.0):
    """Composite fill (a colour, or a function of design x, y) over shape.

    With feather the edge fades over that many design units (soft shadows).
    """
    bx0, by0, bx1, by1 = shape.box
    x0 = max(0, int(math.floor((bx0 - feather) * scale)))
    y0 = max(0, int(math.floor((by0 - feather) * scale)))
    x1 = min(cv.w, int(math.ceil((bx1 + feather) * scale)) + 1)
    y1 = min(cv.h, int(math.ceil((by1 + feather) * scale)) + 1)
    inv = 1.0 / scale
    edge = 1.0 / feather if feather else scale
    const = None if callable(fill) else rgba(fill)
    dist = shape.dist
    least = 0.5 if cv.crisp else 0.0
    for y in range(y0, y1):
        dy = (y + 0.5) * inv
        for x in range(x0, x1):
            dx = (x + 0.5) * inv
            cover = 0.5 - dist(dx, dy) * edge
            if cover > least:
                if cv.crisp:
                    cover = 1.0
                cv.blend(x, y, const or rgba(fill(dx, dy)), cover if cover < 1.0 else 1.0)


def grid_image(rows, inks):
    """A hand-placed pixel image: one character a pixel, '.' is clear."""
    cv = Canvas(len(rows[0]), len(rows), crisp=True)
    for y, row in enumerate(rows):
        assert len(row) == cv.w, row
        for x, ch in enumerate(row):
            if ch != ".":
                cv.blend(x, y, rgba(inks[ch]))
    return cv


# ------------------------------------------------------------- projection

def square_to_quad(quad):
    """3x3 projective matrix taking the unit square's corners (0,0), (1,0),
    (1,1), (0,1) to the four points of quad, in that order."""
    (x0, y0), (x1, y1), (x2, y2), (x3, y3) = quad
    sx, sy = x0 - x1 + x2 - x3, y0 - y1 + y2 - y3
    dx1, dx2, dy1, dy2 = x1 - x2, x3 - x2, y1 - y2, y3 - y2
    den = dx1 * dy2 - dx2 * dy1
    g = (sx * dy2 - dx2 * sy) / den
    h = (dx1 * sy - sx * dy1) / den
    return [[x1 - x0 + g * x1, x3 - x0 + h * x3, x0],
            [y1 - y0 + g * y1, y3 - y0 + h * y3, y0],
            [g, h, 1.0]]


def inverse3(m):
    (a, b, c), (d, e, f), (g, h, i) = m
    co = [[e * i - f * h, c * h - b * i, b * f - c * e],
          [f * g - d * i, a * i - c * g, c * d - a * f],
          [d * h - e * g, b * g - a * h, a * e - b * d]]
    det = a * co[0][0] + b * co[1][0] + c * co[2][0]
    return [[v / det for v in row] for row in co]


def texture_fill(texture, quad, pixel):
    """Fill function drawing texture projected onto quad, supersampled
    unless the texture is crisp."""
    inv = inverse3(square_to_quad(quad))
    taps = 1 if texture.crisp else 3
    offsets = [((i + 0.5) / taps - 0.5) * pixel for i in range(taps)]

    def fill(x, y):
        acc = [0.0, 0.0, 0.0, 0.0]
        for oy in offsets:
            for ox in offsets:
                px, py = x + ox, y + oy
                w = inv[2][0] * px + inv[2][1] * py + inv[2][2]
                u = (inv[0][0] * px + inv[0][1] * py + inv[0][2]) / w
                v = (inv[1][0] * px + inv[1][1] * py + inv[1][2]) / w
                c = texture.sample(u, v)
                for k in range(4):
                    acc[k] += c[k]
        n = float(taps * taps)
        return (acc[0] / n, acc[1] / n, acc[2] / n, acc[3] / n)
    return fill


# ------------------------------------------------------------- landscape
#
# One scene, drawn in a 640 x 480 design space: it is the shipped sample
# bitmap and, with less detail, the picture inside the larger program icons.
# It is deliberately lopsided (snowy peak and boat on the left, pine and
# cottage on the right, sky above and reflections below) so that a flipped
# or mirrored image is obvious at a glance.

SCENE_W, SCENE_H = 640, 480
SHORE = 322.0                              # the far shoreline, where water starts
SUN = (255, 196, 36)                       # kept flat: the sample's centre colour
SUN_CENTRE, SUN_RADIUS = (320.0, 240.0), 50.0

# Far peaks as (x, top, steepness); the valley between them holds the sun.
PEAKS = [(70, 104, 1.15), (178, 168, 0.95), (252, 244, 0.8),
         (448, 214, 0.9), (566, 170, 1.05), (660, 205, 1.0)]


def far_ridge(x):
    rough = 5.0 * math.sin(x * 0.071) + 2.5 * math.sin(x * 0.23 + 1.3)
    return min(py + k * abs(x - px) for px, py, k in PEAKS) + rough


def face_shade(x, y):
    """0 on a mountain's sunlit west face, 1 on its east face.

    The crest line runs down from each summit with a little wander, and the
    contrast fades out in the haze near the base.
    """
    px, py, k = min(PEAKS, key=lambda p: p[1] + p[2] * abs(x - p[0]))
    crest = px + (y - py) * 0.35 + 4.0 * math.sin(y * 0.09 + px)
    return smoothstep(-1.5, 1.5, x - crest) * (1.0 - smoothstep(200, SHORE, y))


def mountain_colour(x, y):
    haze = smoothstep(110, SHORE, y)
    lit = mix((112, 104, 158), (176, 166, 198), haze)
    shade = mix((76, 72, 126), (176, 166, 198), haze)
    return mix(lit, shade, face_shade(x, y))


def snow_colour(x, y):
    return mix((248, 250, 255), (196, 204, 232), face_shade(x, y))


def bump(t):
    return math.cos(t * math.pi / 2) ** 2 if abs(t) < 1 else 0.0


def hills(x):
    return SHORE - 74 * bump((x - 40) / 250.0) - 88 * bump((x - 620) / 270.0)


def sky_colour(y):
    return ramp([(0, (46, 96, 178)), (140, (104, 160, 222)),
                 (250, (214, 206, 196)), (SHORE, (252, 214, 164))], y)


def cloud(cx, cy, w):
    return (circle(cx, cy, w * 0.26) | circle(cx - w * 0.28, cy + w * 0.08, w * 0.18)
            | circle(cx + w * 0.3, cy + w * 0.06, w * 0.2)
            | rect(cx - w * 0.46, cy + w * 0.04, cx + w * 0.5, cy + w * 0.24, w * 0.1))


def pine(x, base, height):
    """(trunk, crown) of a conifer standing on (x, base)."""
    trunk = rect(x - height * 0.03, base - height * 0.2, x + height * 0.03, base)
    crown = None
    for i in range(4):
        top = base - height + i * height * 0.2
        half = height * (0.12 + 0.05 * i)
        tier = polygon([(x, top), (x + half, top + height * 0.3), (x - half, top + height * 0.3)])
        crown = tier if crown is None else crown | tier
    return trunk, crown


def draw_landscape(cv, detail=2):
    """Paint the scene over the whole canvas; detail 0..2 drops small things."""
    s = cv.w / float(SCENE_W)
    sx, sy = SUN_CENTRE

    for y in range(cv.h):                      # the sky has no edges to smooth
        c = sky_colour((y + 0.5) / s)
        for x in range(cv.w):
            cv.px[y * cv.w + x] = list(c)

    glow_r = SUN_RADIUS * 2.2
    paint(cv, circle(sx, sy, glow_r), lambda x, y: (255, 240, 190, 0.5 * (
        1 - smoothstep(SUN_RADIUS, glow_r, math.hypot(x - sx, y - sy)))), s)
    paint(cv, circle(sx, sy, SUN_RADIUS), SUN, s)

    if detail >= 1:
        white = vertical(60, 140, [(0, (255, 255, 255, 0.95)), (1, (226, 222, 236, 0.9))])
        paint(cv, cloud(478, 92, 120), white, s)
        paint(cv, cloud(150, 56, 80), white, s)

    far = ridge(far_ridge, -10, SCENE_W + 10, SHORE + 1)
    paint(cv, far, mountain_colour, s)
    snow_line = lambda x: 150 + 9 * math.sin(x * 0.21) + 5 * math.sin(x * 0.57)
    paint(cv, far & Shape(lambda x, y: y - snow_line(x), (-10, 0, 200, 175)), snow_colour, s)

    paint(cv, ridge(hills, -10, SCENE_W + 10, SHORE + 1),
          vertical(230, SHORE, [(0, (92, 146, 76)), (1, (48, 98, 62))]), s)
    if detail >= 2:
        for x in (20, 48, 70, 560, 590, 612, 634):
            paint(cv, pine(x, hills(x) + 6, 28)[1], (36, 80, 52), s)
    if detail >= 1:
        draw_cottage(cv, s, 488, hills(488) + 4)

    reflect_water(cv, s)

    if detail >= 1:
        for i, (half, alpha) in enumerate([(34, 0.8), (22, 0.6), (12, 0.45)]):
            y = SHORE + 8 + 15 * i
            paint(cv, rect(sx - half, y, sx + half, y + 3, 1.5), (255, 226, 150, alpha), s)
        draw_boat(cv, s, 168, 388)

    bank = vertical(380, SCENE_H, [(0, (70, 120, 56)), (1, (28, 64, 36))])
    paint(cv, ridge(lambda x: 392 + 0.0022 * x * x + 6 * math.sin(x * 0.05),
                    -10, 260, SCENE_H + 2), bank, s)
    paint(cv, ridge(lambda x: 398 + 0.0017 * (x - 640) ** 2, 420, SCENE_W + 10, SCENE_H + 2), bank, s)
    trunk, crown = pine(566, 452, 220)
    paint(cv, trunk, (96, 62, 40), s)
    paint(cv, crown, vertical(230, 450, [(0, (44, 104, 64)), (1, (22, 62, 40))]), s)
    if detail >= 2:
        for x, lean in [(24, -6), (38, 3), (52, -2), (66, 7), (84, 1), (102, -4)]:
            top = (x + lean, 372 + (x % 5) * 4)
            paint(cv, segment((x, 462), top, 2.4), (58, 92, 40), s)
            paint(cv, segment(top, (top[0] - lean * 0.1, top[1] + 14), 6.5), (112, 70, 40), s)


def reflect_water(cv, s):
    """Below the shoreline: the scene above, mirrored, rippled and tinted."""
    for y in range(int(SHORE * s), cv.h):
        dy = (y + 0.5) / s
        depth = clamp((dy - SHORE) / (SCENE_H - SHORE))
        water = mix((70, 110, 150), (26, 56, 100), depth)
        tint = 0.3 + 0.45 * depth
        v = (2 * SHORE - dy) / SCENE_H
        for x in range(cv.w):
            dx = (x + 0.5) / s
            # Waves: rows shift sideways, more so nearer the viewer.
            wave = math.sin(dy * 0.55 + 1.7 * math.sin(dx * 0.013 + dy * 0.02))
            seen = cv.sample((dx + (1.0 + 4.0 * depth) * wave) / SCENE_W, v)
            c = mix(seen, water, tint + 0.06 * wave)
            cv.px[y * cv.w + x] = [c[0], c[1], c[2], 1.0]
    paint(cv, rect(-10, SHORE - 0.5, SCENE_W + 10, SHORE + 1.5), (58, 88, 84, 0.6), s)


def draw_cottage(cv, s, x, ground):
    paint(cv, rect(x - 16, ground - 20, x + 16, ground), (238, 230, 212), s)
    paint(cv, polygon([(x - 21, ground - 19), (x, ground - 36), (x + 21, ground - 19)]), (178, 52, 40), s)
    paint(cv, rect(x - 4, ground - 12, x + 4, ground), (90, 60, 40), s)


def draw_boat(cv, s, x, waterline):
    hull = polygon([(x - 30, waterline - 9), (x + 32, waterline - 9), (x + 22, waterline), (x - 22, waterline)])
    sail = polygon([(x + 2, waterline - 74), (x + 2, waterline - 13), (x + 30, waterline - 13)])
    jib = polygon([(x - 2, waterline - 64), (x - 2, waterline - 13), (x - 24, waterline - 13)])
    mast = rect(x - 1.2, waterline - 78, x + 1.8, waterline - 9)
    for part, colour in [(sail, (250, 250, 244)), (jib, (236, 236, 230)), (mast, (80, 56, 40)),
                         (hull, (150, 40, 36))]:
        paint(cv, part.mirrored_y(waterline), mix(colour, (40, 70, 110), 0.55)[:3] + (0.55,), s)
        paint(cv, part, colour, s)


def draw_sample():
    cv = Canvas(SCENE_W, SCENE_H)
    draw_landscape(cv, detail=2)
    # The centre must stay one flat colour (benchmarks look for it on screen).
    cx, cy = SCENE_W // 2, SCENE_H // 2
    for y in range(cy - 20, cy + 20):
        for x in range(cx - 20, cx + 20):
            assert cv.bytes_rgb(x, y)[:3] == SUN, (x, y, cv.bytes_rgb(x, y))
    return cv


# ---------------------------------------------------------- program icon
#
# A framed landscape, turned in 3D, floating in front of a dark blue
# backdrop, as the program shows pictures in a 3D scene on dark blue.
# Large sizes show the sample scene itself; 24 and 32 pixels and the
# 16-colour images show a bolder emblem of it; 16 pixels is hand-placed.

ICON_INKS = {
    "backdrop": ("navy", ((38, 64, 160), (10, 20, 74))),
    "rim": ("blue", (90, 130, 230, 0.45)),
    "shadow": ("black", (0, 4, 24, 0.55)),
    "frame_lit": ("yellow", ((196, 146, 48), (255, 234, 156))),
    "frame_shade": ("olive", ((122, 82, 28), (212, 164, 68))),
    "sky": ("aqua", ((92, 150, 224), (214, 226, 240))),
    "sun": ("yellow", SUN),
    "peak": ("silver", (132, 122, 178)),
    "peak_shade": ("grey", (96, 88, 146)),
    "snow": ("white", (250, 252, 255)),
    "hill": ("green", ((104, 172, 82), (40, 112, 56))),
    "water": ("blue", ((84, 132, 204), (34, 70, 140))),
}

# The picture as a quad (corners clockwise from top-left) in a 256 design
# space: the near left edge is taller than the far right one.
PICTURE_QUAD = [(40, 58), (218, 84), (218, 184), (40, 206)]
PICTURE_QUAD_SMALL = [(26, 60), (232, 80), (232, 190), (26, 210)]

ICON_16 = [
    "..nnnnnnnnnnnn..",
    ".nNNNNNNNNNNNNn.",
    "nNNNNNNNNNNNNNNn",
    "nNffffffffffffNn",
    "nNfSSSSSSSSuuFdn",
    "nNfSSSSwSSSuuFdn",
    "nNfSSSwmwSSSSFdn",
    "nNfSSmmmMSSmSFdn",
    "nNfSmmmmMMmmMFdn",
    "nNfggggmMgmggFdn",
    "nNfGGggggggggFdn",
    "nNfGGGGGGGgggFdn",
    "nNFFFFFFFFFFFFdn",
    "nNNddddddddddddn",
    ".nNNNNNNNNNNNNn.",
    "..nnnnnnnnnnnn..",
]
ICON_16_INKS = {
    "n": ("navy", (16, 28, 92)), "N": ("navy", (30, 52, 140)), "d": ("black", (10, 18, 60)),
    "f": ("yellow", (240, 196, 84)), "F": ("olive", (176, 124, 44)),
    "S": ("aqua", (150, 204, 250)), "u": ("yellow", (255, 204, 40)),
    "w": ("white", (250, 252, 255)), "m": ("silver", (132, 122, 178)), "M": ("grey", (96, 88, 146)),
    "g": ("green", (96, 166, 76)), "G": ("green", (40, 112, 56)),
}


def draw_emblem(cv, ink):
    """The bold small-size picture, in a 64 x 48 design space."""
    s = cv.w / 64.0
    paint(cv, rect(-1, -1, 65, 49), fill_of(ink["sky"], 0, 36), s)
    paint(cv, circle(50, 11, 6.5), ink["sun"], s)
    peaks = polygon([(-6, 40), (20, 7), (33, 24), (41, 19), (70, 40)])
    paint(cv, peaks, ink["peak"], s)
    east_faces = polygon([(20, 7), (33, 24), (29, 40), (22, 40)]) | polygon([(41, 19), (70, 40), (46, 40)])
    paint(cv, peaks & east_faces, ink["peak_shade"], s)
    snow = polygon([(11, 18.5), (20, 7), (29, 18.5), (25, 16), (21, 19), (16, 15.5)])
    paint(cv, snow, ink["snow"], s)
    paint(cv, rect(-1, 36, 65, 49), fill_of(ink["water"], 36, 48), s)
    paint(cv, rect(42, 39, 58, 40.6), ink["sun"], s)
    paint(cv, ridge(lambda x: 41 - 11 * bump((x - 4) / 28.0), -1, 65, 49), fill_of(ink["hill"], 30, 48), s)


def framed_picture(w, h, frame, picture, ink, crisp):
    """Texture: a picture inside a bevelled gilt frame."""
    tex = Canvas(w, h, crisp=crisp)
    inner = Canvas(w - 2 * frame, h - 2 * frame, crisp=crisp)
    picture(inner)
    lit, shade = ends(ink["frame_lit"]), ends(ink["frame_shade"])
    for y in range(h):
        for x in range(w):
            ix, iy = x - frame, y - frame
            if 0 <= ix < inner.w and 0 <= iy < inner.h:
                tex.px[y * w + x] = list(inner.get(ix, iy))
                continue
            # Which side of the frame, and how far into the moulding.
            depth, side = min((y, "top"), (x, "left"), (w - 1 - x, "right"), (h - 1 - y, "bottom"))
            profile = clamp(1.0 - abs(depth / float(frame) - 0.4) * 1.8)
            pair = lit if side in ("top", "left") else shade
            tex.px[y * w + x] = list(mix(pair[0], pair[1], profile))
    return tex


def draw_program_icon(size, rich=True):
    if size <= 16:
        return grid_image(ICON_16, pick(ICON_16_INKS, rich))
    ink = pick(ICON_INKS, rich)
    cv = Canvas(size, size, crisp=not rich)
    scale = size / 256.0
    snap = lambda v: round(v * scale) / scale     # keeps straight edges on whole pixels
    large = size >= 48

    m = snap(10)
    backdrop = rect(m, m, 256 - m, 256 - m, 44)
    paint(cv, backdrop, fill_of(ink["backdrop"], m, 256 - m), scale)
    if rich:   # a soft light behind the picture gives the backdrop some depth
        paint(cv, backdrop, lambda x, y: (96, 140, 240, 0.3 * (
            1 - smoothstep(0, 150, math.hypot(x - 110, y - 100)))), scale)
    rim = 4.0 if size >= 128 else 1.0 / scale
    paint(cv, backdrop - backdrop.grown(-rim), ink["rim"], scale)

    quad = PICTURE_QUAD if large else PICTURE_QUAD_SMALL
    if not (rich and large):
        quad = [(snap(x), snap(y)) for x, y in quad]
    shadow = polygon([(x + 10, y + 12) for x, y in quad])
    paint(cv, shadow & backdrop.grown(-rim), ink["shadow"], scale, feather=10.0)
    if rich and large:
        # The scene itself, drawn finer than it shows, then supersampled.
        tw = 240 if size >= 128 else 120
        tex = framed_picture(tw, tw * 3 // 4, tw * 14 // 240, lambda c: draw_landscape(
            c, 2 if size >= 128 else 1), ink, crisp=False)
    else:
        tex = framed_picture(128, 96, 10 if large else 12, lambda c: draw_emblem(c, ink),
                             ink, crisp=not rich)
    paint(cv, polygon(quad), texture_fill(tex, quad, 1.0 / scale), scale)
    return cv


# --------------------------------------------------------- document icon
#
# A ruled page with a folded corner and a small framed landscape on it: a
# bitmap document.

DOC_INKS = {
    "k": ("black", (48, 52, 64)), "w": ("white", (255, 255, 255)),
    "W": ("white", (236, 238, 244)), "f": ("silver", (214, 218, 228)),
    "L": ("silver", (150, 180, 230)), "s": ("aqua", (140, 198, 248)),
    "u": ("yellow", (255, 200, 30)), "m": ("grey", (120, 112, 160)),
    "g": ("green", (70, 150, 70)),
}

DOC_16 = [
    "..kkkkkkkkk.....",
    "..kwwwwwwwkk....",
    "..kwLLLLwwkfk...",
    "..kwwwwwwwkffk..",
    "..kwLLLLwwkkkkk.",
    "..kwwwwwwwwwwwk.",
    "..kwLLLLLLLLLwk.",
    "..kwwwwwwwwwwwk.",
    "..kwLLkkkkkkkwk.",
    "..kwwwksssuukwk.",
    "..kwLLksmsuukwk.",
    "..kwwwkmmmsskwk.",
    "..kwLLkgggggkwk.",
    "..kwwwkkkkkkkwk.",
    "..kwwwwwwwwwwwk.",
    "..kkkkkkkkkkkkk.",
]


def draw_document_icon(size, rich=True):
    ink = pick(DOC_INKS, rich)
    if size <= 16:
        return grid_image(DOC_16, ink)
    cv = Canvas(size, size, crisp=not rich)
    scale = size / 32.0
    page = polygon([(5, 1), (20, 1), (28, 9), (28, 31), (5, 31)])
    paint(cv, page, ink["k"], scale)
    paint(cv, page.grown(-1), vertical(1, 31, [(0, ink["w"]), (1, ink["W"])]), scale)
    paint(cv, polygon([(20, 1), (20, 9), (28, 9)]), ink["k"], scale)
    paint(cv, polygon([(21, 3.4), (21, 8), (25.6, 8)]), ink["f"], scale)
    for y in range(12, 29, 3):
        paint(cv, rect(8, y, 14 if y >= 17 else 25, y + 1), ink["L"], scale)
    paint(cv, rect(16, 17, 26, 28), ink["k"], scale)
    inside = rect(17, 18, 25, 27)
    paint(cv, inside, ink["s"], scale)
    paint(cv, circle(22.5, 20.5, 1.6), ink["u"], scale)
    paint(cv, polygon([(16.5, 25.5), (20, 20.5), (24, 25.5)]) & inside, ink["m"], scale)
    paint(cv, rect(17, 24.5, 25, 27), ink["g"], scale)
    return cv


# ------------------------------------------------------------ toolbar art
#
# Eight 16 x 15 cells.  Each cell is one grid of inks; an ink's rich colour
# may be a (light, dark) pair, shaded from the cell's top-left to its
# bottom-right as if lit from the top-left.

TOOLBAR_INKS = {
    "k": ("black", (28, 28, 36)),
    "w": ("white", ((255, 255, 255), (222, 226, 236))),
    "g": ("grey", (120, 124, 136)),
    "m": ("grey", ((224, 228, 236), (132, 138, 152))),      # metal
    "y": ("yellow", ((255, 236, 130), (232, 174, 40))),
    "o": ("olive", ((214, 166, 60), (150, 104, 24))),
    "b": ("olive", ((196, 146, 84), (120, 80, 36))),         # wood
    "n": ("navy", (40, 60, 140)),
    "B": ("blue", ((84, 128, 230), (24, 48, 150))),
    "r": ("red", ((246, 84, 70), (164, 20, 20))),
    "l": ("lime", (60, 220, 60)),
}

TB_NEW = [
    "...kkkkkk.......",
    "...kwwwwkk......",
    "...kwwwwkwk.....",
    "...kwwwwkwwk....",
    "...kwwwwkkkkk...",
    "...kwwwwwwwwk...",
    "...kwwwwwwwwk...",
    "...kwwwwwwwwk...",
    "...kwwwwwwwwk...",
    "...kwwwwwwwwk...",
    "...kwwwwwwwwk...",
    "...kwwwwwwwwk...",
    "...kwwwwwwwwk...",
    "...kwwwwwwwwk...",
    "...kkkkkkkkkk...",
]
TB_OPEN = [
    "................",
    "........kkk.....",
    ".......k...k....",
    "......k...kkkkk.",
    ".....k.....kkk..",
    ".kkkk.......k...",
    "kyyyykkkkkk.....",
    "kyooooooook.....",
    "kyookkkkkkkkkkkk",
    "kyokyyyyyyyyyyk.",
    "kykyyyyyyyyyyk..",
    "kkyyyyyyyyyyk...",
    "kyyyyyyyyyyk....",
    "kkkkkkkkkkk.....",
    "................",
]
TB_SAVE = [
    ".kkkkkkkkkkkkk..",
    ".kBBkmmmmmmkBBk.",
    ".kBBkmmkkmmkBBk.",
    ".kBBkmmkkmmkBBk.",
    ".kBBkmmmmmmkBBk.",
    ".kBBBkkkkkkBBBk.",
    ".kBBBBBBBBBBBBk.",
    ".kBBwwwwwwwwBBk.",
    ".kBBwggggggwBBk.",
    ".kBBwwwwwwwwBBk.",
    ".kBBwggggggwBBk.",
    ".kBBwwwwwwwwBBk.",
    ".kBBwwwwwwwwBBk.",
    ".kBBwwwwwwwwBBk.",
    ".kkkkkkkkkkkkkk.",
]
TB_CUT = [
    "..kk........kk..",
    "...km......mk...",
    "...km......mk...",
    "....km....mk....",
    "....km....mk....",
    ".....km..mk.....",
    "......kmmk......",
    ".......kk.......",
    "......r..r......",
    ".....rr..rr.....",
    "..rrrr....rrrr..",
    ".rr..rr..rr..rr.",
    ".r....r..r....r.",
    ".rr..rr..rr..rr.",
    "..rrrr....rrrr..",
]
TB_COPY = [
    "kkkkkk..........",
    "kwwwwkk.........",
    "kwnnwkwk........",
    "kwwwwkkkk.......",
    "kwnnnnkkkkkkk...",
    "kwwwwwkwwwwwkk..",
    "kwnnnnkwnnnwkwk.",
    "kwwwwwkwwwwwkkkk",
    "kwnnnnkwnnnnnnwk",
    "kwwwwwkwwwwwwwwk",
    "kkkkkkkwnnnnnnwk",
    "......kwwwwwwwwk",
    "......kwnnnnnnwk",
    "......kwwwwwwwwk",
    "......kkkkkkkkkk",
]
TB_PASTE = [
    "....kkkk........",
    ".kkkkmmkkkk.....",
    "kbbkmmmmkbbk....",
    "kbbkkkkkkbbk....",
    "kbbbbbbbbbbk....",
    "kbbbbbkkkkkkkkkk",
    "kbbbbbkwwwwwwwwk",
    "kbbbbbkwnnnnnnwk",
    "kbbbbbkwwwwwwwwk",
    "kbbbbbkwnnnnnnwk",
    "kbbbbbkwwwwwwwwk",
    "kbbbbbkwnnnnwwwk",
    "kbbbbbkwwwwwwwwk",
    "kbbbbbkwwwwwwwwk",
    "kkkkkkkkkkkkkkkk",
]
TB_PRINT = [
    "....kkkkkkk.....",
    "....kwwwwwk.....",
    "....kwggwwk.....",
    "....kwwwwwk.....",
    "..kkkkkkkkkkkk..",
    ".kmmmmmmmmmmmmk.",
    "kmmmmmmmmmmmmmmk",
    "kmmmmmmmmmmlmmmk",
    "kggggggggggggggk",
    "kkkkkkkkkkkkkkkk",
    ".kgkwwwwwwwwkgk.",
    "...kwggggggwk...",
    "...kwwwwwwwwk...",
    "...kwggggwwwk...",
    "...kkkkkkkkkk...",
]
TB_ABOUT = [
    "......kkkkk.....",
    ".....kBBBBBk....",
    "....kBBkkkBBk...",
    "....kBBk.kBBk...",
    ".....kk.kBBBk...",
    ".......kBBBk....",
    "......kBBBk.....",
    "......kBBk......",
    "......kBBk......",
    "......kkkk......",
    "................",
    "......kkkk......",
    "......kBBk......",
    "......kBBk......",
    "......kkkk......",
]

# The cell of each button, by the command it sends.
TOOLBAR_CELLS = {"ID_FILE_NEW": TB_NEW, "ID_FILE_OPEN": TB_OPEN, "ID_FILE_SAVE": TB_SAVE,
                 "ID_EDIT_CUT": TB_CUT, "ID_EDIT_COPY": TB_COPY, "ID_EDIT_PASTE": TB_PASTE,
                 "ID_FILE_PRINT": TB_PRINT, "ID_APP_ABOUT": TB_ABOUT}
CELL_W, CELL_H = 16, 15


def toolbar_order():
    """The commands of the toolbar's buttons as res/Toolbars.cpp lists them, separators left out.

    The toolbar takes the strip's cells one after another for its buttons, so the table is the
    one place that orders both.
    """
    with open(os.path.join(RES, "Toolbars.cpp")) as f:
        table = re.search(r"kStandardButtons\[\]\s*=\s*\{(.*?)\};", f.read(), re.S)
    if not table:
        raise SystemExit("res/Toolbars.cpp: no kStandardButtons table")
    commands = [entry.strip() for entry in table.group(1).split(",")]
    commands = [c for c in commands if c and c != "0"]
    unknown = [c for c in commands if c not in TOOLBAR_CELLS]
    if unknown:
        raise SystemExit("res/Toolbars.cpp: no toolbar cell is drawn for " + ", ".join(unknown))
    return commands


def doubled(grid):
    """The grid at twice the size, its diagonal edges smoothed (Scale2x): a
    pixel of the double takes its neighbour's ink where two neighbours that
    meet at its corner agree and the other two do not."""
    h, w = len(grid), len(grid[0])

    def at(x, y):
        return grid[min(max(y, 0), h - 1)][min(max(x, 0), w - 1)]
    out = [[""] * (2 * w) for _ in range(2 * h)]
    for y in range(h):
        for x in range(w):
            p, a, b, c, d = at(x, y), at(x, y - 1), at(x + 1, y), at(x - 1, y), at(x, y + 1)
            if c == a and c != d and a != b:
                out[2 * y][2 * x] = a
            if a == b and a != c and b != d:
                out[2 * y][2 * x + 1] = b
            if d == c and d != b and c != a:
                out[2 * y + 1][2 * x] = c
            if b == d and b != a and d != c:
                out[2 * y + 1][2 * x + 1] = d
            for dy in (0, 1):
                for dx in (0, 1):
                    out[2 * y + dy][2 * x + dx] = out[2 * y + dy][2 * x + dx] or p
    return ["".join(row) for row in out]


def toolbar_pixels(rich, scale=1):
    """Top-down pixels of the strip: palette indices, or RGB when rich.

    At scale 2 the strip is for screens of twice the pixel density: the same
    cells in the same order, each doubled, shaded at the finer pixels."""
    cell_w, cell_h = CELL_W * scale, CELL_H * scale
    order = toolbar_order()
    w = cell_w * len(order)
    key = TOOLBAR_KEY if rich else WIN16.index(TOOLBAR_KEY)
    out = [key] * (w * cell_h)
    for i, name in enumerate(order):
        grid = TOOLBAR_CELLS[name]
        assert len(grid) == CELL_H and all(len(r) == CELL_W for r in grid), name
        if scale == 2:
            grid = doubled(grid)
        for y, row in enumerate(grid):
            for x, ch in enumerate(row):
                if ch == ".":
                    continue
                entry, colour = TOOLBAR_INKS[ch]
                if rich:
                    light, dark = ends(colour)
                    t = (x + y) / float(cell_w + cell_h - 2)
                    value = tuple(int(round(v)) for v in mix(light, dark, t)[:3])
                else:
                    value = WIN16_NAMES.index(entry)
                assert value != key, (name, x, y)
                out[y * w + i * cell_w + x] = value
    return w, cell_h, out


# -------------------------------------------------------------- encoders

def pack_rows(w, h, bpp, pixels):
    """Bottom-up DIB rows, each padded to 4 bytes.

    pixels are top-down: palette indices for bpp <= 8, else (r, g, b[, a]).
    """
    out = bytearray()
    for y in range(h - 1, -1, -1):
        row = pixels[y * w:(y + 1) * w]
        line = bytearray()
        if bpp <= 8:
            per = 8 // bpp
            for i in range(0, w, per):
                byte = 0
                for k, v in enumerate(row[i:i + per]):
                    byte |= v << (8 - bpp * (k + 1))
                line.append(byte)
        else:
            for p in row:
                line += bytes((p[2], p[1], p[0]))
                if bpp == 32:
                    line.append(p[3])
        line += b"\0" * (-len(line) % 4)
        out += line
    return bytes(out)


def info_header(w, h, bpp, image_size, colours):
    return struct.pack("<IiiHHIIiiII", 40, w, h, 1, bpp, 0, image_size, 2835, 2835, colours, 0)


def palette_bytes(palette):
    return b"".join(bytes((b, g, r, 0)) for r, g, b in palette)


def bmp_bytes(w, h, bpp, pixels, palette=()):
    bits = pack_rows(w, h, bpp, pixels)
    pal = palette_bytes(palette)
    offset = 14 + 40 + len(pal)
    return (b"BM" + struct.pack("<IHHI", offset + len(bits), 0, 0, offset)
            + info_header(w, h, bpp, len(bits), len(palette)) + pal + bits)


def png_bytes(cv):
    raw = bytearray()
    for y in range(cv.h):
        raw.append(0)
        for x in range(cv.w):
            raw += bytes(cv.bytes_rgb(x, y))

    def chunk(tag, data):
        return (struct.pack(">I", len(data)) + tag + data
                + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF))
    return (b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", struct.pack(">IIBBBBB", cv.w, cv.h, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def nearest(palette, rgb, cache):
    hit = cache.get(rgb)
    if hit is None:
        hit = cache[rgb] = min(range(len(palette)), key=lambda i: sum(
            (a - b) ** 2 for a, b in zip(palette[i], rgb)))
    return hit


def median_cut(counts, n):
    """A palette of at most n colours fitted to {rgb: count}, deterministic."""
    boxes = [sorted(counts.items())]
    while len(boxes) < n:
        splittable = [b for b in boxes if len(b) > 1]
        if not splittable:
            break

        def spread(box):
            return max(max(c[0][k] for c in box) - min(c[0][k] for c in box) for k in range(3))
        box = max(splittable, key=lambda b: (spread(b) * sum(c[1] for c in b), len(b)))
        channel = max(range(3), key=lambda k: max(c[0][k] for c in box) - min(c[0][k] for c in box))
        box.sort(key=lambda c: (c[0][channel], c[0]))
        total, run, cut = sum(c[1] for c in box), 0, 1
        for i, (_, count) in enumerate(box[:-1]):
            run += count
            if run * 2 >= total:
                cut = i + 1
                break
        boxes.remove(box)
        boxes += [box[:cut], box[cut:]]
    palette = []
    for box in boxes:
        total = float(sum(c[1] for c in box))
        palette.append(tuple(int(round(sum(c[0][k] * c[1] for c in box) / total)) for k in range(3)))
    return sorted(set(palette))


def icon_image(cv, bpp):
    """One ICO entry's data: a DIB with doubled height plus its AND mask."""
    px = cv.pixels()
    opaque = [p[3] >= 128 for p in px]
    if bpp == 32:
        colours, palette = px, ()
    else:
        if bpp == 4:
            palette = WIN16
        else:
            counts = {}
            for p, keep in zip(px, opaque):
                if keep:
                    counts[p[:3]] = counts.get(p[:3], 0) + 1
            # Entry 0 stays black: masked pixels must be black to show through.
            palette = [(0, 0, 0)] + [c for c in median_cut(counts, 255) if c != (0, 0, 0)]
            palette += [(0, 0, 0)] * (256 - len(palette))
        cache = {}
        colours = [nearest(palette, p[:3], cache) if keep else 0 for p, keep in zip(px, opaque)]
    xor = pack_rows(cv.w, cv.h, bpp, colours)
    mask = pack_rows(cv.w, cv.h, 1, [0 if keep else 1 for keep in opaque])
    header = info_header(cv.w, cv.h * 2, bpp, len(xor) + len(mask), len(palette))
    return header + palette_bytes(palette) + xor + mask


def ico_bytes(entries):
    """entries: (canvas, bpp, as_png) in directory order."""
    images = [png_bytes(cv) if as_png else icon_image(cv, bpp) for cv, bpp, as_png in entries]
    offset = 6 + 16 * len(entries)
    directory = struct.pack("<HHH", 0, 1, len(entries))
    for (cv, bpp, _), data in zip(entries, images):
        colours = 16 if bpp == 4 else 0
        directory += struct.pack("<BBBBHHII", cv.w % 256, cv.h % 256, colours, 0, 1, bpp,
                                 len(data), offset)
        offset += len(data)
    return directory + b"".join(images)


# ------------------------------------------------------------------ main

def write(relpath, data):
    path = os.path.join(RES, relpath)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)
    print("wrote", os.path.relpath(path, os.path.dirname(RES)))


def toolbar_strips():
    """{file under res/: its bytes} for the four toolbar strips."""
    strips = {}
    for suffix, scale in (("", 1), ("@2x", 2)):
        w, h, px = toolbar_pixels(rich=False, scale=scale)
        strips["toolbar128%s.bmp" % suffix] = bmp_bytes(w, h, 4, px, WIN16)
        w, h, px = toolbar_pixels(rich=True, scale=scale)
        strips["toolbar129%s.bmp" % suffix] = bmp_bytes(w, h, 24, px)
    return strips


def check_toolbar_strips():
    """Whether the committed strips are those the toolbar table's order gives; names the others."""
    stale = []
    for relpath, data in sorted(toolbar_strips().items()):
        with open(os.path.join(RES, relpath), "rb") as f:
            if f.read() != data:
                stale.append(relpath)
    for relpath in stale:
        print("res/%s is not the strip of the toolbar table's order: rerun res/art/generate.py" % relpath)
    return not stale


def main():
    for relpath, data in sorted(toolbar_strips().items()):
        write(relpath, data)

    # 16-colour entries are separate drawings in palette inks; 256-colour
    # ones are fitted from the true-colour drawings.
    sizes = (48, 32, 24, 16)
    icons = {size: draw_program_icon(size) for size in sizes + (256,)}
    for size, cv in sorted(icons.items()):
        write("icons/orvex-%d.png" % size, png_bytes(cv))
    write("icons/orvex.ico", ico_bytes(
        [(draw_program_icon(size, rich=False), 4, False) for size in sizes]
        + [(icons[size], 8, False) for size in sizes]
        + [(icons[256], 32, True)] + [(icons[size], 32, False) for size in sizes]))

    sizes = (32, 16)
    docs = {size: draw_document_icon(size) for size in sizes}
    for size, cv in sorted(docs.items()):
        write("icons/orvex-document-%d.png" % size, png_bytes(cv))
    write("icons/orvex-document.ico", ico_bytes(
        [(draw_document_icon(size, rich=False), 4, False) for size in sizes]
        + [(docs[size], 8, False) for size in sizes]))

    sample = draw_sample()
    write("sample.bmp", bmp_bytes(sample.w, sample.h, 24, sample.pixels()))


if __name__ == "__main__":
    if sys.argv[1:] == ["--check-toolbars"]:
        sys.exit(0 if check_toolbar_strips() else 1)
    main()
