"""What solids are covered with: a tone of content/art/image/tones.txt, a pattern, and a second tone for the pattern.

A pattern is given the pixels of a face as a Face. It returns how many steps lighter each is, and which take the second tone.
"""
import functools
from dataclasses import dataclass

import numpy as np

from packer.pictures import ART
from packer.sources import read_lines

OUTLINE, DEEP, SHADE, BASE, LIGHT, SHINE = range(6)
PATTERNS = {}


@functools.cache
def tones():
    return {name: np.array(list(steps)) for name, steps in (line.split() for _, line in read_lines(ART / "image" / "tones.txt"))}


def noise(u, v, seed=0):
    """From 0 to 99, and always the same for the same whole numbers."""
    mixed = (np.asarray(u, np.int64) * 374761393 + np.asarray(v, np.int64) * 668265263 + seed * 1442695041) & 0xFFFFFFFF
    mixed = (mixed ^ mixed >> 13) * 1274126177 & 0xFFFFFFFF
    return (mixed ^ mixed >> 16) % 100


@dataclass
class Face:
    """u runs along the face and v up it; `column` and `row` are the same pixels' places in the picture."""

    u: np.ndarray
    v: np.ndarray
    width: np.ndarray
    height: float
    column: np.ndarray
    row: np.ndarray


@dataclass(frozen=True)
class Material:
    tone: str
    pattern: str = "plain"
    second: str = None

    @classmethod
    def parse(cls, word):
        material = cls(*word.split(".")[:3])
        if not {material.tone, material.second or material.tone} <= tones().keys() or material.pattern not in PATTERNS:
            raise ValueError(f'there is no material "{word}"')
        return material

    def colours(self, face, levels):
        steps, second = PATTERNS[self.pattern](face)
        levels = np.clip(levels + steps, DEEP, SHINE)
        return np.where(second, tones()[self.second or self.tone][levels], tones()[self.tone][levels])


def pattern(function):
    PATTERNS[function.__name__] = function
    return function


def courses(face, length, height):
    """Of staggered blocks: each pixel's place along and up its block, and the block's own random number."""
    row, up = np.divmod(face.v, height)
    column, along = np.divmod(face.u + row % 2 * (length // 2), length)
    return along, up, noise(column, row)


def relief(dark, light=False):
    return np.where(dark, -1, np.where(light, 1, 0))


@pattern
def plain(face):
    return 0, False


@pattern
def tiles(face):
    along, up, luck = courses(face, 4, 4)
    return relief((up == 0) & (along != 0) | (up == 1) & (along == 0), (up == 1) & (luck < 45) | (up == 2) & (luck < 12)), False


@pattern
def slates(face):
    along, up, luck = courses(face, 6, 4)
    return relief((up == 0) | (along == 0) & (luck > 35), (luck < 14) | (up == 1) & (luck > 75)), False


@pattern
def thatch(face):
    up = (face.v + (noise(face.u, face.v // 7) < 30)) % 7
    straw = noise(face.u, (face.v + noise(face.u, 0)) // 3)
    return relief((up == 0) | (up > 3) & (straw < 22), (up < 3) & (straw > 55)), False


@pattern
def bricks(face):
    along, up, luck = courses(face, 5, 3)
    return relief((up == 0) | (along == 0), luck < 22), False


@pattern
def blocks(face):
    along, up, luck = courses(face, 6, 4)
    return relief(((up == 0) | (along == 0)) & (luck < 85), (up == 3) & (luck < 50) | (luck < 10)), False


@pattern
def ashlar(face):
    """Smooth stone, with only a joint here and there."""
    along, up, luck = courses(face, 6, 4)
    return relief(((up == 0) | (along == 0)) & (luck < 35)), False


@pattern
def planks(face):
    return relief(face.u % 3 == 2, noise(face.u // 3, face.v // 9) < 15), False


@pattern
def boards(face):
    return relief(face.v % 3 == 0, noise(face.u // 7, face.v // 3) < 12), False


@pattern
def logs(face):
    return relief(face.v % 4 == 0, (face.v % 4 == 3) & (noise(face.u // 3, face.v) < 75)), False


@pattern
def bark(face):
    grain = noise(face.column, (face.row + noise(face.column, 0)) // 5)
    return relief(grain < 28, grain > 88), False


@pattern
def framed(face):
    rim = (face.u < 1) | (face.u >= face.width - 1) | (face.v < 1) | (face.v == int(face.height) - 1)
    return relief(~rim & (face.v % 2 == 0), rim), rim


@pattern
def timbered(face):
    """Posts, rails, and a brace in each corner bay."""
    from_corner = np.minimum(face.u, face.width - 1 - face.u)
    bay = face.width / np.maximum(np.round(face.width / 9), 1)
    beams = (from_corner < 1) | (face.u % bay < 1) | (face.v == 0) | (face.v == int(face.height) - 1)
    beams |= (from_corner + face.v == 5) & (face.v < face.height)
    return relief(beams), beams


@pattern
def stripes(face):
    return 0, face.u // 3 % 2 == 1


@pattern
def panels(face):
    return 0, face.u // 7 % 2 == 1


@pattern
def bands(face):
    return 0, face.v // 3 % 2 == 1


@pattern
def checks(face):
    return 0, (face.u // 4 + face.v // 4) % 2 == 1


@pattern
def twist(face):
    return 0, (face.row + face.column) // 2 % 2 == 1


@pattern
def lattice(face):
    down, up = (face.column + 2 * face.row) % 12, (face.column - 2 * face.row) % 12
    return relief((down == 4) | (up == 11), (down == 0) | (up == 3)), (down < 4) | (up < 4)


@pattern
def panes(face):
    bars = (face.u % 5 == 0) | (face.v % 7 == 0) | (face.u >= face.width - 1)
    return relief(False, (face.column + face.row) % 9 < 2), bars


@pattern
def staves(face):
    hoops = (face.v == 1) | (face.v == int(face.height) - 2)
    return relief(~hoops & (face.column % 3 == 0)), hoops


@pattern
def stars(face):
    row, down = np.divmod(face.row, 6)
    across = (face.column + row * 4) % 9
    return 0, abs(across - 1) + abs(down - 1) <= (noise((face.column + row * 4) // 9, row) < 50)


@pattern
def dots(face):
    row, down = np.divmod(face.row, 4)
    return 0, ((face.column + row * 3) % 7 < 2) & (down < 2)


@pattern
def leaves(face):
    row, down = np.divmod(face.row + face.column // 4 % 2, 3)
    column, across = np.divmod(face.column + row % 2 * 2, 4)
    leaf, luck = (down == 0) & (across < 2) | (down == 1) & (across % 3 > 0), noise(column, row)
    return relief(leaf & (luck < 24), leaf & (luck > 76)), leaf & (luck > 88)


@pattern
def needles(face):
    tuft = noise(face.column, (face.row + noise(face.column, 1)) // 3)
    return relief((tuft < 18) & (face.v > 2), (tuft > 55) & (face.v < 3)), False


@pattern
def rock(face):
    """The second tone grows on top."""
    crack = noise((face.column + face.row % 2) // 3, face.row)
    return relief(crack < 10, crack > 93), face.v + noise(face.column // 2, 3) % 4 > 0.9 * face.height


@pattern
def ripples(face):
    return relief(False, noise((face.column + 2 * face.row) // 4, face.row) < 14), False
