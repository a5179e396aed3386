"""The digit sheets. The code takes a glyph by its frame number, so all sheets share one layout."""
from packer.pictures import CLEAR, Picture, grid

from .craft import centred, sheet_of
from .lettering import text

COMMA, COIN, POINTS = 10, 11, 13
SIGNS = {14: "+", 15: "-", 16: "x", 19: "x", 20: "G"}
FRAMES = 21


def sheet(image):
    """The entry gives the `colours` from top to bottom, and may give a `font`, an `outline` and a `shadow`."""
    width, height = image["cell"]
    colours, outline = image["colours"], image.get("outline")

    def glyph(character, font):
        return centred(Picture(width, height), text(character, font, colours, outline, image.get("shadow")))

    cells = [Picture(width, height) for _ in range(FRAMES)]
    cells[:10] = [glyph(digit, image.get("font", "figures")) for digit in "0123456789"]
    for frame, sign in SIGNS.items():
        cells[frame] = glyph(sign, "figures")
    # It has no room of its own, and hangs between two digits.
    cells[COMMA].fill(0, height - 3, 3, 3, outline or CLEAR).fill(1, height - 3, 1, 2, colours[-1])
    centred(cells[COIN], grid("shared/gold_piece"))
    cells[POINTS].paste(text("PT", "small", "d"), 0, 3)
    return sheet_of(image, cells)


def units(image):
    """Percent, monsters, pieces, a slash, people, and a slash again."""
    signs = [text(sign, "figures", "d", "W") for sign in "%x/"]
    pieces = [signs[0], grid("common/beast_unit"), signs[1], signs[2], grid("common/person_unit"), signs[2]]
    return sheet_of(image, [centred(Picture(*image["cell"]), piece) for piece in pieces])
