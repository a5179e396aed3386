"""The map: a grid of characters, with the rectangles and the arrival points that go with it."""
import struct
import zlib
from typing import NamedTuple

from packer import sources
from packer.sources import ContentError, Place

from . import facilities
from .table import choose, parse_number

SIZE = 24  # the camera's limits are made for this
ENTRANCE = [(11, 2), (12, 2)]  # where loading a game puts an entrance that it misses
MOST_TOWNS = 3  # there is a fence for each
CANNON_RANGE = range(7, 11)
FIXED_OUTSIDE = {"cannon", "lookout", "water", "dungeon", "entrance_left", "entrance_right"}
WALKABLE = {"plain", "road", "entrance_left", "entrance_right", "gate_left", "gate_right"}


class Rectangle(NamedTuple):
    place: Place
    left: int
    bottom: int
    right: int
    top: int

    def holds(self, x, y, margin=0):
        return self.left + margin <= x <= self.right - margin and self.bottom + margin <= y <= self.top - margin


class Cell(NamedTuple):
    place: Place
    chip: int
    frame: int
    facility: object

    @property
    def kind(self):
        return self.facility["kind"]


def require(place, condition, reason):
    if not condition:
        raise ContentError(place, reason)


class Valley:
    def __init__(self, path, tables):
        self.place = Place(path, 1)
        self.tables = tables
        self.legend = {}
        self.chip_lines = []  # the place, the chip's row and the frames of each line that gives a character its chip
        self.cells = {}  # by (x, y)
        self.towns, self.monster_grounds, self.arrivals = [], [], []
        readers = {"chip": self._read_chip, "row": self._read_row, "arrival": self._read_arrival,
                   "town": lambda *line: self.towns.append(read_rectangle(*line)),
                   "monsters": lambda *line: self.monster_grounds.append(read_rectangle(*line))}
        for place, line in sources.read_lines(path):
            word, *words = line.split()
            choose(place, "a line's first word", word, readers)(place, words)

    def _read_chip(self, place, words):
        require(place, len(words) >= 2, "a chip needs a character and a key")
        character, key, *frames = words
        chip = self.tables["chip"].find(key, place)
        frames = [parse_number(place, "a frame", frame, 0, 127) for frame in frames] or [0]
        self.legend[character] = (chip.id, self.tables["facility"].find(key, place), frames)
        self.chip_lines.append((place, chip, frames))

    def _read_row(self, place, words):
        require(place, len(words) == SIZE + 1, f"a row needs its number and {SIZE} cells, not {len(words) - 1}")
        y = parse_number(place, "the row", words[0], 0, SIZE - 1)
        require(place, (0, y) not in self.cells, f"row {y} is given twice")
        for x, character in enumerate(words[1:]):
            chip, facility, frames = choose(place, "a cell", character, self.legend)
            self.cells[x, y] = Cell(place, chip, frames[zlib.crc32(f"{x * 37},{y * 101}".encode()) // 7 % len(frames)], facility)

    def _read_arrival(self, place, words):
        self.arrivals.append((place, tuple(read_coordinates(place, words, 2))))

    def find(self, kind):
        return sorted(address for address, cell in self.cells.items() if cell.kind == kind)

    def check(self):
        require(self.place, len(self.cells) == SIZE * SIZE, f"the map needs all its {SIZE} rows")
        self._check_towns()
        self._check_ways_in()
        self._check_monster_ground()
        self._check_cells()

    def _check_towns(self):
        entrances = sum(row["kind"] == "entrance_left" for row in self.tables["facility"])
        require(self.place, 1 <= len(self.towns) <= min(MOST_TOWNS, entrances),
                f"the map needs 1 to {MOST_TOWNS} towns, and the facilities an entrance for each")
        for smaller, town in zip([self.towns[0], *self.towns], self.towns):
            require(town.place, town.bottom == ENTRANCE[0][1], f"a town's bottom must be row {ENTRANCE[0][1]}, the entrance's")
            require(town.place, town.holds(smaller.left, smaller.top) and town.holds(smaller.right, smaller.top),
                    "a town must hold the one before it")

    def _check_ways_in(self):
        require(self.place, self.find("entrance_left") + self.find("entrance_right") == ENTRANCE,
                f"the entrance's halves must stand at {ENTRANCE[0]} and {ENTRANCE[1]}")
        town, gates = self.towns[0], self.find("gate_left")
        x = gates[0][0] if gates else -1
        require(town.place, gates + self.find("gate_right") == [(x, town.top), (x + 1, town.top)] and town.left < x < town.right - 1,
                "the map needs exactly one gate, both halves on this town's top row and off its corners")
        require(self.place, len(self.arrivals) >= 2, "the map needs two arrival points")
        reached = self._reachable(self.arrivals[0][1])
        for place, address in self.arrivals:
            require(place, address in reached and self.cells[address].kind in WALKABLE, "adventurers cannot walk in from here")
        shops = [address for address, cell in self.cells.items() if facilities.is_shop(cell.facility)]
        for address in shops + gates:
            require(self.cells[address].place, address in reached, f"nobody can reach the {self.cells[address].facility.key}")
        require(self.place, 0 < len(self.find("inn")) < len(shops), "the village must start with an inn and a shop")

    def _reachable(self, start):
        """The cells that one can walk to or into, with the first town's fence standing."""
        town = self.towns[0]
        reached, open_cells = {start}, [start]
        while open_cells:
            x, y = open_cells.pop()
            kind = self.cells[x, y].kind
            if kind not in WALKABLE or (kind == "plain" and town.holds(x, y) and not town.holds(x, y, margin=1)):
                continue
            beside = {(x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)} & self.cells.keys() - reached
            reached |= beside
            open_cells += beside
        return reached

    def _check_monster_ground(self):
        require(self.place, self.monster_grounds, "the map needs a rectangle for monsters")
        ground = self.monster_grounds[0]
        require(ground.place, ground.bottom >= self.towns[-1].top + 2, "monsters must keep two rows above the largest town")
        require(ground.place, ground.left > 0 and max(ground.right, ground.top) < SIZE - 1, "monsters must keep off the map's edge")
        kinds = [cell.kind for address, cell in self.cells.items() if ground.holds(*address)]
        require(ground.place, kinds.count("plain") * 4 >= len(kinds) * 3, "quests need this rectangle to be mostly plain ground")

    def _check_cells(self):
        for (x, y), cell in self.cells.items():
            require(cell.place, cell.facility["cells"] == "1", f"the {cell.facility.key} is too large: the grid takes single cells")
            require(cell.place, cell.kind not in FIXED_OUTSIDE or not self.towns[-1].holds(x, y, margin=1),
                    f"the {cell.facility.key} in column {x} would end up inside the town, where nobody can remove it")
            require(cell.place, cell.kind != "cannon" or all(self.towns[0].holds(x, y - rows, margin=1) for rows in CANNON_RANGE),
                    f"a cannon throws {CANNON_RANGE[0]} to {CANNON_RANGE[-1]} rows down, which must be inside the first town")

    def pack(self):
        """The file counts its rows from the top."""
        last = SIZE - 1
        numbers = [SIZE, SIZE]
        for y in range(last, -1, -1):
            for x in range(SIZE):
                numbers += [self.cells[x, y].chip, self.cells[x, y].frame]
        for rectangles in (self.towns, self.monster_grounds):
            numbers.append(len(rectangles))
            for _, left, bottom, right, top in rectangles:
                numbers += [left, last - top, right, last - bottom]
        numbers.append(len(self.arrivals))
        for _, (x, y) in self.arrivals:
            numbers += [x, last - y]
        return struct.pack(f">{len(numbers)}h", *numbers)


def read_coordinates(place, words, count):
    require(place, len(words) == count, f"needs {count} numbers, not {len(words)}")
    return [parse_number(place, "a coordinate", word, 0, SIZE - 1) for word in words]


def read_rectangle(place, words):
    rectangle = Rectangle(place, *read_coordinates(place, words, 4))
    require(place, rectangle.left < rectangle.right and rectangle.bottom < rectangle.top, "a rectangle is left, bottom, right, top")
    return rectangle
