#!/usr/bin/python3
"""Draws every picture of Four in a Row from code.

Run with Debian's python3 and python3-pil:

    /usr/bin/python3 scripts/assets/make_sprites.py

Everything is drawn at SS times the final size and reduced with a Lanczos
filter, which gives smooth anti-aliased edges without any AA code of our own.
No randomness is used (decorations that look scattered come from fixed
tables), so every run writes byte-identical PNG files.

Sprites that the game tints at run time (it multiplies the sprite by a
colour) are drawn in white and greys only; their shadows are black, which
stays black under any tint.
"""

import math
import os
import shutil
import sys

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont

ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
OUT = os.path.join(ROOT, "assets", "Sprites")
OUT_EMOJI = os.path.join(OUT, "Emoji")
OUT_FONTS = os.path.join(ROOT, "assets", "Fonts")
FONT_DIR = "/usr/share/fonts/truetype/dejavu"
FONT_BOLD = os.path.join(FONT_DIR, "DejaVuSans-Bold.ttf")
# The rounded display face of titles and buttons (Debian package fonts-quicksand).
FONT_DISPLAY = "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf"

SS = 4  # supersampling factor

# ---------------------------------------------------------------------------
# Palette (kept in step with assets/README.md)
# ---------------------------------------------------------------------------
PALETTE = {
    "bg_top": "#2B2D86",        # background gradient, top (indigo)
    "bg_bottom": "#0B0E30",     # background gradient, bottom (midnight navy)
    "board": "#2F5FEF",         # royal-blue board face
    "board_light": "#6D93FF",   # board bevel highlight
    "board_dark": "#1A39B5",    # board bevel shade
    "hole_back": "#0A0D2C",     # what empty holes show (board back plate)
    "p1": "#EE4C62",            # player 1 disc (coral red; apart from p2 under colour-vision deficiencies)
    "p1_dark": "#C8283F",
    "p2": "#FFC83D",            # player 2 disc (golden yellow)
    "p2_dark": "#E3980F",
    "mint": "#2FDFA0",          # accent: play / confirm
    "sky": "#45C4FF",           # accent: info / two players
    "pink": "#FF6FB1",          # accent: love / fun
    "purple": "#8D6BFF",        # accent: settings / extra
    "text_dark": "#1E2157",     # text on white
    "icon": "#3A3F9E",          # tint for white icons on white buttons
    "text_muted": "#8A91C8",    # secondary text
    "popup_body": "#F5F6FF",    # popup card body
    "popup_head": "#3B4CE0",    # popup card header band
    "white": "#FFFFFF",
    "shadow": "#05071F",        # drop shadows (non-tinted sprites)
}


def hexc(name_or_hex, alpha=255):
    """Palette name or #RRGGBB -> RGBA tuple."""
    h = PALETTE.get(name_or_hex, name_or_hex).lstrip("#")
    return (int(h[0:2], 16), int(h[2:4], 16), int(h[4:6], 16), alpha)


def lerp(a, b, t):
    return a + (b - a) * t


def lerp_col(c0, c1, t):
    t = max(0.0, min(1.0, t))
    return tuple(int(round(lerp(c0[i], c1[i], t))) for i in range(len(c0)))


def smooth(e0, e1, x):
    t = max(0.0, min(1.0, (x - e0) / (e1 - e0)))
    return t * t * (3 - 2 * t)


# ---------------------------------------------------------------------------
# Supersampled canvas and mask helpers. Coordinates are final pixels; the
# helpers scale them by the canvas factor.
# ---------------------------------------------------------------------------
class Canvas:
    def __init__(self, w, h, ss=SS):
        self.w, self.h, self.ss = w, h, ss
        self.size = (w * ss, h * ss)
        self.img = Image.new("RGBA", self.size, (0, 0, 0, 0))

    # -- masks -------------------------------------------------------------
    def mask(self):
        return Image.new("L", self.size, 0)

    def _d(self, m):
        return ImageDraw.Draw(m)

    def _p(self, pts):
        s = self.ss
        return [(x * s, y * s) for x, y in pts]

    def circle(self, m, cx, cy, r, fill=255):
        s = self.ss
        self._d(m).ellipse([(cx - r) * s, (cy - r) * s, (cx + r) * s - 1, (cy + r) * s - 1], fill=fill)
        return m

    def ellipse(self, m, box, fill=255):
        s = self.ss
        x0, y0, x1, y1 = box
        self._d(m).ellipse([x0 * s, y0 * s, x1 * s - 1, y1 * s - 1], fill=fill)
        return m

    def rrect(self, m, box, r, fill=255):
        s = self.ss
        x0, y0, x1, y1 = box
        r = max(0, min(r, (x1 - x0) / 2, (y1 - y0) / 2))
        self._d(m).rounded_rectangle([x0 * s, y0 * s, x1 * s - 1, y1 * s - 1], radius=r * s, fill=fill)
        return m

    def rect(self, m, box, fill=255):
        s = self.ss
        x0, y0, x1, y1 = box
        self._d(m).rectangle([x0 * s, y0 * s, x1 * s - 1, y1 * s - 1], fill=fill)
        return m

    def poly(self, m, pts, fill=255):
        self._d(m).polygon(self._p(pts), fill=fill)
        return m

    def stroke(self, m, pts, w, fill=255, closed=False):
        """Polyline with round caps and round joins."""
        s = self.ss
        p = self._p(pts)
        if closed:
            p = p + [p[0]]
        d = self._d(m)
        d.line(p, fill=fill, width=int(round(w * s)), joint="curve")
        r = w * s / 2
        for x, y in (p if closed else [p[0], p[-1]]):
            d.ellipse([x - r, y - r, x + r, y + r], fill=fill)
        # joins: the "curve" joint leaves small notches on sharp turns
        for x, y in p[1:-1]:
            d.ellipse([x - r, y - r, x + r, y + r], fill=fill)
        return m

    def arc(self, m, cx, cy, rx, ry, a0, a1, w, fill=255):
        """Stroke along an elliptic arc with round caps; angles in degrees,
        0 = +x, 90 = +y (down), drawn from a0 to a1 increasing. Built from a
        ring cut by a wedge, which gives cleaner edges than a wide polyline."""
        s = self.ss
        h = w / 2
        ring = Image.new("L", self.size, 0)
        d = ImageDraw.Draw(ring)
        d.ellipse([(cx - rx - h) * s, (cy - ry - h) * s, (cx + rx + h) * s, (cy + ry + h) * s], fill=255)
        d.ellipse([(cx - rx + h) * s, (cy - ry + h) * s, (cx + rx - h) * s, (cy + ry - h) * s], fill=0)
        wedge = Image.new("L", self.size, 0)
        big = (rx + ry + w) * 2 * s
        # the wedge needs polar angles; a0/a1 are the ellipse's parametric angles
        p0 = math.degrees(math.atan2(ry * math.sin(math.radians(a0)), rx * math.cos(math.radians(a0))))
        p1 = math.degrees(math.atan2(ry * math.sin(math.radians(a1)), rx * math.cos(math.radians(a1))))
        while p1 < p0:
            p1 += 360
        if a1 - a0 >= 360:
            p1 = p0 + 360
        ImageDraw.Draw(wedge).pieslice([cx * s - big, cy * s - big, cx * s + big, cy * s + big], p0, p1, fill=255)
        part = ImageChops.multiply(ring, wedge)
        if fill != 255:
            part = part.point(lambda v: v * fill // 255)
        m.paste(ImageChops.lighter(m, part))
        dm = self._d(m)
        for a in (a0, a1):
            x = (cx + rx * math.cos(math.radians(a))) * s
            y = (cy + ry * math.sin(math.radians(a))) * s
            dm.ellipse([x - h * s, y - h * s, x + h * s, y + h * s], fill=fill)
        return m

    def text(self, m, xy, txt, size, anchor="mm", fill=255, font=FONT_BOLD, stroke=0):
        f = ImageFont.truetype(font, int(size * self.ss))
        x, y = xy
        self._d(m).text((x * self.ss, y * self.ss), txt, font=f, fill=fill, anchor=anchor,
                        stroke_width=int(stroke * self.ss), stroke_fill=fill)
        return m

    # -- painting ----------------------------------------------------------
    def paint(self, mask, color, opacity=1.0):
        """Composite a colour (RGBA tuple) or an image of canvas size through mask."""
        if isinstance(color, Image.Image):
            layer = color.convert("RGBA")
            a = ImageChops.multiply(layer.getchannel("A"), mask)
        else:
            layer = Image.new("RGBA", self.size, color[:3] + (0,))
            a = mask if len(color) < 4 or color[3] == 255 else mask.point(lambda v, k=color[3]: v * k // 255)
        if opacity < 1.0:
            a = a.point(lambda v: int(v * opacity + 0.5))
        layer.putalpha(a)
        self.img.alpha_composite(layer)

    def shadow(self, mask, blur, dx=0, dy=0, opacity=0.5, color=(0, 0, 0)):
        s = self.ss
        m = ImageChops.offset(mask, int(dx * s), int(dy * s))
        if blur > 0:
            m = m.filter(ImageFilter.GaussianBlur(blur * s))
        self.paint(m, tuple(color[:3]) + (255,), opacity)

    def result(self):
        return self.img.resize((self.w, self.h), Image.LANCZOS)


def mask_sub(a, b):
    return ImageChops.subtract(a, b)


def mask_add(a, b):
    return ImageChops.lighter(a, b)


def mask_mul(a, b):
    return ImageChops.multiply(a, b)


def mask_soft_round(m, radius_px):
    """Rounds the corners of a hard mask (blur, then threshold); the final
    reduction supplies the anti-aliasing."""
    b = m.filter(ImageFilter.GaussianBlur(radius_px))
    return b.point(lambda v: 255 if v >= 128 else 0)


def vgrad(size, stops):
    """Vertical gradient image; stops = [(t, rgba), ...] with t in 0..1."""
    w, h = size
    strip = Image.new("RGBA", (1, h))
    px = strip.load()
    for y in range(h):
        t = y / max(1, h - 1)
        for i in range(len(stops) - 1):
            t0, c0 = stops[i]
            t1, c1 = stops[i + 1]
            if t <= t1 or i == len(stops) - 2:
                px[0, y] = lerp_col(c0, c1, (t - t0) / max(1e-9, t1 - t0))
                break
    return strip.resize((w, h), Image.NEAREST)


def hgrad(size, stops):
    w, h = size
    return vgrad((h, w), stops).transpose(Image.Transpose.ROTATE_90).transpose(Image.Transpose.FLIP_TOP_BOTTOM)


_RADIAL_BASE = Image.radial_gradient("L")   # value = 255 / (128 * sqrt 2) per pixel of distance
_RADIAL_STEP = 255 / (128 * math.sqrt(2))
_RADIAL_REACH = 127                         # safe radius (px) inside the 256 x 256 base


def stop_colour(stops, d):
    for i in range(len(stops) - 1):
        t0, c0 = stops[i]
        t1, c1 = stops[i + 1]
        if d <= t1 or i == len(stops) - 2:
            return lerp_col(c0, c1, (d - t0) / max(1e-9, t1 - t0))
    return stops[-1][1]


def radial(size, cx, cy, r, stops):
    """Radial gradient; cx, cy are fractions of the width and height, r a
    fraction of the width, stops = [(distance / r, rgba), ...]. Built from
    Pillow's radial field with an affine map and per-channel lookup tables,
    so it costs no Python per pixel."""
    w, h = size
    dmax = max(1.0, stops[-1][0])
    scale = _RADIAL_REACH / (dmax * r * w)            # base pixels per output pixel
    field = _RADIAL_BASE.transform((w, h), Image.AFFINE,
                                   (scale, 0, 128 - cx * w * scale, 0, scale, 128 - cy * h * scale),
                                   resample=Image.BILINEAR, fillcolor=255)
    vmax = _RADIAL_REACH * _RADIAL_STEP
    cols = [stop_colour(stops, min(v, vmax) / vmax * dmax) for v in range(256)]
    chans = [field.point([c[k] for c in cols]) for k in range(4)]
    return Image.merge("RGBA", chans)


def dilate(m, px):
    """Grows a mask by about px (supersampled pixels); a blur-and-threshold
    stand-in for a max filter, which is far slower at large sizes."""
    sigma = max(1.0, px / 1.9)
    return m.filter(ImageFilter.GaussianBlur(sigma)).point(lambda v: 255 if v > 8 else 0)


def bezier(ctrl, n=24):
    """Points of a quadratic or cubic Bezier curve."""
    out = []
    for i in range(n + 1):
        t = i / n
        if len(ctrl) == 3:
            (x0, y0), (x1, y1), (x2, y2) = ctrl
            x = (1 - t) ** 2 * x0 + 2 * (1 - t) * t * x1 + t * t * x2
            y = (1 - t) ** 2 * y0 + 2 * (1 - t) * t * y1 + t * t * y2
        else:
            (x0, y0), (x1, y1), (x2, y2), (x3, y3) = ctrl
            x = (1 - t) ** 3 * x0 + 3 * (1 - t) ** 2 * t * x1 + 3 * (1 - t) * t * t * x2 + t ** 3 * x3
            y = (1 - t) ** 3 * y0 + 3 * (1 - t) ** 2 * t * y1 + 3 * (1 - t) * t * t * y2 + t ** 3 * y3
        out.append((x, y))
    return out


def save(img, rel):
    path = os.path.join(OUT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    img.save(path, "PNG", optimize=True)
    MADE.append((rel, img.size))


def save_jpeg(img, rel):
    """An opaque picture as a JPEG: it decodes several times faster than the same PNG. Quality
    95 without chroma subsampling keeps every pixel within a few levels of the original."""
    path = os.path.join(OUT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    img.convert("RGB").save(path, "JPEG", quality=95, subsampling=0, optimize=True)
    MADE.append((rel, img.size))


MADE = []


def tint(img, color):
    """Multiply an image by a colour: exactly what the game does to tinted sprites."""
    r, g, b, a = img.split()
    cr, cg, cb = color[:3]
    r = r.point(lambda v: v * cr // 255)
    g = g.point(lambda v: v * cg // 255)
    b = b.point(lambda v: v * cb // 255)
    return Image.merge("RGBA", (r, g, b, a))


def grey_alpha(value_img, alpha_img):
    """Greyscale value (L) + alpha (L) -> RGBA."""
    return Image.merge("RGBA", (value_img, value_img, value_img, alpha_img))


# ---------------------------------------------------------------------------
# Disc (tinted by the game with the player's colour)
# ---------------------------------------------------------------------------
DISC_SIZE = 128
DISC_RADIUS = 62          # drawn disc radius; holes are 58, so it hides hole edges


def disc_value(d, nx, ny):
    """Grey level of the disc at normalised radius d (0 centre, 1 edge)."""
    light = -(0.45 * nx + 0.89 * ny) / max(d, 1e-6)  # radial direction vs light from top-left
    if d > 0.80:                                      # convex outer rim
        bump = math.sin(math.pi * (d - 0.80) / 0.20)
        v = 0.88 + 0.12 * light * bump
    elif d > 0.62:                                    # groove between rim and face
        bump = math.sin(math.pi * (d - 0.62) / 0.18)
        v = 0.87 - 0.13 * light * bump
    else:                                             # slightly domed face
        v = 0.89 - 0.05 * ny + 0.03 * (1 - d)
    v *= lerp(1.0, 0.72, smooth(0.955, 1.0, d))      # darker edge line
    return max(0.0, min(1.0, v))


_DISCS = {}


def make_disc(size=DISC_SIZE, radius=DISC_RADIUS):
    """White disc with greys that give a rim, a groove and a domed face once
    tinted. The shading is smooth, so it is computed at 2x and enlarged; the
    outline comes from a 4x circle."""
    key = (size, radius)
    if key in _DISCS:
        return _DISCS[key]
    k = 2
    n = size * k
    c = n / 2
    rr = radius * k
    vals = []
    for y in range(n):
        ny = (y + 0.5 - c) / rr
        for x in range(n):
            nx = (x + 0.5 - c) / rr
            vals.append(int(disc_value(min(1.0, math.hypot(nx, ny)), nx, ny) * 255 + 0.5))
    v = Image.new("L", (n, n))
    v.putdata(vals)
    cv = Canvas(size, size)
    a = cv.circle(cv.mask(), size / 2, size / 2, radius)
    img = grey_alpha(v.resize(cv.size, Image.BICUBIC), a).resize((size, size), Image.LANCZOS)
    _DISCS[key] = img
    return img


# ---------------------------------------------------------------------------
# Board frame: a royal-blue plate with round see-through holes. The layout
# code places the discs behind it, so they show through the holes.
# ---------------------------------------------------------------------------
BOARD_COLS = 7
BOARD_ROWS = 6
CELL_PITCH = 140
HOLE_RADIUS = 58
BOARD_MARGIN = 20
BOARD_CORNER = 48
BOARD_W = BOARD_COLS * CELL_PITCH + 2 * BOARD_MARGIN   # 1020
BOARD_H = BOARD_ROWS * CELL_PITCH + 2 * BOARD_MARGIN   # 880


def hole_tile(pitch, hole_r, ss=SS):
    """One cell of the board as an overlay: transparent hole, a chamfer ring
    around it (lit from the top) and a dark lip line. Returns (overlay, holemask)."""
    n = pitch * ss
    c = n / 2
    hr = hole_r * ss
    ring = max(4.0, 9.0 * pitch / 140) * ss   # chamfer width
    col, alp, hole = [], [], []
    for y in range(n):
        dy = y + 0.5 - c
        for x in range(n):
            dx = x + 0.5 - c
            d = math.hypot(dx, dy)
            if d <= hr:
                col.append(0)
                alp.append(0)
                hole.append(255)
                continue
            hole.append(0)
            if d > hr + ring:
                col.append(0)
                alp.append(0)
                continue
            t = (d - hr) / ring                    # 0 at the hole edge, 1 outside
            facing = dy / d                        # +1 below the hole, -1 above
            # the chamfer below the hole faces up (lit), above it faces down
            k = facing * (1 - t) ** 1.3
            lip = 1 - smooth(0.0, 0.22, t)         # thin dark line at the edge
            if k >= 0:
                a = 0.55 * k
                v = 255
            else:
                a = 0.45 * -k
                v = 0
            # the lip darkens on top of either
            a2 = 0.55 * lip
            a_tot = a + a2 * (1 - a)
            v_tot = (v * a * (1 - a2)) / max(a_tot, 1e-6)
            col.append(int(v_tot))
            alp.append(int(a_tot * 255))
    vi = Image.new("L", (n, n))
    vi.putdata(col)
    ai = Image.new("L", (n, n))
    ai.putdata(alp)
    hm = Image.new("L", (n, n))
    hm.putdata(hole)
    return grey_alpha(vi, ai), hm


def make_board(cols=BOARD_COLS, rows=BOARD_ROWS, pitch=CELL_PITCH, hole_r=HOLE_RADIUS,
               margin=BOARD_MARGIN, corner=BOARD_CORNER, tile=None):
    w = cols * pitch + 2 * margin
    h = rows * pitch + 2 * margin
    cv = Canvas(w, h)
    s = SS
    outer = cv.rrect(cv.mask(), (0, 0, w, h), corner)
    over, hm = tile or hole_tile(pitch, hole_r)
    holes = cv.mask()
    overlay = Image.new("RGBA", cv.size, (0, 0, 0, 0))
    for r in range(rows):
        for c in range(cols):
            pos = ((margin + c * pitch) * s, (margin + r * pitch) * s)
            holes.paste(hm, pos)
            overlay.paste(over, pos)
    plate = mask_sub(outer, holes)

    # face: vertical gradient with a soft sheen across the top
    face = vgrad(cv.size, [(0, hexc("#3A6BFF")), (0.55, hexc("board")), (1, hexc("#2650D8"))])
    cv.paint(plate, face)
    sheen = cv.ellipse(cv.mask(), (-w * 0.2, -h * 0.75, w * 1.2, h * 0.42))
    sheen = sheen.filter(ImageFilter.GaussianBlur(40 * s))
    cv.paint(mask_mul(sheen, plate), (255, 255, 255, 255), 0.10)

    # chamfered holes
    ov = overlay.copy()
    ov.putalpha(mask_mul(overlay.getchannel("A"), plate))
    cv.img.alpha_composite(ov)

    # outer bevel: light along the top edge, shade along the bottom edge
    bev = 7
    inner_dn = ImageChops.offset(outer, 0, bev * s)
    inner_up = ImageChops.offset(outer, 0, -bev * s)
    top_band = mask_sub(outer, inner_dn).filter(ImageFilter.GaussianBlur(2 * s))
    bot_band = mask_sub(outer, inner_up).filter(ImageFilter.GaussianBlur(2 * s))
    cv.paint(mask_mul(top_band, plate), hexc("board_light"), 0.85)
    cv.paint(mask_mul(bot_band, plate), hexc("board_dark"), 0.9)
    # a fine dark outline keeps the edge crisp on any background
    edge = mask_sub(outer, cv.rrect(cv.mask(), (1.5, 1.5, w - 1.5, h - 1.5), corner - 1.5))
    cv.paint(edge, hexc("#13278A"), 0.9)
    return cv.result()


def make_board_back(w=BOARD_W, h=BOARD_H, corner=BOARD_CORNER):
    """Dark plate drawn behind the discs so that empty holes read as deep."""
    cv = Canvas(w, h)
    m = cv.rrect(cv.mask(), (4, 4, w - 4, h - 4), corner - 4)
    cv.paint(m, vgrad(cv.size, [(0, hexc("#080A26")), (1, hexc("#141A4E"))]), 0.92)
    return cv.result()


# ---------------------------------------------------------------------------
# Background: portrait gradient with a faint lattice of rings and dots
# ---------------------------------------------------------------------------
def make_background(w=1080, h=2340):
    ss = 2                                   # smooth content: 2x is plenty
    cv = Canvas(w, h, ss)
    cv.paint(cv.rect(cv.mask(), (0, 0, w, h)),
             vgrad(cv.size, [(0, hexc("bg_top")), (0.55, hexc("#1A1C5C")), (1, hexc("bg_bottom"))]))
    # soft glows: one behind the logo/board area, one low and violet
    glow = radial(cv.size, 0.5, 0.30, 0.62, [(0, hexc("#5B5FE0", 110)), (1, hexc("#5B5FE0", 0))])
    cv.img.alpha_composite(glow)
    glow2 = radial(cv.size, 0.85, 0.92, 0.55, [(0, hexc("#7A3FD0", 70)), (1, hexc("#7A3FD0", 0))])
    cv.img.alpha_composite(glow2)
    # lattice of rings (board holes) and small dots between them
    rings = cv.mask()
    dots = cv.mask()
    d = ImageDraw.Draw(rings)
    dd = ImageDraw.Draw(dots)
    step = 120
    for j in range(-1, h // step + 2):
        for i in range(-1, w // step + 2):
            cx = i * step + (step / 2 if j % 2 else 0)
            cy = j * step * 0.866
            # fade the pattern towards the middle so it never fights the board
            k = 0.35 + 0.65 * smooth(0.18, 0.5, abs(cx / w - 0.5) + 0.25 * abs(cy / h - 0.5))
            lvl = int(255 * k)
            r = 30
            d.ellipse([(cx - r) * ss, (cy - r) * ss, (cx + r) * ss, (cy + r) * ss],
                      outline=lvl, width=int(5 * ss))
            r2 = 5
            ex, ey = cx + step / 4, cy + step * 0.866 / 2
            dd.ellipse([(ex - r2) * ss, (ey - r2) * ss, (ex + r2) * ss, (ey + r2) * ss], fill=lvl)
    cv.paint(rings, (255, 255, 255, 255), 0.045)
    cv.paint(dots, (255, 255, 255, 255), 0.06)
    # vignette
    vig = radial(cv.size, 0.5, 0.45, 0.95, [(0, (0, 0, 20, 0)), (0.7, (0, 0, 20, 0)), (1.1, (0, 0, 20, 120))])
    cv.img.alpha_composite(vig)
    return cv.result()


# ---------------------------------------------------------------------------
# Plain tintable UI shapes (white; 9-slice borders are listed in README.md)
# ---------------------------------------------------------------------------
# Side symbols for the colour-blind switch: white (tinted dark by the game), the size of the
# disc sprite and centred on it, inside the disc's face (radius about 38) so the rim stays
# clear. A cross and a ring differ in outline, not only in colour, and carry about the same
# amount of ink, so neither side looks heavier.
def make_symbol_cross(size=DISC_SIZE):
    cv = Canvas(size, size)
    c = size / 2
    m = cv.mask()
    cv.stroke(m, [(c - 22, c - 22), (c + 22, c + 22)], 16)
    cv.stroke(m, [(c + 22, c - 22), (c - 22, c + 22)], 16)
    cv.paint(m, hexc("white"))
    return cv.result()


def make_symbol_ring(size=DISC_SIZE):
    cv = Canvas(size, size)
    c = size / 2
    m = mask_sub(cv.circle(cv.mask(), c, c, 30), cv.circle(cv.mask(), c, c, 17))
    cv.paint(m, hexc("white"))
    return cv.result()


def make_round_rect(size, radius):
    cv = Canvas(size, size)
    cv.paint(cv.rrect(cv.mask(), (0, 0, size, size), radius), hexc("white"))
    return cv.result()


def make_circle(size):
    cv = Canvas(size, size)
    cv.paint(cv.circle(cv.mask(), size / 2, size / 2, size / 2), hexc("white"))
    return cv.result()


def make_ring(size, width):
    cv = Canvas(size, size)
    c = size / 2
    m = mask_sub(cv.circle(cv.mask(), c, c, c), cv.circle(cv.mask(), c, c, c - width))
    cv.paint(m, hexc("white"))
    return cv.result()


def make_focus_ring(size=96, radius=36, core=7, edge=3, round_shape=False):
    """The keyboard focus: a white frame with dark edges, so it reads on light and dark
    buttons alike. Rounded-rectangle (9-sliced) or, with round_shape, a circle."""
    cv = Canvas(size, size)
    def shape(inset):
        if round_shape:
            return cv.circle(cv.mask(), size / 2, size / 2, size / 2 - inset)
        return cv.rrect(cv.mask(), (inset, inset, size - inset, size - inset), max(radius - inset, 2))
    outer = shape(0)
    cv.paint(mask_sub(outer, shape(2 * edge + core)), hexc("shadow"), 0.85)
    cv.paint(mask_sub(shape(edge), shape(edge + core)), hexc("white"))
    return cv.result()


def make_soft_shadow(size=256, radius=40, inset=32, sigma=10):
    """Black blurred rounded rectangle, to lay under cards and buttons; the
    shape it shades is the square inset by `inset` pixels."""
    cv = Canvas(size, size)
    m = cv.rrect(cv.mask(), (inset, inset, size - inset, size - inset), radius)
    cv.shadow(m, sigma, opacity=0.55)
    return cv.result()


def make_glow(size):
    """White radial glow, full at the centre and gone at the edge."""
    g = radial((size, size), 0.5, 0.5, 0.5,
               [(0, (255, 255, 255, 255)), (0.35, (255, 255, 255, 150)), (1, (255, 255, 255, 0))])
    return g


def make_line(w=64, h=28):
    """Capsule with a soft halo: the win line (stretch it between two cells)."""
    cv = Canvas(w, h)
    core = cv.rrect(cv.mask(), (4, 4, w - 4, h - 4), (h - 8) / 2)
    cv.shadow(core, 2.5, opacity=0.6, color=(255, 255, 255))
    cv.paint(core, hexc("white"))
    return cv.result()


def make_dot(size=32):
    """Soft round end cap matching make_line (used where the line joins)."""
    cv = Canvas(size, size)
    c = size / 2
    core = cv.circle(cv.mask(), c, c, c - 4)
    cv.shadow(core, 2.5, opacity=0.6, color=(255, 255, 255))
    cv.paint(core, hexc("white"))
    return cv.result()


def make_button(w=240, h=136, radius=44, lip=10, pad=8):
    """White 3-D button: face with a light vertical gradient, darker lip under
    it and a black soft shadow. Tintable (greys only)."""
    cv = Canvas(w, h)
    face_h = h - 2 * pad - lip
    body = cv.rrect(cv.mask(), (pad, pad, w - pad, pad + face_h + lip), radius)
    face = cv.rrect(cv.mask(), (pad, pad, w - pad, pad + face_h), radius)
    cv.shadow(body, 4, dy=4, opacity=0.45)
    cv.paint(body, (196, 196, 204, 255))
    cv.paint(face, vgrad(cv.size, [(0, (255, 255, 255, 255)), (1, (232, 232, 238, 255))]))
    # thin inner highlight along the top of the face
    hl = mask_sub(face, ImageChops.offset(face, 0, 3 * SS))
    cv.paint(hl, (255, 255, 255, 255), 0.8)
    return cv.result()


def make_round_button(size=160, lip=10, pad=8):
    cv = Canvas(size, size)
    d = size - 2 * pad - lip
    c = size / 2
    body_top = cv.circle(cv.mask(), c, pad + d / 2 + lip, d / 2)
    face = cv.circle(cv.mask(), c, pad + d / 2, d / 2)
    body = mask_add(body_top, face)
    cv.shadow(body, 4, dy=4, opacity=0.45)
    cv.paint(body, (196, 196, 204, 255))
    cv.paint(face, vgrad(cv.size, [(0, (255, 255, 255, 255)), (1, (232, 232, 238, 255))]))
    return cv.result()


def make_color_button(base, color, gloss=0.35):
    """A tinted copy of a white button with a glossy top that tinting cannot give."""
    b = tint(base, hexc(color))
    cv = Canvas(b.width, b.height, 1)
    cv.img = b.copy()
    a = b.getchannel("A").point(lambda v: 255 if v > 250 else 0)
    band = Image.new("L", b.size, 0)
    ImageDraw.Draw(band).rounded_rectangle([14, 12, b.width - 15, int(b.height * 0.36)],
                                           radius=int(b.height * 0.2), fill=255)
    band = band.filter(ImageFilter.GaussianBlur(3))
    cv.paint(mask_mul(band, a), (255, 255, 255, 255), gloss)
    return cv.img


def make_panel_glass(size=160, radius=40):
    """Translucent glass card with a light rim: player panels on the match screen.
    Tintable: white with partial alpha."""
    cv = Canvas(size, size)
    outer = cv.rrect(cv.mask(), (0, 0, size, size), radius)
    inner = cv.rrect(cv.mask(), (3, 3, size - 3, size - 3), radius - 3)
    cv.paint(inner, (255, 255, 255, 255), 0.14)
    cv.paint(mask_sub(outer, inner), (255, 255, 255, 255), 0.45)
    return cv.result()


def make_panel_card(size=240, radius=44, pad=20):
    """White card with a soft black shadow (tintable): avatar panels, picker."""
    cv = Canvas(size, size)
    m = cv.rrect(cv.mask(), (pad, pad - 6, size - pad, size - pad - 6), radius)
    cv.shadow(m, 7, dy=5, opacity=0.40)
    cv.paint(m, hexc("white"))
    return cv.result()


def make_avatar_frame(size=200):
    """Tintable avatar disc: a full-colour ring around a slightly shaded face."""
    cv = Canvas(size, size)
    c = size / 2
    outer = cv.circle(cv.mask(), c, c, c - 6)
    inner = cv.circle(cv.mask(), c, c, c - 18)
    cv.shadow(outer, 4, dy=3, opacity=0.45)
    cv.paint(outer, hexc("white"))
    cv.paint(inner, vgrad(cv.size, [(0, (236, 236, 236, 255)), (1, (200, 200, 200, 255))]))
    return cv.result()


def make_turn_glow(size=256):
    """Glowing ring drawn around the avatar of the side to move (tint it with
    that side's colour)."""
    cv = Canvas(size, size)
    c = size / 2
    ring = mask_sub(cv.circle(cv.mask(), c, c, 96), cv.circle(cv.mask(), c, c, 86))
    cv.shadow(ring, 10, opacity=1.0, color=(255, 255, 255))
    cv.shadow(ring, 4, opacity=0.8, color=(255, 255, 255))
    cv.paint(ring, hexc("white"))
    return cv.result()


def make_turn_arrow(w=72, h=56):
    """Rounded triangle pointing down, shown above the panel whose turn it is."""
    cv = Canvas(w, h)
    m = cv.poly(cv.mask(), [(8, 8), (w - 8, 8), (w / 2, h - 6)])
    m = mask_soft_round(m, 5 * SS)
    cv.shadow(m, 3, dy=2, opacity=0.35)
    cv.paint(m, hexc("white"))
    return cv.result()


def make_sparkle(size=64):
    """Four-pointed twinkle (tintable) for the win celebration."""
    cv = Canvas(size, size)
    c = size / 2
    pts = []
    for i in range(16):
        a = math.radians(i * 22.5 - 90)
        r = (c - 2) if i % 4 == 0 else (c * 0.22 if i % 2 else c * 0.30)
        pts.append((c + r * math.cos(a), c + r * math.sin(a)))
    m = cv.poly(cv.mask(), pts)
    cv.shadow(m, 3, opacity=0.7, color=(255, 255, 255))
    cv.paint(m, hexc("white"))
    return cv.result()


# ---------------------------------------------------------------------------
# Popups, bubble, loading bar, sunburst, ribbon (real colours)
# ---------------------------------------------------------------------------
POPUP_SIZE = 512
POPUP_PAD = 32            # shadow room around the card (the card is 8 px higher)
POPUP_HEAD = 124          # header band height inside the card
POPUP_RADIUS = 48


def make_popup_panel(header=True, size=POPUP_SIZE):
    cv = Canvas(size, size)
    p = POPUP_PAD
    card = cv.rrect(cv.mask(), (p, p - 8, size - p, size - p - 8), POPUP_RADIUS)
    cv.shadow(card, 10, dy=8, opacity=0.55)
    cv.paint(card, hexc("popup_body"))
    if header:
        band = mask_mul(card, cv.rect(cv.mask(), (0, 0, size, p - 8 + POPUP_HEAD)))
        cv.paint(band, vgrad(cv.size, [(0, hexc("#5566F5")), (0.25, hexc("popup_head")), (1, hexc("#2B36B8"))]))
        # a light line under the header
        line = cv.rect(cv.mask(), (0, p - 8 + POPUP_HEAD, size, p - 8 + POPUP_HEAD + 5))
        cv.paint(mask_mul(line, card), hexc("#DDE1FF"))
        # gentle gloss on the header
        gl = cv.rrect(cv.mask(), (p + 10, p - 2, size - p - 10, p + 40), 30)
        cv.paint(mask_mul(gl.filter(ImageFilter.GaussianBlur(6 * SS)), band), (255, 255, 255, 255), 0.18)
    # rim
    rim = mask_sub(card, cv.rrect(cv.mask(), (p + 2, p - 6, size - p - 2, size - p - 10), POPUP_RADIUS - 2))
    cv.paint(rim, (255, 255, 255, 255), 0.7)
    return cv.result()


def make_bubble(w=256, h=256, flip=False):
    """White speech bubble with a tail at the bottom-left (bottom-right when
    flipped) and a soft shadow; the tail lies inside the corner slice."""
    cv = Canvas(w, h)
    body = cv.rrect(cv.mask(), (12, 8, w - 12, h - 60), 48)
    tip = (24, h - 12)
    top = h - 80
    pts = bezier([(52, top), (56, top + 36), tip]) + bezier([tip, (84, top + 46), (112, top)])[1:]
    tail = mask_soft_round(cv.poly(cv.mask(), pts), 2 * SS)
    m = mask_add(body, tail)
    cv.shadow(m, 5, dy=4, opacity=0.35)
    cv.paint(m, hexc("white"))
    img = cv.result()
    return img.transpose(Image.Transpose.FLIP_LEFT_RIGHT) if flip else img


def make_loadbar_frame(w=720, h=72):
    cv = Canvas(w, h)
    outer = cv.rrect(cv.mask(), (0, 0, w, h), h / 2)
    inner = cv.rrect(cv.mask(), (5, 5, w - 5, h - 5), h / 2 - 5)
    cv.paint(outer, hexc("#FFFFFF"), 0.85)
    cv.paint(inner, vgrad(cv.size, [(0, hexc("#060824")), (1, hexc("#1A1F5E"))]))
    # inner shadow at the top of the track
    sh = mask_sub(inner, ImageChops.offset(inner, 0, 5 * SS)).filter(ImageFilter.GaussianBlur(2 * SS))
    cv.paint(mask_mul(sh, inner), (0, 0, 0, 255), 0.6)
    return cv.result()


def make_loadbar_fill(w=704, h=56):
    """Fill of the loading bar (sits 8 px inside the frame); uniform along x so
    it can be stretched (9-slice) or cut (fill amount)."""
    cv = Canvas(w, h)
    m = cv.rrect(cv.mask(), (0, 0, w, h), h / 2)
    cv.paint(m, vgrad(cv.size, [(0, hexc("#FFE07A")), (0.5, hexc("p2")), (1, hexc("#F29A10"))]))
    gl = cv.rrect(cv.mask(), (h / 3, 5, w - h / 3, h * 0.40), h * 0.2)
    cv.paint(mask_mul(gl.filter(ImageFilter.GaussianBlur(2 * SS)), m), (255, 255, 255, 255), 0.55)
    return cv.result()


def make_sunburst(size=1024, rays=16):
    """Warm semi-transparent rays fading out from a bright centre; spin it slowly."""
    cv = Canvas(size, size, 2)
    c = size / 2
    rays_m = cv.mask()
    d = ImageDraw.Draw(rays_m)
    s = cv.ss
    step = 360 / rays
    for i in range(rays):
        a0 = math.radians(i * step - step * 0.25)
        a1 = math.radians(i * step + step * 0.25)
        R = size * 0.75
        d.polygon([(c * s, c * s),
                   ((c + R * math.cos(a0)) * s, (c + R * math.sin(a0)) * s),
                   ((c + R * math.cos(a1)) * s, (c + R * math.sin(a1)) * s)], fill=255)
    fade = radial(cv.size, 0.5, 0.5, 0.5, [(0, (255, 255, 255, 220)), (0.55, (255, 255, 255, 110)),
                                           (1.0, (255, 255, 255, 0))]).getchannel("A")
    cv.paint(mask_mul(rays_m, fade), hexc("#FFF1B8"))
    core = radial(cv.size, 0.5, 0.5, 0.28, [(0, hexc("#FFFFFF", 230)), (0.4, hexc("#FFE89A", 120)),
                                            (1, hexc("#FFE89A", 0))])
    cv.img.alpha_composite(core)
    return cv.result()


def make_ribbon(w=720, h=180):
    """Title ribbon for the result popup ("WIN!" / "DRAW!" is drawn over it)."""
    cv = Canvas(w, h)
    fold = 46
    # tails behind the band
    left = cv.poly(cv.mask(), [(0, 60), (fold + 60, 60), (fold + 60, h - 14), (0, h - 14), (34, (60 + h - 14) / 2)])
    right = left.transpose(Image.Transpose.FLIP_LEFT_RIGHT)
    tails = mask_add(left, right)
    cv.shadow(tails, 5, dy=4, opacity=0.4)
    cv.paint(tails, hexc("#C22440"))
    # little dark folds where the band meets the tails
    f1 = cv.poly(cv.mask(), [(fold + 10, h - 36), (fold + 60, h - 36), (fold + 60, h - 14)])
    cv.paint(mask_add(f1, f1.transpose(Image.Transpose.FLIP_LEFT_RIGHT)), hexc("#7E1024"))
    band = cv.rrect(cv.mask(), (fold + 10, 14, w - fold - 10, h - 36), 22)
    cv.shadow(band, 6, dy=5, opacity=0.45)
    cv.paint(band, vgrad(cv.size, [(0, hexc("#FF7A88")), (0.45, hexc("p1")), (1, hexc("#D8304A"))]))
    hl = mask_sub(band, ImageChops.offset(band, 0, 4 * SS))
    cv.paint(hl, (255, 255, 255, 255), 0.55)
    return cv.result()


# ---------------------------------------------------------------------------
# Icons: white on transparent, 128 x 128, drawn as masks
# ---------------------------------------------------------------------------
ICON = 128
SW = 13          # stroke width of line icons


def icon_canvas():
    return Canvas(ICON, ICON)


def arrow_head(cv, m, tip, direction_deg, size=30):
    a = math.radians(direction_deg)
    bx, by = tip[0] - size * math.cos(a), tip[1] - size * math.sin(a)
    px, py = -math.sin(a), math.cos(a)
    pts = [tip, (bx + px * size * 0.75, by + py * size * 0.75), (bx - px * size * 0.75, by - py * size * 0.75)]
    cv.poly(m, pts)
    return m


def arrow_head_at(cv, m, base, direction_deg, length, half_width):
    """Triangle whose base is centred on base, pointing along direction_deg."""
    a = math.radians(direction_deg)
    ux, uy = math.cos(a), math.sin(a)
    px, py = -uy, ux
    bx, by = base[0] - ux * length * 0.25, base[1] - uy * length * 0.25
    tip = (bx + ux * length, by + uy * length)
    pts = [tip, (bx + px * half_width, by + py * half_width), (bx - px * half_width, by - py * half_width)]
    cv.poly(m, pts)
    return m


def ic_undo(cv, m):
    # hook arrow: head pointing left, shaft curving round to the right and down
    cv.stroke(m, [(52, 42), (78, 42)], SW)
    cv.arc(m, 78, 72, 30, 30, -90, 90, SW)
    cv.stroke(m, [(78, 102), (48, 102)], SW)
    arrow_head(cv, m, (14, 42), 180, 34)
    return mask_soft_round(m, 1.5 * SS)


def ic_reset(cv, m):
    c, cy, r = 64, 66, 40
    a_end = 250
    cv.arc(m, c, cy, r, r, -35, a_end, SW)
    base = (c + r * math.cos(math.radians(a_end)), cy + r * math.sin(math.radians(a_end)))
    arrow_head_at(cv, m, base, a_end + 90, 30, 24)
    return m


def ic_pause(cv, m):
    cv.rrect(m, (30, 22, 56, 106), 9)
    cv.rrect(m, (72, 22, 98, 106), 9)
    return m


def ic_play(cv, m):
    cv.poly(m, [(38, 20), (108, 64), (38, 108)])
    return mask_soft_round(m, 5 * SS)


def ic_chat(cv, m):
    cv.rrect(m, (10, 14, 118, 96), 30)
    cv.poly(m, [(30, 84), (62, 92), (22, 118)])
    m = mask_soft_round(m, 2 * SS)
    holes = cv.mask()
    cv.circle(holes, 46, 46, 8)
    cv.circle(holes, 82, 46, 8)
    cv.arc(holes, 64, 56, 24, 18, 25, 155, 9)
    return mask_sub(m, holes)


def ic_home(cv, m):
    cv.poly(m, [(64, 12), (120, 60), (104, 60), (104, 112), (24, 112), (24, 60), (8, 60)])
    m = mask_soft_round(m, 3 * SS)
    door = cv.rrect(cv.mask(), (52, 74, 76, 118), 8)
    return mask_sub(m, door)


def ic_leaderboard(cv, m):
    cv.rrect(m, (12, 60, 44, 114), 7)
    cv.rrect(m, (48, 28, 80, 114), 7)
    cv.rrect(m, (84, 76, 116, 114), 7)
    hole = cv.mask()
    cv.text(hole, (64, 52), "1", 26)
    return mask_sub(m, hole)


def speaker(cv, m):
    cv.poly(m, [(14, 46), (36, 46), (66, 18), (66, 110), (36, 82), (14, 82)])
    return mask_soft_round(m, 3 * SS)


def ic_sound_on(cv, m):
    m = speaker(cv, m)
    cv.arc(m, 66, 64, 20, 20, -50, 50, 10)
    cv.arc(m, 66, 64, 42, 42, -50, 50, 10)
    return m


def ic_sound_off(cv, m):
    m = speaker(cv, m)
    cv.stroke(m, [(84, 46), (114, 82)], 11)
    cv.stroke(m, [(114, 46), (84, 82)], 11)
    return m


def ic_settings(cv, m):
    c = 64
    cv.circle(m, c, c, 38)
    for i in range(8):
        a = math.radians(i * 45)
        cv.stroke(m, [(c + 38 * math.cos(a), c + 38 * math.sin(a)), (c + 50 * math.cos(a), c + 50 * math.sin(a))], 20)
    m = mask_soft_round(m, 1.5 * SS)
    return mask_sub(m, cv.circle(cv.mask(), c, c, 17))


def ic_help(cv, m):
    cv.text(m, (66, 66), "?", 118)
    return m


def star_points(cx, cy, ro, ri, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        a = math.radians(rot + i * 180 / n)
        r = ro if i % 2 == 0 else ri
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def ic_star(cv, m):
    cv.poly(m, star_points(64, 68, 60, 27))
    return mask_soft_round(m, 4 * SS)


def ic_more_games(cv, m):
    cv.rrect(m, (14, 14, 58, 58), 12)
    cv.rrect(m, (70, 14, 114, 58), 12)
    cv.rrect(m, (14, 70, 58, 114), 12)
    cv.circle(m, 92, 92, 23)
    return m


def ic_share(cv, m):
    a, b, c = (34, 64), (92, 30), (92, 98)
    cv.stroke(m, [b, a, c], 10)
    for p in (a, b, c):
        cv.circle(m, p[0], p[1], 19)
    return m


def ic_close(cv, m):
    cv.stroke(m, [(28, 28), (100, 100)], 18)
    cv.stroke(m, [(100, 28), (28, 100)], 18)
    return m


def ic_back(cv, m):
    cv.stroke(m, [(60, 24), (20, 64), (60, 104)], 16)
    cv.stroke(m, [(24, 64), (108, 64)], 16)
    return m


def ic_crown(cv, m):
    cv.poly(m, [(12, 40), (40, 70), (64, 26), (88, 70), (116, 40), (104, 98), (24, 98)])
    m = mask_soft_round(m, 2.5 * SS)
    cv.rrect(m, (24, 102, 104, 116), 5)
    for x, y in ((12, 36), (64, 22), (116, 36)):
        cv.circle(m, x, y, 9)
    return m


def ic_trophy(cv, m):
    cup = cv.mask()
    cv.poly(cup, bezier([(26, 14), (22, 76), (64, 84)]) + bezier([(64, 84), (106, 76), (102, 14)]))
    m = mask_add(m, mask_soft_round(cup, 2 * SS))
    cv.arc(m, 28, 42, 18, 20, 90, 270, 9)
    cv.arc(m, 100, 42, 18, 20, -90, 90, 9)
    cv.rrect(m, (56, 80, 72, 102), 3)
    cv.rrect(m, (32, 100, 96, 116), 6)
    return mask_sub(m, cv.poly(cv.mask(), star_points(64, 42, 17, 7.5)))


def ic_robot(cv, m):
    cv.rrect(m, (18, 34, 110, 108), 24)
    cv.stroke(m, [(64, 34), (64, 14)], 8)
    cv.circle(m, 64, 13, 9)
    cv.rrect(m, (6, 56, 18, 88), 5)
    cv.rrect(m, (110, 56, 122, 88), 5)
    holes = cv.mask()
    cv.circle(holes, 45, 64, 11)
    cv.circle(holes, 83, 64, 11)
    cv.rrect(holes, (42, 86, 86, 96), 5)
    return mask_sub(m, holes)


def person(cv, m, cx, top, scale=1.0):
    r = 24 * scale
    cv.circle(m, cx, top + r, r)
    body_top = top + 2 * r + 8 * scale
    w = 46 * scale
    cv.rrect(m, (cx - w, body_top, cx + w, body_top + 90 * scale), 44 * scale)
    return m


def ic_person(cv, m):
    person(cv, m, 64, 10)
    return mask_mul(m, cv.rect(cv.mask(), (0, 0, ICON, 118)))


def ic_two_persons(cv, m):
    back = person(cv, cv.mask(), 86, 12, 0.86)
    front = person(cv, cv.mask(), 46, 22, 0.86)
    gap = dilate(front, 9)
    m = mask_add(mask_sub(back, gap), front)
    return mask_mul(m, cv.rect(cv.mask(), (0, 0, ICON, 118)))


def ic_globe(cv, m):
    c = 64
    ring = mask_sub(cv.circle(cv.mask(), c, c, 54), cv.circle(cv.mask(), c, c, 44))
    lines = cv.mask()
    cv.stroke(lines, [(12, 64), (116, 64)], 8)
    cv.stroke(lines, [(64, 12), (64, 116)], 8)
    d = ImageDraw.Draw(lines)
    s = SS
    d.ellipse([(c - 26) * s, (c - 50) * s, (c + 26) * s, (c + 50) * s], outline=255, width=8 * s)
    for y in (38, 90):
        dx = math.sqrt(50 ** 2 - (y - c) ** 2)
        cv.stroke(lines, [(c - dx, y), (c + dx, y)], 7)
    lines = mask_mul(lines, cv.circle(cv.mask(), c, c, 48))
    return mask_add(ring, lines)


def ic_video(cv, m):
    cv.rrect(m, (8, 30, 86, 98), 16)
    cv.poly(m, [(82, 56), (120, 34), (120, 94), (82, 72)])
    m = mask_soft_round(m, 2 * SS)
    return mask_sub(m, mask_soft_round(cv.poly(cv.mask(), [(36, 46), (62, 64), (36, 82)]), 2 * SS))


def ic_check(cv, m):
    cv.stroke(m, [(20, 66), (50, 96), (108, 34)], 18)
    return m


def ic_timer(cv, m):
    c, cy = 64, 70
    ring = mask_sub(cv.circle(cv.mask(), c, cy, 50), cv.circle(cv.mask(), c, cy, 39))
    m = mask_add(m, ring)
    cv.rrect(m, (50, 4, 78, 16), 5)
    cv.stroke(m, [(64, 14), (64, 22)], 9)
    cv.stroke(m, [(64, cy), (64, cy - 26)], 10)
    cv.stroke(m, [(64, cy), (82, cy + 10)], 10)
    return m


def ic_mail(cv, m):
    body = cv.rrect(cv.mask(), (8, 24, 120, 104), 14)
    flap = cv.mask()
    cv.stroke(flap, [(22, 40), (64, 72), (106, 40)], 9)
    return mask_sub(body, flap)


def ic_heart(cv, m):
    cv.poly(m, heart_points(64, 70, 56))
    return m


def ic_hint(cv, m):
    # light bulb: a round glass on a narrowing neck, two bands of the cap below, rays above
    cv.circle(m, 64, 52, 34)
    cv.poly(m, [(40, 70), (88, 70), (80, 92), (48, 92)])
    m = mask_soft_round(m, 2 * SS)
    cv.rrect(m, (46, 96, 82, 105), 4)
    cv.rrect(m, (50, 108, 78, 117), 4)
    glint = cv.mask()
    cv.arc(glint, 64, 52, 22, 22, 200, 260, 7)
    m = mask_sub(m, glint)
    for angle in (-150, -115, -65, -30):
        a = math.radians(angle)
        cv.stroke(m, [(64 + 42 * math.cos(a), 52 + 42 * math.sin(a)), (64 + 56 * math.cos(a), 52 + 56 * math.sin(a))], 8)
    return m


def heart_points(cx, cy, s, n=80):
    pts = []
    for i in range(n):
        t = 2 * math.pi * i / n
        x = 16 * math.sin(t) ** 3
        y = -(13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t))
        pts.append((cx + x * s / 17, cy + y * s / 17))
    return pts


ICONS = {
    "hint": ic_hint,
    "undo": ic_undo, "reset": ic_reset, "pause": ic_pause, "play": ic_play,
    "chat": ic_chat, "home": ic_home, "leaderboard": ic_leaderboard,
    "sound_on": ic_sound_on, "sound_off": ic_sound_off, "settings": ic_settings,
    "help": ic_help, "star": ic_star, "more_games": ic_more_games, "share": ic_share,
    "close": ic_close, "back": ic_back, "crown": ic_crown, "trophy": ic_trophy,
    "robot": ic_robot, "person": ic_person, "two_persons": ic_two_persons,
    "online": ic_globe, "video": ic_video, "check": ic_check, "timer": ic_timer,
    "mail": ic_mail, "heart": ic_heart,
}


def make_icon(fn):
    cv = icon_canvas()
    m = fn(cv, cv.mask())
    cv.paint(m, hexc("white"))
    return cv.result()


# ---------------------------------------------------------------------------
# Emoji pictures, 256 x 256: classic round yellow faces
# ---------------------------------------------------------------------------
EMO = 256
FEAT = hexc("#5B3A1E")        # eyes, brows, mouth lines
MOUTH = hexc("#5A1E14")
TONGUE = hexc("#FF6F7D")
TEAR = hexc("#5BC0FF")
HEART = hexc("#FF3B5C")


def face(cv, cx=128, cy=128, r=118, stops=None):
    stops = stops or [(0, hexc("#FFEA8A")), (0.40, hexc("#FFD43F")), (0.85, hexc("#FFB627")),
                      (1.0, hexc("#F4981C"))]
    m = cv.circle(cv.mask(), cx, cy, r)
    cv.shadow(m, 3, dy=3, opacity=0.30)
    cv.paint(m, radial(cv.size, (cx - 0.18 * r) / EMO, (cy - 0.36 * r) / EMO, 1.45 * r / EMO, stops))
    hl = cv.ellipse(cv.mask(), (cx - 0.62 * r, cy - 0.92 * r, cx + 0.30 * r, cy - 0.40 * r))
    cv.paint(mask_mul(hl.filter(ImageFilter.GaussianBlur(10 * SS)), m), (255, 255, 255, 255), 0.55)
    return m


def eye(cv, cx, cy, rx=13, ry=20, shine=True, look=(0, 0)):
    cv.paint(cv.ellipse(cv.mask(), (cx - rx, cy - ry, cx + rx, cy + ry)), FEAT)
    if shine:
        sx, sy = cx - rx * 0.25 + look[0], cy - ry * 0.42 + look[1]
        cv.paint(cv.circle(cv.mask(), sx, sy, rx * 0.34), hexc("white"), 0.9)


def closed_eye(cv, cx, cy, rx=19, ry=15, w=10, up=True):
    """Happy closed eye (an upward arch) or a relaxed one (downward curve)."""
    if up:
        cv.paint(cv.arc(cv.mask(), cx, cy + ry * 0.5, rx, ry, 200, 340, w), FEAT)
    else:
        cv.paint(cv.arc(cv.mask(), cx, cy - ry * 0.5, rx, ry, 20, 160, w), FEAT)


def cheeks(cv, y=150, dx=62, color="#FF7A6E", opacity=0.45):
    m = cv.mask()
    cv.ellipse(m, (128 - dx - 20, y - 11, 128 - dx + 20, y + 11))
    cv.ellipse(m, (128 + dx - 20, y - 11, 128 + dx + 20, y + 11))
    cv.paint(m.filter(ImageFilter.GaussianBlur(5 * SS)), hexc(color), opacity)


def open_mouth(cv, top=146, half_w=58, depth=56, teeth=True, tongue=True):
    s = SS
    m = cv.mask()
    ImageDraw.Draw(m).pieslice([(128 - half_w) * s, (top - depth) * s, (128 + half_w) * s, (top + depth) * s],
                               0, 180, fill=255)
    m = mask_soft_round(m, 2 * SS)
    cv.paint(m, MOUTH)
    if tongue:
        t = cv.ellipse(cv.mask(), (128 - half_w * 0.6, top + depth * 0.52, 128 + half_w * 0.6, top + depth * 1.3))
        cv.paint(mask_mul(t, m), TONGUE)
    if teeth:
        t = cv.rect(cv.mask(), (0, 0, EMO, top + depth * 0.26))
        cv.paint(mask_mul(t, m), hexc("white"))
    return m


def smile_line(cv, cx=128, cy=140, rx=56, ry=44, a0=25, a1=155, w=11):
    cv.paint(cv.arc(cv.mask(), cx, cy, rx, ry, a0, a1, w), FEAT)


def teardrop_mask(cv, cx, cy, r, direction_deg, length=2.3):
    m = cv.circle(cv.mask(), cx, cy, r)
    th = math.radians(direction_deg)
    d = r * length
    tip = (cx + d * math.cos(th), cy + d * math.sin(th))
    al = math.acos(r / d)
    p1 = (cx + r * math.cos(th + al), cy + r * math.sin(th + al))
    p2 = (cx + r * math.cos(th - al), cy + r * math.sin(th - al))
    cv.poly(m, [tip, p1, (cx, cy), p2])
    return m


def tear(cv, cx, cy, r, direction_deg):
    m = teardrop_mask(cv, cx, cy, r, direction_deg)
    cv.paint(m, radial(cv.size, (cx - r * 0.3) / EMO, (cy - r * 0.3) / EMO, 1.6 * r / EMO,
                       [(0, hexc("#B8E6FF")), (0.6, TEAR), (1, hexc("#2E8DE0"))]))
    cv.paint(cv.circle(cv.mask(), cx - r * 0.35, cy - r * 0.1, r * 0.28), hexc("white"), 0.85)


def heart(cv, cx, cy, size, color=HEART, shine=True):
    m = cv.poly(cv.mask(), heart_points(cx, cy, size))
    cv.paint(m, radial(cv.size, (cx - size * 0.3) / EMO, (cy - size * 0.4) / EMO, 1.5 * size / EMO,
                       [(0, lerp_col(color, (255, 255, 255, 255), 0.35)), (0.5, color),
                        (1, lerp_col(color, (0, 0, 0, 255), 0.25))]))
    if shine:
        cv.paint(cv.ellipse(cv.mask(), (cx - size * 0.62, cy - size * 0.55, cx - size * 0.25, cy - size * 0.28)),
                 hexc("white"), 0.75)


def emo_smile(cv):
    face(cv)
    eye(cv, 88, 100)
    eye(cv, 168, 100)
    cheeks(cv)
    smile_line(cv)


def emo_laugh(cv):
    face(cv)
    closed_eye(cv, 86, 100, 22, 17, 11)
    closed_eye(cv, 170, 100, 22, 17, 11)
    open_mouth(cv, 142, 66, 66)
    tear(cv, 42, 124, 15, -70)
    tear(cv, 214, 124, 15, 250)


def emo_wink(cv):
    face(cv)
    eye(cv, 88, 100)
    closed_eye(cv, 170, 104, 21, 14, 11)
    cheeks(cv, 156)
    t = cv.rrect(cv.mask(), (138, 150, 178, 200), 20)
    cv.paint(t, TONGUE)
    cv.paint(cv.stroke(cv.mask(), [(158, 162), (158, 184)], 4), hexc("#D9485A"))
    smile_line(cv, 128, 128, 56, 36, 20, 160)


def emo_love(cv):
    face(cv)
    heart(cv, 84, 98, 36)
    heart(cv, 172, 98, 36)
    open_mouth(cv, 150, 54, 50)


def emo_kiss(cv):
    face(cv)
    eye(cv, 88, 100)
    closed_eye(cv, 168, 104, 20, 14, 10)
    cheeks(cv, 150, 66, opacity=0.55)
    m = cv.mask()
    cv.arc(m, 126, 150, 14, 12, -100, 100, 10)
    cv.arc(m, 126, 174, 14, 12, -100, 100, 10)
    cv.paint(m, FEAT)
    heart(cv, 204, 176, 26)


def emo_cool(cv):
    face(cv)
    glass = cv.mask()
    cv.rrect(glass, (34, 82, 122, 134), 24)
    cv.rrect(glass, (134, 82, 222, 134), 24)
    cv.rect(glass, (30, 82, 226, 96))
    cv.rrect(glass, (112, 88, 144, 102), 5)
    cv.paint(glass, vgrad(cv.size, [(0.3, hexc("#1B1C2E")), (0.5, hexc("#34375A"))]))
    shine = cv.mask()
    for x in (52, 152):
        cv.poly(shine, [(x + 14, 100), (x + 30, 100), (x + 14, 126), (x - 2, 126)])
        cv.poly(shine, [(x + 38, 100), (x + 46, 100), (x + 30, 126), (x + 22, 126)])
    cv.paint(mask_mul(shine, glass), hexc("white"), 0.55)
    smile_line(cv, 142, 150, 40, 26, 15, 150, 11)


def emo_wow(cv):
    face(cv)
    cv.paint(cv.arc(cv.mask(), 86, 70, 22, 12, 200, 340, 9), FEAT)
    cv.paint(cv.arc(cv.mask(), 170, 70, 22, 12, 200, 340, 9), FEAT)
    eye(cv, 88, 106, 15, 21)
    eye(cv, 168, 106, 15, 21)
    o = cv.ellipse(cv.mask(), (102, 150, 154, 214))
    cv.paint(o, MOUTH)
    cv.paint(mask_mul(cv.ellipse(cv.mask(), (110, 186, 146, 222)), o), TONGUE)


def emo_cry(cv):
    face(cv)
    brows = cv.mask()
    cv.stroke(brows, [(64, 80), (102, 66)], 9)
    cv.stroke(brows, [(154, 66), (192, 80)], 9)
    cv.paint(brows, FEAT)
    eye(cv, 88, 106, 13, 18)
    eye(cv, 168, 106, 13, 18)
    cv.paint(cv.arc(cv.mask(), 128, 206, 40, 30, 205, 335, 11), FEAT)
    tear(cv, 74, 156, 17, -90)


def emo_angry(cv):
    face(cv, stops=[(0, hexc("#FFB07A")), (0.45, hexc("#FF6F45")), (0.85, hexc("#EE4431")),
                    (1, hexc("#D62F28"))])
    brows = cv.mask()
    cv.stroke(brows, [(58, 72), (106, 92)], 13)
    cv.stroke(brows, [(150, 92), (198, 72)], 13)
    cv.paint(brows, hexc("#4A1E12"))
    eye(cv, 90, 114, 12, 16)
    eye(cv, 166, 114, 12, 16)
    cv.paint(cv.arc(cv.mask(), 128, 200, 38, 24, 205, 335, 12), hexc("#4A1E12"))


def hand_part(cv, m, fill, outline=hexc("#D98A1B"), width=5):
    ol = dilate(m, width * SS / 2)
    cv.paint(ol, outline)
    cv.paint(m, fill)


HAND = hexc("#FFCB3D")


def emo_thinking(cv):
    face(cv)
    cv.paint(cv.arc(cv.mask(), 86, 72, 22, 12, 200, 340, 9), FEAT)
    cv.paint(cv.stroke(cv.mask(), [(150, 76), (190, 70)], 9), FEAT)
    eye(cv, 90, 104, 12, 18, look=(3, -2))
    eye(cv, 168, 104, 12, 18, look=(3, -2))
    cv.paint(cv.stroke(cv.mask(), [(108, 166), (156, 156)], 10), FEAT)
    # hand under the chin, index finger raised to the corner of the mouth
    hand_part(cv, cv.rrect(cv.mask(), (58, 194, 136, 248), 24), HAND)
    hand_part(cv, cv.stroke(cv.mask(), [(112, 206), (146, 168)], 28), HAND)
    cv.paint(cv.stroke(cv.mask(), [(70, 220), (104, 220)], 4), hexc("#D98A1B"))
    cv.paint(cv.stroke(cv.mask(), [(70, 234), (104, 234)], 4), hexc("#D98A1B"))


def emo_thumbsup(cv):
    # sleeve
    sl = cv.rrect(cv.mask(), (22, 118, 82, 236), 12)
    cv.shadow(sl, 3, dy=3, opacity=0.3)
    cv.paint(sl, vgrad(cv.size, [(0, hexc("#5B8CFF")), (1, hexc("#3A5FE0"))]))
    cv.paint(cv.rect(cv.mask(), (66, 118, 82, 236)), hexc("#2D49B8"))
    cv.paint(mask_mul(cv.rect(cv.mask(), (66, 118, 82, 236)), sl), hexc("#2D49B8"))
    # thumb, fist and the four folded fingers
    hand = cv.mask()
    hand_part(cv, cv.stroke(cv.mask(), [(112, 118), (126, 36)], 46), HAND)
    hand_part(cv, cv.rrect(cv.mask(), (78, 108, 196, 234), 30), HAND)
    for i, y in enumerate((110, 141, 172, 203)):
        hand_part(cv, cv.rrect(cv.mask(), (128, y, 222 - i * 8, y + 33), 16), HAND)
    # soft light on the fist
    hl = cv.ellipse(cv.mask(), (90, 120, 150, 170)).filter(ImageFilter.GaussianBlur(8 * SS))
    cv.paint(hl, hexc("white"), 0.35)
    del hand


CONFETTI = [  # x, y, w, h, angle, colour
    (30, 40, 16, 8, 30, "pink"), (64, 16, 14, 7, -20, "sky"), (18, 96, 12, 6, 60, "mint"),
    (232, 150, 16, 8, -35, "purple"), (238, 206, 12, 6, 20, "pink"), (22, 190, 14, 7, -50, "sky"),
    (200, 230, 14, 7, 45, "mint"), (44, 234, 12, 6, 10, "p2"), (110, 14, 10, 5, 70, "p2"),
]


def emo_party(cv):
    face(cv, 120, 138, 108)
    closed_eye(cv, 82, 114, 20, 15, 10)
    closed_eye(cv, 156, 114, 20, 15, 10)
    open_mouth(cv, 150, 52, 54)
    # hat on the top right of the head
    ax, ay = 228, 6
    b1, b2 = (144, 44), (210, 100)
    cone = cv.poly(cv.mask(), [(ax, ay), b1, b2])
    cv.shadow(cone, 3, dy=3, opacity=0.3)
    cv.paint(cone, hexc("pink"))
    stripes = cv.mask()
    mx, my = (b1[0] + b2[0]) / 2, (b1[1] + b2[1]) / 2
    for t in (0.18, 0.52):
        px, py = lerp(mx, ax, t), lerp(my, ay, t)
        cv.stroke(stripes, [(px - 60 * 0.76, py - 60 * 0.65), (px + 60 * 0.76, py + 60 * 0.65)], 14)
    cv.paint(mask_mul(stripes, cone), hexc("sky"))
    cv.paint(cv.stroke(cv.mask(), [b1, b2], 10), hexc("p2"))
    cv.paint(cv.circle(cv.mask(), ax, ay + 4, 12), hexc("p2"))
    for x, y, w, h, a, col in CONFETTI:
        ca, sa = math.cos(math.radians(a)), math.sin(math.radians(a))
        pts = [(x + ca * dx - sa * dy, y + sa * dx + ca * dy) for dx, dy in
               ((-w / 2, -h / 2), (w / 2, -h / 2), (w / 2, h / 2), (-w / 2, h / 2))]
        cv.paint(cv.poly(cv.mask(), pts), hexc(col))


EMOJIS = {
    "smile": emo_smile, "laugh": emo_laugh, "wink": emo_wink, "love": emo_love,
    "kiss": emo_kiss, "cool": emo_cool, "wow": emo_wow, "cry": emo_cry,
    "angry": emo_angry, "thinking": emo_thinking, "thumbsup": emo_thumbsup, "party": emo_party,
}


def make_emoji(fn):
    cv = Canvas(EMO, EMO)
    fn(cv)
    return cv.result()


# ---------------------------------------------------------------------------
# Title logo, app icon and the how-to-play picture
# ---------------------------------------------------------------------------
LOGO_OUTLINE = hexc("#141650")


def word_layout(text, size, disc_scale=1.0):
    """Advance positions of the letters of text, with every "O" replaced by a
    disc as wide as the cap height times disc_scale. Returns (items, width),
    items = [(kind, x, w, ch)]."""
    f = ImageFont.truetype(FONT_DISPLAY, size)
    cap = f.getbbox("H")[3] - f.getbbox("H")[1]
    items, x = [], 0.0
    gap = size * 0.02
    for ch in text:
        if ch == "O":
            d = cap * 1.08 * disc_scale
            items.append(("disc", x + gap, d, ch))
            x += d + 2 * gap
        elif ch == " ":
            x += size * 0.28
        else:
            w = f.getlength(ch)
            items.append(("char", x, w, ch))
            x += w
    return items, x, cap


def draw_word(cv, text, size, cx, baseline, disc_colors, fill_grad, outline=14, shadow_dy=10):
    """Letters with a thick outline and a drop shadow; "O"s become discs. The rounded face
    is lighter than a heavy sans, so its strokes are thickened by 3 % of the size."""
    weight = size * 0.03
    items, width, cap = word_layout(text, size)
    x0 = cx - width / 2
    s = cv.ss
    f = ImageFont.truetype(FONT_DISPLAY, int(size * s))
    fill_m, line_m = cv.mask(), cv.mask()
    discs = []
    di = 0
    for kind, x, w, ch in items:
        if kind == "char":
            for m, st in ((fill_m, weight), (line_m, outline + weight)):
                ImageDraw.Draw(m).text(((x0 + x) * s, baseline * s), ch, font=f, fill=255, anchor="ls",
                                       stroke_width=int(st * s), stroke_fill=255)
        else:
            dcx, dcy, r = x0 + x + w / 2, baseline - cap / 2, w / 2
            cv.circle(line_m, dcx, dcy, r + outline)
            discs.append((dcx, dcy, r, disc_colors[di % len(disc_colors)]))
            di += 1
    cv.shadow(line_m, 0, dy=shadow_dy, opacity=0.55, color=hexc("shadow"))
    cv.paint(line_m, LOGO_OUTLINE)
    cv.paint(fill_m, fill_grad)
    disc = make_disc(192, 93)
    for dcx, dcy, r, col in discs:
        d = tint(disc, hexc(col)).resize((int(2 * r * s), int(2 * r * s)), Image.LANCZOS)
        cv.img.alpha_composite(d, (int((dcx - r) * s), int((dcy - r) * s)))
    return width


def make_logo(w=1000, h=540):
    cv = Canvas(w, h)
    white_grad = vgrad(cv.size, [(0.10, hexc("#FFFFFF")), (0.42, hexc("#E4E8FF")), (0.43, hexc("#FFFFFF")),
                                 (1.0, hexc("#C9D2FF"))])
    draw_word(cv, "FOUR", 230, w / 2, 262, ["p1"], white_grad, outline=16, shadow_dy=12)
    # blue plaque carrying "IN A ROW"
    items, tw, cap = word_layout("IN A ROW", 108)
    pw, ph = tw + 110, 170
    px0, py0 = (w - pw) / 2, 318
    plaque = cv.rrect(cv.mask(), (px0, py0, px0 + pw, py0 + ph), 48)
    rim = cv.rrect(cv.mask(), (px0 - 10, py0 - 10, px0 + pw + 10, py0 + ph + 10), 58)
    cv.shadow(rim, 0, dy=12, opacity=0.55, color=hexc("shadow"))
    cv.paint(rim, LOGO_OUTLINE)
    cv.paint(plaque, vgrad(cv.size, [(py0 / h, hexc("#4F7BFF")), ((py0 + ph) / h, hexc("#2346CC"))]))
    hl = mask_sub(plaque, ImageChops.offset(plaque, 0, 6 * SS))
    cv.paint(hl, hexc("board_light"), 0.9)
    draw_word(cv, "IN A ROW", 108, w / 2, py0 + ph / 2 + cap / 2, ["p2"], hexc("white"), outline=0, shadow_dy=0)
    # sparkles around the word
    sp = make_sparkle(64)
    for x, y, k in ((70, 70, 1.0), (930, 120, 0.8), (900, 470, 0.6), (96, 450, 0.7)):
        t = tint(sp, hexc("p2")).resize((int(64 * k * SS), int(64 * k * SS)), Image.LANCZOS)
        cv.img.alpha_composite(t, (int((x - 32 * k) * SS), int((y - 32 * k) * SS)))
    return cv.result()


def discs_board(cols, rows, pitch, hole_r, margin, corner, placed, line=None):
    """A small board with discs in it (placed = {(col, row_from_bottom): colour})."""
    board = make_board(cols, rows, pitch, hole_r, margin, corner)
    w, h = board.size
    out = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    back = make_board_back(w, h, corner)
    out.alpha_composite(back)
    size = int(round(pitch * DISC_SIZE / CELL_PITCH))
    disc = make_disc().resize((size, size), Image.LANCZOS)
    centre = lambda c, r: (margin + pitch / 2 + c * pitch, margin + pitch / 2 + (rows - 1 - r) * pitch)
    for (c, r), col in sorted(placed.items()):
        x, y = centre(c, r)
        out.alpha_composite(tint(disc, hexc(col)), (int(x - size / 2), int(y - size / 2)))
    out.alpha_composite(board)
    if line:
        cv = Canvas(w, h)
        (c0, r0), (c1, r1) = line
        m = cv.stroke(cv.mask(), [centre(c0, r0), centre(c1, r1)], pitch * 0.16)
        cv.shadow(m, pitch * 0.05, opacity=0.9, color=(255, 255, 255))
        cv.paint(m, hexc("white"))
        out.alpha_composite(cv.result())
    return out


def make_app_icon(size=512):
    placed = {(0, 0): "p1", (1, 1): "p1", (2, 2): "p1", (1, 0): "p2", (2, 0): "p2", (2, 1): "p2"}
    return discs_board(3, 3, 150, 62, 31, 110, placed, line=((0, 0), (2, 2)))


def make_how_to_play():
    placed = {(0, 0): "p1", (1, 0): "p2", (1, 1): "p1", (2, 0): "p2", (2, 1): "p2", (2, 2): "p1",
              (3, 0): "p2", (3, 1): "p1", (3, 2): "p2", (3, 3): "p1", (4, 0): "p1"}
    return discs_board(5, 4, 100, 41, 14, 36, placed, line=((0, 0), (3, 3)))


# ---------------------------------------------------------------------------
# Writing everything
# ---------------------------------------------------------------------------
BUTTON_COLOURS = ["p1", "p2", "mint", "sky", "purple"]
BUTTON_NAMES = {"p1": "coral", "p2": "gold", "mint": "mint", "sky": "sky", "purple": "purple"}


def copy_fonts():
    os.makedirs(OUT_FONTS, exist_ok=True)
    for name in ("DejaVuSans-Bold.ttf", "DejaVuSans.ttf"):
        shutil.copyfile(os.path.join(FONT_DIR, name), os.path.join(OUT_FONTS, name))
    lic = "/usr/share/doc/fonts-dejavu-core/copyright"
    if os.path.exists(lic):
        shutil.copyfile(lic, os.path.join(OUT_FONTS, "LICENSE-DejaVu.txt"))
    shutil.copyfile(FONT_DISPLAY, os.path.join(OUT_FONTS, "Quicksand-Bold.ttf"))
    lic = "/usr/share/doc/fonts-quicksand/copyright"
    if os.path.exists(lic):
        shutil.copyfile(lic, os.path.join(OUT_FONTS, "LICENSE-Quicksand.txt"))


def main():
    if not os.path.exists(FONT_BOLD):
        sys.exit("DejaVu fonts are missing (apt-get install fonts-dejavu-core)")
    if not os.path.exists(FONT_DISPLAY):
        sys.exit("The Quicksand font is missing (apt-get install fonts-quicksand)")
    os.makedirs(OUT, exist_ok=True)

    # The background is the first picture a start decodes, so it is kept cheap: drawn at the
    # phone's 1080 x 2340, stored at half that as a JPEG. It is smooth (gradients, glows, a faint
    # lattice), so scaled up again it stays within a few levels of the full picture, and a
    # 540 x 960 window shows its middle texel for pixel.
    save_jpeg(make_background().resize((540, 1170), Image.LANCZOS), "background.jpg")
    save(make_logo(), "logo.png")
    icon = make_app_icon()
    save(icon, "app_icon.png")
    # The window's icon: the desktop's icon at the size a window manager takes, so a start
    # neither decodes the large one nor scales it.
    save(icon.resize((128, 128), Image.LANCZOS), "app_icon_128.png")
    save(make_how_to_play(), "how_to_play.png")

    disc = make_disc()
    save(disc, "Board/disc.png")
    save(tint(disc, hexc("p1")), "Board/disc_p1.png")
    save(tint(disc, hexc("p2")), "Board/disc_p2.png")
    save(make_board(), "Board/board.png")
    save(make_board_back(), "Board/board_back.png")
    save(make_line(), "Board/win_line.png")
    save(make_dot(), "Board/win_dot.png")
    save(make_symbol_cross(), "Board/symbol_cross.png")
    save(make_symbol_ring(), "Board/symbol_ring.png")

    save(make_round_rect(128, 40), "UI/ui_round_rect.png")
    save(make_round_rect(64, 16), "UI/ui_round_rect_small.png")
    save(make_circle(128), "UI/ui_circle.png")
    save(make_ring(128, 10), "UI/ui_ring.png")
    save(Image.new("RGBA", (16, 16), (255, 255, 255, 255)), "UI/ui_white.png")
    save(make_glow(256), "UI/ui_glow.png")
    save(make_focus_ring(), "UI/focus_ring.png")
    save(make_focus_ring(size=160, round_shape=True), "UI/focus_ring_round.png")
    save(make_soft_shadow(), "UI/ui_shadow.png")
    button = make_button()
    save(button, "UI/button_white.png")
    for c in BUTTON_COLOURS:
        save(make_color_button(button, c), "UI/button_%s.png" % BUTTON_NAMES[c])
    round_button = make_round_button()
    save(round_button, "UI/button_round_white.png")
    for c in BUTTON_COLOURS:
        save(make_color_button(round_button, c), "UI/button_round_%s.png" % BUTTON_NAMES[c])
    save(make_panel_glass(), "UI/panel_glass.png")
    save(make_panel_card(), "UI/panel_card.png")
    save(make_avatar_frame(), "UI/avatar_frame.png")
    save(make_turn_glow(), "UI/turn_glow.png")
    save(make_turn_arrow(), "UI/turn_arrow.png")
    save(make_sparkle(), "UI/sparkle.png")
    save(make_popup_panel(True), "UI/popup_panel.png")
    save(make_popup_panel(False), "UI/popup_plain.png")
    save(make_bubble(), "UI/bubble_left.png")
    save(make_bubble(flip=True), "UI/bubble_right.png")
    save(make_ribbon(), "UI/ribbon.png")
    save(make_sunburst(), "UI/sunburst.png")
    save(make_loadbar_frame(), "UI/loadbar_frame.png")
    save(make_loadbar_fill(), "UI/loadbar_fill.png")

    for name, fn in ICONS.items():
        save(make_icon(fn), "Icons/icon_%s.png" % name)
    for name, fn in EMOJIS.items():
        save(make_emoji(fn), "Emoji/emoji_%s.png" % name)

    copy_fonts()
    for rel, (w, h) in MADE:
        print("%-36s %5d x %d" % (rel, w, h))


if __name__ == "__main__":
    main()
