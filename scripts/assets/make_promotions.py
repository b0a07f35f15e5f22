#!/usr/bin/python3
"""Draws the pictures of the cross-promotion popup from code.

Run with Debian's python3 and python3-pil:

    /usr/bin/python3 scripts/assets/make_promotions.py

Writes, under assets/Textures/Suggest/:
  game_default_inhouse.png   the maker's default picture ("game_default_" + Developer.AccID),
                             shown when a promoted game has neither a download nor a LocalPath
  dotsandboxes.png, reversi.png
                             packaged pictures of the promoted games, named by their LocalPath

All are 960 x 540 (16:9), drawn at twice the size and reduced with a Lanczos filter.
No randomness, so every run writes byte-identical files.
"""

import os

from PIL import Image, ImageDraw, ImageFont

ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
OUT = os.path.join(ROOT, "assets", "Textures", "Suggest")
FONT_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"

W, H, SS = 960, 540, 2

# Kept in step with the palette of make_sprites.py.
INDIGO, NAVY = (0x2B, 0x2D, 0x86), (0x0B, 0x0E, 0x30)
CORAL, GOLD, MINT, SKY, PINK, PURPLE = "#FF4F64", "#FFC83D", "#2FDFA0", "#45C4FF", "#FF6FB1", "#8D6BFF"
WHITE, SHADOW = "#FFFFFF", "#05071F"


def canvas(top, bottom):
    img = Image.new("RGB", (W * SS, H * SS))
    draw = ImageDraw.Draw(img)
    for y in range(H * SS):
        t = y / (H * SS - 1)
        draw.line([(0, y), (W * SS, y)], fill=tuple(round(a + (b - a) * t) for a, b in zip(top, bottom)))
    return img, draw


def title(draw, text, y, size=64):
    font = ImageFont.truetype(FONT_BOLD, size * SS)
    width = draw.textlength(text, font=font)
    x = (W * SS - width) / 2
    draw.text((x + 4 * SS, y * SS + 5 * SS), text, font=font, fill=SHADOW)
    draw.text((x, y * SS), text, font=font, fill=WHITE)


def disc(draw, cx, cy, r, colour):
    s = SS
    draw.ellipse([(cx - r) * s, (cy - r + 6) * s, (cx + r) * s, (cy + r + 6) * s], fill=SHADOW)
    draw.ellipse([(cx - r) * s, (cy - r) * s, (cx + r) * s, (cy + r) * s], fill=colour)
    draw.ellipse([(cx - r * 0.55) * s, (cy - r * 0.55) * s, (cx + r * 0.55) * s, (cy + r * 0.55) * s],
                 outline=WHITE, width=max(1, round(r * 0.08)) * s)


def save(img, name):
    os.makedirs(OUT, exist_ok=True)
    img.resize((W, H), Image.LANCZOS).save(os.path.join(OUT, name + ".png"), optimize=True)


def default_picture():
    img, draw = canvas(INDIGO, NAVY)
    colours = [CORAL, GOLD, MINT, SKY, PINK, PURPLE]
    for i, colour in enumerate(colours):
        disc(draw, 180 + i * 120, 330 + (40 if i % 2 else 0), 46, colour)
    title(draw, "MORE GAMES", 90, 76)
    title(draw, "from InHouse Games", 440, 34)
    save(img, "game_default_inhouse")


def dots_and_boxes():
    img, draw = canvas((0x1F, 0x6F, 0x8B), (0x0B, 0x22, 0x40))
    s = SS
    x0, y0, step, n = 320, 170, 80, 5
    boxes = {(0, 0): CORAL, (1, 0): CORAL, (2, 1): GOLD, (0, 2): GOLD, (3, 2): CORAL, (1, 3): GOLD}
    for (c, r), colour in boxes.items():
        draw.rectangle([(x0 + c * step + 8) * s, (y0 + r * step + 8) * s,
                        (x0 + (c + 1) * step - 8) * s, (y0 + (r + 1) * step - 8) * s], fill=colour)
    lines = [((0, 0), (1, 0)), ((1, 0), (2, 0)), ((0, 0), (0, 1)), ((1, 0), (1, 1)), ((2, 0), (2, 1)),
             ((0, 1), (1, 1)), ((1, 1), (2, 1)), ((2, 1), (3, 1)), ((3, 1), (3, 2)), ((2, 1), (2, 2)),
             ((2, 2), (3, 2)), ((0, 2), (0, 3)), ((1, 2), (1, 3)), ((0, 2), (1, 2)), ((0, 3), (1, 3)),
             ((3, 2), (4, 2)), ((4, 2), (4, 3)), ((3, 3), (4, 3)), ((3, 2), (3, 3)), ((1, 3), (1, 4)),
             ((2, 3), (2, 4)), ((1, 3), (2, 3)), ((1, 4), (2, 4))]
    for (c1, r1), (c2, r2) in lines:
        draw.line([(x0 + c1 * step) * s, (y0 + r1 * step) * s, (x0 + c2 * step) * s, (y0 + r2 * step) * s],
                  fill=WHITE, width=8 * s)
    for r in range(n):
        for c in range(n):
            cx, cy = x0 + c * step, y0 + r * step
            draw.ellipse([(cx - 12) * s, (cy - 12) * s, (cx + 12) * s, (cy + 12) * s], fill=WHITE)
    title(draw, "DOTS AND BOXES", 50, 62)
    save(img, "dotsandboxes")


def reversi():
    img, draw = canvas((0x1B, 0x7A, 0x4E), (0x08, 0x2A, 0x1C))
    s = SS
    x0, y0, cell, n = 300, 140, 60, 6
    draw.rectangle([(x0 - 10) * s, (y0 - 10) * s, (x0 + n * cell + 10) * s, (y0 + n * cell + 10) * s], fill="#0E5A37")
    for i in range(n + 1):
        draw.line([(x0 + i * cell) * s, y0 * s, (x0 + i * cell) * s, (y0 + n * cell) * s], fill="#07331F", width=3 * s)
        draw.line([x0 * s, (y0 + i * cell) * s, (x0 + n * cell) * s, (y0 + i * cell) * s], fill="#07331F", width=3 * s)
    stones = {(2, 2): WHITE, (3, 3): WHITE, (2, 3): SHADOW, (3, 2): SHADOW, (4, 2): SHADOW, (1, 3): WHITE,
              (4, 4): WHITE, (2, 4): SHADOW}
    for (c, r), colour in stones.items():
        cx, cy = x0 + c * cell + cell / 2, y0 + r * cell + cell / 2
        draw.ellipse([(cx - 24) * s, (cy - 24) * s, (cx + 24) * s, (cy + 24) * s], fill=colour)
    title(draw, "REVERSI CLASSIC", 40, 62)
    save(img, "reversi")


if __name__ == "__main__":
    default_picture()
    dots_and_boxes()
    reversi()
