"""Reading the files under content/, and saying where one is wrong."""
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


def read_text(path):
    dependencies.add(path)
    try:
        return path.read_text(encoding="utf-8")
    except (OSError, UnicodeError) as error:
        raise ContentError(Place(path, 1), f"cannot be read: {error}") from None


def read_lines(path):
    """Yields the place and text of each line that is neither blank nor a comment."""
    for number, line in enumerate(read_text(path).split("\n"), 1):
        if line.strip() and not line.startswith("#"):
            yield Place(path, number), line


def list_files(folder, pattern):
    dependencies.add(folder)
    return sorted(folder.glob(pattern))
