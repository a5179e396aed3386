"""Draws a model: its solids lit, shadowed and outlined, then the grids that are stuck on them."""
import numpy as np

from packer.pictures import CLEAR, Picture

from .materials import BASE, OUTLINE, Face, tones
from .solids import CURVED, MISS

TO_EYE = np.array([1.0, 1.0, 1.0])
TO_SUN = np.array([-0.15, 0.75, 0.64])
# Shadows are cast from higher up than faces are lit, so that they stay within their own cell.
TO_SUN_FROM_WALLS = np.array([-0.45, 0.7, 1.0])
TO_SUN_FROM_GROUND = np.array([-0.24, 0.1, 1.0])
GROUND_SHADOW = ("LGgUc8C43", "GgfuUUU32")
STEP_FOR_OUTLINE = 2.2
NOTHING = -1
SIDES = ((0, 1), (0, -1), (1, 0), (-1, 0))


def project(points):
    x, y, z = np.moveaxis(np.asarray(points, float), -1, 0)
    return x - y, (x + y) / 2 - z


def ground_points(width, height, centre):
    """The point of the ground under each pixel of a picture in which (0, 0, 0) lies at `centre`."""
    rows, columns = np.indices((height, width))
    across, down = columns + 0.5 - centre[0], rows + 0.5 - centre[1]
    return np.stack([down + across / 2, down - across / 2, np.zeros((height, width))], -1)


def shifted(array, side, fill):
    """Each pixel's neighbour on that side."""
    result = np.full_like(array, fill)
    (dy, dx), (height, width) = side, array.shape
    result[max(-dy, 0):height - max(dy, 0), max(-dx, 0):width - max(dx, 0)] = \
        array[max(dy, 0):height - max(-dy, 0), max(dx, 0):width - max(-dx, 0)]
    return result


class View:
    """A picture with a depth for each pixel: the height of what it shows, which grows towards the eye."""

    def __init__(self, model, width, height, centre):
        self.solids, self.centre = model.solids, centre
        self.ground = ground_points(width, height, centre)
        self.picture = Picture(width, height)
        self.depth = np.full((height, width), MISS)
        self.owner = np.full((height, width), NOTHING)
        self.faces = np.zeros((height, width), int)
        for number, solid in enumerate(self.solids):
            self.trace(number, solid)
        self.paint_solids()
        for sticker in model.stickers:
            self.stick(sticker)

    def trace(self, number, solid):
        across, down = project(solid.corners())
        window = tuple(slice(max(int(values.min() + middle), 0), max(int(values.max() + middle) + 1, 0))
                       for values, middle in ((down, self.centre[1]), (across, self.centre[0])))
        depth, faces = solid.meet(self.ground[window], TO_EYE)
        nearer = (depth > self.depth[window]) & (depth >= 0)
        self.depth[window][nearer], self.faces[window][nearer] = depth[nearer], faces[nearer]
        self.owner[window][nearer] = number

    def in_shadow(self, points, direction, owners=None):
        shadowed = np.zeros(len(points), bool)
        flattened = points[:, :2] - points[:, 2:] * direction[:2]
        for number, solid in enumerate(self.solids):
            corners = solid.corners()
            reach = corners[:, :2] - corners[:, 2:] * direction[:2]
            near = ~shadowed & ((flattened >= reach.min(0)) & (flattened <= reach.max(0))).all(-1)
            if owners is not None:
                near &= owners != self.groups[number]
            if near.any():
                shadowed[near] = solid.meet(points[near], direction)[0] > 0.5
        return shadowed

    def paint_solids(self):
        first_of_group = {}
        self.groups = np.array([first_of_group.setdefault(solid.group or number, number)
                                for number, solid in enumerate(self.solids)] + [NOTHING])
        points, groups, covered = self.ground + self.depth[..., None], self.groups[self.owner], self.owner != NOTHING
        dimmed = np.zeros_like(covered)
        dimmed[covered] = self.in_shadow(points[covered], TO_SUN_FROM_WALLS, groups[covered])

        outliner, outline_depth = np.full_like(self.owner, NOTHING), self.depth.copy()
        for side in SIDES:
            owner, depth = shifted(self.owner, side, NOTHING), shifted(self.depth, side, MISS)
            behind = (owner != self.owner) & (depth > self.depth + STEP_FOR_OUTLINE)
            edge = behind & (self.groups[owner] != groups) & (depth > outline_depth)
            outliner[edge], outline_depth[edge] = owner[edge], depth[edge]
            dimmed |= behind & ~edge

        for number in np.unique(self.owner[covered]):
            pixels = self.owner == number
            self.picture.pixels[pixels] = self.colours(self.solids[number], pixels, points[pixels], dimmed[pixels])
        inks = np.array([tones()[solid.material.tone][OUTLINE] for solid in self.solids] + [CLEAR])
        np.copyto(self.picture.pixels, inks[outliner], where=outliner != NOTHING)
        self.depth = outline_depth

    def colours(self, solid, pixels, points, dimmed):
        faces, points = self.faces[pixels], solid.frame.to_local(points)
        normals = solid.normals(points, faces)
        light = solid.frame.turn(normals) @ TO_SUN
        flat = np.where(normals[:, 2] > 0.99, 1, np.where(light > 0.45, 0, -1))
        steps = np.where(faces == CURVED, np.digitize(light, (-0.35, 0.32, 0.9)) - 2, flat)
        levels = BASE + np.where(dimmed & (steps >= 0), steps - 1, steps)
        face = unwrap(solid, points, normals, faces, pixels)
        colours = solid.material.colours(face, levels)
        return np.where(faces == 0, colours, solid.trim.colours(face, levels)) if solid.trim else colours

    def stick(self, sticker):
        rows, columns = np.nonzero(sticker.picture.pixels != CLEAR)
        colours = sticker.picture.pixels[rows, columns]
        along, up = columns - sticker.picture.width // 2 + 0.5, sticker.picture.height - rows - 0.5
        points = sticker.foot + along[:, None] * sticker.direction + up[:, None] * (0, 0, 1)
        across, down = project(points)
        x, y = np.floor(across + self.centre[0]).astype(int), np.floor(down + self.centre[1]).astype(int)
        inside = (x >= 0) & (x < self.picture.width) & (y >= 0) & (y < self.picture.height)
        x, y, colours, depth = x[inside], y[inside], colours[inside], points[inside, 2] + sticker.lead
        seen = depth >= self.depth[y, x]
        self.picture.pixels[y[seen], x[seen]] = colours[seen]
        self.depth[y[seen], x[seen]] = depth[seen] - 0.01

    def standing_on(self, ground):
        """The finished picture, over a picture of the ground on which it casts its shadow."""
        laid = ground.pixels != CLEAR
        shadow = np.zeros_like(laid)
        shadow[laid] = self.in_shadow(self.ground[laid], TO_SUN_FROM_GROUND)
        result = ground.copy()
        result.pixels[shadow] = ground.recoloured(*GROUND_SHADOW).pixels[shadow]
        return result.paste(self.picture)


def unwrap(solid, points, normals, faces, pixels):
    """Lays a pattern's u and v on a solid so that one step of either is one pixel, even on a slope."""
    x, y, z = (points - solid.low).T
    size = solid.high - solid.low
    frontal = abs(normals[:, 1]) >= abs(normals[:, 0])
    u, inward = np.where(frontal, x, y), np.where(frontal, size[1] - y, size[0] - x)
    v = z + np.where(abs(normals[:, 2]) > 0.05, inward, 0)
    if solid.quadric:
        around = np.arctan2(x - size[0] / 2, y - size[1] / 2) * size[0] * 0.6
        u, v = np.where(faces == CURVED, around, u), np.where(faces == CURVED, z, v)
    rows, columns = np.nonzero(pixels)
    return Face(np.floor(u).astype(int), np.floor(v).astype(int), np.where(frontal, size[0], size[1]), size[2], columns, rows)
