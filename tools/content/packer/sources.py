"""Reading the files under content/, and saying where one is wrong."""
import re
from pathlib import Path
from typing import NamedTuple

CONTENT = Path(__file__).resolve().parents[3] / "content"

# Every file and folder that this run has looked at, so that the build knows when to run it again.
dependencies = set()


class Place(NamedTuple):
    path: Path
    line: int

    def __str__(self):
        return f"{self.path}:{self.line}"


class ContentError(Exception):
    def __init__(self, place, reason):
        super().__init__(f"{place}: {reason}")


# What a source may not hold: control characters other than the tab and the line feed, which the game would pack and
# draw as they are (a carriage return among them, since the lines are cut at line feeds alone).
CONTROL = re.compile(r"[\x00-\x08\x0b-\x1f\x7f-\x9f]")
BYTE_ORDER_MARK = "\ufeff"


def read_text(path):
    """The text of a file, which must be UTF-8; one under content/ also has no byte-order mark, nor control characters."""
    dependencies.add(path)
    try:
        data = path.read_bytes()
    except OSError as error:
        raise ContentError(Place(path, 1), f"cannot be read: {error.strerror or error}") from None
    try:
        text = data.decode("utf-8")
    except UnicodeDecodeError as error:
        line_start = data.rfind(b"\n", 0, error.start) + 1
        reason = f"is not UTF-8: byte {error.start - line_start + 1} of the line is 0x{data[error.start]:02x}"
        raise ContentError(Place(path, data.count(b"\n", 0, error.start) + 1), reason) from None
    if path.resolve().is_relative_to(CONTENT.resolve()):
        if text.startswith(BYTE_ORDER_MARK):
            raise ContentError(Place(path, 1), "begins with a byte-order mark: save it as UTF-8 without one")
        if control := CONTROL.search(text):
            line = text.count("\n", 0, control.start()) + 1
            what = "a carriage return: end the lines with line feeds alone" if control[0] == "\r" else \
                f"the control character U+{ord(control[0]):04X}"
            raise ContentError(Place(path, line), f"holds {what}")
    return text


def read_lines(path):
    """Yields the place and text of each line that is neither blank nor a comment."""
    for number, line in enumerate(read_text(path).split("\n"), 1):
        if line.strip() and not line.startswith("#"):
            yield Place(path, number), line


def list_files(folder, pattern):
    dependencies.add(folder)
    return sorted(folder.glob(pattern))
