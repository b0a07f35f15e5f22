#!/usr/bin/python3
"""Writes the 9-slice side files ("<sprite>.json" with {"border": [left, bottom, right, top]})
for the stretchable sprites made by make_sprites.py. Borders are in sprite pixels; a
3-slice sprite stretches horizontally only and has no top or bottom border."""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "Sprites")

# name: (left, top, right, bottom), as listed in assets/README.md
BORDERS = {
    "UI/ui_round_rect": (44, 44, 44, 44),
    "UI/ui_round_rect_small": (20, 20, 20, 20),
    "UI/ui_shadow": (104, 104, 104, 104),
    "UI/focus_ring": (44, 44, 44, 44),
    "UI/panel_glass": (44, 44, 44, 44),
    "UI/panel_card": (88, 80, 88, 92),
    "UI/popup_panel": (112, 156, 112, 112),
    "UI/popup_plain": (112, 112, 112, 112),
    "UI/bubble_left": (128, 72, 76, 124),
    "UI/bubble_right": (76, 72, 128, 124),
    "UI/ribbon": (128, 0, 128, 0),
    "UI/loadbar_frame": (40, 0, 40, 0),
    "UI/loadbar_fill": (30, 0, 30, 0),
    "Board/win_line": (14, 0, 14, 0),
}
for colour in ("white", "coral", "gold", "mint", "sky", "purple"):
    BORDERS["UI/button_" + colour] = (56, 56, 56, 64)

for name, (left, top, right, bottom) in sorted(BORDERS.items()):
    with open(os.path.join(ROOT, name + ".json"), "w") as out:
        json.dump({"border": [left, bottom, right, top]}, out)
        out.write("\n")
