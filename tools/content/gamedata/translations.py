"""The English for the texts in the code: a header row, then rows of a text, a tab and its English."""
from packer import sources
from packer.sources import ContentError, Place

FILES = ["text.txt", "softkey.txt"]


def read_rows(path):
    """Spaces count, and so does an empty translation. The game drops a whole table for one bad row."""
    rows = {}
    for place, line in list(sources.read_lines(path))[1:]:
        cells = line.split("\t")
        if len(cells) != 2 or not cells[0]:
            raise ContentError(place, "a row needs a text, one tab and its English")
        if cells[0] in rows:
            raise ContentError(place, f'"{cells[0]}" already has a row')
        rows[cells[0]] = line
    if not rows:
        raise ContentError(Place(path, 1), "a table needs a header and at least one row")
    return rows.values()


def pack():
    return {f"English.lproj/{name}": "\n".join(read_rows(sources.CONTENT / "texts" / name)) for name in FILES}
