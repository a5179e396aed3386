"""The backdrops of the announcement windows. Figures stand about 8 rows above their lower edge."""
import math
import random

import numpy as np

from packer.pictures import Picture

from . import craft, lettering
from .scenery import (cloud, clump, cottage, fence, garland, glow, oak, pine, prop, ridge, scatter, sky, stand, tower,
                      windmill)

WIDTH, HEIGHT = 180, 80
LEAVES = "fgG"
PENNANTS = "RyBWG"
STAGE_PERIOD = 78


def framed(picture):
    inside = picture.cropped(1, 1, picture.width - 2, picture.height - 2)
    return Picture(picture.width, picture.height, "D").paste(inside, 1, 1)


def by_day(house):
    return house.recoloured("Yy", "Ii").recoloured("O", "B")


def countryside(chance, horizon=48):
    picture = sky(WIDTH, HEIGHT, "BiI", [-8, 14, horizon - 8])
    for x, y, width in ((6, 17, 36), (104, 13, 44), (60, 27, 26)):
        cloud(picture, x, y, width, "IW", chance)
    ridge(picture, lambda x: horizon - 13 + 4 * math.sin(x / 19) + 2 * math.sin(x / 7), "5", "6")
    for x in range(0, WIDTH, 5):
        pine(picture, x, horizon + 1, chance.randint(9, 16), "eE")
    picture.fill(0, horizon, WIDTH, HEIGHT, "G").fill(0, horizon, WIDTH, 2, "g")
    scatter(picture, horizon + 3, HEIGHT, 110, "G", "gL", chance)
    return picture


def lane(picture, top, bottom, chance):
    ridge(picture, lambda x: top + math.sin(x / 9), "c", "U")
    ridge(picture, lambda x: bottom + math.sin(x / 7), "G", "g")
    scatter(picture, top, HEIGHT, 90, "c", "UtC", chance, tuft=False)
    scatter(picture, bottom, HEIGHT + 1, 30, "G", "gLW", chance)


def street(chance):
    picture = countryside(chance)
    stand(picture, by_day(windmill("Uc", "dW")), 128, 56)
    stand(picture, tower(58, "eEa", "234"), 62, 56)
    for x in (3, 56, 124, 178):
        oak(picture, x, 57, 10, LEAVES, chance)
    for x, ground, roof in ((10, 59, "rRq"), (82, 60, "bBi")):
        stand(picture, by_day(cottage(24, 14, 15, roof)), x, ground)
    fence(picture, 130, 180, 62)
    stand(picture, prop("well"), 60, 63)
    lane(picture, 65, 78, chance)
    return picture


def sunny_village(image):
    return framed(street(random.Random(1)))


def rainy_village(image):
    chance = random.Random(1)
    picture = street(chance).recoloured("BiIW56EaGgfLcCUtRqr4", "123312FeefFEu3k9rrM3")
    for x, y, width in ((20, 70, 22), (84, 73, 30), (140, 69, 18)):
        picture.ellipse(x, y, width, 4, "2").fill(x + 5, y + 1, 6, 1, "4")
    for _ in range(70):
        x, y = chance.randrange(WIDTH), chance.randrange(HEIGHT)
        picture.line(x, y, x - 1, y + 3, "i")
    return framed(picture)


def festival(image):
    chance = random.Random(3)
    picture = countryside(chance, 46)
    stand(picture, tower(60, "eEa", "234"), 79, 56)
    for x in (62, 118):
        oak(picture, x, 55, 10, LEAVES, chance)
    stand(picture, by_day(cottage(28, 16, 28, "rRq")), -4, 57)
    stand(picture, by_day(cottage(28, 16, 28, "bBi")), 134, 57)
    lane(picture, 58, HEIGHT, chance)
    for inset, colour in ((0, "2"), (1, "4"), (3, "3"), (4, "4"), (7, "3"), (8, "4")):
        picture.ellipse(22 + 5 * inset, 60 + inset - (inset > 0), 136 - 10 * inset, 22 - 2 * inset, colour)
    scatter(picture, 60, HEIGHT, 90, "4", "3W", chance, tuft=False)
    for start, end in (((0, 4), (90, 8)), ((90, 8), (180, 4))):
        garland(picture, start, end, 8, PENNANTS)
    return framed(picture)


def recruiting(image):
    chance = random.Random(6)
    picture = countryside(chance, 42)
    for x in (84, 150, 174):
        oak(picture, x, 50, 12, LEAVES, chance)
    lane(picture, 54, 73, chance)
    fence(picture, 140, 180, 53)
    picture.pixels[craft.polygon(WIDTH, HEIGHT, [(18, 54), (44, 54), (58, 66), (26, 66)])] = "c"
    stand(picture, by_day(cottage(52, 18, 29, "rRq")), -4, 56)
    picture.fill(0, 28, 48, 25, "C").paste(craft.plate(28, 30, craft.OAK, 3), 16, 27).fill(19, 30, 22, 26, "K")
    picture.fill(19, 52, 22, 4, "k").fill(16, 56, 28, 2, "3").fill(16, 58, 28, 1, "1").paste(prop("shield"), 3, 35)
    for x in (101, 130):
        picture.fill(x, 40, 3, 13, "d")
    picture.paste(craft.plate(42, 25, craft.OAK, 1, craft.wood(42, 25)), 96, 21)
    picture.paste(lettering.text("HEROES!", "small", "Y", shadow="D"), 103, 24)
    for x, y in ((100, 32), (112, 33), (124, 32)):
        picture.fill(x, y, 10, 10, "C").fill(x + 2, y + 3, 6, 1, "u").fill(x + 2, y + 6, 5, 1, "u").set(x + 5, y, "R")
    return framed(picture)


def boards(picture, top):
    picture.paste(craft.wood(WIDTH, HEIGHT - top, "twc"), 0, top)
    for y in range(top, HEIGHT, 6):
        picture.fill(0, y, WIDTH, 1, "w")


def drapes(picture):
    cloth = Picture(WIDTH, HEIGHT)
    for y in range(66):
        width = round(8 + 16 * math.cos(min(y / 42, 1) * math.pi / 2) + max(y - 44, 0) / 4)
        for x in range(width):
            cloth.set(x, y, "y" if 42 <= y < 44 else "M" if x == width - 1 else "rRRqRrM"[x * 21 // width % 7])
    picture.paste(cloth).paste(cloth.mirrored())
    for x in range(0, WIDTH, 20):
        picture.ellipse(x - 1, -7, 22, 15, "y").ellipse(x - 1, -8, 22, 15, "r").ellipse(x + 2, -8, 16, 12, "R")


def hall(image):
    picture = craft.parchment(WIDTH, HEIGHT).recoloured("C8", "8c").paste(craft.wood(WIDTH, 14), 0, 44)
    for x in range(2, WIDTH, 16):
        picture.paste(craft.plate(12, 9, "dDwt", 0), x, 47)
    picture.fill(0, 43, WIDTH, 2, "t").fill(0, 57, WIDTH, 1, "D")
    boards(picture, 58)
    for x in (36, 126):
        picture.paste(craft.embossed(craft.rounded(18, 28, 4), craft.OAK), x, 12).fill(x + 3, 16, 12, 20, "i")
        picture.fill(x + 3, 16, 5, 9, "I").fill(x + 3, 31, 12, 5, "g").fill(x + 8, 15, 2, 22, "w").fill(x + 2, 25, 14, 1, "w")
    flag = craft.polygon(30, 36, [(0, 0), (29, 0), (29, 28), (15, 35), (14, 35), (0, 28)])
    picture.paste(craft.embossed(flag, "FyfO"), 75, 5).paste(craft.doubled(prop("shield")), 79, 12)
    for x in (61, 110):
        glow(picture, x + 4, 26, 13, 13, "8c", "CC")
        picture.paste(prop("lantern"), x, 18)
    for y in range(63, 78):
        left = 56 - (y - 63)
        picture.fill(left, y, WIDTH - 2 * left, 1, "y").fill(left + 2, y, WIDTH - 2 * left - 4, 1, "y" if y in (63, 77) else "r")
    drapes(picture)
    return framed(picture)


def rays(width, height, centre, colours, count=12):
    y, x = np.indices((height, width))
    angle = np.arctan2(y + 0.5 - centre[1], x + 0.5 - centre[0])
    return Picture.of(np.where(np.sin(angle * count) > 0, *colours))


def prize_stage(image):
    picture = rays(WIDTH, HEIGHT, (90, 40), "Yy")
    glow(picture, 90, 40, 52, 40, "Yy", "WY")
    boards(picture, 54)
    glow(picture, 90, 60, 44, 10, "twc", "ctC")
    for x, y in ((34, 18), (42, 40), (142, 22), (136, 44), (58, 12), (120, 11)):
        picture.paste(prop("sparkle").recoloured("Y", "O"), x, y)
    drapes(picture)
    return framed(picture)


def medallion(image):
    size = image["size"][0]
    picture = craft.embossed(craft.disc(size), craft.BRASS)
    return craft.centred(picture, craft.embossed(craft.disc(size - 6), "oiIW", rays(size - 6, size - 6, (21, 21), "IW", 8)))


def showcase(image):
    width, height = image["size"]
    inside = rays(width - 6, height - 6, (width / 2 - 3, height / 2), "IW")
    return craft.plate(width, height, craft.BRASS, 2).fill(2, 2, width - 4, height - 4, "o").paste(inside, 3, 3)


def confetti(image):
    picture, chance = Picture(*image["size"]), random.Random(8)
    for top in (0, 24):
        for x in range(3, WIDTH - 3, 5):
            picture.fill(x, top + chance.randint(2, 20), *chance.choice([(2, 1), (1, 2), (2, 2)]), chance.choice("RyhWPL"))
        for x in range(14 + top, WIDTH - 8, 48):
            picture.paste(prop("sparkle"), x, top + chance.randint(3, 15))
    return picture


def glade(image):
    """The edge of the forest. Three repeats are drawn alike, and the middle one is kept."""
    height = image["size"][1]
    picture = sky(3 * STAGE_PERIOD, height, "BiI", [-10, 8, 30])
    repeats = range(0, picture.width, STAGE_PERIOD)
    for left in repeats:
        cloud(picture, left + 34, 13, 34, "IW", random.Random(2))
        for x in range(0, STAGE_PERIOD, 6):
            pine(picture, left + x, 46, 18 + x * 7 % 11, "eE")
    picture.fill(0, 45, picture.width, height, "G").fill(0, 45, picture.width, 4, "g")
    for left in repeats:
        chance = random.Random(3)
        oak(picture, left + 26, 50, 14, LEAVES, chance)
        pine(picture, left + 60, 49, 32, "Ff")
        for x in (6, 45, 73):
            clump(picture, left + x, 45, 5, LEAVES, chance)
        stand(picture, prop("toadstool"), left + 31, 53)
    strip = picture.cropped(STAGE_PERIOD, 0, STAGE_PERIOD, height)
    scatter(strip, 52, height, 46, "G", "ggLLW", random.Random(4))
    return Picture(*image["size"]).paste(strip).paste(strip, STAGE_PERIOD, 0)
