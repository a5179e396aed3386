"""Pictures of the screens that talk to the network: the busy mark, the language button and the banners."""
import math

from packer.pictures import Picture, grid

from .craft import BRASS, board, centred, disc, doubled, embossed, inlay, striped, studded
from .lettering import text


def language_button(image):
    """This and the next two are shown at half size."""
    return doubled(centred(embossed(disc(image["size"][0] // 2), BRASS), grid("tavrolib/globe")))


def busy_backing(image):
    size = image["size"][0] // 2
    return doubled(centred(studded(board(size, size, 3), 5), embossed(disc(size - 8), "oKFf")))


def spinner(image):
    """Twelve fireflies, each dimmer than the one before it. The code turns the picture by one firefly at a time."""
    size = image["size"][0]
    picture = Picture(size, size)
    for number, colours in enumerate(["YW", "yY", "yY", "Ly", "GL", "GL", "gG", "gG", "fg", "fg", "ff", "ff"]):
        angle, radius = -number * math.pi / 6, 8 - number // 3
        x, y = size / 2 + 38 * math.sin(angle), size / 2 - 38 * math.cos(angle)
        for colour, reach in zip(colours, (radius, radius - 2)):
            picture.ellipse(x - reach, y - reach, 2 * reach, 2 * reach, colour)
    return picture


def lineup_strip(image):
    width, height = image["size"]
    return striped(width, "KYyoDc" + "C" * (height - 11) + "DYyoK")


def banner(image):
    """A signboard with the entry's `heading` and `line` between its two `figures`."""
    width, height = image["size"]
    picture = centred(studded(board(width, height, 0)), inlay(width - 14, height - 10, 2))
    centred(picture, text(image["heading"], "bold", "YyO", "D", "c"), 0, -5)
    centred(picture, text(image["line"], "small", "d"), 0, 7)
    for side, name in zip((-1, 1), image["figures"], strict=True):
        centred(picture, grid(name), side * (width // 2 - 25))
    return picture
