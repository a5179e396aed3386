"""Turns the upright grid of a weapon into the frames of its attack. The grip is in the middle of every cell."""
import numpy as np

from packer.pictures import Picture, grid

from .craft import sheet_of, turned
from .people import outlined

GRIP = 24
SIDE = 2 * GRIP + 1  # odd, so that the grip stays in place when the picture turns
BELOW_GRIP = {"sword": 1, "staff": 3, "spear": 5, "greatsword": 2}
# Degrees clockwise from upright, seen from the front and from behind.
SWING = [(27, -14, 45, 117, 135), (27, -14, 45, 63, 90)]
AIM = (117, 63)
PULL_BACK = 6


def leaning(picture, degrees):
    """Shifts whole rows, which keeps more of a small drawing than turning it would."""
    result, slope = Picture(SIDE, SIDE), round(np.tan(np.radians(degrees)) * 4) / 4
    for y in range(SIDE):
        result.paste(picture.cropped(0, y, SIDE, 1), int(np.floor((GRIP - y) * slope + 0.4)), y)
    return result


def diagonal(picture):
    y, x = np.indices((SIDE, SIDE)) - GRIP
    rows, columns = (np.clip(np.rint(offset * np.sqrt(0.5)).astype(int) + GRIP, 0, SIDE - 1) for offset in (y - x, x + y))
    return Picture.of(picture.pixels[rows, columns])


def pointing(picture, degrees):
    quarters, rest = divmod(degrees + 44, 90)
    return turned(diagonal(picture) if rest == 89 else leaning(picture, rest - 44), quarters)


def held(shape, below):
    return Picture(SIDE, SIDE).paste(shape, GRIP - shape.width // 2, GRIP + 1 + below - shape.height)


def bow(shape, drawn):
    left, half = GRIP + 2 - shape.width, shape.height // 2
    picture = Picture(SIDE, SIDE).paste(shape, left, GRIP - half)
    if drawn:
        picture.line(left - 2, GRIP, GRIP + 3, GRIP, "c").paste(turned(grid("weapon/arrowhead")), GRIP + 3, GRIP - 1)
    string = Picture(SIDE, SIDE)
    for tip in (GRIP - half, GRIP + half):
        string.line(left, tip, left - 3 * drawn, GRIP, "4")
    return string.paste(outlined(picture))


def frames(kind, shape, back):
    if kind == "bow":
        tilt = -14 if back else 14
        drawn = turned(leaning(turned(bow(shape, True), -1), tilt))
        arrow = outlined(pointing(held(grid("weapon/arrow"), 1), AIM[back]))
        return [bow(shape, False), drawn, Picture(1, 1), arrow, Picture(1, 1)]
    below = BELOW_GRIP[kind]
    if kind == "spear":
        poses = [(below, 14), (below + PULL_BACK, AIM[back]), (below, AIM[back])]
        return [outlined(pointing(held(shape, rows), degrees)) for rows, degrees in poses] + [Picture(1, 1)] * 2
    return [outlined(pointing(held(shape, below), degrees)) for degrees in SWING[back]]


def sheet(image):
    shape = grid(f"weapon/{image['name']}")
    return sheet_of(image, frames(image["kind"], shape, False) + frames(image["kind"], shape, True))
