"""Sheets of icons. Their grids, in content/art/icons/, are drawn without outlines, which are added here."""
from gamedata.table import Table
from packer.art import cell_rectangle, paste_in_cell
from packer.pictures import ART, CLEAR, Picture, grid, grids_of, ramps

from .craft import plate, sheet_of
from .lettering import padded, text

OUTLINE_OF_RAMP = {
    "ink": "K", "stone": "K", "wood": "D", "skin": "D", "grain": "D", "gold": "D", "red": "M", "pink": "M",
    "green": "F", "moss": "F", "teal": "F", "blue": "N", "purple": "V",
}
# Outline colours get no outline of their own, nor does the earth ramp, which serves for cords and steam.
OUTLINE_OF = {char: outline for ramp, outline in OUTLINE_OF_RAMP.items() for char in ramps()[ramp]
              if char not in OUTLINE_OF_RAMP.values()}


def inked(figure):
    """One pixel larger on every side, each part outlined in the dark of its own material."""
    figure = padded(figure)
    result = figure.copy()
    for y in range(figure.height):
        for x in range(figure.width):
            beside = (figure.get(x + dx, y + dy) for dx, dy in ((0, -1), (-1, 0), (1, 0), (0, 1)))
            if figure.get(x, y) == CLEAR:
                result.set(x, y, next((OUTLINE_OF[char] for char in beside if char in OUTLINE_OF), CLEAR))
    return result


def trimmed(picture):
    rows, columns = (picture.pixels != CLEAR).nonzero()
    return Picture.of(picture.pixels[rows.min():rows.max() + 1, columns.min():columns.max() + 1])


def icon(name):
    return trimmed(inked(grid(f"icons/{name}")))


def filled(image, names_by_cell):
    result = Picture(*image["size"])
    for number, name in names_by_cell:
        if name:
            paste_in_cell(result, icon(name), cell_rectangle(image, number), name)
    return result


def sheet(image):
    """The entry's `icons`, one for each cell."""
    return filled(image, enumerate(image["icons"]))


def table_sheet(image):
    """For each row of the entry's `table`, the icon named by its key, in the cell that its "icon" column gives."""
    rows = []
    for row in Table(image["table"]):
        row.require(row.key in grids_of("icons"), f'there is no icon "{row.key}": draw it in a grid "= {row.key}" of a '
                                                  f'.px file in {ART / "icons"}')
        rows.append((row.number("icon"), row.key))
    return filled(image, rows + image.get("others", []))


def placed(image):
    """The entry's `icons`, each centred in a rectangle."""
    result = Picture(*image["size"])
    for name, *rectangle in image["icons"]:
        paste_in_cell(result, icon(name), rectangle, name)
    return result


def backs(image):
    """A tile for each of the entry's `finishes`, and then the dotted one of an empty slot."""
    width, height = image["cell"]
    empty = plate(width, height, "Ucc8")
    for step in range(4, width - 4, 3):
        for edge in (4, width - 5):
            empty.set(step, edge, "U")
            empty.set(edge, step, "U")
    return sheet_of(image, [plate(width, height, finish) for finish in image["finishes"]] + [empty])


def captioned(name, caption, width):
    """An icon of 16 x 16 and a picture of words to its right."""
    result = Picture(width, 16)
    paste_in_cell(result, icon(name), (0, 0, 16, 16), name)
    return result.paste(caption, min(18, width - caption.width), (17 - caption.height) // 2)


def kinds(image):
    """The entry's `kinds`, each an icon and its name."""
    return sheet_of(image, [captioned(name, text(words, "small", "d"), image["cell"][0]) for name, words in image["kinds"]])


def parameters(image):
    """Three rows: the names of the battle parameters, the icons of the abilities, and the former with icons."""
    result = filled(image, enumerate(image["abilities"], image["size"][0] // 16))
    for number, (name, words, colour) in enumerate(image["battle"]):
        result.paste(text(words, "bold", colour), 28 * number + 3, 4)
        result.paste(captioned(name, text(words, "small", colour), 28), 28 * number, 32)
    return result
