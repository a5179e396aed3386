"""A small picture made of a backdrop, shaded shapes and icons. Tones are given from light to dark."""
import math
import random

import numpy as np

from packer.pictures import CLEAR, Picture, grid

from .craft import edges, polygon
from .icons import icon, inked

DAY = "BiiI"
DUSK = "VvmqO"
NIGHT = "KNNb"


def ball(width, height, tones):
    """Lit from the upper left, without an outline."""
    picture = Picture(width, height).ellipse(0, 0, width, height, tones[0])
    y, x = np.indices((height, width))
    distance = np.hypot((x + 0.5) / width - 0.36, (y + 0.5) / height - 0.32)
    steps = np.digitize(distance, np.linspace(0.13, 0.55, len(tones) - 1))
    np.copyto(picture.pixels, np.array(list(tones))[steps], where=picture.pixels != CLEAR)
    return picture


class Vignette(Picture):
    def sky(self, colours, horizon=None):
        """Bands that are dithered into each other."""
        horizon = horizon or self.height
        for y, x in np.ndindex(self.pixels.shape):
            band = (y + (x + y) % 2 * 2) * len(colours) // horizon
            self.set(x, y, colours[min(band, len(colours) - 1)])
        return self

    def scatter(self, colours, count, top, bottom, length=1):
        chance = random.Random(count + top)
        for _ in range(count):
            self.fill(chance.randrange(self.width), chance.randrange(top, bottom), length, 1, chance.choice(colours))
        return self

    def forest(self, foot, colour, height=9, start=-2):
        for number, x in enumerate(range(start, self.width + 4, 6)):
            tall = height - number * 2 % 5
            for row in range(tall):
                reach = row // 2 - (row % 4 == 0 and row > 0)
                self.fill(x - reach, foot - tall + row, 2 * reach + 1, 1, colour)
        return self

    def ground(self, top, tones):
        light, face, dark = tones
        self.fill(0, top, self.width, self.height, face).fill(0, top, self.width, 1, light)
        return self.scatter(light + dark, self.height - top, top + 2, self.height, 2)

    def meadow(self, horizon=34):
        self.sky(DAY, horizon).stamp("little_cloud", -3, 5).stamp("little_cloud", 27, 11)
        return self.forest(horizon, "E", 11, 1).forest(horizon, "f", 8).ground(horizon, "LGg")

    def night(self, horizon=44):
        self.sky(NIGHT, horizon).scatter("WYi", 18, 1, horizon - 10)
        return self.forest(horizon, "K", 10).ground(horizon, "fFe")

    def room(self, wall, floor=42):
        """A wall of upright boards in two tones, and floorboards."""
        self.fill(0, 0, self.width, floor, wall[0])
        for x in range(3, self.width, 8):
            self.fill(x, 0, 1, floor, wall[1]).fill(x + 4, x * 7 % 30 + 3, 1, 4, wall[1])
        self.ground(floor, "twd").fill(0, floor - 1, self.width, 1, "D")
        return self

    def bunting(self, y):
        for number, x in enumerate(range(1, self.width, 6)):
            top = y + round(3 * math.sin(math.pi * (x + 2) / self.width))
            self.fill(x - 1, top, 7, 1, "D")
            for row, width in enumerate((5, 3, 3, 1)):
                self.fill(x + (5 - width) // 2, top + 1 + row, width, 1, "RyWg"[number % 4])
        return self

    def stamp(self, name, x, y):
        """A grid as it is."""
        return self.paste(grid(f"icons/{name}"), x, y)

    def put(self, name, x, y):
        """A grid with its outline."""
        return self.paste(icon(name), x, y)

    def add(self, piece, x, y):
        """A picture, with an outline around it."""
        return self.paste(inked(piece), x - 1, y - 1)

    def shape(self, points, tones, outline=True):
        """A polygon with a light and a dark edge."""
        mask = polygon(self.width, self.height, points)
        piece = Picture(self.width, self.height)
        lit, shaded = edges(mask)
        piece.pixels[mask], piece.pixels[shaded], piece.pixels[lit] = tones[1], tones[2], tones[0]
        return self.add(piece, 0, 0) if outline else self.paste(piece)

    def box(self, x, y, width, height, tones):
        right, bottom = x + width - 1, y + height - 1
        return self.shape([(x, y), (right, y), (right, bottom), (x, bottom)], tones)

    def dots(self, points, colour):
        for x, y in points:
            self.set(x, y, colour)
        return self

    def framed(self, colour):
        self.pixels[[0, -1], :] = self.pixels[:, [0, -1]] = colour
        return self
