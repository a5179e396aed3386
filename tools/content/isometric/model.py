"""Reads the descriptions in content/art/image/*.iso. Each line calls the Model method of its first word."""
import functools
import math
import random
import re
from dataclasses import dataclass

import numpy as np

from packer.pictures import ART, CLEAR, Picture, grid, ramps
from packer.sources import ContentError, list_files, read_lines

from .materials import Material
from .render import SIDES, shifted
from .solids import Frame, Solid, cone, ellipsoid, plane

# A radius is given in pixels of the picture. These turn it into lengths along the ground and upward.
WIDE, TALL = math.sqrt(0.5), math.sqrt(0.75)
EAVES = 2
ROOF_THICKNESS = 2
FACING_THE_EYE = np.array([0.5, -0.5, 0])
NUMBER = r"-?\d+(?:\.\d+)?"
COMMANDS = set()


@functools.cache
def descriptions():
    """By name, the lines under each "[name]"."""
    result = {}
    for path in list_files(ART / "image", "*.iso"):
        lines = None
        for place, line in read_lines(path):
            if heading := re.fullmatch(r"\[(\w+)\]", line.strip()):
                if heading[1] in result:
                    raise ContentError(place, f'there is already a model "{heading[1]}"')
                lines = result[heading[1]] = []
            elif lines is None:
                raise ContentError(place, 'a model begins with a line "[name]"')
            else:
                lines += [(place, step.split()) for step in line.split(";")]
    return result


def parse(word):
    if span := re.fullmatch(rf"({NUMBER})\.\.({NUMBER})", word):
        return float(span[1]), float(span[2])
    return float(word) if re.fullmatch(NUMBER, word) else word


def inked(picture):
    """One pixel larger all round, outlined in the darkest step of the ramp that each edge pixel belongs to."""
    darkest = {colour: next(iter(ramp)) for ramp in ramps().values() for colour in ramp} | dict(zip("oOyYuUsS98", "ddddDDDDDD"))
    result = picture.cropped(-1, -1, picture.width + 2, picture.height + 2)
    inks = result.recoloured(darkest.keys(), darkest.values()).pixels
    for side in SIDES:
        np.copyto(result.pixels, shifted(inks, side, CLEAR), where=result.pixels == CLEAR)
    return result


@dataclass
class Sticker:
    """An upright picture whose rows run in `direction`. It shows through whatever is less than `lead` in front of it."""

    picture: Picture
    foot: np.ndarray
    direction: np.ndarray
    lead: float


def command(method):
    COMMANDS.add(method.__name__)
    return method


class Model:
    """The solids and stickers of a description, and the name of the ground that it stands on."""

    def __init__(self, name=None, turned=False):
        self.solids, self.stickers = [], []
        self.floor, self.wall = "grass", None
        self.frame = Frame(across=turned)
        if name:
            self.use(name)

    def run(self, name, *arguments):
        if name not in COMMANDS:
            raise ValueError(f'there is no command "{name}"')
        getattr(self, name)(*arguments)

    def within(self, frame, *words):
        outer, self.frame = self.frame, frame
        self.run(*words)
        self.frame = outer

    def wall_bounds(self):
        if not self.wall:
            raise ValueError("this needs a box or a drum before it")
        corners = self.frame.to_local(self.wall.corners())
        return corners.min(0), corners.max(0)

    def add(self, material, low, high, *cuts, **options):
        self.solids.append(Solid(self.frame, material, low, high, cuts, **options))

    # Arranging

    @command
    def ground(self, kind):
        self.floor = kind

    @command
    def use(self, name, *offset):
        if offset:
            return self.within(self.frame.moved((*offset, 0)[:3]), "use", name)
        if name not in descriptions():
            raise LookupError(f'there is no model "{name}"')
        for place, words in descriptions()[name]:
            try:
                self.run(*map(parse, words))
            except (LookupError, TypeError, ValueError) as error:
                raise ContentError(place, error) from error

    @command
    def across(self, *words):
        self.within(self.frame.crossed(), *words)

    @command
    def repeat(self, count, dx, dy, dz, *words):
        for i in range(int(count)):
            self.within(self.frame.moved((i * dx, i * dy, i * dz)), *words)

    @command
    def ring(self, count, radius, *words):
        for angle in np.arange(count) * 2 * np.pi / count + np.pi / 4:
            self.within(self.frame.moved((radius * WIDE * np.cos(angle), radius * WIDE * np.sin(angle), 0)), *words)

    # Solids

    @command
    def box(self, xs, ys, zs, material):
        self.add(Material.parse(material), *zip(xs, ys, zs))
        self.wall = self.solids[-1]

    @command
    def drum(self, x, y, zs, radii, material):
        bottom, top = np.broadcast_to(radii, 2) * WIDE
        self.wall = cone(self.frame, Material.parse(material), (x, y, zs[0]), (x, y, zs[1]), bottom, top)
        self.solids.append(self.wall)

    @command
    def rod(self, x0, y0, z0, x1, y1, z1, radii, material):
        self.solids.append(cone(self.frame, Material.parse(material), (x0, y0, z0), (x1, y1, z1),
                                *np.broadcast_to(radii, 2) * WIDE))

    @command
    def ball(self, x, y, z, radius, material):
        self.egg(x, y, z, radius * WIDE, radius * WIDE, radius * TALL, material)

    @command
    def egg(self, x, y, z, along_x, along_y, up, material):
        self.solids.append(ellipsoid(self.frame, Material.parse(material), (x, y, z), (along_x, along_y, up)))

    @command
    def dome(self, x, y, z, along_x, along_y, up, material):
        self.solids.append(ellipsoid(self.frame, Material.parse(material), (x, y, z), (along_x, along_y, up), floor=z))

    @command
    def crag(self, x, y, z, radius, height, material):
        """A boulder with random facets."""
        chance, foot, reach = random.Random(f"{x} {y} {radius}"), np.array([x, y, z]), radius * WIDE
        cuts = []
        for count, rise in ((7, 0.2), (6, 0.75), (3, 1.25)):
            start = chance.uniform(0, 6)
            for i in range(count):
                turn, tilt = start + (i + chance.uniform(-0.2, 0.2)) * 2 * math.pi / count, rise + chance.uniform(-0.12, 0.12)
                outward = np.array([math.cos(turn) * math.cos(tilt), math.sin(turn) * math.cos(tilt), math.sin(tilt)])
                cuts.append(plane(outward / (reach, reach, height), foot + 0.9 * outward * (reach, reach, height)))
        self.add(Material.parse(material), foot - (reach, reach, 0), foot + (reach, reach, height), *cuts)

    @command
    def crown(self, x, y, z, radius, height, material):
        """Foliage: clumps around a core."""
        chance, cover, group = random.Random(f"{x} {y} {z} {radius}"), Material.parse(material), object()
        radii, count = np.array([radius * WIDE, radius * WIDE, height]), int(8 + radius)
        self.solids.append(ellipsoid(self.frame, cover, (x, y, z), radii * 0.75, group=group))
        for i in range(count):
            up, turn = 1 - 1.6 * (i + 0.5) / count, i * 2.4 + chance.uniform(-0.3, 0.3)
            outward = np.array([math.cos(turn) * math.sqrt(1 - up * up), math.sin(turn) * math.sqrt(1 - up * up), up])
            clump = radius * chance.uniform(0.32, 0.42) * np.array([WIDE, WIDE, WIDE])
            self.solids.append(ellipsoid(self.frame, cover, (x, y, z) + outward * (radii - clump * 0.85), clump, group=group))

    # Roofs, which sit on the last box

    def slab(self, xs, start, end, material, trim, group=None, thickness=ROOF_THICKNESS):
        """Its underside runs from one (y, z) to another."""
        (y0, z0), (y1, z1) = sorted((start, end))
        upward = np.array([0, z0 - z1, y1 - y0])
        self.add(Material.parse(material), (xs[0], y0, min(z0, z1)), (xs[1], y1, max(z0, z1) + thickness),
                 plane(upward, (0, y0, z0 + thickness)), plane(-upward, (0, y0, z0)), trim=Material.parse(trim), group=group)

    @command
    def slope(self, xs, ys, zs, material, trim=None):
        self.slab(xs, *zip(ys, zs), material, trim or material)

    @command
    def roof(self, rise, material, trim="wood"):
        (x0, y0, z0), (x1, y1, top) = self.wall_bounds()
        middle, eaves, ridge, group = (y0 + y1) / 2, top - 1, top + rise, object()
        cuts = []
        for edge in (y0 - EAVES, y1 + EAVES):
            self.slab((x0 - 1, x1 + 1), (middle, ridge), (edge, eaves), material, trim, group)
            cuts.append(plane((0, (ridge - eaves) / (edge - middle), 1), (0, middle, ridge)))
        self.add(self.wall.material, (x0, y0, top), (x1, y1, ridge), *cuts)
        self.add(Material(material.split(".")[0]), (x0 - 1, middle - 1, ridge + 1), (x1 + 1, middle + 1, ridge + 2.5),
                 group=group)

    @command
    def hip(self, rise, run, material):
        """Four slopes, which climb `rise` over `run` and end in a ridge, a point or a flat top."""
        (x0, y0, _), (x1, y1, top) = self.wall_bounds()
        low, high = np.array([x0 - EAVES, y0 - EAVES, top]), np.array([x1 + EAVES, y1 + EAVES, top + rise + 1])
        cuts = [plane((dx * rise, dy * rise, run), (*(high if dx + dy > 0 else low)[:2], top + 1)) for dx, dy in SIDES]
        self.add(Material.parse(material), low, high, *cuts)

    @command
    def awning(self, xs, z, reach, material):
        y = self.wall_bounds()[1][1]
        self.slab(xs, (y, z), (y + reach, z - reach / 2), material, material)

    # Grids

    def sticker(self, picture, foot, direction, lead):
        direction = self.frame.turn(direction)
        rightward = direction if direction[0] >= direction[1] else -direction  # so that letters are never mirrored
        self.stickers.append(Sticker(picture, self.frame.to_world(foot), rightward, lead))

    @command
    def flat(self, x, y, z, name):
        self.sticker(grid(f"image/{name}"), (x, y, z), (1, 0, 0), 1.5)

    @command
    def front(self, x, z, name):
        self.flat(x, round(self.wall_bounds()[1][1]), z, name)

    @command
    def side(self, y, z, name):
        self.across("front", y, z, name)

    @command
    def put(self, x, y, z, name):
        self.sticker(inked(grid(f"image/{name}")), (round(x), round(y), z - 1), FACING_THE_EYE, 3)

    @command
    def mark(self, x, y, z, name):
        self.sticker(grid(f"image/{name}"), (round(x), round(y), z), FACING_THE_EYE, 3)

    @command
    def sign(self, x, y, z, name):
        board, emblem = grid("image/signboard"), grid(f"image/{name}")
        board.paste(emblem, (board.width - emblem.width) // 2, (board.height - emblem.height + 3) // 2)
        self.sticker(board, (x, y, z), FACING_THE_EYE, 6)

    @command
    def string(self, x0, y0, z0, x1, y1, z1, sag, colour, *hung):
        """A thread of one palette colour, with the grids of `hung` along it in turn."""
        steps = 2 * int(max(abs(x1 - x0 - y1 + y0), abs((x1 - x0 + y1 - y0) / 2 - z1 + z0), 1))
        for i, point in enumerate(np.linspace((x0, y0, z0), (x1, y1, z1), steps + 1)):
            point[2] -= 4 * sag * i / steps * (1 - i / steps)
            self.sticker(Picture(1, 1, colour if isinstance(colour, str) else str(int(colour))), point, np.zeros(3), 1)
            if hung and i % 10 == 5:
                pendant = grid(f"image/{hung[i // 10 % len(hung)]}")
                self.sticker(pendant, point - (0, 0, pendant.height), FACING_THE_EYE, 2)
