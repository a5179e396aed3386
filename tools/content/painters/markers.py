"""What is drawn over the map: cursors, the builder, and the balloons and signs of facilities."""
import numpy as np

from isometric.model import inked
from packer.art import cell_rectangle
from packer.pictures import Picture, grid

from .craft import BRASS, centred, plate, sheet_of
from .ground import HALF, Patch, cut
from .lettering import ringed, text

PAPER = "DWWc"
TAIL = ("DWWcD", ".DWD.", "..D..")
QUALITIES = ("PRICE", "QUALITY", "CHARM")


def cell_ring(colours, corners_only=False, hatching=None):
    """A line round a cell, one colour for each step inward."""
    cell = Patch()
    inward = np.floor(HALF - np.maximum(abs(cell.x), abs(cell.y))).astype(int)
    line = cell.within() & (inward < len(colours))
    if corners_only:
        line &= np.minimum(abs(cell.x), abs(cell.y)) > 5
    ring = cut(np.array(list(colours))[np.clip(inward, 0, len(colours) - 1)], line)
    return cut(hatching, cell.within() & ((cell.column + cell.row) % 2 == 0)).paste(ring) if hatching else ring


def build_cursor(image):
    return cell_ring("dYyd")


def area_marker(image):
    return cell_ring("W", corners_only=True)


def wide_quest_cursor(image):
    return cell_ring("MqRM", corners_only=True)


def quest_cursor(image):
    label = text("QUEST", colours="Yy", outline="M")
    return sheet_of(image, [wide_quest_cursor(image).cropped(-2, 0, *image["cell"]), label])


def cell_markers(image):
    plan = cell_ring("W", hatching="I")
    plan_refused = cell_ring("Mr", hatching="R")
    unused = [Picture(1, 1)] * 4
    return sheet_of(
        image,
        [cell_ring("MqRM", hatching="R"), plan, plan_refused, *unused, cell_ring("W", hatching="Y"), cell_ring("qqq")],
    )


def forbidden_cursor(image):
    sign = Picture(20, 20).ellipse(0, 0, 20, 20, "R").ellipse(3, 3, 14, 14, ".")
    for shift in (-1, 0, 1, 2):
        sign.line(4 + shift, 14, 14 + shift, 4, "R")
    return inked(sign)


def tool_on_cell(image, ground, *pieces):
    picture = Picture(*image["size"])
    cell = Patch(picture.width, picture.height, (picture.width // 2, picture.height - 12))
    picture.paste(cell.yard(ground, 12, 12))
    for piece, x, y in pieces:
        picture.paste(piece, x, y)
    return picture


def remove_tool(image):
    return tool_on_cell(image, "earth", (grid("image/great_pickaxe"), 17, 1), (grid("image/rubble"), 23, 15))


def move_tool(image):
    return tool_on_cell(image, "earth", (grid("image/small_house"), 22, 5), (grid("image/cart"), 20, 16))


def builder(image):
    poses = [inked(grid(f"image/builder_{pose}")) for pose in ("down", "half", "up")]
    return sheet_of(image, poses + [pose.mirrored() for pose in poses])


def side_by_side(*pieces):
    row, x = Picture(sum(piece.width + 2 for piece in pieces) - 2, max(piece.height for piece in pieces)), 0
    for piece in pieces:
        row.paste(piece, x, (row.height - piece.height) // 2)
        x += piece.width + 2
    return row


def balloon(width, height):
    picture = Picture(width, height + 2).paste(plate(width, height, PAPER, 2))
    return picture.paste(Picture.of(TAIL), width // 2 - 2, height - 1)


def saying(content):
    return balloon(content.width + 6, content.height + 6).paste(content, 3, 3)


def standing(image, pieces):
    """Each piece in the middle of its cell's bottom edge."""
    sheet = Picture(*image["size"])
    for number, piece in enumerate(pieces):
        x, y, width, height = cell_rectangle(image, number)
        sheet.paste(piece, x + (width - piece.width) // 2, y + height - piece.height)
    return sheet


def popping_sign(image):
    """A board that unfolds over five frames."""
    words = text(image["words"], "bold", "WY", outline=image["finish"][0])
    width = words.width + 6
    opening = [plate(size, 15, image["finish"], 2) for size in (width // 4, width // 2)]
    opened = [centred(plate(width + extra, 15 + extra // 2, image["finish"], 2), words) for extra in (4, 2, 0)]
    return standing(image, opening + opened)


def rise_balloons(image):
    """For each quality a row: the balloon swelling, then saying it, and last the glints that lie over it."""
    cells = []
    for quality in QUALITIES:
        said = saying(side_by_side(text(quality, colours="f"), grid("image/up_arrow")))
        glints = Picture(said.width + 4, said.height + 3).paste(grid("image/glint")).paste(grid("image/glint"), said.width - 1, 9)
        cells += [balloon(9, 7), balloon(said.width // 2, 10), said, glints]
    return standing(image, cells)


def fall_balloons(image):
    cells = []
    for quality in QUALITIES:
        said = saying(side_by_side(text(quality, colours="b"), grid("image/down_arrow")))
        cells += [balloon(said.width // 2, 10), said, said]
    return standing(image, cells)


def marker(image):
    """A balloon with the entry's `words` in `colours`, followed by its `icons`."""
    words = [text(image["words"], colours=image["colours"])] if "words" in image else []
    return standing(image, [saying(side_by_side(*words, *(grid(f"image/{name}") for name in image.get("icons", ()))))])


def home_balloon(image):
    return standing(image, [balloon(21, 20)])


def inn_bar(image):
    picture = Picture(*image["size"]).paste(plate(34, 6, BRASS).fill(2, 2, 30, 2, "k"), 15, 11)
    picture.paste(ringed(text("RESTING", colours="W"), "N"), 18, 4)
    return picture.paste(Picture(17, 17, "D").fill(1, 1, 15, 15, "C"))
