"""The bars and plates along the edges of the village view. The code stretches them by repeating their middles."""
from packer.pictures import Picture, grid

from .craft import board, centred, inlay, plate, sheet_of, striped, wood
from .lettering import text


def beam(width, height, seed=0):
    """Dark wood between a light edge and a brass rail, without ends."""
    return wood(width, height, "dD9", seed).paste(striped(width, "w")).paste(striped(width, "yoK"), 0, height - 3)


def top_bar(image):
    """From the left: the season's socket, the beam behind the date, the week's groove, the purse."""
    width, height = image["size"]
    picture = beam(width, height).paste(beam(89, height, 1), 22, 0)
    picture.paste(plate(20, 20, "DcCC", 2), 2, 1)
    picture.paste(plate(7, height, "KyKo", 0), 111, 0).fill(112, 1, 5, 1, "y")
    for y in range(2, height - 2, 5):
        picture.set(112, y, "W")
    picture.paste(inlay(115, 18, 2), 120, 2)
    return picture.paste(grid("shared/gold_piece"), 123, 7)


def date_labels(image):
    labels = [text(words, "small", "c", shadow="D") for words in ("YEAR", "MONTH", "WEEK")]
    return sheet_of(image, [centred(Picture(*image["cell"]), label) for label in labels])


def bottom_bar(image):
    """A socket for an icon, a field for a name and one for details."""
    width, height = image["size"]
    picture = striped(width, "Ky" + "d" * (height - 3) + "D")
    return picture.paste(inlay(20, 20), 1, 1).paste(inlay(88, 19), 22, 2).paste(inlay(128, 19), 111, 2)


def message_bar(image):
    """The speaker's face stands at the left. The right end is drawn over the middle, so its corners are square."""
    width, height = image["size"]
    picture = plate(width, height, "DYyo", 0).paste(plate(width - 23, height - 4, "OWCC", 0), 21, 2)
    return picture.fill(2, 2, 18, height - 3, "G").fill(2, 2, 18, 9, "L")


def side_plate(width, height):
    """Open to the right, where it meets the edge of the view or repeats from x 64."""
    picture = board(width + 4, height, 0).cropped(0, 0, width, height)
    return picture.fill(64, 2, width, height - 4, "d").fill(1, 1, 1, height - 2, "y").fill(2, 1, 1, height - 2, "o")


def quest_plate(image):
    return side_plate(*image["size"])


def quest_labels(image):
    """The search rate, the monsters to beat, the plate of the village points, and the word after the monsters."""
    def label(words, y):
        return Picture(*image["cell"]).paste(text(words, "small", "WWC", "D"), 0, y)

    points = side_plate(*image["cell"]).paste(inlay(40, 16), 20, 2).paste(grid(image["points_icon"]), 3, 1)
    return sheet_of(image, [label("SEARCH", 4), label("MONSTERS", 4), points, label("LEFT", 0)])


def popularity_plate(image):
    """Open to the right and below. The code adds the heart, the figure and the gauge.

    On a wide screen the plate's first 24 columns lie under the widest windows and its last two under the frame of
    the right soft key, so the word keeps to the columns between."""
    width, height = image["size"]
    picture = Picture(width, height).paste(board(width, height, 3), 8, 4)
    ribbon = plate(53, 9, "FgfF").paste(popularity_word(), 11, 2)
    return picture.paste(ribbon, 13, 0).paste(grid("shared/sprig"), 1, 0)


def popularity_word():
    """POPULARITY in 38 columns: its I is the stem alone."""
    before, after = text("POPULAR", "small", "WY"), text("TY", "small", "WY")
    stem = text("I", "small", "WY").cropped(1, 0, 1, before.height)
    word = Picture(before.width + 1 + stem.width + 1 + after.width, before.height)
    return word.paste(before, 0, 0).paste(stem, before.width + 1, 0).paste(after, before.width + 3, 0)


def popularity_gauge(image):
    """The heart; to its right the fill, the trough, and the fill of a gauge whose reward is due."""
    picture = Picture(*image["size"]).paste(grid("common/winged_heart"), 1, 3)
    picture.paste(striped(50, "Hhm"), 26, 1).paste(plate(52, 5, "KDDD", 0), 25, 5)
    return picture.paste(striped(50, "YyO"), 26, 11)
