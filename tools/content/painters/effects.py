"""Smoke, sparks, spells and auras. A painter with a `cell` fills the entry's sheet with one frame after another."""
import math

import numpy as np

from packer.pictures import CLEAR, Picture, grid

from .craft import edges, polygon, sheet_of


def frames(draw):
    """Makes a painter of `draw(cell, number, image)`."""
    def paint(image):
        width, height = image["cell"]
        cells = [Picture(width, height) for _ in range(image["size"][0] // width * (image["size"][1] // height))]
        for number, cell in enumerate(cells):
            draw(cell, number, image)
        return sheet_of(image, cells)
    return paint


def put(cell, name, x, y):
    """A grid of the effect pack, by its middle."""
    piece = grid(f"effect/{name}")
    cell.paste(piece, round(x) - piece.width // 2, round(y) - piece.height // 2)


def around(count, x, y, reach_x, reach_y, turn=0):
    """Points spread evenly on an ellipse; `turn` is in steps from one to the next."""
    angles = (math.tau * (i + turn) / count for i in range(count))
    return [(x + reach_x * math.cos(angle), y + reach_y * math.sin(angle)) for angle in angles]


def polar(cell, x, y, flattening=1):
    """Each pixel's distance from a point, and its angle in degrees, clockwise from the right."""
    rows, columns = np.indices(cell.pixels.shape) + 0.5
    dx, dy = columns - x, (rows - y) * flattening
    return np.hypot(dx, dy), np.degrees(np.arctan2(dy, dx))


def layered(cell, mask, colours, thickness=1):
    """Fills a mask with bands of colour from its edge inwards."""
    for number, colour in enumerate(colours):
        cell.pixels[mask] = colour
        for _ in range(thickness if number else 1):
            mask = mask & ~np.logical_or(*edges(mask))


def cloud(cell, puffs, colours):
    """Round puffs (x, y, radius), far ones first. The colours: outline, shade, face and light."""
    outline, *tones = colours
    layer = Picture(cell.width, cell.height)
    for x, y, radius in sorted(puffs, key=lambda puff: puff[1]):
        inside = polar(cell, x, y)[0] <= radius
        for colour, shift, reach in zip(tones, (0, 0.2, 0.38), (1, 0.95, 0.55)):
            layer.pixels[inside & (polar(cell, x - shift * radius, y - shift * radius)[0] <= reach * radius)] = colour
    cell.paste(layer.outlined(outline))


def star(cell, x, y, outer, inner, points, turn=0):
    tips, notches = around(points, x, y, outer, outer, turn), around(points, x, y, inner, inner, turn + 0.5)
    return polygon(cell.width, cell.height, [(round(px), round(py)) for pair in zip(tips, notches) for px, py in pair])


def flame(cell, x, foot, width, height, lean=0):
    """The mask of one tongue: round below, and drawn out to a tip that bends by `lean` pixels."""
    rows, columns = np.indices(cell.pixels.shape) + 0.5
    rise = np.clip((foot - rows) / height, 0, 1)
    girth = np.sin(np.pi * rise ** 0.55) * width / 2
    return abs(columns - x - lean * np.sin(rise * 4.5) * -rise) < girth - 0.01


def ring(cell, x, y, radius, colours):
    """Lies flat on the ground. The colours go from the outside in."""
    distance, _ = polar(cell, x, y, 2)
    for number, colour in enumerate(colours):
        cell.pixels[abs(distance - radius + number * 1.2 + 0.9) < 0.9] = colour


@frames
def casting(cell, number, image):
    ring(cell, 14, 26 - (0, 0, 6, 14)[number], (8, 13, 12, 9)[number], "vpW" if number < 3 else "P")
    for i, (x, y) in enumerate(around(4, 14, 23 - 5 * number, 10, 5, 0.3 * number + 0.2)):
        put(cell, "violet_star" if (i + number) % 2 else "violet_mote", x, y)


@frames
def explosion(cell, number, image):
    if number == 0:
        layered(cell, star(cell, 24, 25, 14, 6, 8), "RyYW")
    elif number == 1:
        layered(cell, star(cell, 24, 22, 21, 11, 9, 0.3), "rO")
        cloud(cell, [(x, y, 6) for x, y in around(6, 24, 22, 8, 7)] + [(24, 24, 8)], "oyYW")
    elif number == 2:
        cloud(cell, [(x, y, 6.5) for x, y in around(8, 24, 21, 15, 12, 0.4)], "k123")
        cloud(cell, [(x, y, 6) for x, y in around(5, 24, 21, 7, 6)], "MROy")
    else:
        cloud(cell, [(x, y, 3 + i % 2) for i, (x, y) in enumerate(around(8, 24, 19, 18, 14, 0.4))], "1234")
        for x, y in around(5, 24, 20, 9, 8):
            put(cell, "gold_mote", x, y)


@frames
def healing(cell, number, image):
    for i, (x, y) in enumerate([(5, 21), (18, 24), (12, 17), (20, 16), (4, 13)][:number + 3]):
        put(cell, "green_cross" if (i + number) % 2 == 0 and number < 3 else "green_mote", x, y - 3 * number)


@frames
def twinkle(cell, number, image):
    put(cell, ("gold_mote", "gold_flare", "gold_star", "gold_mote")[number], 11, 11)
    if number >= 2:
        for x, y in around(4, 11, 11, 5 + 2 * number, 5 + 2 * number, 0.5):
            put(cell, "gold_mote", x, y)


@frames
def glitter(cell, number, image):
    for i, (x, y) in enumerate(around(5, 16, 16, 5 + 3.5 * number, 5 + 3 * number, 0.25)):
        put(cell, "gold_star" if number == 1 or (i + number) % 3 == 0 else "gold_mote", x, y)
    if number == 0:
        put(cell, "gold_flare", 16, 16)


@frames
def churning_dust(cell, number, image):
    """Three frames that repeat, and two in which it clears."""
    if number < 3:
        rim = [(x, y, 5 + (i + number) % 3) for i, (x, y) in enumerate(around(8, 25, 23, 14, 6, number / 3))]
        cloud(cell, [*rim, (22 + 3 * number, 14, 7), (26 - number, 21, 8)], "uUcC")
        for x, y in around(3, 25, 9, 20, 6, 0.2 + number / 3):
            put(cell, "clod", x, y)
    else:
        spread = around(9, 25, 23 - number, 8 + 3 * number, 3 * number + 1)
        cloud(cell, [(x, y, 10.5 - 2 * number - i % 2) for i, (x, y) in enumerate(spread)], "uUcC")


@frames
def vanishing_puff(cell, number, image):
    reach, radius = ((5, 6), (10, 5), (13, 2.5))[number]
    puffs = [(x, y, radius - i % 2) for i, (x, y) in enumerate(around(8, 17, 25 - 3 * number, reach, reach, 0.3))]
    cloud(cell, puffs + [(17, 25, 6)] * (number == 0), "234W")
    if number:
        put(cell, "gold_flare" if number == 1 else "gold_star", 17, 27 - 5 * number)


@frames
def landing_dust(cell, number, image):
    puffs = []
    for side in (-1, 1):
        puffs.append((20 + side * (8 + 4 * number), 9 - number, (3.5, 4.5, 2.5)[number]))
        puffs.append((20 + side * (4 + 3 * number), 11, (2.5, 2.5, 1.5)[number]))
    cloud(cell, puffs, "uUcC")


@frames
def rising_smoke(cell, number, image):
    radius = (4, 6, 4.5, 2.5)[number]
    puffs = [(13 + number % 2, 24 - 6 * number, radius), (9 - number, 27 - 4 * number, radius * 0.65),
             (17 + number, 27 - 5 * number, radius * 0.7)]
    cloud(cell, puffs, "234W")


@frames
def wind_up(cell, number, image):
    distance, angle = polar(cell, 18, 16, 2)
    along = (angle + 60 * number) % 180 / 130
    streak = (along < 1) & (abs(distance - 16 + 2.5 * number) < 0.5 + 1.5 * along)
    cell.pixels[streak] = np.where(along > 0.45, "W", "i")[streak]


@frames
def aura(cell, number, image):
    """Flames behind a figure, in the entry's `colours`."""
    width, height = cell.width, cell.height
    middle = height * 0.64
    mask = polar(cell, width / 2, middle, width * 0.42 / (height - middle))[0] < width * 0.42
    tongues = 5 + width // 40 * 2
    for i in range(tongues):
        across = 2 * i / (tongues - 1) - 1
        foot = height * (0.56 + 0.26 * across ** 2)
        tall = height * (0.56 - 0.13 * ((i + number) % 2))
        mask |= flame(cell, width * (0.5 + 0.36 * across), foot, width * 1.35 / tongues, tall, 2 * across)
    layered(cell, mask, image["colours"], 1 + width // 40)
    # The figure shows better against a hollow.
    rows, columns = np.indices(mask.shape)
    cell.pixels[(cell.pixels == image["colours"][-1]) & ((rows + columns + number) % 2 == 0)] = CLEAR


@frames
def fire(cell, number, image):
    lean = 4 * number - 2
    mask = flame(cell, 16, 36, 20, 29 + 6 * number, lean)
    mask |= flame(cell, 7, 35, 11, 22 - 4 * number, -2) | flame(cell, 25, 35, 11, 17 + 7 * number, 2)
    layered(cell, mask, "rROyY", 2)
    for x, y in ((5 + 2 * number, 9 - 3 * number), (26, 10 - 6 * number)):
        put(cell, "gold_mote", x, y)


def crystal(cell, foot, tip, girth):
    (x, y), (tip_x, tip_y) = foot, tip
    waist_x, waist_y = x + (tip_x - x) * 0.7, y + (tip_y - y) * 0.7
    layer = Picture(cell.width, cell.height)
    for side, colour in ((1, "B"), (0.3, "i"), (-1, "I")):
        face = [foot, (x + side * girth / 2, y), (waist_x + side * girth, waist_y), tip]
        layer.pixels[polygon(cell.width, cell.height, face)] = colour
    cell.paste(layer.line(x, y, tip_x, tip_y, "W").outlined("b"))


@frames
def ice(cell, number, image):
    """Grows, stands, gleams, bursts and falls."""
    if number < 3:
        growth = 0.5 if number == 0 else 1
        for x, lean, height, girth in ((20, 0, 33, 6), (14, -9, 21, 4), (26, 9, 24, 4), (17, -4, 11, 3), (24, 4, 9, 3)):
            crystal(cell, (x, 37), (x + round(lean * growth), 37 - round(height * growth)), girth)
        put(cell, "ice_star" if number else "ice_mote", 11 + 8 * number, 9)
    else:
        for i, (x, y) in enumerate(around(8, 20, 4 + 5 * number, 4 * number, 4 * number - 1, 0.3)):
            put(cell, ("ice_shard", "ice_star", "ice_mote")[i % 2 + number - 3], x, y)


@frames
def lightning(cell, number, image):
    """Comes down in two frames, strikes, and dies away."""
    if number == 2:
        layered(cell, star(cell, 16, 39, 14, 5, 8, 0.5) & (polar(cell, 16, 39, 1.5)[0] < 15), "oyW")
    if number < 3:
        top = (24, 8, 0)[number]
        corners = [(16, 0), (25, 0), (18, 0.34), (24, 0.34), (17, 0.64), (22, 0.64), (14, 1), (15, 0.74), (9, 0.74),
                   (14, 0.44), (8, 0.44)]
        bolt = polygon(cell.width, cell.height, [(x, round(top + down * (44 - top))) for x, down in corners])
        layered(cell, bolt, "OYW")
    else:
        ring(cell, 16, 40, 15, "OY")
        for x, y in around(5, 16, 30, 11, 10, 0.25):
            put(cell, "gold_star", x, y)


@frames
def slash_trails(cell, number, image):
    """Two frames for each facing: a crescent about the cell's middle that thickens towards the blade."""
    facing, late = divmod(number, 2)
    away = facing in (0, 3)
    start, end = (((-130, -45), (-85, 45)), ((-135, -55), (-100, 10)))[away][late]
    distance, angle = polar(cell, 24, 24)
    along = (angle - start) / (end - start)
    depth = (21 - distance) / np.maximum(7 * along, 0.01)
    inside = (along > 0.1) & (along < 1) & (depth >= 0) & (depth < 1)
    cell.pixels[inside] = np.select([depth < 0.5, depth < 0.8], ["W", "I"], "i")[inside]
    if facing >= 2:
        cell.pixels = cell.mirrored().pixels
