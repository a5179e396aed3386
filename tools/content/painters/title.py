"""The title screen, a village at dusk seen from under the last trees of the forest, and the loading screen."""
import math
import random

import numpy as np

from packer.pictures import CLEAR, Picture, grid

from . import craft, lettering, people, weapons
from .scenery import (DUSK_WALLS, clump, cottage, dithered, fence, garland, glow, oak, pine, prop, ridge, scatter, sky,
                      stand, streak, tower, windmill)

MIDDLE = 360
BOTTOM = 480
STREET = BOTTOM - 46
TRUNKS = (MIDDLE - 128, MIDDLE + 128)
RED, BLUE, TEAL, THATCH, PLUM = "MrR", "NbB", "FeE", "dwt", "Vvm"
# Left edge from the middle, rows above the street, then the cottage's front, side, wall and roof.
HOUSES = [
    (-92, 30, 18, 14, 13, BLUE), (14, 36, 18, 16, 13, RED), (58, 31, 20, 14, 14, THATCH), (-58, 24, 16, 12, 13, THATCH),
    (-196, 14, 20, 16, 14, TEAL), (150, 16, 20, 18, 14, BLUE), (88, 12, 22, 14, 15, PLUM), (30, 10, 24, 18, 15, TEAL),
    (-112, 0, 30, 20, 28, RED), (-22, 3, 24, 14, 15, BLUE), (-178, 0, 24, 18, 15, THATCH), (178, 1, 26, 18, 15, RED),
]


def evening_sky(chance):
    picture = sky(2 * MIDDLE, BOTTOM, "KNVvmhqOY", [40, 170, 250, 296, 322, 338, 351, 364, 380], sag=22)
    for _ in range(420):
        picture.set(chance.randrange(picture.width), chance.randrange(295), chance.choice("PPPpBIW"))
    for _ in range(22):
        picture.paste(prop("sparkle").recoloured("Y", "P"), chance.randrange(picture.width), chance.randrange(250))
    x, y = MIDDLE + 46, 216
    picture.paste(Picture(26, 26).ellipse(0, 0, 26, 26, "c").ellipse(0, 0, 25, 24, "C").ellipse(-6, -3, 23, 23, CLEAR), x, y)
    picture.ellipse(MIDDLE - 74, 350, 34, 34, "Y").ellipse(MIDDLE - 71, 353, 28, 28, "W")
    for x, y, width, colours in ((-130, 326, 80, "vh"), (30, 334, 90, "mq"), (-40, 345, 46, "hY"), (-290, 322, 110, "Vm"),
                                 (160, 318, 100, "Vm"), (-220, 350, 70, "mq"), (210, 352, 80, "mq")):
        streak(picture, MIDDLE + x, y, width, colours, chance)
    for x, y in ((34, 326), (44, 322), (52, 329)):
        picture.paste(prop("bird"), MIDDLE + x, y)
    return picture


def wave(x, *terms):
    """A sum of sines that joins up at the picture's sides: each term is a height, a number of waves and a phase."""
    return sum(height * math.sin(math.pi * waves * x / MIDDLE + phase) for height, waves, phase in terms)


def distance(picture, chance):
    ridge(picture, lambda x: 368 + wave(x, (8, 5, 1.2), (3, 13, 0), (1, 37, 2)), "P", "H")
    ridge(picture, lambda x: 381 + wave(x, (5, 4, 2), (3, 9, 1)), "v")
    for base, low, high, colours in ((388, 7, 14, "v"), (398, 12, 22, "V"), (410, 14, 26, "NN")):
        for x in range(0, picture.width, 5):
            away = min(abs(x - MIDDLE + 30) / 220, 1) ** 2
            pine(picture, x + chance.randint(-2, 2), base, chance.randint(low, high) + round(away * high), colours)
        picture.fill(0, base, picture.width, BOTTOM, colours[0])
    ridge(picture, lambda x: 408 - 14 * math.exp(-((x - MIDDLE - 20) / 110) ** 2), "F", "e")
    glow(picture, MIDDLE, STREET, 300, 40, "F", "f")
    scatter(picture, 396, STREET, 700, "Ff", "Ffe", chance)


def smoke(picture, x, y):
    for step in range(5):
        size = 3 + step
        picture.ellipse(x + step * step * 0.6 - 1, y - 4 - step * 4.5, size, size - 1, "p" if step < 3 else "H")


def houses(picture, chance):
    stand(picture, windmill(), MIDDLE + 66, STREET - 44)
    stand(picture, tower(78, TEAL), MIDDLE - 18, STREET - 28)
    for x, lift in ((-34, 26), (8, 22), (-128, 20), (130, 16), (-150, 24), (204, 20)):
        oak(picture, MIDDLE + x, STREET - lift, 10, "NFe", chance, "KD")
    for number, (x, lift, front, side, wall, roof) in enumerate(HOUSES):
        house = cottage(front, side, wall, roof, DUSK_WALLS if lift > 12 else "utc")
        glow(picture, MIDDLE + x + front // 2, STREET - lift + 1, front, 6, "Ffe", "fxx")
        stand(picture, house, MIDDLE + x, STREET - lift)
        if number % 4 == 1:
            smoke(picture, MIDDLE + x + front // 2 + side - 3, STREET - lift - house.height)
    picture.paste(prop("inn_sign"), MIDDLE - 60, STREET - 22)
    garland(picture, (MIDDLE - 58, STREET - 27), (MIDDLE - 18, STREET - 17), 4, "yRaO", flags=False)
    garland(picture, (MIDDLE + 18, STREET - 18), (MIDDLE + 36, STREET - 25), 3, "Ory", flags=False)
    stand(picture, prop("well"), MIDDLE - 42, STREET)
    stand(picture, prop("barrel"), MIDDLE - 57, STREET + 1)


def road(picture, chance):
    ridge(picture, lambda x: STREET + 8 + wave(x, (1, 11, 0), (1, 29, 1)), "u", "k")
    ridge(picture, lambda x: BOTTOM - 18 + wave(x, (1, 13, 0), (1, 31, 1)), "F", "f")
    for y in range(STREET, STREET + 11):
        picture.fill(MIDDLE - 17 - (y - STREET), y - 3, 9 + 2 * (y - STREET), 1, "u")
    for left, right in ((-250, -186), (-78, -36), (8, 170)):
        fence(picture, MIDDLE + left, MIDDLE + right, STREET + 7, "Ddw")
    for x in (MIDDLE + offset for offset in (-184, -84, 3, 172)):
        glow(picture, x, STREET + 14, 34, 12, "ufF", "Uxf")
        glow(picture, x, STREET + 13, 16, 6, "Ux", "cX")
        picture.fill(x, STREET - 10, 1, 19, "K").fill(x - 1, STREET + 6, 3, 3, "K").paste(prop("lamp"), x - 2, STREET - 17)
    scatter(picture, STREET + 9, BOTTOM - 18, 420, "uU", "9kU", chance, tuft=False)


def forest(picture, chance):
    for x in (*range(-330, -230, 23), *range(330, 230, -23)):
        pine(picture, MIDDLE + x, STREET - 10, chance.randint(0, 20) + abs(x) // 3, "KF")
    for x in (-322, -252, -288, 322, 248, 286):
        oak(picture, MIDDLE + x, STREET + chance.randint(-2, 5), abs(x) // 6 - 22, "KFe", chance, "Kk")
    for x, y in ((-284, 14), (276, 10), (306, 18)):
        picture.paste(prop("eyes"), MIDDLE + x, STREET - y)


def village(image):
    chance = random.Random(4)
    picture = evening_sky(chance)
    for step in (distance, houses, road, forest):
        step(picture, chance)
    for _ in range(70):
        picture.set(chance.randrange(picture.width), chance.randrange(STREET - 40, BOTTOM - 14), chance.choice("YL"))
    return picture


def trunk(picture, centre, chance):
    """Its lit side faces the village."""
    inward = 1 if centre < MIDDLE else -1
    for y in range(BOTTOM):
        half = 13 + round(11 * math.exp((y - BOTTOM + 4) / 14) + y / 160 + 0.8 * math.sin(y / 9))
        middle = centre + round(2 * math.sin(y / 37 + centre) - inward * max(BOTTOM - 60 - y, 0) / 45)
        for dx in range(-half, half + 1):
            furrow = math.sin(dx * 1.15 + 1.6 * math.sin(y / 11 + dx * 0.35)) > 0.5
            tone = 3 if half - dx == 1 else 0 if abs(dx) == half else (dx > -6) + (dx > half - 7) - furrow
            picture.set(middle + dx * inward, y, "KDdw"[max(tone, 0)])
    for y in range(BOTTOM - 20, 120, -7):
        x = centre + round(10 * math.sin(y / 17))
        if math.sin(y / 43 + centre) > -0.2:
            picture.paste(prop("leaf").recoloured("LGgfF", "gffFK"), x - 4 + chance.randint(-3, 3), y)


def foreground(image):
    picture, chance = Picture(*image["size"]), random.Random(2)
    for centre in TRUNKS:
        trunk(picture, centre, chance)
    x, y = TRUNKS[0] + 14, BOTTOM - 128
    for row, colour in enumerate("wdDK"):
        picture.line(x - 4, y + 3 + row, x + 10, y + row, colour).line(x + 10, y + row, x + 22, y + row // 2, colour)
    picture.fill(x + 17, y + 3, 1, 4, "K").paste(prop("lantern"), x + 13, y + 6).paste(prop("owl"), x + 4, y - 9)
    for x in range(0, picture.width, 11):
        clump(picture, x, BOTTOM - chance.randint(-3, 3), chance.randint(7, 11), "KFf", chance)
    for _ in range(260):
        x, height = chance.randrange(picture.width), chance.randint(6, 16)
        picture.line(x, BOTTOM, x + chance.randint(-3, 3), BOTTOM - height, chance.choice("KKFf"))
    for x in range(14, picture.width, 37):
        stand(picture, prop(chance.choice(["toadstool", "glowcap", "glowcap"])), x + chance.randint(-9, 9), BOTTOM - chance.randint(2, 9))
    for centre in TRUNKS:
        for x, y, radius in ((0, 8, 12), (-14, 4, 10), (14, 2, 10)):
            clump(picture, centre + x, BOTTOM - y, radius, "KFf", chance)
    return picture


def boughs(image):
    picture, chance = Picture(*image["size"]), random.Random(5)
    for lift, colours in ((0, "KKF"), (9, "KFe")):
        for x in range(0, picture.width + 1, 9):
            depth = max(30 * math.exp(-((x - centre - (centre - MIDDLE) / 4) / 42) ** 2) for centre in TRUNKS)
            for y in range(round(depth) - lift + chance.randint(-5, 1), -12, -11):
                clump(picture, x + chance.randint(-3, 3), y, chance.randint(7, 10), colours, chance)
    return picture


def spline(numbers):
    """Points close together on a smooth curve through the x, y pairs."""
    points = np.reshape(numbers, (-1, 2))
    points = np.vstack([points[:1], points, points[-1:]])
    for a, b, c, d in zip(points, points[1:], points[2:], points[3:]):
        for t in np.linspace(0, 1, 40):
            yield b + t * (c - a + t * (2 * a - 5 * b + 4 * c - d + t * (3 * (b - c) + d - a))) / 2


def written(image, left, baseline):
    """The mask of the word, as a slanted oval nib leaves it."""
    y, x = np.indices(image["size"][::-1])
    mask = np.zeros(y.shape, bool)
    for letter in image["word"]:
        advance, strokes = image["letters"][letter]
        for px, py in (point for stroke in strokes for point in spline(stroke)):
            row = round(baseline - py)
            near = slice(row - 4, row + 5)
            dx, dy = x[near] - left - px, y[near] - baseline + py
            mask[near] |= ((dx * 0.9 - dy * 0.44) / 3.5) ** 2 + ((dx * 0.44 + dy * 0.9) / 1.7) ** 2 <= 1
        left += advance
    return mask


def ribbon(words):
    line = lettering.text(words, "small", "C", shadow="F")
    picture = Picture(line.width + 32, 14)
    tail = craft.embossed(craft.polygon(14, 10, [(0, 0), (13, 0), (13, 9), (0, 9), (4, 5), (4, 4)]), "KfFF")
    picture.paste(tail, 0, 4).paste(tail.mirrored(), picture.width - 14, 4)
    return picture.paste(craft.plate(line.width + 14, 12, "KgfF"), 9, 0).paste(line, 16, 3)


def logo(image):
    left, baseline = 15, 70
    mask = written(image, left, baseline)
    level = np.interp(np.indices(mask.shape)[0], [baseline - 28, baseline - 15, baseline - 6, baseline + 2], range(4))
    letters = Picture.of(np.where(mask, dithered(level, "CYyO"), CLEAR))
    lit, shaded = craft.edges(mask)
    letters.pixels[shaded] = "o"
    letters.pixels[lit & ~shaded] = "W"
    letters = letters.outlined("D").outlined("D").outlined("K")
    picture = Picture(*image["size"])
    for drop in (2, 1):
        picture.paste(lettering.tinted(letters, "K"), 0, drop)
    picture.paste(letters)
    leaf = prop("leaf")
    picture.paste(leaf, left + 27, baseline - 42).paste(leaf.mirrored(), left - 5, baseline - 36)
    for x, y in ((96, 33), (142, 30), (69, 29)):
        picture.paste(prop("sparkle"), left + x, baseline - y)
    motto = ribbon(image["motto"])
    return picture.paste(motto, (picture.width - motto.width) // 2 + 4, baseline + 8)


def menu_board(image):
    picture = Picture(*image["size"])
    for x in (18, 78):
        picture.paste(craft.plate(7, 20, craft.WALNUT, 0), x, 54)
    picture.paste(craft.studded(craft.board(96, 58, 2)), 3, 2).paste(craft.inlay(84, 48), 9, 7)
    return picture.paste(prop("leaf"), 90, 0).paste(prop("leaf").mirrored(), 83, 0)


def cursor(image):
    return Picture(*image["size"]).paste(prop("lantern"), 14, 13).paste(craft.arrowhead(6, 9, "right"), 20, 17)


def banner(image):
    picture = craft.centred(craft.studded(craft.board(*image["size"])), craft.inlay(226, 49))
    craft.centred(picture, lettering.text("MORE GAMES FROM TAVRO", "bold", "d"), dy=-7)
    craft.centred(picture, lettering.text("TAP TO HAVE A LOOK", "small", "f"), dy=8)
    return picture.paste(prop("lantern"), 18, 24).paste(prop("lantern"), 213, 24)


def loading_panel(image):
    """The walkers tread on its turf, and the bar fills the groove."""
    picture, chance = craft.studded(craft.board(*image["size"], 2)), random.Random(1)
    picture.paste(craft.plate(138, 39, "KKkk"), 8, 11).paste(craft.plate(64, 9, "DKKK", 1), 40, 37)
    glow(picture, 23, 30, 15, 17, "k", "d")
    picture.paste(craft.doubled(prop("lantern")), 14, 16)
    for x in range(picture.width):
        depth = chance.randint(3, 6)
        picture.fill(x, 0, 1, depth + 1, "F").fill(x, 0, 1, depth, "g").fill(x, 0, 1, depth // 2, "G")
    return picture


def loading_backdrop(image):
    rows = {"K": 0, "N": 34, "V": 96, "v": 176, "m": 208, "h": 228}
    picture = Picture(*image["size"])
    for colour, y in rows.items():
        picture.fill(0, y, 7, 240, colour).fill(0, y - 3, 7, 2, colour).fill(0, y - 7, 7, 1, colour)
    return picture


def loading_walkers(image):
    picture = Picture(*image["size"])
    for row, (walker, weapon) in enumerate(zip(image["walkers"], image["weapons"])):
        for column, pose in enumerate(people.WALK):
            picture.paste(people.figure(people.look_of(walker), pose).mirrored(), column * people.WIDTH, row * people.HEIGHT)
        carried = weapons.frames(people.look_of(weapon, "weapon")["kind"], grid(f"weapon/{weapon}"), back=False)[0]
        picture.paste(carried.mirrored(), row * weapons.SIDE, 4 * people.HEIGHT)
    name = lettering.text("GLOAMVALE", "bold", "WYy", outline="V", spacing=2)
    return picture.paste(name, (picture.width - name.width) // 2, picture.height - 10)
