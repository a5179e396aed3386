"""Pictures in the game's palette, and the text grids that they are written in."""
import functools
import io

import numpy as np
from PIL import Image

from .sources import CONTENT, ContentError, list_files, read_lines

ART = CONTENT / "art"
CLEAR = "."


@functools.cache
def ramps():
    """By name, each ramp's characters and RGBA colours from dark to light."""
    result = {}
    for _, line in read_lines(ART / "palette.txt"):
        name, *words = line.split()
        result[name] = {char: tuple(bytes.fromhex(code.ljust(8, "f"))) for char, code in zip(words[::2], words[1::2])}
    return result


@functools.cache
def palette():
    return {CLEAR: (0, 0, 0, 0)} | {char: colour for ramp in ramps().values() for char, colour in ramp.items()}


class Picture:
    """A grid of palette characters. Whatever is drawn outside it is cut off."""

    def __init__(self, width, height, fill=CLEAR):
        self.pixels = np.full((height, width), fill, "U1")

    @classmethod
    def of(cls, rows):
        """From rows of equal length, or from an array of characters."""
        picture = cls(0, 0)
        picture.pixels = np.array([list(row) for row in rows], "U1")
        return picture

    @property
    def width(self):
        return self.pixels.shape[1]

    @property
    def height(self):
        return self.pixels.shape[0]

    def get(self, x, y):
        return str(self.pixels[y, x]) if 0 <= x < self.width and 0 <= y < self.height else CLEAR

    def set(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y, x] = colour

    def fill(self, x, y, width, height, colour):
        self.pixels[max(y, 0):max(y + height, 0), max(x, 0):max(x + width, 0)] = colour
        return self

    def line(self, x0, y0, x1, y1, colour):
        steps = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(steps + 1):
            self.set(x0 + (2 * (x1 - x0) * i + steps) // (2 * steps), y0 + (2 * (y1 - y0) * i + steps) // (2 * steps), colour)
        return self

    def ellipse(self, x, y, width, height, colour):
        """Fills the ellipse that fits the box."""
        rows, columns = np.indices(self.pixels.shape)
        inside = ((columns + 0.5 - x) * 2 / width - 1) ** 2 + ((rows + 0.5 - y) * 2 / height - 1) ** 2 <= 1
        self.pixels[inside] = colour
        return self

    def paste(self, other, x=0, y=0):
        """Draws another picture over this one; its transparent pixels let this one through."""
        left, top = max(x, 0), max(y, 0)
        right, bottom = min(x + other.width, self.width), min(y + other.height, self.height)
        if left < right and top < bottom:
            source = other.pixels[top - y:bottom - y, left - x:right - x]
            np.copyto(self.pixels[top:bottom, left:right], source, where=source != CLEAR)
        return self

    def copy(self):
        return Picture.of(self.pixels)

    def cropped(self, x, y, width, height):
        return Picture(width, height).paste(self, -x, -y)

    def mirrored(self):
        return Picture.of(self.pixels[:, ::-1])

    def flipped(self):
        return Picture.of(self.pixels[::-1])

    def recoloured(self, old, new):
        """Each character of `old` becomes the one at the same place of `new`."""
        result = self.copy()
        for source, target in zip(old, new, strict=True):
            result.pixels[self.pixels == source] = target
        return result

    def outlined(self, colour):
        """Of the same size, with `colour` on every transparent pixel that touches the figure by a side."""
        solid = np.pad(self.pixels != CLEAR, 1)
        beside = solid[:-2, 1:-1] | solid[2:, 1:-1] | solid[1:-1, :-2] | solid[1:-1, 2:]
        result = self.copy()
        result.pixels[beside & (self.pixels == CLEAR)] = colour
        return result

    def to_image(self):
        rgba = np.zeros((self.height, self.width, 4), np.uint8)
        for char in np.unique(self.pixels):
            rgba[self.pixels == char] = palette()[str(char)]
        return Image.fromarray(rgba, "RGBA")

    def to_png(self):
        data = io.BytesIO()
        self.to_image().save(data, "PNG")
        return data.getvalue()


@functools.cache
def grids_of(folder):
    """The grids of a folder's .px files. "= name" starts one; short rows are filled with transparent pixels."""
    rows_by_name = {}
    for path in list_files(ART / folder, "*.px"):
        rows = None
        for place, line in read_lines(path):
            if line.startswith("="):
                name = line[1:].strip()
                if name in rows_by_name:
                    raise ContentError(place, f'there is already a grid "{name}"')
                rows = rows_by_name[name] = []
            elif rows is None:
                raise ContentError(place, 'a grid begins with a line "= name"')
            elif unknown := set(line.strip()) - palette().keys():
                raise ContentError(place, f'"{min(unknown)}" is no colour of the palette')
            else:
                rows.append(line.strip())
    return {name: Picture.of(row.ljust(max(map(len, rows)), CLEAR) for row in rows) for name, rows in rows_by_name.items()}


def grid(name):
    """A copy of the grid "folder/name"."""
    folder, _, short_name = name.rpartition("/")
    if short_name not in grids_of(folder):
        raise LookupError(f'there is no grid "{short_name}" in {ART / folder}')
    return grids_of(folder)[short_name].copy()
