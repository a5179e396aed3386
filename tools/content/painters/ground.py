"""The flat cells of the map. Every texture repeats from cell to cell, so that neighbours meet without a seam."""
import numpy as np

from isometric.materials import noise
from isometric.render import ground_points
from packer.pictures import CLEAR, Picture, grid

from .craft import sheet_of

CELL = 30
HALF = CELL // 2
VERGE = 3  # the grass that a road leaves on a side where it does not go on
# By frame, the sides on which a road goes on: 1 up right, 2 down right, 4 down left, 8 up left.
ROAD_JOINS = (0, 10, 15, 3, 12, 6, 14, 7, 13, 9, 11, 5, 8, 1, 4, 2)
# By frame, what grows on the grass, and where in the cell's box.
MEADOWS = (
    (),
    (("tuft", 18, 11), ("small_tuft", 36, 17)),
    (("tuft", 34, 8), ("tuft", 24, 18), ("small_tuft", 14, 13)),
    (("small_tuft", 27, 6), ("tall_tuft", 35, 13)),
    (("daisy", 17, 12), ("daisy", 30, 7), ("daisy", 35, 17), ("small_tuft", 25, 18)),
    (("buttercup", 22, 9), ("poppy", 37, 11), ("buttercup", 28, 18), ("small_tuft", 14, 14)),
    (("pebbles", 25, 13), ("small_tuft", 37, 11)),
    (("clover", 20, 12), ("clover", 28, 16), ("clover", 32, 9)),
)
# The trees of a cell beyond the map, and where they stand in its box.
TREETOPS = (("far_oak", 35, 0), ("far_pine", 24, -9), ("far_pine", 20, 8))


class Patch:
    """A picture of level ground, in which the centre of a cell lies at `centre`."""

    def __init__(self, width=2 * CELL, height=CELL, centre=(CELL, HALF)):
        self.x, self.y, _ = np.moveaxis(ground_points(width, height, centre), -1, 0)
        rows, columns = np.indices((height, width))
        columns, rows = columns - int(centre[0]) + CELL, rows - int(centre[1]) + HALF
        # The same pixel of every cell gets the same column and row.
        self.column, self.row = (columns + rows // HALF * CELL) % (2 * CELL), rows % HALF

    def within(self, half_x=HALF, half_y=HALF):
        return (abs(self.x) < half_x) & (abs(self.y) < half_y)

    def speckle(self, seed, length=1):
        return noise((self.column + self.row) // length, self.row, seed)

    def grass(self):
        blade = noise(self.column, (self.row + self.column) // 2, 4)
        return np.where(self.speckle(1, 2) < 2, "L", np.where(blade < 1, "g", "G"))

    def earth(self):
        return np.where(self.speckle(2, 2) < 6, "u", np.where(self.speckle(3, 2) < 7, "c", "U"))

    def road(self):
        tile = grid("image/cobbles").pixels
        return tile[self.row, self.column % tile.shape[1]]

    def paving(self):
        across, along = np.divmod(np.floor(self.y + HALF).astype(int), 6)
        stone, joint = np.divmod(np.floor(self.x + HALF).astype(int) + across % 2 * 3, 6)
        return np.where((along == 0) | (joint == 0), "U", np.where(noise(stone, across) < 25, "8", "c"))

    def water(self):
        tile = grid("image/waves").pixels
        return tile[self.row, self.column % tile.shape[1]]

    def worn(self, texture, inset):
        """The texture where `inset` is positive, with a ragged edge of grass."""
        inset = inset + (self.speckle(5, 2) - 50) / 70
        return np.where(inset > 1, texture, np.where(inset > 0, "u", np.where(inset > -0.8, "g", self.grass())))

    def yard(self, kind, half_x=HALF, half_y=HALF):
        """The ground of a facility: grass, or another texture with a rim of grass."""
        if kind not in ("grass", "earth", "paving"):
            raise ValueError(f'there is no ground "{kind}"')
        inset = np.minimum(half_x - abs(self.x), half_y - abs(self.y)) - 1.5
        return cut(self.grass() if kind == "grass" else self.worn(getattr(self, kind)(), inset), self.within(half_x, half_y))


def cut(texture, mask):
    return Picture.of(np.where(mask, texture, CLEAR))


def grass(image):
    cells = []
    for plants in MEADOWS:
        cells.append(Patch().yard("grass"))
        for name, x, y in plants:
            cells[-1].paste(grid(f"image/{name}"), x, y)
    return sheet_of(image, cells)


def road_cell(joins):
    cell, edge, rounding = Patch(), HALF - VERGE, 5
    open_x, open_y = np.where(cell.x > 0, joins & 2, joins & 8) > 0, np.where(cell.y > 0, joins & 4, joins & 1) > 0
    to_x, to_y = edge - abs(cell.x), edge - abs(cell.y)
    outer_corner = rounding - np.hypot(np.maximum(rounding - to_x, 0), np.maximum(rounding - to_y, 0))
    inset = np.select([open_x & open_y, open_x, open_y], [np.maximum(to_x, to_y), to_y, to_x], outer_corner)
    return cut(cell.worn(cell.road(), inset), cell.within())


def road(image):
    return sheet_of(image, map(road_cell, ROAD_JOINS))


def road_patch(image):
    """Paves the bottom corner of a cell. It is drawn at `at` in the cell's box; `edge` leaves out the forest beyond."""
    patch = Patch(*image["size"], (CELL - image["at"][0], HALF - image["at"][1]))
    corner = (abs(patch.x - HALF) < VERGE + 2) & (abs(patch.y - HALF) < VERGE + 2)
    if image.get("edge"):
        forest = treetops(image["size"], [-offset for offset in image["at"]], [(-CELL, HALF), (0, CELL)])
        corner &= forest.pixels == CLEAR
    return cut(patch.road(), corner)


def water(image):
    return cut(Patch().water(), Patch().within())


def treetops(size, corner, cells):
    """The forest that grows on these cells, each given as the place of its box from `corner`."""
    def planted(boxes, fill):
        picture = Picture(*size, fill)
        for y, x, name in sorted((top + y, left + x, name) for left, top in boxes for name, x, y in TREETOPS):
            picture.paste(grid(f"image/{name}"), corner[0] + x, corner[1] + y)
        return picture.pixels

    around = [(row % 2 * CELL + column * 2 * CELL, row * HALF) for row in range(-3, 5) for column in range(-2, 2)]
    covered = planted(cells, CLEAR) != CLEAR
    for left, top in cells:
        covered |= Patch(*size, (corner[0] + left + CELL, corner[1] + top + HALF)).within()
    return cut(planted(around, "F"), covered)


def beyond(image):
    """Its trees rise above the cell, and so break the straight edge of the map."""
    return treetops(image["size"], (0, image["size"][1] - CELL), [(0, 0)])
