"""Adventurers and the cast, put together from the grids of content/art/human/.

A look is a manifest entry: `hair` and `hair_colours`, `dress`, `sleeves`, `legs`, and optionally `hat`, `trim`, `skirt`,
`skin` and `lashes`. Positions count from the point between the feet, for somebody who faces right.
"""
from typing import NamedTuple

import numpy as np

from packer.art import loaded
from packer.pictures import CLEAR, Picture, grid, grids_of

from .craft import sheet_of, turned

WIDTH, HEIGHT = 28, 31
FEET = (14, 29)
HEAD_TOP, SHOULDERS = -20, -9
OUTLINES = {"K": "Kk1DdNVMF", "k": "234W567", "D": "wtcCuUsS98oOyY", "M": "rRqmhH", "F": "fgGLxXeEa", "N": "bBiI", "V": "vPp"}


class Pose(NamedTuple):
    """A hand is 2 x 2 and given by its upper left. The leading one holds the weapon."""
    leading: tuple = (5, -6)
    trailing: tuple = (-6, -6)
    legs: str = "stand"
    face: str = "calm"
    lean: int = 0
    sink: int = 0


STAND = Pose()
WALK = [STAND, Pose(trailing=(-7, -7), legs="stride", sink=1), STAND, Pose(trailing=(-4, -6), legs="cross", sink=1)]
CARRY = [step._replace(leading=(7, -17), trailing=(-9, -17)) for step in WALK]
WIND_UP = Pose((7, -12), (-7, -8), "apart", "fierce", lean=-1)
JOY = Pose((7, -14), (-9, -14), "apart", "glad")
RAISE = Pose((7, -14), (-6, -7))
REACH = Pose((6, -8), (0, -7))
OFFER = Pose((7, -10), (2, -8), face="glad", lean=1)
KNOCKED_OUT = Pose((3, -6), (-5, -6), face="out")


def outlined(picture):
    """With an outline in the darkest step of the ramp beside it."""
    result = picture.copy()
    for outline, colours in reversed(OUTLINES.items()):
        part = Picture.of(np.where(np.isin(picture.pixels, list(colours)), picture.pixels, CLEAR)).outlined(outline)
        result.pixels[(part.pixels != CLEAR) & (picture.pixels == CLEAR)] = outline
    return result


def part(name, back=False):
    return grid(f"human/{name} back" if back and f"{name} back" in grids_of("human") else f"human/{name}")


def put(layer, piece, x, y):
    layer.paste(piece, FEET[0] + x, FEET[1] + y)


def draw_hair(layer, look, back):
    name = f"hair {look['hair']}"
    names = [name] if not back else ["hair back", f"{name} back"]
    for name in names:
        if name in grids_of("human"):
            put(layer, part(name).recoloured("dwt", look["hair_colours"]), -8, HEAD_TOP - 3)


def draw_hat(layer, name, back):
    hat, kind = part(name, back), name.split()[0]
    if kind != "band":
        layer.fill(0, 0, WIDTH, FEET[1] + HEAD_TOP + 1, CLEAR)
    put(layer, hat, -9, HEAD_TOP + (10 if kind == "hood" else 4) - hat.height)


def head(look, face, back):
    layer = Picture(WIDTH, HEIGHT)
    put(layer, part("head").recoloured("sS", look.get("skin", "sS")), -6, HEAD_TOP)
    draw_hair(layer, look, back)
    if not back:
        put(layer, part(f"face {face}" + " lashes" * (face == "calm" and look.get("lashes", False))), -6, HEAD_TOP + 4)
        if "trim" in look:
            put(layer, part(f"trim {look['trim']}").recoloured("dwt", look["hair_colours"]), -6, HEAD_TOP + 4)
    if "hat" in look:
        draw_hat(layer, look["hat"], back)
    return outlined(layer)


def draw_arm(layer, look, shoulder, hand):
    (x0, y0), (x1, y1) = np.add(FEET, shoulder), np.add(FEET, hand)
    shade, light = look["sleeves"]
    for dx, dy, colour in ((1, 1, shade), (0, 1, shade), (1, 0, shade), (0, 0, light)):
        layer.line(x0 + dx, y0 + dy, x1 + dx, y1 + dy, colour)
    put(layer, Picture.of(["SS", "Ss"]).recoloured("sS", look.get("skin", "sS")), *hand)


def body(look, pose, back):
    layer, top = Picture(WIDTH, HEIGHT), SHOULDERS + pose.sink
    leading, trailing = ((x, y + pose.sink) for x, y in (pose.leading, pose.trailing))
    put(layer, part(f"legs {pose.legs}").recoloured("bd", look["legs"]), -6, -3)
    draw_arm(layer, look, (2, top), leading)
    if back:
        draw_arm(layer, look, (-5, top), trailing)
    put(layer, part(look["dress"], back), -6, top)
    if "skirt" in look:
        put(layer, part("skirt").recoloured("bBi", look["skirt"]), -6, top)
    if not back:
        draw_arm(layer, look, (-5, top), trailing)
    return outlined(layer)


def figure(look, pose=STAND, back=False):
    return body(look, pose, back).paste(head(look, pose.face, back), pose.lean, pose.sink)


def lying(picture):
    """On the back, with the head to the left."""
    return Picture(WIDTH, HEIGHT).paste(turned(picture, -1), -4, 9)


def look_of(name, pack="human"):
    return loaded(pack).image_named(name)


def adventurer(image):
    """Sixteen cells from the front, then the same from behind."""
    cells = []
    for back in (False, True):
        strike = Pose((8, -10 if back else -7), (-7, -8), "apart", "fierce", lean=1, sink=1)
        cast = Pose((8, -11 if back else -9), (-7, -8), "apart", "fierce", lean=1)
        cells += [figure(image, pose, back) for pose in (*WALK, WIND_UP, strike, JOY)]
        cells.append(lying(figure(image, KNOCKED_OUT)))
        cells += [figure(image, pose, back) for pose in (*CARRY, RAISE, cast, REACH, OFFER)]
    return sheet_of(image, cells)
