"""The pictures of the village events, 40 x 55: one function for each key of asEventData.txt."""
import math

import numpy as np

from gamedata.table import Table
from packer.art import cell_rectangle
from packer.pictures import CLEAR, Picture, grid

from .icons import icon, inked
from .lettering import text
from .vignette import DAY, DUSK, NIGHT, Vignette, ball

SCENES = {}
# A villager's hair and shirt.
LOOKS = ["twBb", "yORr", "k1Gg", "RrPv"]


def scene(function):
    SCENES[function.__name__] = function
    return function


def sheet(image):
    result = Picture(*image["size"])
    for row in Table("village event"):
        x, y, width, height = cell_rectangle(image, row.number("picture"))
        view = Vignette(width, height)
        SCENES[row["key"]](view)
        result.paste(view.framed("D"), x, y)
    return result


def villager(pose, look):
    return inked(grid(f"icons/{pose}").recoloured(LOOKS[0], LOOKS[look]))


def ring(x, y, radius, count, turn=0):
    angles = (2 * math.pi * (number + turn) / count for number in range(count))
    return [(round(x + radius * math.cos(angle)), round(y + radius * math.sin(angle))) for angle in angles]


def cauldron(view, width, tones, brew):
    """Stands in the middle of the floor over a fire. Returns the height of the brew's surface."""
    height = width * 3 // 4
    left, top = (view.width - width) // 2, 48 - height
    for x in (left + 3, left + width - 6):
        view.box(x, 44, 3, 7, tones[1:4])
    view.add(ball(width, height, tones), left, top)
    rim = ball(width - 2, 8, tones[:3]).paste(ball(width - 6, 5, brew), 2, 1)
    view.add(rim, left + 1, top - 2)
    for x, y in ((12, 47), (22, 47), (17, 45)):
        view.shape([(x, 52), (x + 1, y + 2), (x + 3, y), (x + 6, 52)], "OyR", outline=False)
    return top


def bubbles(view, tones, places):
    for x, y, size in places:
        view.add(ball(size, size, tones), x, y)


def burst(view, x, y, radius, tones):
    for inner, outer in zip(ring(x, y, radius * 0.4, 12), ring(x, y, radius * 0.8, 12)):
        view.line(*inner, *outer, tones[1])
    view.dots(ring(x, y, radius, 12), tones[0]).dots(ring(x, y, radius * 0.9, 12, 0.5), tones[2])
    view.dots(ring(x, y, radius * 0.4, 12), tones[0]).stamp("twinkle", x - 2, y - 2)


@scene
def picnic(view):
    view.meadow(26)
    for y in range(34, 52):
        reach = 14 + (y - 34) // 3
        for x in range(20 - reach, 20 + reach):
            view.set(x, y, "WHR"[(x - 20) * 4 // reach % 2 + (y - 34) // 3 % 2])
    view.put("hamper", 3, 21).put("apple", 22, 35).dots([(5, 53), (6, 53), (9, 52), (10, 52), (13, 53), (14, 53)], "K")
    view.shape([(7, 47), (13, 41), (19, 47)], "WCc").fill(8, 47, 11, 1, "G").fill(7, 48, 13, 1, "t")


@scene
def fun_run(view):
    view.meadow(30).fill(0, 38, 40, 13, "c").scatter("tC", 14, 39, 51, 2).fill(0, 38, 40, 1, "t")
    for x in (2, 36):
        view.box(x, 6, 2, 34, "ctw")
    tape = Picture.of(["WWKK" * 8] * 2 + ["KKWW" * 8] * 2 + ["WWKK" * 8] * 2)
    view.add(tape, 4, 8).put("running_boot", 7, 27)
    for x, y, length in ((5, 39, 8), (8, 42, 6)):
        view.fill(x, y, length, 1, "W")
    bubbles(view, "WWC", [(9, 45, 4), (4, 46, 3)])


@scene
def tug_of_war(view):
    view.meadow(29).bunting(2).ellipse(13, 42, 14, 6, "d").ellipse(14, 43, 12, 4, "w")
    view.add(Picture.of(["cct" * 14, "twc" * 14]), -1, 36)
    view.paste(villager("hauling_villager", 0), 1, 28).paste(villager("hauling_villager", 1).mirrored(), 25, 28)
    view.shape([(19, 35), (20, 35), (22, 43), (20, 41), (17, 43)], "qRr")
    view.dots([(11, 26), (12, 25), (28, 26), (27, 25)], "I")


@scene
def darts(view):
    view.room("wd", 47).line(20, 3, 12, 11, "C").line(20, 3, 28, 11, "C")
    board = Picture(31, 31)
    for y, x in np.ndindex(31, 31):
        radius, odd = math.hypot(x - 15, y - 15), int(math.atan2(y - 15, x - 15) * 6 / math.pi + 12.5) % 2
        zones = ((2.3, "RR"), (3.7, "gg"), (11.5, "Ct"), (13.7, "gR"), (15.5, "kk"))
        board.set(x, y, next((colours[odd] for limit, colours in zones if radius < limit), CLEAR))
    view.add(board, 5, 9).put("dart", 20, 11)


@scene
def mud_wrestling(view):
    view.meadow(28).add(ball(38, 15, "twwd"), 1, 37)
    view.shape([(7, 42), (3, 29), (11, 36), (14, 31), (20, 36), (26, 30), (29, 36), (36, 28), (32, 42)], "twd")
    view.put("muddy_leg", 7, 24).paste(icon("muddy_leg").mirrored(), 21, 23)
    view.paste(ball(27, 11, "twwd"), 6, 35).fill(9, 47, 6, 1, "t").fill(22, 48, 8, 1, "t").fill(15, 40, 9, 1, "d")
    bubbles(view, "twd", [(3, 21, 3), (19, 15, 3), (34, 19, 3), (7, 14, 2), (29, 12, 2)])


@scene
def story_night(view):
    view.room("VK", 40).ellipse(25, 18, 18, 20, "v").ellipse(29, 22, 10, 11, "P")
    view.put("storybook", 1, 35).put("candle", 29, 25).put("story_dragon", 5, 12)
    view.stamp("twinkle", 12, 27).stamp("twinkle", 28, 5).dots([(19, 31), (8, 29), (4, 8), (21, 27), (16, 6)], "Y")


@scene
def raffle(view):
    view.room("aE").bunting(2)
    view.shape([(16, 24), (19, 24), (27, 43), (8, 43)], "twd")
    view.shape(ring(18, 24, 12, 8, 0.5), "qRr")
    for corner in ring(18, 24, 11, 8, 0.5):
        view.line(18, 24, *corner, "y")
    view.add(ball(6, 6, "WYyO"), 15, 21)
    view.add(Picture(15, 8).line(0, 0, 10, 0, "3").line(10, 0, 10, 6, "3").fill(11, 5, 4, 2, "t"), 20, 24)
    view.put("ticket", 2, 45).paste(icon("ticket").recoloured("Hhm", "Yyo"), 13, 48).put("turnip", 27, 40)


@scene
def town_crier(view):
    view.meadow(36).ground(43, "432").put("crier", 11, 24).put("scroll", 26, 37)
    view.shape([(7, 31), (9, 30), (14, 37), (12, 40)], "qRr").put("hand_bell", 1, 15).add(ball(4, 3, "SSs"), 6, 29)
    view.shape([(16, 5), (37, 5), (37, 15), (27, 15), (23, 20), (23, 15), (16, 15)], "WW4")
    view.paste(text("OYEZ!", "small", "r"), 18, 8)


@scene
def bonfire(view):
    view.night(40).ellipse(1, 39, 38, 15, "x").ellipse(7, 41, 26, 10, "X")
    flame = [(-9, 0), (-12, -9), (-9, -19), (-6, -14), (-4, -26), (-1, -22), (2, -34), (6, -21), (9, -25), (12, -9), (9, 0)]
    for scale, tones in ((1, "RRr"), (0.78, "OOO"), (0.55, "yyy"), (0.3, "YWY")):
        view.shape([(20 + x * scale, 43 + y * scale) for x, y in flame], tones, outline=False)
    view.shape([(9, 45), (28, 40), (29, 42), (10, 48)], "twd").shape([(11, 40), (30, 45), (29, 48), (10, 42)], "twd")
    view.dots([(12, 14), (28, 11), (17, 8), (31, 17), (24, 5)], "O")
    view.paste(villager("villager_from_behind", 1), 1, 43).paste(villager("villager_from_behind", 0), 29, 43)


@scene
def expansion1(view):
    view.meadow(33).put("fir", -4, 20).put("fir", 30, 22).put("axe", 12, 21).put("stump", 6, 34)
    for x, y in ((28, 47), (34, 47), (31, 42)):
        view.add(ball(5, 5, "ttw").fill(1, 1, 3, 3, "C").fill(2, 2, 1, 1, "t"), x, y)
    view.dots([(4, 50), (5, 50), (10, 52), (11, 51), (21, 51), (22, 51)], "C")


@scene
def magic_pot(view):
    view.room("vV")
    top = cauldron(view, 24, "321kk", "WLGg")
    bubbles(view, "WLGg", [(13, top - 7, 5), (23, top - 11, 4), (17, top - 19, 6), (27, top - 22, 3)])
    view.fill(15, 39, 2, 3, "Y").fill(23, 39, 2, 3, "Y").dots([(16, 40), (24, 40)], "K").stamp("twinkle", 5, 10)


@scene
def posters(view):
    view.meadow(40).shape([(8, -2), (30, -2), (30, 46), (34, 51), (4, 51), (8, 46)], "twd")
    for x in range(10, 30, 4):
        view.fill(x, x * 5 % 7, 1, 8, "d").fill(x + 1, 40 + x % 3, 1, 8, "d")
    view.ellipse(-6, -9, 30, 15, "f").ellipse(16, -9, 30, 16, "f").scatter("gG", 16, 0, 4, 2)
    view.box(7, 11, 25, 27, "WCc").paste(text("VISIT!", "small", "r"), 10, 13).put("house", 11, 20)
    view.put("paste_brush", 25, 31).dots([(8, 12), (30, 12), (8, 36)], "1")


@scene
def spelling_bee(view):
    view.room("Cc", 46).box(8, 40, 2, 11, "twd").box(30, 40, 2, 11, "twd").box(4, 22, 32, 21, "ctw")
    view.fill(6, 24, 28, 17, "F").paste(text("ABC", "bold", "W"), 10, 27).fill(10, 36, 15, 1, "5").fill(27, 39, 4, 2, "W")
    view.put("bee", 17, 4).dots([(15, 13), (13, 15), (10, 16), (7, 15), (5, 12), (6, 9), (9, 8), (11, 11), (7, 19)], "w")


@scene
def harvest_fair(view):
    view.sky("iICY", 32).forest(32, "o", 11, 1).forest(32, "r", 7).ground(32, "yXx").bunting(2).put("sheaf", 21, 19)
    pumpkin = ball(26, 19, "yOOo")
    for width in (18, 8):
        pumpkin.paste(ball(width + 2, 19, "oo"), 12 - width // 2).paste(ball(width, 19, "YyOOo"), 13 - width // 2)
    view.shape([(14, 32), (15, 26), (19, 25), (17, 32)], "Ggf").add(pumpkin, 3, 32)
    view.put("turnip", 27, 41)


@scene
def bigger_pot(view):
    view.room("eF")
    top = cauldron(view, 30, "Sqowd", "WiBb")
    bubbles(view, "WIiB", [(10, top - 8, 5), (25, top - 9, 6), (18, top - 16, 5), (9, top - 20, 3), (28, top - 19, 3)])
    view.dots([(x, 36 + round(2 * math.sin((x - 5) / 9.5))) for x in range(8, 34, 4)], "C").put("bellows", -1, 43)


@scene
def mountain_hike(view):
    view.sky(DAY, 46).shape([(18, 46), (33, 23), (45, 46)], "I32", outline=False).stamp("little_cloud", 27, 8)
    view.shape([(-4, 50), (7, 29), (10, 29), (18, 13), (26, 28), (29, 30), (41, 50)], "432")
    view.shape([(18, 14), (26, 29), (29, 31), (40, 50), (24, 50), (19, 34), (21, 27)], "221", outline=False)
    view.shape([(18, 13), (24, 25), (21, 23), (19, 27), (16, 23), (12, 26)], "WWI", outline=False).put("pennant", 17, 4)
    view.dots([(9, 43), (11, 42), (13, 41), (15, 40), (17, 39), (15, 37), (13, 36), (11, 35), (13, 33), (15, 31)], "r")
    view.stamp("little_cloud", -4, 20).forest(50, "f", 9).ground(50, "LGg")


@scene
def tournament(view):
    view.room("rM", 48).bunting(1)
    view.shape([(8, 17), (20, 14), (31, 17), (31, 32), (27, 40), (20, 45), (12, 40), (8, 32)], "YyO")
    view.shape([(10, 19), (20, 16), (29, 19), (29, 32), (25, 39), (20, 42), (14, 39), (10, 32)], "BBb", outline=False)
    sword = Vignette(view.width, view.height).shape([(10, 35), (32, 13), (35, 12), (34, 15), (12, 37)], "W42")
    sword.shape([(4, 42), (9, 37), (10, 38), (5, 43)], "twd").shape([(7, 32), (8, 32), (15, 39), (15, 40)], "YyO")
    sword.add(ball(3, 3, "YyO"), 3, 42)
    view.paste(sword.mirrored()).paste(sword)


@scene
def stargazing(view):
    view.night(46).stamp("crescent", 4, 5).stamp("twinkle", 30, 6).stamp("twinkle", 18, 15)
    view.line(19, 3, 25, 9, "b").line(23, 7, 25, 9, "I").put("telescope", 9, 28)
    view.paste(villager("villager_from_behind", 1), 2, 36).fill(4, 47, 2, 2, "k").fill(8, 47, 2, 2, "k")


@scene
def expansion2(view):
    view.meadow(34)
    for course, count in enumerate((5, 5, 3, 2)):
        for number in range(count):
            view.box(number * 10 - course % 2 * 5 - 1, 44 - 6 * course, 9, 5, "432" if (number + course) % 3 else "Cct")
    view.put("trowel", 18, 18).scatter("gf", 9, 48, 51, 2).box(5, 14, 9, 5, "432").fill(9, 0, 1, 19, "u")


@scene
def treasure_hunt(view):
    torn_edge = [(4, 5), (17, 6), (19, 4), (35, 5), (34, 22), (36, 25), (35, 48), (20, 47), (4, 49), (5, 30), (3, 27)]
    view.room("wd", 56).shape(torn_edge, "CCc")
    view.ellipse(6, 35, 13, 10, "i").fill(9, 38, 3, 1, "W").fill(12, 41, 3, 1, "W")
    for x, y in ((7, 9), (13, 11), (27, 31)):
        view.shape([(x + 3, y), (x + 6, y + 7), (x, y + 7)], "Ggf", outline=False).fill(x + 3, y + 8, 1, 2, "d")
    for x, y in ((22, 44), (22, 40), (21, 36), (18, 32), (14, 30), (11, 27), (13, 24), (17, 24), (21, 23), (24, 20)):
        view.fill(x, y, 2, 1, "d")
    for x in (24, 25):
        view.line(x, 10, x + 7, 17, "R").line(x + 7, 10, x, 17, "r")
    view.paste(grid("shared/gold_piece"), 29, 44).paste(grid("shared/gold_piece"), 24, 46)


@scene
def juggling(view):
    view.room("HW", 46).ellipse(7, 44, 26, 8, "c").dots(ring(20, 24, 14, 22)[10:], "m")
    view.paste(villager("cheering_villager", 3), 14, 35).put("juggling_club", 30, 23)
    for x, y, tones in ((4, 24, "qRRr"), (9, 9, "IiBb"), (24, 8, "YyOo")):
        view.add(ball(7, 7, tones), x, y)


@scene
def shield_drill(view):
    view.meadow(30)
    for x in (7, 20, 33):
        view.box(x, 13, 1, 20, "twd").shape([(x, 6), (x + 1, 11), (x, 13), (x - 1, 11)], "W42")
    for x, shield in ((-2, "buckler"), (25, "shell_shield"), (12, "kite_shield")):
        top = 22 + 3 * (shield == "kite_shield")
        view.box(x + 4, top + 20, 3, 5, "wdd").box(x + 10, top + 20, 3, 5, "wdd")
        view.put("iron_helm", x, top - 4).fill(x + 4, top + 5, 2, 2, "S").fill(x + 9, top + 5, 2, 2, "S").put(shield, x, top + 7)


@scene
def grand_pot(view):
    view.room("NK")
    for number, colour in enumerate("ROyGBP"):
        for y in range(2, 24):
            view.fill(round(20 + 4 * math.sin(y / 4) + (number - 3) * (3.4 - y / 16)), y, 4 - y // 12, 1, colour)
    cauldron(view, 34, "WYyOo", "WHhm")
    for x, y, tones in ((8, 33, "IBb"), (18, 35, "qRr"), (28, 33, "LGg")):
        view.add(ball(4, 5, tones), x, y)
    view.stamp("twinkle", 2, 12).stamp("twinkle", 33, 5).stamp("twinkle", 32, 15)


@scene
def masked_ball(view):
    view.sky("KMMr").scatter("yHa", 24, 2, 54)
    curtain = Vignette(view.width, view.height).shape([(-1, -1), (15, -1), (9, 9), (2, 16), (3, 56), (-1, 56)], "qRr")
    curtain.line(9, 0, 2, 12, "r").line(4, 0, 1, 8, "r").fill(0, 16, 4, 2, "y")
    view.paste(curtain).paste(curtain.mirrored()).box(30, 33, 1, 17, "YyO")
    feather = icon("plume")
    view.paste(feather.recoloured("aEe", "Hhm").mirrored(), 12, 15).paste(feather.recoloured("aEe", "YyO"), 21, 15)
    view.paste(feather, 17, 12).put("mask", 7, 24)


@scene
def balloon_tour(view):
    view.sky(DAY).stamp("little_cloud", -3, 30).stamp("little_cloud", 28, 36).forest(55, "E", 9, 1).forest(55, "f", 6)
    envelope = Picture(28, 32)
    for y in range(32):
        reach = math.sqrt(14 ** 2 - (13.5 - y) ** 2) if y < 21 else 12 - (y - 21) * 0.8
        for x in range(round(14 - reach), round(14 + reach)):
            across = (x - 13.5) / reach
            gore = round(math.asin(max(-1, min(1, across))) * 2.3) % 2
            envelope.set(x, y, ("qRr", "WCc")[gore][(across + y / 14 > 0.2) + (across + y / 28 > 1)])
    view.line(16, 35, 16, 42, "D").line(23, 35, 23, 42, "D").add(envelope, 6, 3)
    view.fill(18, 38, 4, 1, "w").fill(18, 39, 4, 3, "S").dots([(19, 39), (21, 39)], "K").box(15, 42, 10, 5, "ctw")
    view.dots([(17, 44), (19, 45), (21, 44), (23, 45)], "w")


@scene
def fireworks(view):
    view.sky(NIGHT).scatter("i", 10, 1, 40)
    view.line(17, 44, 14, 28, "v").line(26, 46, 29, 37, "e")
    burst(view, 14, 15, 12, "YRq")
    burst(view, 29, 29, 8, "WaE")
    burst(view, 32, 9, 6, "Wpm")
    burst(view, 8, 35, 5, "YLg")
    view.stamp("rooftops", 0, 43)


@scene
def lantern_night(view):
    view.sky(DUSK).scatter("Wp", 8, 1, 14).stamp("rooftops", 0, 43)
    for x, y in ((4, 5), (19, 3), (35, 16), (5, 38), (27, 38), (15, 12)):
        view.fill(x, y, 2, 3, "y").fill(x, y + 2, 2, 1, "W")
    view.put("sky_lantern", 26, 4).put("sky_lantern", 2, 15).put("sky_lantern", 29, 26).put("paper_lantern", 12, 20)
