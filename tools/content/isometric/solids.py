"""Convex solids, and where rays meet them."""
from dataclasses import dataclass

import numpy as np

from .materials import Material

MISS = -1e9
CURVED = -1  # the number of a solid's curved face
AXES = np.eye(3)


@dataclass(frozen=True)
class Frame:
    """Where a part stands, and whether its x and y have changed places."""

    origin: tuple = (0, 0, 0)
    across: bool = False

    def turn(self, vectors):
        return np.asarray(vectors, float)[..., [1, 0, 2] if self.across else [0, 1, 2]]

    def to_world(self, points):
        return self.turn(points) + self.origin

    def to_local(self, points):
        return self.turn(np.asarray(points) - self.origin)

    def moved(self, offset):
        return Frame(tuple(self.to_world(offset)), self.across)

    def crossed(self):
        return Frame(self.origin, not self.across)


@dataclass
class Quadric:
    """The points p with q·Aq + 2 b·q + c <= 0, where q = p - centre."""

    centre: np.ndarray
    a: np.ndarray
    b: np.ndarray
    c: float

    def clip(self, starts, direction, far, near):
        """Narrows the stretch of each ray from `far` to `near` to what lies inside."""
        q = starts - self.centre
        square = direction @ self.a @ direction + 1e-9
        half = (q @ self.a + self.b) @ direction
        discriminant = half ** 2 - square * (((q @ self.a + 2 * self.b) * q).sum(-1) + self.c)
        root = np.sqrt(np.maximum(discriminant, 0))
        first, second = (-half - root) / square, (-half + root) / square
        if square > 0:
            return np.maximum(far, first), np.where(discriminant < 0, MISS, np.minimum(near, second))
        # A ray steeper than a cone's side is inside it before `second` and after `first`.
        before = far < second
        return np.where(before, far, np.maximum(far, first)), np.where(before, np.minimum(near, second), near)

    def normals(self, points):
        return (points - self.centre) @ self.a + self.b


@dataclass
class Solid:
    """What lies in the box from `low` to `high`, behind every (normal, distance) of `cuts`, and inside `quadric`."""

    frame: Frame
    material: Material
    low: tuple
    high: tuple
    cuts: tuple = ()
    quadric: Quadric = None
    trim: Material = None  # covers every face but the first cut's
    group: object = None   # no outline parts the solids of one group

    def __post_init__(self):
        self.low, self.high = np.array(self.low, float), np.array(self.high, float)
        planes = [*self.cuts, *zip(AXES, self.high), *zip(-AXES, -self.low)]
        self.plane_normals = np.array([normal for normal, _ in planes], float)
        self.plane_distances = np.array([distance for _, distance in planes], float)

    def corners(self):
        return self.frame.to_world([[x, y, z] for x in self.span(0) for y in self.span(1) for z in self.span(2)])

    def span(self, axis):
        return self.low[axis], self.high[axis]

    def meet(self, starts, direction):
        """How far along `direction` each ray leaves the solid, or MISS; and through which face."""
        starts, direction = self.frame.to_local(starts), self.frame.turn(direction)
        rates = self.plane_normals @ direction + 1e-9
        reach = (self.plane_distances - starts @ self.plane_normals.T) / rates
        exits = np.where(rates > 0, reach, np.inf)
        face, near, far = exits.argmin(-1), exits.min(-1), reach[..., rates < 0].max(-1)
        if self.quadric:
            far, curved = self.quadric.clip(starts, direction, far, near)
            face, near = np.where(curved < near, CURVED, face), curved
        return np.where(near > far, near, MISS), face

    def normals(self, points, faces):
        """Of unit length, in the solid's own frame like the points."""
        normals = self.plane_normals[faces]
        if self.quadric:
            normals = np.where((faces == CURVED)[:, None], self.quadric.normals(points), normals)
        return normals / (np.linalg.norm(normals, axis=-1, keepdims=True) + 1e-9)


def plane(normal, point):
    return np.array(normal, float), float(np.dot(normal, point))


def ellipsoid(frame, material, centre, radii, floor=-np.inf, **options):
    centre, radii = np.array(centre, float), np.array(radii, float)
    low = np.maximum(centre - radii, (-np.inf, -np.inf, floor))
    quadric = Quadric(centre, np.diag(radii ** -2), np.zeros(3), -1)
    return Solid(frame, material, low, centre + radii, quadric=quadric, **options)


def cone(frame, material, start, end, start_radius, end_radius, **options):
    """Cut off at both ends; a cylinder if the radii are equal."""
    start, end = np.array(start, float), np.array(end, float)
    length = np.linalg.norm(end - start)
    axis, taper = (end - start) / length, (end_radius - start_radius) / length
    quadric = Quadric(start, AXES - (1 + taper ** 2) * np.outer(axis, axis), -start_radius * taper * axis,
                      -start_radius ** 2)
    margin = max(start_radius, end_radius) * np.sqrt(np.maximum(1 - axis ** 2, 0)) + 0.01
    return Solid(frame, material, np.minimum(start, end) - margin, np.maximum(start, end) + margin,
                 (plane(axis, end), plane(-axis, start)), quadric, **options)
