"""What stands on the map, built with the isometric kit from the model that has the image's name."""
import functools

import numpy as np

from isometric.model import Model
from isometric.render import View
from packer.pictures import CLEAR

from .craft import sheet_of
from .ground import CELL, HALF, VERGE, Patch, cut

# By the width of its picture, half a footprint's size along x and y.
FOOTPRINTS = {60: (HALF, HALF), 90: (CELL, HALF), 120: (CELL, CELL)}
# By frame, the arms of a fence piece: whether each runs along y, and on which side of the cell's centre it lies.
FENCE_ARMS = (
    ((True, -1), (True, 1)), ((False, -1), (False, 1)), ((False, -1), (True, 1)),
    ((False, 1), (True, -1)), ((False, 1), (True, 1)), ((False, -1), (True, -1)),
)
ARCH_MIDDLE = 12  # where an entrance's halves meet, right of its picture's centre


def on_its_ground(name, width, height, turned=False):
    half_x, half_y = FOOTPRINTS[width][::-1 if turned else 1]
    model, centre = Model(name, turned), (width // 2, height - width / 4)
    ground = Patch(width, height, centre)
    return View(model, width, height, centre).standing_on(ground.yard(model.floor, half_x, half_y))


def facility(image):
    """A model of two cells is described along x, which is how it stands when turned."""
    width, height = image.get("cell", image["size"])
    turns = (True, False) if width == 90 else (False, True)
    return sheet_of(image, [on_its_ground(image["name"], width, height, turned) for turned in turns[:image["size"][0] // width]])


def scenery(image):
    """Two models, each both ways round."""
    return sheet_of(image, [on_its_ground(image["name"] + suffix, *image["cell"], turned)
                            for turned in (False, True) for suffix in ("", "_2")])


def figure(image):
    """The entry's `model` without ground, with its origin at `centre`."""
    return View(Model(image["model"]), *image["size"], image["centre"]).picture


@functools.cache
def whole_entrance(name, width, height):
    centre = (width // 2, height - 26.5)
    patch = Patch(width, height, (centre[0] - HALF, centre[1] - HALF / 2))  # so that its cobbles line up with the road's
    patch.x -= HALF
    road = patch.worn(patch.road(), CELL - VERGE - abs(patch.x))
    # Roads do not join an entrance, so it paves over their verges.
    ground = cut(road, patch.within(CELL, HALF) | patch.within(CELL - VERGE + 1, HALF + VERGE + 3))
    view = View(Model(name), width, height, centre)
    return view.standing_on(ground), view.picture.pixels != CLEAR, patch.x < 0


def entrance(image):
    """One half of a model that spans two cells."""
    name, side = image["name"].rsplit("_", 1)
    width, height = image["size"]
    picture, built, left_cell = whole_entrance(name, width + CELL, height)
    left_part = np.indices(built.shape)[1] < picture.width // 2 + ARCH_MIDDLE
    if side == "left":
        return cut(picture.pixels, np.where(built, left_part, left_cell)).cropped(0, 0, width, height)
    return cut(picture.pixels, np.where(built, ~left_part, ~left_cell)).cropped(CELL, 0, width, height)


def fence_piece(kind, arms, width, height):
    """Each arm is a whole cell long, and the picture cuts it off where the next cell's piece goes on."""
    model = Model()
    model.use(f"{kind}_post")
    for along_y, side in arms:
        model.run(*["across"] * along_y, "use", kind, min(side, 0) * CELL, 0)
    return View(model, width, height, (width // 2, height - 12)).picture


def fences(image):
    return sheet_of(image, [fence_piece(kind, arms, *image["cell"]) for kind in image["models"] for arms in FENCE_ARMS])
