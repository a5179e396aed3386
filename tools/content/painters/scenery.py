"""Sky, trees and cottages seen from the side, for the title picture and the event scenes.

Everything is drawn into a picture that is passed in. Colours run from dark to light, and `chance` is a random.Random.
"""
import math

import numpy as np

from packer.pictures import CLEAR, Picture, grid

from .craft import polygon

BAYER = (np.array([[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]]) + 0.5) / 16
DAY_WALLS, DUSK_WALLS = "UcC", "kuU"


def prop(name):
    return grid(f"title/{name}")


def dithered(level, colours):
    """For an array of positions in `colours`, which need not be whole, an array of those colours."""
    y, x = np.indices(level.shape)
    steps = np.floor(level + BAYER[y % 4, x % 4]).astype(int)
    return np.array(list(colours))[np.clip(steps, 0, len(colours) - 1)]


def sky(width, height, colours, rows, sag=0):
    """Each colour is pure at its row. At the sides the bands lie `sag` rows lower than in the middle."""
    y, x = np.indices((height, width))
    level = np.interp(y - sag * (1 - np.cos(2 * np.pi * (x / width - 0.5))) / 2, rows, range(len(colours)))
    return Picture.of(dithered(np.floor(level) + np.clip((level % 1 - 0.5) * 1.8 + 0.5, 0, 1), colours))


def glow(picture, x, y, width, height, old, new):
    """Turns the colours `old` into `new` in an ellipse about a point, thinning out towards its rim."""
    left, top = x - width, y - height
    rows, columns = np.indices((2 * height, 2 * width))
    lit = (1 - np.hypot(columns / width - 1, rows / height - 1)) * 1.6 > BAYER[(rows + top) % 4, (columns + left) % 4]
    patch = picture.cropped(left, top, 2 * width, 2 * height).recoloured(old, new)
    patch.pixels[~lit] = CLEAR
    picture.paste(patch, left, top)


def ridge(picture, heights, colour, rim=None):
    """Fills each column from the row `heights(x)` down."""
    for x in range(picture.width):
        top = round(heights(x))
        picture.fill(x, top, 1, picture.height, colour).set(x, top, rim or colour)


def cloud(picture, x, y, width, colours, chance):
    """Puffs on a flat base whose left end is at the point."""
    shape = Picture(width, 16)
    for left in range(0, width - 10, 5):
        size = 5 + math.sin(math.pi * (left + 4) / width) * chance.randint(6, 16)
        shape.ellipse(left, 15 - size / 2, min(size + 6, width - left), size, colours[1])
    picture.paste(shape.recoloured(colours[1], colours[0]), x + 1, y - 14).paste(shape, x, y - 16)


def streak(picture, x, y, width, colours, chance):
    """A long evening cloud, lit from below."""
    for row in range(4):
        length = width * (2 + row * 2 - 3 * (row == 3)) // 7
        picture.ellipse(x + chance.randint(0, width - length), y + 2 * row, length, 4, colours[row == 3])


def clump(picture, x, y, radius, colours, chance):
    """A ball of leaves in three colours, about a point."""
    dark, middle, light = colours
    picture.paste(Picture(2 * radius, 2 * radius).ellipse(0, 0, 2 * radius, 2 * radius, dark), x - radius, y - radius)
    for dy in range(radius, -radius - 1, -2):
        for dx in range(-radius + dy // 2 % 2 * 2, radius + 1, 4):
            if math.hypot(dx, dy) <= radius + 0.5:
                sun = -(dx * 0.5 + dy) / radius + chance.uniform(-0.3, 0.3)
                colour = light if sun > 0.55 else middle if sun > -0.25 else dark
                left = x + dx - 2 + chance.randint(0, 1)
                picture.fill(left, y + dy - 1, 4, 2, colour).fill(left + 1, y + dy + 1, 2, 1, colour)


def oak(picture, x, ground, size, colours, chance, bark="Dd"):
    half = max(size // 6, 1)
    picture.fill(x - half, ground - 2 * size, 2 * half, 2 * size, bark[0]).fill(x - half, ground - 2 * size, half, 2 * size, bark[1])
    picture.fill(x - half - 1, ground - 1, 2 * half + 2, 1, bark[0])
    for dx, dy in ((0, 2.2), (0.55, 1.85), (-0.55, 1.85), (0.75, 1.25), (-0.75, 1.25), (0, 1.35)):
        clump(picture, x + round(dx * size), ground - round(dy * size), round(size * 0.58), colours, chance)


def pine(picture, x, ground, height, colours):
    tier = max(height // 6, 3)
    for row in range(height):
        half = round(row * 0.2 + row % tier * 0.45)
        y = ground - height + row
        picture.fill(x - half, y, 2 * half + 1, 1, colours[0])
        if row % tier < tier - 1:
            picture.fill(x - half, y, half - row % 2, 1, colours[-1])


def scatter(picture, top, bottom, count, on, colours, chance, tuft=True):
    """Tufts of grass or pebbles, wherever the ground has one of the colours `on`."""
    for _ in range(count):
        x, y, colour = chance.randrange(picture.width), chance.randrange(top, bottom), chance.choice(colours)
        for dx, dy in ((0, 0), (-1, -1), (1, -1)) if tuft else ((0, 0), (1, 0), (2, 0))[:chance.randint(1, 3)]:
            if picture.get(x + dx, y + dy) in on:
                picture.set(x + dx, y + dy, colour)


def tiles(mask, colours):
    dark, middle, light = colours
    y, x = np.indices(mask.shape)
    column = x + y // 3 * 2
    shade = np.where((column // 4 * 7 + y // 3 * 5) % 6 == 0, light, middle)
    shade = np.where((y % 3 == 2) & (column % 4 != 1), dark, shade)
    return Picture.of(np.where(mask, shade, CLEAR))


def cottage(front, side, wall, roof, walls=DAY_WALLS):
    """A half-timbered house with its gable to the viewer and its long side on the right. The chimney is at the top."""
    shade, plaster, sunlit = walls
    peak, eaves = (2 + front // 2, 6), 6 + front * 3 // 5
    width, height = front + side + 5, eaves + wall
    house = Picture(width, height).fill(2 + front, eaves, side, wall, shade)
    house.pixels[polygon(width, height, [peak, (2, eaves), (1 + front, eaves)])] = plaster
    house.fill(2, eaves, front, wall, sunlit).fill(2, height - 3, front + side, 3, "1")
    for x in range(2, front + side, 4):
        house.fill(x, height - 3 + x // 4 % 2, 3, 1, "2")
    for y in range(eaves, height - 10, 13):
        house.fill(2, y, front + side, 1, "D")
        door = y + 23 >= height
        for x in [*range(front - 8, 12 if door else 3, -10), *range(front + 5, front + side - 6, 9)]:
            house.paste(prop("window"), x, y + 3)
    for x in (2, 1 + front, 1 + front + side):
        house.fill(x, eaves, 1, wall, "D")
    house.line(peak[0], peak[1], peak[0], eaves, "D").paste(prop("attic_window"), peak[0] - 2, eaves - 7)
    house.paste(prop("door"), 5, height - 10)
    slope = polygon(width, height, [peak, (peak[0] + side, 6), (width - 1, eaves + 1), (front + 3, eaves + 1)])
    house.paste(tiles(slope, roof)).line(peak[0], 5, peak[0] + side, 5, roof[2]).line(front + 3, eaves + 2, width - 2, eaves + 2, "K")
    for dy, colour in ((2, "D"), (1, roof[0]), (0, roof[1]), (-1, roof[2])):
        house.line(0, eaves + dy, peak[0], 6 + dy, colour).line(peak[0], 6 + dy, front + 3, eaves + dy, colour)
    chimney = peak[0] + side - 6
    return house.fill(chimney, 1, 4, 8, "1").fill(chimney, 1, 2, 7, "2").fill(chimney - 1, 0, 6, 2, "k")


def tower(height, roof, stone="k12"):
    """A bell tower with a clock, 22 wide."""
    picture = Picture(22, height).fill(3, 24, 16, height, stone[1]).fill(14, 24, 5, height, stone[0])
    for y in range(26, height, 3):
        for x in range(3 + y % 2 * 2, 12, 5):
            picture.fill(x, y, 3, 1, stone[2])
    picture.paste(tiles(polygon(22, height, [(10, 5), (11, 5), (15, 17), (21, 25), (0, 25), (6, 17)]), roof))
    picture.line(10, 5, 6, 17, roof[2]).line(6, 17, 0, 25, roof[2]).fill(2, 26, 18, 1, "K")
    picture.fill(10, 0, 1, 6, "K").fill(11, 0, 5, 2, "R").fill(11, 2, 3, 1, "r")
    picture.ellipse(5, 29, 11, 11, "D").ellipse(6, 30, 9, 9, "Y").line(10, 31, 10, 34, "D").line(10, 34, 12, 35, "D")
    return picture.paste(prop("attic_window"), 8, 45)


def windmill(body="k1", sails="DU"):
    picture = Picture(45, 56)
    picture.pixels[polygon(45, 56, [(18, 22), (26, 22), (31, 55), (13, 55)])] = body[0]
    picture.pixels[polygon(45, 56, [(18, 22), (22, 22), (23, 55), (13, 55)])] = body[1]
    picture.ellipse(16, 15, 13, 11, "M").paste(prop("attic_window"), 20, 38)
    for dx, dy in ((1, 1), (1, -1), (-1, 1), (-1, -1)):
        for step in range(5, 16):
            x, y = 22 + dx * step, 21 + dy * step
            picture.line(x, y, x - 3 * dy, y + 3 * dx, sails[1]).line(x - dx, y, x - dx - 3 * dy, y + 3 * dx, sails[step % 3 > 0])
        picture.line(22, 21, 22 + 16 * dx, 21 + 16 * dy, sails[0])
    return picture


def stand(picture, piece, x, ground):
    picture.paste(piece, x, ground - piece.height)


def fence(picture, left, right, ground, colours="dwt"):
    picture.fill(left, ground - 6, right - left, 1, colours[1]).fill(left, ground - 3, right - left, 1, colours[1])
    for x in range(left, right + 1, 7):
        picture.fill(x, ground - 8, 2, 8, colours[0]).fill(x, ground - 8, 1, 7, colours[2])


def garland(picture, start, end, sag, colours, flags=True):
    """A string of pennants or of small lamps."""
    (x0, y0), (x1, y1) = start, end
    for x in range(x0, x1 + 1):
        along = (x - x0) / (x1 - x0)
        y = round(y0 + (y1 - y0) * along + 4 * sag * along * (1 - along))
        picture.set(x, y, "D" if flags else "K")
        if (x - x0) % 7 == 3:
            colour = colours[(x - x0) // 7 % len(colours)]
            if flags:
                picture.fill(x - 2, y + 1, 5, 2, colour).fill(x - 1, y + 3, 3, 2, colour).set(x, y + 5, colour)
            else:
                picture.fill(x, y + 1, 2, 3, colour).set(x, y + 2, "W")
