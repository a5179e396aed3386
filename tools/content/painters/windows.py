"""Windows, menus, and the plates and marks inside them."""
import numpy as np

from packer.pictures import Picture, grid

from .craft import (BRASS, OAK, arrowhead, board, centred, embossed, inlay, parchment, plate, polygon, rounded,
                    sheet_of, striped, studded, turned, wood)
from .lettering import text, tinted


def back(image):
    """Parchment with a watermark of leaves."""
    picture = parchment(*image["size"])
    leaf = tinted(grid("shared/ivy_leaf"), "8")
    for row, y in enumerate(range(2, picture.height, 20)):
        picture.paste(leaf, 6 + 20 * (row % 2), y)
    return picture


def title_bar(image):
    """Windows show as much of its middle as they are wide, so it has no ends."""
    picture = striped(image["size"][0], "Gg" + "f" * 11 + "Fyod")
    picture.pixels[2, ::2] = "g"
    picture.pixels[12, 1::2] = "F"
    picture.pixels[14, ::4] = "Y"
    return picture


def corners(image):
    """Clockwise from the top left."""
    corner = grid(f"common/{image['corner']}")
    return sheet_of(image, [corner, corner.mirrored(), corner.mirrored().flipped(), corner.flipped()])


def gloves(image):
    glove = grid("common/pointing_glove")
    return sheet_of(image, [glove, glove.mirrored(), turned(glove)])


def chosen_plate(width, height):
    picture = plate(width, height, "DYyo", 2)
    return centred(picture, plate(width - 4, height - 4, "OWCc", 1, parchment(width - 4, height - 4)))


def menu_plates(image):
    """The main menu's row chosen and not, then a submenu's. The main menu's icon stands at (3, 5)."""
    width, height = image["cell"]
    plank = board(width, height, 2).paste(plate(22, 22, "Dcct", 2), 2, 3)
    for y in (4, height - 6):
        plank.paste(grid("shared/stud"), width - 6, y)
    cloth = plate(width - 1, height, "KGfF", 2)
    for y in (3, height - 4):
        cloth.pixels[y, 4:-4][np.arange(width - 9) % 4 < 2] = "g"
    return sheet_of(image, [chosen_plate(width, height), plank, chosen_plate(width - 1, height), cloth])


def shop_buttons(image):
    width, height = image["cell"]
    resting = plate(width, height, "wCct", 2, wood(width, height, "c88"))
    return sheet_of(image, [studded(chosen_plate(width, height), 5), studded(resting, 5)])


def balloon(image):
    width, height = image["size"]
    picture = Picture(width, height).paste(plate(width, height - 3, "DWWC", 2))
    return picture.paste(grid("common/balloon_tail"), 33, height - 5)


def meter(image):
    """The frame, and below it the fill."""
    width = image["size"][0]
    return Picture(*image["size"]).paste(plate(width, 10, "DKk1")).paste(striped(width, "GLLGGGgf"), 0, 10)


def experience_bar(image):
    """The trough, and below it the fill. Both are cut to several lengths."""
    return striped(image["size"][0], "NkkkNIiB")


def tags(image):
    """The entry's `words` on rounded tags that fill its cells, in the `finishes` given."""
    width, height = image.get("cell", image["size"])
    font = image.get("font", "small")
    pieces = []
    for words, (outline, light, face, dark) in zip(image["words"], image["finishes"], strict=True):
        if font == "small":
            tag, label = plate(width, height, outline + face * 2 + dark), text(words, font, "W")
            tag.fill(2, 1, width - 4, 1, light)
        else:
            tag, label = plate(width, height, outline + light + face + dark, 3), text(words, font, "WWY", outline)
        pieces.append(centred(tag, label))
    return sheet_of(image, pieces)


def burst(image):
    """The new mark at the right of its picture, so that the left columns leave room for what it marks."""
    mark = grid("common/new_burst")
    picture = Picture(*image["size"])
    return picture.paste(mark, picture.width - mark.width, picture.height - mark.height)


def masthead(image):
    """An open scroll for a headline."""
    width, height = image["size"]
    picture = Picture(width, height).paste(striped(width - 8, "dWc" + "W" * (height - 10) + "cCd"), 4, 2)
    end = grid("common/scroll_end")
    return picture.paste(end).paste(end, width - end.width, 0)


def rank_stars(image):
    """At rest, and two steps of a flash."""
    star = grid("common/rank_star")
    steps = [star, star.recoloured("DoOyY", "oyYYW"), star.recoloured("DoOyY", "yWWWW")]
    return sheet_of(image, [centred(Picture(*image["cell"]), step) for step in steps])


def rank_plaque(image):
    """A socket for each of the five stars."""
    width, height = image["size"]
    picture = plate(width, height, OAK, 3, wood(width, height))
    centred(picture, plate(width - 10, height - 10, "yFfg", 2))
    for rank in range(5):
        picture.paste(tinted(grid("common/rank_star"), "F"), 10 + 13 * rank, 9)
    for x in (2, width - 4):
        picture.paste(grid("shared/stud"), x, height // 2 - 1)
    return picture


def bunting(width):
    picture = Picture(width, 12)
    sag = [round(4 * (1 - (2 * x / (width - 1) - 1) ** 2)) for x in range(width)]
    for x, y in enumerate(sag):
        picture.set(x, y, "D")
    for number, x in enumerate(range(2, width - 7, 8)):
        picture.paste(arrowhead(7, 7, "down", ["MqRr", "dYyO", "NiBb"][number % 3]), x, sag[x + 3])
    return picture


def notice_board(image):
    """Around a poster of 40 x 55 at (20, 13)."""
    width, height = image["size"]
    picture = Picture(width, height)
    post = turned(plate(height, 6, "Ddwt", 1, wood(height, 6)))
    picture.paste(post, 3, 0).paste(post, width - 9, 0)
    picture.paste(studded(board(width - 14, 67)), 7, 7).paste(plate(46, 61, BRASS), 17, 10)
    picture.paste(inlay(42, 57, 0), 19, 12).paste(bunting(width - 12), 6, 1)
    sprig = grid("shared/sprig")
    return picture.paste(sprig, 0, height - 12).paste(sprig.mirrored(), width - 16, height - 12)


def pot_progress(image):
    """A balloon that points left, at the pot's row of the menu."""
    width, height = image["size"]
    mask = np.pad(rounded(width - 4, height, 2), ((0, 0), (4, 0))) | polygon(width, height, [(0, 10), (5, 5), (5, 15)])
    return embossed(mask, "DWCc").paste(grid("common2/bubbling_pot"), 8, 3)


def tab_flash(image):
    return plate(*image["size"], "yWYY", 0)


def edge_band(image):
    return Picture(*image["size"], "%")


def edge_arrows(image):
    pieces = [arrowhead(17, 11, "up"), arrowhead(11, 17, "right"), arrowhead(17, 11, "down"), arrowhead(11, 17, "left")]
    return sheet_of(image, [centred(Picture(*image["cell"]), piece) for piece in pieces])


def drag_arrows(image):
    """Along the map's axes, clockwise from the upper right."""
    mask = polygon(*image["cell"], [(23, 1), (23, 11), (18, 8), (7, 13), (1, 10), (12, 5), (5, 1)])
    return sheet_of(image, [embossed(m, BRASS) for m in (mask, mask[::-1], mask[::-1, ::-1], mask[:, ::-1])])
