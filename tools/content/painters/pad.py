"""The pad around the game view, and the touch aids inside it.

The code gives their places in pad units, of which four make three pixels of the game. The sheets are drawn at that
size, so that their pixels are as large as everything else's.
"""
import numpy as np

from packer.pictures import CLEAR, Picture, grid

from .craft import (BRASS, BRIGHT_BRASS, arrowhead, board, centred, disc, embossed, parchment, plate, striped, wood)
from .lettering import text

WIDTH, HEIGHT = 240, 120
# For each lit key: its place on the pad, and its rectangle in the sheet.
LIT_KEYS = {
    "up": ((104, 0), (322, 1, 109, 57)),
    "down": ((106, 107), (322, 59, 109, 57)),
    "left": ((79, 27), (322, 117, 56, 109)),
    "right": ((186, 25), (379, 117, 56, 109)),
    "select": ((121, 41), (157, 161, 78, 78)),
}


def pixels(*units):
    return [int(0.75 * unit + 0.5) for unit in units]


def put(sheet, rectangle, piece):
    """Centres a picture in a rectangle of pad units, or has a function paint one of that size."""
    x, y, width, height = pixels(*rectangle)
    sheet.paste(centred(Picture(width, height), piece(width, height) if callable(piece) else piece), x, y)


def panelling(height):
    """Planks, with a brass rail along the top."""
    picture = wood(WIDTH, height, "dD9", 3)
    for row, y in enumerate(range(3, height, 20)):
        picture.paste(striped(WIDTH, "D9"), 0, y)
        for x in range(30 + 50 * (row % 2), WIDTH, 100):
            picture.fill(x, y, 1, 20, "D").fill(x + 1, y + 1, 1, 19, "9")
            for nail in (y + 5, y + 15):
                picture.set(x - 3, nail, "t")
                picture.set(x + 4, nail, "t")
    return picture.paste(striped(WIDTH, "KyoK"))


def ivy(picture, x, top, bottom):
    for y in range(top, bottom):
        picture.set(x + round(2 * np.sin(y / 4)), y, "F")
    for number, y in enumerate(range(top, bottom - 5, 6)):
        leaf = grid("shared/ivy_leaf")
        picture.paste(leaf.mirrored() if number % 2 else leaf, x - 6 * (number % 2), y)


def dial_key(name, lit):
    """One key of the dial, alone on a picture as large as the pad."""
    picture = Picture(WIDTH, HEIGHT)
    if name == "select":
        centred(picture, embossed(disc(46), BRIGHT_BRASS if lit else BRASS))
        centred(picture, embossed(disc(36), "yOWW" if lit else "oOCW"))
        return centred(picture, grid("shared/oak_leaf"), 0, -6).paste(text("OK", "bold", "d"), 114, 64)
    y, x = np.indices((HEIGHT, WIDTH)) + 0.5
    x, y = x - WIDTH / 2, y - HEIGHT / 2
    dx, dy = {"up": (0, -1), "down": (0, 1), "left": (-1, 0), "right": (1, 0)}[name]
    mask = (x * dx + y * dy > abs(x * dy + y * dx) + 1) & (np.hypot(x, y) > 25) & (np.hypot(x, y) < 51)
    picture = embossed(mask, "FWLG" if lit else "FGgf")
    size = (17, 11) if dy else (11, 17)
    return centred(picture, arrowhead(*size, name, "fWWY" if lit else "FWCc"), 38 * dx, 38 * dy)


def full_pad():
    picture = panelling(HEIGHT)
    centred(picture, embossed(disc(112), "KYOo"))
    centred(picture, embossed(disc(106), "DKDd"))
    for name in LIT_KEYS:
        picture.paste(dial_key(name, False))
    ivy(picture, 9, 50, 94)
    ivy(picture, WIDTH - 10, 50, 100)
    return picture


def soft_key(width, height):
    picture = Picture(width, height).paste(plate(width, height - 2, "KooD", 2), 0, 2)
    picture.paste(plate(width, height - 2, BRASS, 2))
    return picture.paste(plate(width - 4, height - 6, "OWCc", 1, parchment(width - 4, height - 6)), 2, 2)


def small_key(width, height):
    return plate(width, height, "KCct", 2)


def lit_key(width, height):
    return plate(width - 2, height - 2, BRIGHT_BRASS, 3)


def idle_key(width, height):
    picture = plate(width, height, "KD9w", 2, wood(width, height, "9dd"))
    return centred(picture, grid("shared/ivy_leaf").recoloured("FfgGL", "Ddddd"))


def keys(image):
    sheet = Picture(*image["size"]).paste(full_pad())
    for name, (place, rectangle) in LIT_KEYS.items():
        put(sheet, rectangle, dial_key(name, True).cropped(*pixels(*place, *rectangle[2:])))
    credit = text("BY TAVRO", "small", "C", "D")
    for rectangle, piece in [
        ((1, 161, 73, 37), soft_key),
        ((75, 161, 81, 47), lit_key),
        ((237, 161, 73, 34), idle_key),
        ((0, 199, 75, 19), small_key),
        ((320, 230, 82, 22), lit_key),
        ((237, 196, 73, 17), idle_key),
        ((432, 13, 21, 19), grid("system/lantern")),
        ((454, 13, 20, 19), grid("system/lantern_low")),
        ((432, 0, 52, 12), credit),
        ((432, 53, 52, 12), credit),
        ((432, 65, 22, 12), grid("system/show_pad")),
        ((453, 65, 22, 12), grid("system/hide_pad")),
    ]:
        put(sheet, rectangle, piece)
    return sheet


def bands(image):
    """The backs of the plain pad, and the blocks under the soft keys where these lie over the view."""
    sheet = Picture(*image["size"])
    put(sheet, (0, 0, 320, 65), lambda _, height: panelling(height))
    put(sheet, (0, 67, 320, 50), lambda _, height: panelling(height).flipped())
    put(sheet, (0, 118, 320, 90), lambda _, height: panelling(height))
    put(sheet, (320, 0, 85, 46), lambda width, height: board(width + 8, height + 8, 4).cropped(8, 0, width, height))
    put(sheet, (320, 46, 85, 46), lambda width, height: board(width + 8, height + 8, 4).cropped(0, 0, width, height))
    return sheet


def signed_key(sign, finish):
    return lambda width, height: centred(plate(width, height, finish, 3), text(sign, "figures", "D"))


def touch_aids(image):
    sheet = Picture(*image["size"])
    for direction, resting, pressed in [
        ("left", (0, 57, 15, 20), (31, 57, 20, 26)),
        ("right", (15, 57, 15, 20), (52, 57, 20, 26)),
        ("up", (0, 3, 18, 14), (22, 0, 25, 17)),
        ("down", (0, 18, 18, 14), (22, 21, 25, 17)),
    ]:
        across = direction in ("left", "right")
        put(sheet, resting, arrowhead(*((8, 13) if across else (13, 8)), direction))
        put(sheet, pressed, arrowhead(*((11, 19) if across else (19, 11)), direction, BRIGHT_BRASS))
    for sign, resting, pressed in [("-", (1, 85, 22, 21), (47, 85, 28, 28)), ("+", (24, 85, 22, 21), (76, 85, 28, 28))]:
        put(sheet, resting, signed_key(sign, BRASS))
        put(sheet, pressed, signed_key(sign, BRIGHT_BRASS))
    put(sheet, (73, 57, 9, 23), lambda width, height: plate(width, height, BRASS))
    # The marker is one frame, of which the code takes the left, the middle and the right.
    put(sheet, (70, 1, 23, 26), lambda width, height: plate(width, height, "oY" + CLEAR + "y", 2))
    return sheet


# What a machine on the mains reports, a desktop without a battery too: a plug, not a battery that charges.
PLUG = [
    ".....................",
    "..........KKKKK......",
    ".........KCCCCKKKKK..",
    ".........KCCCCKyyyyK.",
    "KKKKKKKKKKCCCcKKKKK..",
    "CCCCCCCCCKCCCcK......",
    "KKKKKKKKKKCCCcKKKKK..",
    ".........KCCCcKyyyyK.",
    ".........KCcccKKKKK..",
    "..........KKKKK......",
    ".....................",
]


def battery(level):
    """A level of 0 to 13, or None on the mains."""
    if level is None:
        return Picture.of(PLUG)
    picture = Picture(21, 11).paste(plate(4, 5, "KCCc", 0), 17, 3).paste(plate(19, 11, "KCkc"))
    bands_of_colour = "qRRrr" if level < 3 else "LGGGg"
    return picture.paste(striped(max(level, 1), bands_of_colour), 3, 3)


def clock(image):
    """One pixel to the pad unit: the digits are too small for less."""
    sheet = Picture(*image["size"])
    for digit in range(10):
        sheet.paste(centred(Picture(8, 10), text(str(digit), "figures", "WC", "K")), 2 + 10 * digit, 1)
    sheet.paste(Picture.of(["KKK", "KCK", "KKK", "...", "KKK", "KCK", "KKK"]), 102, 3)
    sheet.paste(text("AM", "small", "C"), 106, 1).paste(text("PM", "small", "C"), 106, 7)
    for number, level in enumerate([*range(14), None]):
        sheet.paste(battery(level), 21 * (number % 5), 15 + 12 * (number // 5))
    return sheet
