#!/usr/bin/env python3
"""Draws Norvane's pictures, for the window at 96 DPI and at larger scales.

Written next to this script:
- the 96 DPI resources: icons (.ico, 32-bit colour with alpha; the large
  images stored as PNG inside the .ico) and the two bitmaps (.bmp, 24-bit);
- png/<name>-<percent>.png: every picture at 100, 125, 150 and 200 percent.
  The 100 percent file holds exactly the pixels of the 96 DPI resource; the
  others are the sources the program scales down from at higher DPI;
- scaled.rc: the 125 to 200 percent PNG files as RCDATA resources;
- pictures.json: which picture is which resource and which control shows it.
See README.md for the rules the program and the tests share.

Plain Python, no libraries: every picture is a stack of simple vector shapes
given as signed distance functions, anti-aliased by their distance to the
edge, so each scale is drawn afresh rather than resized. The outputs are kept
in the repository, so the build never runs this; run it again only after
changing a picture:  python3 res/art/make_art.py
"""
import json
import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


# ---------------------------------------------------------------- shapes
# A shape is a function (x, y) -> signed distance in the unit square's units
# (negative inside) plus a bounding box, so a layer only visits its pixels.

class Shape:
    def __init__(self, dist, box):
        self.dist = dist
        self.box = box  # (x0, y0, x1, y1) in unit coordinates

    def __or__(self, other):
        return Shape(lambda x, y: min(self.dist(x, y), other.dist(x, y)),
                     (min(self.box[0], other.box[0]), min(self.box[1], other.box[1]),
                      max(self.box[2], other.box[2]), max(self.box[3], other.box[3])))

    def minus(self, other):
        return Shape(lambda x, y: max(self.dist(x, y), -other.dist(x, y)), self.box)

    def grown(self, amount):
        b = self.box
        return Shape(lambda x, y: self.dist(x, y) - amount,
                     (b[0] - amount, b[1] - amount, b[2] + amount, b[3] + amount))


def circle(cx, cy, r):
    return Shape(lambda x, y: math.hypot(x - cx, y - cy) - r, (cx - r, cy - r, cx + r, cy + r))


def polyline(points, r):
    """A stroke of radius r along the points (round caps and joins)."""
    segs = list(zip(points, points[1:]))

    def dist(x, y):
        best = 1e9
        for (ax, ay), (bx, by) in segs:
            dx, dy = bx - ax, by - ay
            ll = dx * dx + dy * dy
            t = 0.0 if ll == 0 else max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / ll))
            d = math.hypot(x - ax - t * dx, y - ay - t * dy)
            if d < best:
                best = d
        return best - r
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    return Shape(dist, (min(xs) - r, min(ys) - r, max(xs) + r, max(ys) + r))


def polygon(points):
    n = len(points)

    def dist(x, y):
        best = 1e18
        inside = False
        for i in range(n):
            ax, ay = points[i]
            bx, by = points[i - 1]
            dx, dy = bx - ax, by - ay
            ll = dx * dx + dy * dy
            t = 0.0 if ll == 0 else max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / ll))
            ex, ey = x - ax - t * dx, y - ay - t * dy
            d = ex * ex + ey * ey
            if d < best:
                best = d
            if (ay > y) != (by > y) and x < ax + (y - ay) * dx / dy:
                inside = not inside
        d = math.sqrt(best)
        return -d if inside else d
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    return Shape(dist, (min(xs), min(ys), max(xs), max(ys)))


def rounded_box(x0, y0, x1, y1, r):
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    hx, hy = (x1 - x0) / 2 - r, (y1 - y0) / 2 - r

    def dist(x, y):
        qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r
    return Shape(dist, (x0, y0, x1, y1))


def arc(cx, cy, rx, ry, a0, a1, steps=24):
    """Points along an ellipse, angles in degrees, counter-clockwise on screen."""
    pts = []
    for i in range(steps + 1):
        a = math.radians(a0 + (a1 - a0) * i / steps)
        pts.append((cx + rx * math.cos(a), cy - ry * math.sin(a)))
    return pts


def bezier(p0, p1, p2, steps=20):
    return [((1 - t) ** 2 * p0[0] + 2 * (1 - t) * t * p1[0] + t * t * p2[0],
             (1 - t) ** 2 * p0[1] + 2 * (1 - t) * t * p1[1] + t * t * p2[1])
            for t in (i / steps for i in range(steps + 1))]


def shield_outline(x0, y0, x1, y1):
    """Points of a heraldic shield in the given box: a gently raised top,
    straight sides and a rounded point at the bottom."""
    w, h = x1 - x0, y1 - y0
    cx = (x0 + x1) / 2
    top = bezier((x0, y0 + 0.10 * h), (cx, y0 - 0.04 * h), (x1, y0 + 0.10 * h))
    right = [(x1, y0 + 0.10 * h), (x1, y0 + 0.45 * h)]
    lower_right = bezier((x1, y0 + 0.45 * h), (x1 - 0.02 * w, y0 + 0.85 * h), (cx, y1))
    lower_left = bezier((cx, y1), (x0 + 0.02 * w, y0 + 0.85 * h), (x0, y0 + 0.45 * h))
    return top + right[1:] + lower_right[1:] + lower_left[1:]


def octagon(cx, cy, r):
    return [(cx + r * math.cos(math.radians(22.5 + 45 * i)),
             cy + r * math.sin(math.radians(22.5 + 45 * i))) for i in range(8)]


# ---------------------------------------------------------------- letters
# A small stroke font for capitals: each glyph is a list of polylines in a
# box of its width by 1 (cap height), y growing downwards.

def _glyphs():
    g = {}
    g['A'] = (0.70, [[(0, 1), (0.35, 0), (0.70, 1)], [(0.14, 0.62), (0.56, 0.62)]])
    g['B'] = (0.60, [[(0, 0), (0, 1)],
                     [(0, 0), (0.36, 0)] + arc(0.36, 0.25, 0.22, 0.25, 90, -90)[1:] + [(0, 0.5)],
                     [(0, 0.5), (0.38, 0.5)] + arc(0.38, 0.75, 0.24, 0.25, 90, -90)[1:] + [(0, 1)]])
    g['C'] = (0.62, [arc(0.36, 0.5, 0.36, 0.5, 50, 310, 32)])
    g['D'] = (0.64, [[(0, 0), (0, 1)], [(0, 0), (0.22, 0)] + arc(0.22, 0.5, 0.42, 0.5, 90, -90, 32)[1:] + [(0, 1)]])
    g['E'] = (0.54, [[(0.54, 0), (0, 0), (0, 1), (0.54, 1)], [(0, 0.5), (0.44, 0.5)]])
    g['F'] = (0.52, [[(0.52, 0), (0, 0), (0, 1)], [(0, 0.5), (0.42, 0.5)]])
    g['I'] = (0.0, [[(0, 0), (0, 1)]])
    g['K'] = (0.60, [[(0, 0), (0, 1)], [(0.60, 0), (0, 0.62)], [(0.20, 0.44), (0.62, 1)]])
    g['L'] = (0.50, [[(0, 0), (0, 1), (0.50, 1)]])
    g['N'] = (0.66, [[(0, 1), (0, 0), (0.66, 1), (0.66, 0)]])
    g['O'] = (0.78, [arc(0.39, 0.5, 0.39, 0.5, 0, 360, 40)])
    g['R'] = (0.60, [[(0, 1), (0, 0), (0.34, 0)] + arc(0.34, 0.26, 0.24, 0.26, 90, -90)[1:] + [(0, 0.52)],
                     [(0.28, 0.52), (0.62, 1)]])
    g['S'] = (0.58, [arc(0.29, 0.25, 0.27, 0.25, 25, 270, 24) + arc(0.29, 0.75, 0.29, 0.25, 90, -155, 24)[1:]])
    g['V'] = (0.70, [[(0, 0), (0.35, 1), (0.70, 0)]])
    g['W'] = (0.96, [[(0, 0), (0.24, 1), (0.48, 0.22), (0.72, 1), (0.96, 0)]])
    g['Y'] = (0.66, [[(0, 0), (0.33, 0.5), (0.66, 0)], [(0.33, 0.5), (0.33, 1)]])
    g[' '] = (0.30, [])
    return g


GLYPHS = _glyphs()


def text_shape(text, x, y, cap, weight):
    """The text as one shape: cap height `cap`, stroke radius `weight`, both
    in unit coordinates; (x, y) is the top left of the first capital."""
    shape = None
    pen = x + weight
    for ch in text:
        width, strokes = GLYPHS[ch]
        for stroke in strokes:
            pts = [(pen + px * cap, y + weight + py * (cap - 2 * weight)) for px, py in stroke]
            s = polyline(pts, weight)
            shape = s if shape is None else shape | s
        pen += width * cap + 2 * weight + 0.16 * cap
    return shape, pen - x


# ---------------------------------------------------------------- canvas

class Canvas:
    """Premultiplied RGBA floats, composited shape by shape."""

    def __init__(self, w, h, background=None):
        self.w, self.h = w, h
        bg = (0.0, 0.0, 0.0, 0.0) if background is None else (*[c / 255 for c in background], 1.0)
        self.px = [list(bg) for _ in range(w * h)]

    def fill(self, shape, paint, opacity=1.0):
        """Paints the shape with paint(u, v) -> (r, g, b) in 0..255, where u
        and v run over the unit square; the scale is the canvas height."""
        s = self.h
        x0, y0, x1, y1 = shape.box
        px0 = max(0, int(math.floor(x0 * s)) - 1)
        py0 = max(0, int(math.floor(y0 * s)) - 1)
        px1 = min(self.w, int(math.ceil(x1 * s)) + 2)
        py1 = min(self.h, int(math.ceil(y1 * s)) + 2)
        for py in range(py0, py1):
            v = (py + 0.5) / s
            row = py * self.w
            for px in range(px0, px1):
                u = (px + 0.5) / s
                cover = 0.5 - shape.dist(u, v) * s
                if cover <= 0:
                    continue
                a = min(1.0, cover) * opacity
                r, g, b = paint(u, v) if callable(paint) else paint
                p = self.px[row + px]
                k = 1 - a
                p[0] = r / 255 * a + p[0] * k
                p[1] = g / 255 * a + p[1] * k
                p[2] = b / 255 * a + p[2] * k
                p[3] = a + p[3] * k

    def rgba(self, x, y):
        r, g, b, a = self.px[y * self.w + x]
        if a <= 0:
            return 0, 0, 0, 0
        return (round(min(1, r / a) * 255), round(min(1, g / a) * 255),
                round(min(1, b / a) * 255), round(a * 255))


def vertical(top, bottom, v0=0.0, v1=1.0):
    def paint(u, v):
        t = max(0.0, min(1.0, (v - v0) / (v1 - v0)))
        return tuple(top[i] + (bottom[i] - top[i]) * t for i in range(3))
    return paint


def lighter(colour, amount):
    return tuple(c + (255 - c) * amount for c in colour)


def grey(colour):
    y = 0.3 * colour[0] + 0.59 * colour[1] + 0.11 * colour[2]
    y = 150 + (y - 128) * 0.45
    return (y, y, y)


# ---------------------------------------------------------------- pictures

BRAND_TOP, BRAND_BOTTOM = (52, 132, 222), (16, 62, 138)
GREEN_TOP, GREEN_BOTTOM = (70, 196, 108), (20, 122, 60)
RED_TOP, RED_BOTTOM = (236, 72, 60), (160, 22, 28)
AMBER = (232, 150, 28)


def tone(colours, hover, disabled):
    out = []
    for c in colours:
        if disabled:
            c = grey(c)
        elif hover:
            c = lighter(c, 0.18)
        out.append(c)
    return out


def draw_app(c, size):
    """The application icon: a blue shield bearing a white N."""
    pad = 0.04 if size >= 32 else 0.0
    sh = polygon(shield_outline(0.10 + pad, 0.04 + pad, 0.90 - pad, 0.97 - pad))
    c.fill(sh.grown(0.015), (10, 36, 84))
    c.fill(sh, vertical(BRAND_TOP, BRAND_BOTTOM, 0.05, 0.95))
    gloss = polygon(shield_outline(0.16 + pad, 0.09 + pad, 0.84 - pad, 0.60))
    c.fill(gloss.minus(circle(0.5, 1.25, 0.75)), (255, 255, 255), 0.16)
    weight = 0.075 if size >= 24 else 0.09
    n = polyline([(0.33, 0.74), (0.33, 0.26), (0.67, 0.74), (0.67, 0.26)], weight)
    c.fill(n, (255, 255, 255))


def draw_status_blocked(c, size, hover=False):
    """BLOCKED: a solid green shield bearing a white check mark."""
    top, bottom = tone([GREEN_TOP, GREEN_BOTTOM], hover, False)
    sh = polygon(shield_outline(0.14, 0.06, 0.86, 0.95))
    c.fill(sh.grown(0.02), (12, 70, 36))
    c.fill(sh, vertical(top, bottom, 0.06, 0.95))
    c.fill(polygon(shield_outline(0.20, 0.11, 0.80, 0.55)).minus(circle(0.5, 1.2, 0.72)), (255, 255, 255), 0.18)
    c.fill(polyline([(0.33, 0.50), (0.45, 0.64), (0.68, 0.36)], 0.055), (255, 255, 255))


def draw_status_unblocked(c, size, hover=False):
    """UNBLOCKED: an open shield, only its outline, broken at the top right,
    with an exclamation mark: nothing guards the browsers."""
    amber = tone([AMBER], hover, False)[0]
    outline = shield_outline(0.16, 0.08, 0.84, 0.94)
    ring = polyline(outline + [outline[0]], 0.035)
    gap = polygon([(0.58, -0.1), (1.1, -0.1), (1.1, 0.34), (0.80, 0.34)])
    c.fill(polygon(outline), (255, 246, 228), 0.75)
    c.fill(ring.minus(gap), amber)
    c.fill(polyline([(0.5, 0.30), (0.5, 0.58)], 0.05), amber)
    c.fill(circle(0.5, 0.72, 0.055), amber)


def draw_block(c, size, hover=False, disabled=False):
    """Block: a red stop sign with a white bar."""
    top, bottom = tone([RED_TOP, RED_BOTTOM], hover, disabled)
    c.fill(polygon(octagon(0.5, 0.5, 0.47)), (255, 255, 255))
    c.fill(polygon(octagon(0.5, 0.5, 0.41)), vertical(top, bottom, 0.1, 0.9))
    c.fill(rounded_box(0.24, 0.42, 0.76, 0.58, 0.03), (255, 255, 255))


def draw_unblock(c, size, hover=False, disabled=False):
    """Unblock: the open shield outline of the UNBLOCKED state, small."""
    amber = tone([AMBER], hover, disabled)[0]
    outline = shield_outline(0.14, 0.06, 0.86, 0.95)
    ring = polyline(outline + [outline[0]], 0.065)
    gap = polygon([(0.58, -0.1), (1.1, -0.1), (1.1, 0.36), (0.80, 0.36)])
    c.fill(polygon(outline), (255, 250, 238), 0.9)
    c.fill(ring.minus(gap), amber)
    c.fill(polyline([(0.5, 0.30), (0.5, 0.56)], 0.07), amber)
    c.fill(circle(0.5, 0.73, 0.075), amber)


def draw_help(c, size, hover=False):
    """Help: a blue disc with a white question mark."""
    top, bottom = tone([BRAND_TOP, BRAND_BOTTOM], hover, False)
    c.fill(circle(0.5, 0.5, 0.47), (12, 40, 96))
    c.fill(circle(0.5, 0.5, 0.44), vertical(top, bottom, 0.06, 0.94))
    hook = arc(0.5, 0.38, 0.15, 0.14, 160, -60, 16) + [(0.5, 0.60)]
    c.fill(polyline(hook, 0.065), (255, 255, 255))
    c.fill(circle(0.5, 0.77, 0.07), (255, 255, 255))


def draw_emblem(c, size):
    """The About dialog's emblem: the app's shield, on its own."""
    draw_app(c, size)


def make_banner(w, h):
    """The banner across the top of the main window: the product name and a
    line about what it does on a deep blue field. Along its bottom runs a
    strip for the two links drawn over it: light at the left, under the
    version link's black text, and dark at the right, under the About link's
    pale default colour. Laid out on a 515 x 102 grid, its size at 96 DPI,
    and drawn at w x h: positions across by w / 515, everything else by
    h / 102, so the strip stays under the links whatever the dialog font."""
    sx, sy = w / 515.0, h / 102.0
    c = Canvas(w, h, (255, 255, 255))

    def X(v):  # a grid x in the canvas's unit coordinates (height 1)
        return v * sx / h

    def Y(v):  # a grid y, or a size, in unit coordinates
        return v * sy / h
    aspect = w / h
    field_bottom = Y(84)
    field = Shape(lambda x, y: max(-x, x - aspect, -y, y - field_bottom), (0, 0, aspect, field_bottom))

    def sky(u, v):
        t = u / aspect
        left, right = (14, 40, 92), (20, 110, 150)
        base = [left[i] + (right[i] - left[i]) * t for i in range(3)]
        return tuple(b * (1.0 - 0.25 * v * h / sy / 112.0) for b in base)
    c.fill(field, sky)
    # Soft diagonal light bands.
    for k, alpha in ((0.0, 0.07), (56.0, 0.05)):
        band = polygon([(X(336 + k), 0), (X(403 + k), 0), (X(353 + k), field_bottom),
                        (X(286 + k), field_bottom)])
        c.fill(band, (255, 255, 255), alpha)

    def strip_colour(u, v):
        light, dark = (230, 238, 247), (22, 58, 102)
        t = max(0.0, min(1.0, (u * h / sx - 330) / 120))
        t = t * t * (3 - 2 * t)
        return tuple(light[i] + (dark[i] - light[i]) * t for i in range(3))
    strip = Shape(lambda x, y: max(-x, x - aspect, field_bottom - y, y - 1.0), (0, field_bottom, aspect, 1.0))
    c.fill(strip, strip_colour)
    c.fill(Shape(lambda x, y: max(-x, x - aspect, abs(y - field_bottom - Y(0.5)) - Y(1.2)),
                 (0, field_bottom - Y(2), aspect, field_bottom + Y(2))), (96, 170, 220))
    # The shield, the name and the line under it keep their proportions.
    left = X(16)
    sh = polygon(shield_outline(left, Y(7), left + Y(53), Y(76)))
    c.fill(sh.grown(Y(2)), (255, 255, 255), 0.9)
    c.fill(sh, vertical(BRAND_TOP, BRAND_BOTTOM, Y(7), Y(76)))
    c.fill(polyline([(left + Y(16), Y(57)), (left + Y(16), Y(26)), (left + Y(37), Y(57)),
                     (left + Y(37), Y(26))], Y(4.6)), (255, 255, 255))
    title, _ = text_shape('NORVANE', left + Y(72), Y(12), Y(37), Y(4.6))
    c.fill(title, (255, 255, 255))
    sub, _ = text_shape('BLOCK ADS IN EVERY WEB BROWSER', left + Y(74), Y(59), Y(10.7), Y(1.45))
    c.fill(sub, (168, 218, 246))
    return c


def make_about_picture(size):
    """The About dialog's product picture: the shield on a rounded tile."""
    c = Canvas(size, size, (240, 240, 240))
    c.fill(rounded_box(0.02, 0.02, 0.98, 0.98, 0.16), (150, 172, 200))
    c.fill(rounded_box(0.04, 0.04, 0.96, 0.96, 0.14), vertical((250, 252, 255), (206, 222, 240)))
    inner = Canvas(size, size)
    draw_app(inner, size)
    scaled_shield = Canvas(size, size)
    # The shield at 80 % of the tile, centred.
    margin = 0.1 * size
    for y in range(size):
        for x in range(size):
            sx, sy = (x - margin) / 0.8, (y - margin) / 0.8
            if 0 <= sx < size - 1 and 0 <= sy < size - 1:
                scaled_shield.px[y * size + x] = _sample(inner, sx, sy)
    for i, p in enumerate(scaled_shield.px):
        q = c.px[i]
        k = 1 - p[3]
        c.px[i] = [p[0] + q[0] * k, p[1] + q[1] * k, p[2] + q[2] * k, 1.0]
    return c


def _sample(c, x, y):
    x0, y0 = int(x), int(y)
    fx, fy = x - x0, y - y0
    out = [0.0] * 4
    for dx, dy, wgt in ((0, 0, (1 - fx) * (1 - fy)), (1, 0, fx * (1 - fy)),
                        (0, 1, (1 - fx) * fy), (1, 1, fx * fy)):
        p = c.px[min(c.h - 1, y0 + dy) * c.w + min(c.w - 1, x0 + dx)]
        for i in range(4):
            out[i] += p[i] * wgt
    return out


# ---------------------------------------------------------------- files

def _png_rows(rows, bpp):
    """PNG scanlines, each with the filter that gives the smallest sum of
    absolute values (the usual heuristic; it compresses well)."""
    out = bytearray()
    prev = bytes(len(rows[0]))
    for row in rows:
        best = None
        for kind in range(5):
            f = bytearray(len(row))
            for i, x in enumerate(row):
                a = row[i - bpp] if i >= bpp else 0
                b = prev[i]
                c = prev[i - bpp] if i >= bpp else 0
                if kind == 0:
                    p = 0
                elif kind == 1:
                    p = a
                elif kind == 2:
                    p = b
                elif kind == 3:
                    p = (a + b) // 2
                else:
                    pa, pb, pc = abs(b - c), abs(a - c), abs(a + b - 2 * c)
                    p = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                f[i] = (x - p) & 0xFF
            score = sum(v if v < 128 else 256 - v for v in f)
            if best is None or score < best[0]:
                best = (score, kind, f)
        out.append(best[1])
        out += best[2]
        prev = row
    return bytes(out)


def png_bytes(c, alpha):
    """The canvas as a PNG: 8-bit RGBA, or RGB when alpha is False."""
    rows = []
    for y in range(c.h):
        row = bytearray()
        for x in range(c.w):
            r, g, b, a = c.rgba(x, y)
            row += bytes((r, g, b, a)) if alpha else bytes((r, g, b))
        rows.append(bytes(row))

    def chunk(kind, data):
        return (struct.pack('>I', len(data)) + kind + data +
                struct.pack('>I', zlib.crc32(kind + data) & 0xFFFFFFFF))
    header = struct.pack('>IIBBBBB', c.w, c.h, 8, 6 if alpha else 2, 0, 0, 0)
    data = zlib.compress(_png_rows(rows, 4 if alpha else 3), 9)
    return b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) + chunk(b'IDAT', data) + chunk(b'IEND', b'')


def write_ico(path, canvases):
    """An icon file; images of PNG_ICON_SIZE pixels and more are stored as
    PNG, the small ones as 32-bit bitmaps with an AND mask."""
    entries, blobs = [], []
    offset = 6 + 16 * len(canvases)
    for c in canvases:
        w, h = c.w, c.h
        if w >= PNG_ICON_SIZE:
            blob = png_bytes(c, True)
        else:
            header = struct.pack('<IiiHHIIiiII', 40, w, 2 * h, 1, 32, 0, 0, 0, 0, 0, 0)
            xor = bytearray()
            mask_stride = ((w + 31) // 32) * 4
            mask = bytearray(mask_stride * h)
            for row, y in enumerate(range(h - 1, -1, -1)):
                for x in range(w):
                    r, g, b, a = c.rgba(x, y)
                    xor += bytes((b, g, r, a))
                    if a == 0:
                        mask[row * mask_stride + x // 8] |= 0x80 >> (x % 8)
            blob = header + bytes(xor) + bytes(mask)
        entries.append(struct.pack('<BBBBHHII', w if w < 256 else 0, h if h < 256 else 0,
                                   0, 0, 1, 32, len(blob), offset))
        blobs.append(blob)
        offset += len(blob)
    with open(path, 'wb') as f:
        f.write(struct.pack('<HHH', 0, 1, len(canvases)))
        f.write(b''.join(entries))
        f.write(b''.join(blobs))


def write_bmp24(path, c):
    stride = (c.w * 3 + 3) & ~3
    pixels = bytearray()
    for y in range(c.h - 1, -1, -1):
        row = bytearray()
        for x in range(c.w):
            r, g, b, a = c.rgba(x, y)
            row += bytes((b, g, r))
        row += bytes(stride - len(row))
        pixels += row
    info = struct.pack('<IiiHHIIiiII', 40, c.w, c.h, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    head = struct.pack('<2sIHHI', b'BM', 14 + len(info) + len(pixels), 0, 0, 14 + len(info))
    with open(path, 'wb') as f:
        f.write(head + info + pixels)


# ---------------------------------------------------------------- the set

# Scales that have a stored source; 100 is the 96 DPI resource itself.
PERCENTS = (100, 125, 150, 200)
# Icon images at least this large go into the .ico as PNG.
PNG_ICON_SIZE = 64


def scaled(size, percent):
    return int(size * percent / 100.0 + 0.5)


def source_resource(resource, percent):
    """Resource number of a picture's stored source at a percent above 100:
    percent / 25 thousands plus the picture's own number (5141 is bitmap
    141 at 125 percent, 6141 at 150, 8141 at 200)."""
    return percent // 25 * 1000 + resource


def icon(draw, **kw):
    def render(w, h):
        c = Canvas(w, h)
        draw(c, w, **kw)
        return c
    return render


# name, resource number, type, size at 96 DPI, renderer, dialog and control
# that show it, and when. The toggle button (1) shows the block icons while
# ads are not blocked and the unblock icons while they are; the status button
# (1002) likewise its two pictures. Control -1 is a picture static of the
# About dialog that has no ID of its own: the only SS_BITMAP one, and the
# only SS_ICON one.
PICTURES = [
    ('banner', 141, 'bitmap', (515, 102), make_banner, 102, 1009, 'always'),
    ('about', 142, 'bitmap', (72, 72), lambda w, h: make_about_picture(w), 100, -1, 'always'),
    ('emblem', 146, 'icon', (32, 32), icon(draw_emblem), 100, -1, 'always'),
    ('help', 147, 'icon', (24, 24), icon(draw_help), 102, 1001, 'always'),
    ('help_hover', 148, 'icon', (26, 26), icon(draw_help, hover=True), 102, 1001, 'hover'),
    ('block', 151, 'icon', (32, 32), icon(draw_block), 102, 1, 'unblocked'),
    ('block_disabled', 152, 'icon', (32, 32), icon(draw_block, disabled=True), 102, 1, 'unblocked, disabled'),
    ('block_hover', 153, 'icon', (34, 34), icon(draw_block, hover=True), 102, 1, 'unblocked, hover'),
    ('status_blocked', 154, 'icon', (128, 128), icon(draw_status_blocked), 102, 1002, 'blocked'),
    ('unblock', 155, 'icon', (32, 32), icon(draw_unblock), 102, 1, 'blocked'),
    ('unblock_disabled', 156, 'icon', (32, 32), icon(draw_unblock, disabled=True), 102, 1, 'blocked, disabled'),
    ('unblock_hover', 157, 'icon', (34, 34), icon(draw_unblock, hover=True), 102, 1, 'blocked, hover'),
    ('status_unblocked', 158, 'icon', (128, 128), icon(draw_status_unblocked), 102, 1002, 'unblocked'),
    ('status_blocked_hover', 159, 'icon', (130, 130), icon(draw_status_blocked, hover=True), 102, 1002,
     'blocked, hover'),
    ('status_unblocked_hover', 160, 'icon', (130, 130), icon(draw_status_unblocked, hover=True), 102, 1002,
     'unblocked, hover'),
]

# The 96 DPI icon files: the picture's own image, plus the other sizes an
# icon file carries (the emblem is shown at the system icon size, 32 at 96
# DPI, and carries 48 and 24 too; the application icon is not scaled by the
# program, the system picks its size).
ICON_SETS = {'emblem': (48, 32, 24)}


def main():
    png_dir = os.path.join(HERE, 'png')
    os.makedirs(png_dir, exist_ok=True)
    write_ico(os.path.join(HERE, 'app.ico'),
              [icon(draw_app)(n, n) for n in (128, 72, 64, 48, 32, 24, 16)])
    table = []
    rc_lines = ['// Generated by make_art.py: the pictures\' stored sources above 96 DPI,',
                '// PNG files decoded on demand. Number = percent / 25 * 1000 + picture.']
    for name, resource, kind, (w, h), render, dialog, control, when in PICTURES:
        sources = []
        for percent in PERCENTS:
            sw, sh = scaled(w, percent), scaled(h, percent)
            canvas = render(sw, sh)
            file = 'png/%s-%d.png' % (name, percent)
            with open(os.path.join(HERE, file), 'wb') as f:
                f.write(png_bytes(canvas, kind == 'icon'))
            number = resource if percent == 100 else source_resource(resource, percent)
            if percent == 100:
                if kind == 'bitmap':
                    write_bmp24(os.path.join(HERE, name + '.bmp'), canvas)
                else:
                    sizes = ICON_SETS.get(name, (w,))
                    write_ico(os.path.join(HERE, name + '.ico'),
                              [canvas if n == w else render(n, n) for n in sizes])
            else:
                rc_lines.append('%d RCDATA "art/%s"' % (number, file))
            sources.append({'percent': percent, 'file': file, 'width': sw, 'height': sh,
                            'resource': number,
                            'type': ('BITMAP' if kind == 'bitmap' else 'ICON') if percent == 100 else 'RCDATA'})
        table.append({'name': name, 'resource': resource, 'type': kind, 'dialog': dialog,
                      'control': control, 'shown': when, 'sources': sources})
    with open(os.path.join(HERE, 'scaled.rc'), 'w') as f:
        f.write('\n'.join(rc_lines) + '\n')
    with open(os.path.join(HERE, 'pictures.json'), 'w') as f:
        json.dump({'percents': list(PERCENTS), 'pictures': table}, f, indent=1)
        f.write('\n')


if __name__ == '__main__':
    main()
