"""Words in the pixel fonts of content/art/shared/fonts.px: "small", "bold", "figures" and "large"."""
import functools

import numpy as np

from packer.art import cell_rectangle, paste_in_cell
from packer.pictures import CLEAR, Picture, grids_of


@functools.cache
def glyphs(font):
    result = {}
    for name, strip in grids_of("shared").items():
        family, _, characters = name.partition(" ")
        if family == font:
            inked = np.pad((strip.pixels != CLEAR).any(axis=0), 1)
            spans = np.flatnonzero(inked[1:] != inked[:-1]).reshape(-1, 2)
            for character, (left, right) in zip(characters, spans, strict=True):
                result[character] = strip.cropped(left, 0, right - left, strip.height)
    if not result:
        raise LookupError(f'there is no font "{font}"')
    height = result["0"].height
    return result | {" ": Picture(height // 3, height)}


def padded(picture, margin=1):
    return picture.cropped(-margin, -margin, picture.width + 2 * margin, picture.height + 2 * margin)


def tinted(shape, colours):
    """The shape in bands of these colours, from top to bottom."""
    result = shape.copy()
    for y, row in enumerate(result.pixels):
        row[row != CLEAR] = colours[y * len(colours) // shape.height]
    return result


def ringed(picture, colour):
    """One pixel larger on every side, with an outline that also closes the corners."""
    result = Picture(picture.width + 2, picture.height + 2)
    silhouette = tinted(picture, colour)
    for y in range(3):
        for x in range(3):
            result.paste(silhouette, x, y)
    return result.paste(picture, 1, 1)


def text(words, font="small", colours="W", outline=None, shadow=None, spacing=1):
    """One line, as small as it can be. An outline adds a pixel on every side, and a shadow one below."""
    if missing := set(words) - glyphs(font).keys():
        raise LookupError(f'the font "{font}" has no "{min(missing)}"')
    letters = [glyphs(font)[character] for character in words]
    line = Picture(sum(letter.width + spacing for letter in letters) - spacing, letters[0].height)
    x = 0
    for letter in letters:
        line.paste(tinted(letter, colours), x, 0)
        x += letter.width + spacing
    if outline:
        line = ringed(line, outline)
    if shadow:
        line = Picture(line.width, line.height + 1).paste(tinted(line, shadow), 0, 1).paste(line)
    return line


def words(image):
    """Centres each of the entry's `words` in its cell. The entry, or a word given as a table, sets text()'s options."""
    sheet = Picture(*image["size"])
    shared = {key: image[key] for key in ("font", "colours", "outline", "shadow", "spacing") if key in image}
    for number, word in enumerate(image["words"]):
        options = shared | (word if isinstance(word, dict) else {"words": word})
        if options["words"]:
            paste_in_cell(sheet, text(**options), cell_rectangle(image, number), options["words"])
    return sheet
