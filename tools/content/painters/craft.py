"""The materials that the interface is made of: wood, parchment, brass and green cloth.

A finish is four colours: outline, light edge, face and dark edge.
"""
import random

import numpy as np
from PIL import Image, ImageDraw

from packer.pictures import CLEAR, Picture, grid

BRASS = "DYyo"
BRIGHT_BRASS = "dWYy"
OAK = "Dtwd"
WALNUT = "KwdD"


def centred(picture, piece, dx=0, dy=0):
    return picture.paste(piece, (picture.width - piece.width) // 2 + dx, (picture.height - piece.height) // 2 + dy)


def sheet_of(image, pieces):
    """The entry's picture with a piece at the top left of each cell."""
    sheet = Picture(*image["size"])
    width, height = image.get("cell", image["size"])
    for number, piece in enumerate(pieces):
        row, column = divmod(number, sheet.width // width)
        sheet.paste(piece, column * width, row * height)
    return sheet


def turned(picture, quarters=1):
    """Clockwise."""
    return Picture.of(np.rot90(picture.pixels, -quarters))


def doubled(picture):
    return Picture.of(picture.pixels.repeat(2, axis=0).repeat(2, axis=1))


def wood(width, height, colours="wdt", seed=0):
    """Grain that runs from left to right and joins up when tiled that way. The colours: face, dark and light."""
    face, dark, light = colours
    picture, chance = Picture(width, height, face), random.Random(seed)
    for y in range(1, height, 3):
        x = chance.randrange(24)
        while x < width:
            length, colour = chance.randrange(5, 16), chance.choice([dark, dark, light])
            bend = chance.randrange(length * 2)
            for step in [*range(length), length + 1]:
                picture.set((x + step) % width, y + (step > bend), colour)
            x += length + chance.randrange(12, 36)
    return picture


def parchment(width, height, seed=0):
    picture, chance = Picture(width, height, "C"), random.Random(seed)
    for _ in range(width * height // 90):
        x, y = chance.randrange(width), chance.randrange(height)
        for step in range(chance.randrange(1, 4)):
            picture.set((x + step) % width, y, "8")
    return picture


def striped(width, colours):
    """One row for each colour."""
    return Picture.of(colour * width for colour in colours)


def rounded(width, height, cut=1):
    """The mask of a rectangle that lacks `cut` pixels along each corner's diagonal."""
    y, x = np.indices((height, width))
    return np.minimum(x, width - 1 - x) + np.minimum(y, height - 1 - y) >= cut


def disc(size):
    return Picture(size, size).ellipse(0, 0, size, size, "K").pixels != CLEAR


def polygon(width, height, points):
    canvas = Image.new("1", (width, height))
    ImageDraw.Draw(canvas).polygon(points, fill=1)
    return np.array(canvas)


def edges(mask):
    """The pixels of a mask that face up or left, and those that face down or right."""
    around = np.pad(mask, 1)
    return mask & ~(around[:-2, 1:-1] & around[1:-1, :-2]), mask & ~(around[2:, 1:-1] & around[1:-1, 2:])


def embossed(mask, finish, texture=None):
    """A raised shape, outline included. A texture of the same size takes the place of the plain face."""
    outline, light, face, dark = finish
    picture = Picture(*mask.shape[::-1])
    inside = mask & ~np.logical_or(*edges(mask))
    lit, shaded = edges(inside)
    picture.pixels[mask] = outline
    picture.pixels[inside] = texture.pixels[inside] if texture else face
    picture.pixels[shaded] = dark
    picture.pixels[lit & ~shaded] = light
    return picture


def plate(width, height, finish, cut=1, texture=None):
    return embossed(rounded(width, height, cut), finish, texture)


def board(width, height, cut=1, seed=0):
    return plate(width, height, WALNUT, cut, wood(width, height, "dD9", seed))


def inlay(width, height, cut=1):
    """Parchment let into wood, so that the shadow falls on its upper left."""
    return plate(width, height, "DcCW", cut, parchment(width, height))


def studded(picture, inset=3):
    for x in (inset, picture.width - inset - 2):
        for y in (inset, picture.height - inset - 2):
            picture.paste(grid("shared/stud"), x, y)
    return picture


def arrowhead(width, height, direction, finish=BRASS):
    """Points "up", "right", "down" or "left"."""
    base, length = (width, height) if direction in ("up", "down") else (height, width)
    y, x = np.indices((length, base))
    upward = abs(2 * x - (base - 1)) <= 1 + y * (base - 1) / (length - 2)
    return embossed(np.rot90(upward, ["up", "left", "down", "right"].index(direction)), finish)
