"""The source form of a table: a header row, then one row a line, with "|" between the cells and " #" before a comment."""
import re
from pathlib import Path
from typing import NamedTuple

from packer import sources
from packer.sources import ContentError, Place

FILES = {
    "chip": "mapchip_main.txt",
    "facility": "tenantData.txt",
    "job": "job.txt",
    "weapon": "weapon.txt",
    "adventurer": "character.txt",
    "monster": "monster.txt",
    "village event": "asEventData.txt",
    "item": "item.txt",
    "armour": "armour.txt",
    "accessory": "accessory.txt",
    "rank": "rankUpTerm.txt",
    "reward": "popularBonus.txt",
    "quest": "questData.txt",
    "recipe": "magicPot.txt",
}
INT_MAX = 2**31 - 1


def parse_number(place, what, word, low=0, high=INT_MAX):
    if not re.fullmatch(r"-?[0-9]+", word):
        raise ContentError(place, f'{what} must be a number, not "{word}"')
    if not low <= int(word) <= high:
        limits = f"at least {low}" if high == INT_MAX and int(word) < low else f"from {low} to {high}"
        raise ContentError(place, f"{what} must be {limits}, not {word}")
    return int(word)


def choose(place, what, word, choices):
    """The value of a word in a dictionary, or its position in a list."""
    if word not in choices:
        raise ContentError(place, f'{what} must be one of {", ".join(choices)}, not "{word}"')
    return choices[word] if isinstance(choices, dict) else choices.index(word)


class RowPlace(NamedTuple):
    """Where a row is, for a message: its file and line, and its key (in a table without keys, its first cell)."""
    path: Path
    line: int
    key: str

    def __str__(self):
        return f'{self.path}:{self.line}: the row "{self.key}"'


class Cell(NamedTuple):
    """Where a cell is, for a message: the file and line of its row, the row's key and the column."""
    row: "Row"
    column: str

    def __str__(self):
        return f'{self.row.place}, column "{self.column}"'


class Row:
    """One record. Its id is its position, and other records know it by its key."""

    def __init__(self, table, place, cells):
        self.table = table
        self.cells = cells
        self.id = len(table.rows)
        self.key = cells.get("key", str(self.id))
        self.place = RowPlace(place.path, place.line, cells["key"] if "key" in cells else next(iter(cells.values()), ""))

    def __getitem__(self, column):
        if column not in self.cells:
            raise ContentError(self.table.place, f'the header lacks the column "{column}"')
        return self.cells[column]

    def require(self, condition, reason):
        if not condition:
            raise ContentError(self.place, reason)

    def at(self, column):
        return Cell(self, column)

    def require_cell(self, column, condition, reason):
        if not condition:
            raise ContentError(self.at(column), reason)

    def words(self, column, count=None):
        words = self[column].split()
        self.require_cell(column, count in (None, len(words)), f"{column} needs {count} values, not {len(words)}")
        return words

    def number(self, column, low=0, high=INT_MAX, empty=None):
        if not self[column] and empty is not None:
            return empty
        return parse_number(self.at(column), column, self[column], low, high)

    def numbers(self, column, count, low=0, high=INT_MAX):
        return [parse_number(self.at(column), column, word, low, high) for word in self.words(column, count)]

    def span(self, column, low=0, high=INT_MAX):
        """Two numbers written as 10-20; an empty cell is 0-0."""
        ends = (self[column] or "0-0").split("-")
        self.require_cell(column, len(ends) == 2, f'{column} must be two numbers like 10-20, not "{self[column]}"')
        return [parse_number(self.at(column), column, end, low, high) for end in ends]

    def pairs(self, column):
        words = self.words(column)
        self.require_cell(column, len(words) % 2 == 0, f"{column} needs a value after each name")
        return list(zip(words[::2], words[1::2]))

    def choice(self, column, choices):
        return choose(self.at(column), column, self[column], choices)

    def has(self, flag):
        return flag in self.words("flags")

    def flags(self, bits):
        return sum({choose(self.at("flags"), "a flag", word, bits) for word in self.words("flags")})


class Table:
    def __init__(self, noun):
        self.noun = noun
        self.rows = []
        self.by_key = {}
        path = sources.CONTENT / "tables" / FILES[noun]
        lines = [(place, [cell.strip() for cell in line.split(" #")[0].split("|")])
                 for place, line in sources.read_lines(path)]
        if len(lines) < 2:
            raise ContentError(Place(path, 1), "a table needs a header and at least one row")
        self.place, header = lines[0]
        for place, cells in lines[1:]:
            if len(cells) != len(header):
                raise ContentError(place, f"has {len(cells)} columns, but the header has {len(header)}")
            self._add(Row(self, place, dict(zip(header, cells))))

    def _add(self, row):
        row.require(not any("\t" in cell for cell in row.cells.values()), "a cell must not hold a tab")
        line = Place(row.place.path, row.place.line)
        if not re.fullmatch(r"[a-z0-9_]+", row.key):
            raise ContentError(line, f'"{row.key}" is no key: use a-z, 0-9 and _')
        if row.key in self.by_key:
            raise ContentError(line, f'the key "{row.key}" is used twice: first at line {self.by_key[row.key].place.line}')
        self.rows.append(row)
        self.by_key[row.key] = row

    def __iter__(self):
        return iter(self.rows)

    def find(self, key, place):
        if key not in self.by_key:
            raise ContentError(place, f'there is no {self.noun} "{key}"')
        return self.by_key[key]

    def require(self, condition, reason):
        if not condition:
            raise ContentError(self.place, reason)

    def require_one(self, test, what):
        self.require(any(test(row) for row in self.rows), f"the game needs {what}")


def read_tables():
    return {noun: Table(noun) for noun in FILES}


def pack_table(records):
    """One line for each record's list of cells; a cell that is a list is joined with "&"."""
    def cell(value):
        return "&".join(map(str, value)) if isinstance(value, list) else str(value)
    return "\n".join("\t".join(map(cell, record)) for record in records)
