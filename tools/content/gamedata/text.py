"""Words for the player: their markup, and whether they fit the boxes that the game draws them in."""
import re
from typing import NamedTuple

from packer.sources import ContentError

# The advances of the characters from space to tilde in the game's font, in thousandths of its size.
ADVANCES = [
    267, 327, 404, 681, 569, 824, 720, 240, 389, 389, 530, 737, 307, 470, 287, 510, 627, 627, 627, 627, 627, 627, 627, 627,
    627, 627, 367, 387, 670, 757, 670, 627, 827, 667, 602, 617, 662, 590, 575, 690, 680, 320, 532, 617, 585, 820, 690, 717,
    604, 748, 624, 557, 637, 660, 667, 884, 654, 654, 620, 474, 510, 474, 637, 566, 275, 537, 582, 497, 582, 529, 512, 567,
    574, 314, 359, 555, 314, 789, 569, 560, 577, 577, 454, 500, 505, 564, 550, 794, 547, 550, 540, 517, 347, 517, 700,
]
MARKUP = {"<b>": "<co=0065FF>", "</b>": "</co>"}
PLACEHOLDER = re.compile(r"<([0-9])>")
TYPICAL_ARGUMENT = "Gloamvale Hill"


class Words(str):
    """A text that the player reads, and that a language pack may therefore replace."""


class Box(NamedTuple):
    what: str
    width: int
    font_size: int
    lines: int = 1


TALK_PAGE = Box("a page of a talk", 172, 12, 4)
EVENT_MESSAGE = Box("an event message", 182, 12, 2)
HEADLINE = Box("a headline", 170, 11)
NEWS = Box("a news text", 159, 12, 12)
MANUAL_PAGE = Box("a page of the manual", 186, 10, 7)
NAME = Box("a name", 85, 10)
JOB_NAME = Box("a job's name", 56, 9)
JOB_BONUS = Box("a job's bonus", 130, 10)
QUEST_NAME = Box("a quest's name", 100, 12)
CAPTION = Box("a one-line description", 204, 12)


def width(text, font_size):
    return sum(ADVANCES[ord(c) - 32] if " " <= c <= "~" else 1000 for c in text) * font_size / 1000


def count_lines(paragraph, box):
    lines, line = 1, ""
    for word in paragraph.split():
        if line and width(f"{line} {word}", box.font_size) > box.width:
            lines, line = lines + 1, word
        else:
            line = f"{line} {word}".lstrip()
    return lines


def fitted(place, text, box):
    """The text as the game wants it, once it is known to fit."""
    if not text:
        raise ContentError(place, f"{box.what} must not be empty")
    if forbidden := re.search(r"[|&\t]", text):
        raise ContentError(place, f"{box.what} must not hold {forbidden[0]!r}")
    shown = re.sub("</?b>", "", PLACEHOLDER.sub(TYPICAL_ARGUMENT, text))
    if tag := re.search(r"<(?!br>)[^>]*>?", shown):
        raise ContentError(place, f'"{tag[0]}" is no markup: there are <b>, </b>, <br> and <0> to <9>')
    if box.lines == 1:
        needed, room, unit = round(width(shown, box.font_size)), box.width, "pixels"
    else:
        needed, room, unit = sum(count_lines(part, box) for part in shown.split("<br>")), box.lines, "lines"
    if needed > room:
        raise ContentError(place, f"too long: {box.what} has room for {room} {unit}, and this takes {needed}")
    for ours, theirs in MARKUP.items():
        text = text.replace(ours, theirs)
    return Words(text)


def cell(row, column, box):
    return fitted(row.at(column), row[column], box)
