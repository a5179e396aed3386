"""What goes with figures on the map: shadows, spells in flight and the count of blows."""
from packer.pictures import Picture

from . import lettering
from .craft import centred, striped
from .effects import around, frames, layered, polar, star


@frames
def shadows(cell, number, image):
    width, height = image["shadows"][number]
    centred(cell, Picture(width, height).ellipse(0, 0, width, height, "%"))


@frames
def magic_balls(cell, number, image):
    """Fire is a sun, ice a crystal and lightning a spark; each turns between its two frames."""
    element, turn = number // 2, number % 2 / 2
    if element == 0:
        layered(cell, star(cell, 7, 7, 7, 4, 8, turn) | (polar(cell, 7.5, 7.5)[0] < 5), "rROyY")
    elif element == 1:
        for x, y in around(6, 7, 7, 6, 6, turn):
            cell.line(7, 7, round(x), round(y), "I")
        layered(cell, polar(cell, 7.5, 7.5)[0] < 3.5, "iIW")
        cell.paste(cell.outlined("b"))
    else:
        layered(cell, star(cell, 7, 7, 7, 3, 4, turn), "yYW")
        cell.paste(cell.outlined("o"))


@frames
def hit_ribbon(cell, number, image):
    """The end with the word, then the piece behind a digit; each in the colours of a short and of a long series."""
    outline, light, face = ("NiB", "MqR")[number % 2]
    if number >= 2:
        cell.paste(striped(10, outline + light + face * 9 + outline)).fill(0, 0, 1, 12, outline)
    else:
        cell.paste(striped(21, outline + light + face * 9 + outline)).fill(20, 0, 1, 12, outline)
        cell.paste(lettering.text("HIT", "bold", "WWY", shadow=outline), 1, 2)
