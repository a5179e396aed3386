"""Language packs: the templates that number every text a pack may replace, and the starter pack for a translator.

A template line is "id,file,line-segment[&line-segment...],text". The game cuts each data file into lines and segments
by the characters of language_pack_format.txt and puts a pack's translation where the template says, so a place that
does not hold the text there would break that file for every player of the pack.

A pack names each text by its record number, so a text keeps its number in every version: content/language/records.txt
holds the number of every text that has had one, and a text that it lacks is numbered after the highest. A number
whose text has gone is never given again, so an older pack's translation of it is dropped rather than put on another
text. record_numbers.py writes the numbers of new texts into the file.
"""
import re
from collections import Counter
from dataclasses import dataclass, field

from packer import sources
from packer.sources import ContentError, Place

from . import translations
from .code_texts import BUILT_IN_TABLES, built_in_rows
from .game import Game

CONFIG = sources.CONTENT / "language" / "config.inf"
NUMBERS = sources.CONTENT / "language" / "records.txt"
APPLICATION = 64  # the number that a pack's "@appli" line must hold
VERSION = 206
BUILT_IN = "lib.language"
LINE_FEED, TAB, BAR, AMPERSAND = 10, 9, ord("|"), ord("&")
# Per data file: its line and segment characters, and which segments of a line hold words.
STORY = {
    "talk.txt": (BAR, TAB, lambda count: range(4, count)),  # speaker, kind, index, -1, then one page a segment
    "news.txt": (BAR, TAB, lambda count: range(1, count)),  # picture, headline, text
    "evtmsgs.txt": (BAR, AMPERSAND, lambda count: [1]),  # mood & message
    "manual.txt": (BAR, TAB, lambda count: [0]),
}
# The code's own tables: the English of the key in column 0 is column 1.
CODE_TABLES = {"text.txt": "English.lproj/text.txt", "softkey.txt": "English.lproj/softkey.txt"}
POSITION_TAGS = re.compile(r"^<po=[^>]+>|</po>$")


@dataclass
class Record:
    id: int
    file: str
    english: str
    japanese: str
    positions: list = field(default_factory=list)

    def line(self, japanese):
        places = "&".join(f"{line}-{segment}" for line, segment in self.positions)
        return f"{self.id},{self.file},{places},{self.japanese if japanese else self.english}"


def base_name(entry):
    return entry.rsplit("/", 1)[-1].rsplit(".", 1)[0].lower()


def cut(data, line_code, segment_code):
    return [line.split(chr(segment_code)) for line in data.split(chr(line_code))]


class Templates:
    """The records of both templates, from the entries of xls.dat as the build packs them."""

    def __init__(self):
        game = Game()
        self.entries = game.pack() | translations.pack()
        self.formats = {}  # data file -> (line code, segment code)
        self.records = []
        self._add_built_in_rows()
        for name, entry in CODE_TABLES.items():
            self._add_code_table(name, entry)
        for file, texts in game.texts.items():
            if texts:
                self._add_texts(file, LINE_FEED, TAB, texts)
        for file, (line_code, segment_code, segments) in STORY.items():
            rows = cut(self.entries[file], line_code, segment_code)
            texts = [(line, segment, cells[segment]) for line, cells in enumerate(rows)
                     for segment in segments(len(cells)) if segment < len(cells) and cells[segment]]
            self._add_texts(file, line_code, segment_code, texts)
        self.kept = read_numbers()
        self.unnumbered = self._keep_numbers()
        self.check()

    def _keep_numbers(self):
        """Gives every record the number that its text has kept, and the others the numbers after the highest; returns
        the latter. A text is known by its file and its source (the Japanese of the code's texts, which a new English
        keeps), and by its English as well where one source has several."""
        by_text = {(kept.file, kept.japanese, kept.english): kept.id for kept in self.kept}
        kept_sources = Counter((kept.file, kept.japanese) for kept in self.kept)
        by_source = {(kept.file, kept.japanese): kept.id for kept in self.kept}
        sources_now = Counter((record.file, record.japanese) for record in self.records)
        taken = set()
        for record in self.records:
            record.id = by_text.get((record.file, record.japanese, record.english))
            taken.add(record.id)
        unnumbered = []
        for record in (record for record in self.records if record.id is None):
            source = (record.file, record.japanese)
            if kept_sources[source] == sources_now[source] == 1 and by_source[source] not in taken:
                record.id = by_source[source]
            else:
                unnumbered.append(record)
        following = max((kept.id for kept in self.kept), default=-1) + 1
        for number, record in enumerate(unnumbered, following):
            record.id = number
        self.records.sort(key=lambda record: record.id)
        # The game refuses a pack that names a number at or past the multiple of 512 above the template's highest.
        highest = max((kept.id for kept in self.kept), default=0)
        if self.records and highest // 512 > self.records[-1].id // 512:
            raise ContentError(Place(NUMBERS, 1), f"the texts of the numbers from {self.records[-1].id + 1} to {highest} "
                                                  "have all gone, and the packs that translate them would not load")
        # The game gives a built-in row the last record of its Japanese whose first is still unused.
        by_japanese = {}
        for record in self.records:
            if record.file == BUILT_IN:
                by_japanese.setdefault(record.japanese, []).append(record)
        for group in by_japanese.values():
            if [record.positions[0] for record in group] != sorted((record.positions[0] for record in group),
                                                                   reverse=True):
                raise ContentError(Place(NUMBERS, 1), f'the records of "{group[0].japanese}" must be numbered '
                                                      "the later rows first, as the game gives them out")
        return unnumbered

    def _add_built_in_rows(self):
        """The framework's own rows, each place a row: a record serves as many rows as it has places."""
        rows = [row for table in built_in_rows() for row in table]
        records = {}
        for index, (japanese, english) in enumerate(rows):
            # A template line cannot hold a line feed, and an empty text has nothing to translate.
            if "\n" in japanese or "\n" in english or not english:
                continue
            record = records.get((japanese, english))
            if not record:
                record = records[(japanese, english)] = Record(len(self.records), BUILT_IN, english, japanese)
                self.records.append(record)
            record.positions.append((index, 0))
        # The game gives a row the last record of its Japanese whose first is still unused, so where one Japanese text
        # has two English ones, the record of the later rows must come first.
        by_japanese = {}
        for record in records.values():
            by_japanese.setdefault(record.japanese, []).append(record)
        for group in by_japanese.values():
            rows_in_order = [row for record in group for row, _ in record.positions]
            if rows_in_order != sorted(rows_in_order):
                raise ContentError(Place(BUILT_IN_TABLES, 1),
                                   f'the rows of "{group[0].japanese}" with different English must not interleave')
            for record, id in zip(group, sorted((record.id for record in group), reverse=True)):
                record.id = id
        self.records.sort(key=lambda record: record.id)

    def _add_code_table(self, name, entry):
        rows = cut(self.entries[entry], LINE_FEED, TAB)
        texts = [(line, 1, cells[1]) for line, cells in enumerate(rows) if len(cells) == 2 and cells[1]]
        japanese = {line: cells[0] for line, cells in enumerate(rows)}
        self._add_texts(entry, LINE_FEED, TAB, texts, japanese)

    def _add_texts(self, entry, line_code, segment_code, texts, japanese=None):
        """One record for each different text of a file, with all its places."""
        file = base_name(entry)
        self.formats[file] = (line_code, segment_code)
        records = {}
        for line, segment, text in texts:
            source = japanese[line] if japanese else text
            key = (text, source)
            if key not in records:
                records[key] = Record(len(self.records), file, text, source)
                self.records.append(record := records[key])
            records[key].positions.append((line, segment))

    def check(self):
        """Every place holds its record's words, in a text cell that a pack may change."""
        entries = {base_name(name): data for name, data in self.entries.items()}
        for record in self.records:
            where, place = f"record {record.id} of {record.file}", Place("the templates", record.id)
            if not record.english or not record.japanese or re.search(r"[\r\n]", record.english + record.japanese):
                raise ContentError(place, f"{where} needs a text of one line")
            if record.file == BUILT_IN:
                continue
            if record.file in ("text", "softkey") and any(segment != 1 for _, segment in record.positions):
                raise ContentError(place, f"{where} would change a key: only column 1 is English")
            rows = cut(entries[record.file], *self.formats[record.file])
            for line, segment in record.positions:
                if line >= len(rows) or segment >= len(rows[line]) or rows[line][segment] != record.english:
                    raise ContentError(place, f"{where} is not at line {line}, segment {segment}")

    def template(self, japanese):
        return "\n".join(record.line(japanese) for record in self.records)

    def format_file(self):
        return "\n".join(f"{file},{line},{segment}" for file, (line, segment) in self.formats.items())


@dataclass(frozen=True)
class Kept:
    """The number of a text, as content/language/records.txt keeps it."""
    id: int
    file: str
    japanese: str
    english: str

    def line(self):
        texts = [self.japanese] if self.english == self.japanese else [self.japanese, self.english]
        return "\t".join([str(self.id), self.file, *texts])


def read_numbers():
    """The kept numbers: each line a number, the file, the source and, where it differs, the English, by tabs."""
    kept = []
    numbers = set()
    for place, line in sources.read_lines(NUMBERS):
        cells = line.split("\t")
        if len(cells) not in (3, 4) or not cells[0].isdigit():
            raise ContentError(place, "a kept number is a number, a file, a source and perhaps its English, by tabs")
        id = int(cells[0])
        if id in numbers:
            raise ContentError(place, f"the number {id} is kept twice")
        numbers.add(id)
        kept.append(Kept(id, cells[1], cells[2], cells[-1]))
    return kept


def numbers_file(templates):
    """records.txt with the numbers of every text now, the numbers of texts that have gone, and the new numbers."""
    header = [line for line in sources.read_text(NUMBERS).split("\n") if line.startswith("#")]
    now = {record.id: Kept(record.id, record.file, record.japanese, record.english) for record in templates.records}
    kept = {kept.id: kept for kept in templates.kept} | now
    return "\n".join(header + [kept[id].line() for id in sorted(kept)]) + "\n"


def read_config():
    """config.inf as the game reads it; an English game offers no Japanese, so no line may switch every language on."""
    data = sources.read_text(CONFIG)
    section = None
    for place, line in sources.read_lines(CONFIG):
        line = line.strip()
        if line.startswith(";"):
            continue
        if header := re.search(r"\[\s*(config|global\s*settings|language\s*settings)[^\]]*\]", line, re.IGNORECASE):
            section = header[1][0].lower()  # c, g or l
            continue
        entry = re.search(r"([a-zA-Z0-9]+)\s*=\s*(.*)", line)
        if section and not entry:
            raise ContentError(place, "a line of a section is a name, \"=\" and a value")
        if section == "g" and entry[1].lower() == "flag" and entry[2].strip():
            raise ContentError(place, "a global flag would also offer Japanese, which the game does not have")
        if section == "l" and entry[1].lower() == "code":
            code = entry[2].strip().lower()
            if re.match(r"ja\b", code) and "!" not in code:
                raise ContentError(place, "the game has no Japanese to offer: mark the code with \"!\" or leave it out")
    if not re.search(r"\[\s*config\s*\]", data, re.IGNORECASE):
        raise ContentError(Place(CONFIG, 1), "config.inf needs a [config] section")
    return data


def quoted(text):
    """The game takes one quotation mark off each end of a field, and changes nothing inside it."""
    return f'"{text}"'


def starter_pack(templates, code, title, author="Your Name"):
    """A pack that holds the English of every record, for a translator to write over."""
    lines = [
        (quoted("@title"), quoted(title)),
        (quoted("@language"), quoted(code)),
        (quoted("@scale"), quoted("auto")),
        (quoted("@appli"), quoted(f"{APPLICATION} - Do not change")),
        (quoted("@version"), quoted(f"{VERSION // 100}.{VERSION % 100:02d} - Do not change")),
        (quoted("@author"), quoted(author)),
    ]
    for record in templates.records:
        # The game puts back a position tag that frames the source, so a translation leaves it out.
        text = record.english
        while (shorter := POSITION_TAGS.sub("", text)) != text:
            text = shorter
        if text:
            lines.append((quoted(f"#{record.id:05d}"), quoted(text)))
    pack = "\n".join(f"{key},{value}" for key, value in lines)
    check_pack(pack, templates)
    return pack


def check_pack(pack, templates, where="the pack"):
    """What makes the game refuse a pack, or drop part of it without a word."""
    known = {record.id for record in templates.records}
    header = {}
    for number, line in enumerate(pack.split("\n"), 1):
        if "," not in line:
            problem = "ends in an empty line" if not line and number > 1 else "has a line without a comma"
            raise ContentError(Place(where, number), f"{where} {problem}")
        key, value = (field[1:-1] if len(field) > 1 and field[0] == field[-1] == '"' else field
                      for field in line.split(",", 1))
        if key.startswith("@"):
            header[key] = value
        elif key.startswith("#") and (not key[1:].strip().isdigit() or int(key[1:]) not in known):
            raise ContentError(Place(where, number), f"{where} has no record {key}")
    if not re.sub(r"[^A-Za-z-]", "", header.get("@language", "")):
        raise ContentError(Place(where, 1), f'{where} needs a line "@language" with a code such as fr-FR')
    digits = re.search(r"[0-9]+", header.get("@appli", ""))
    if not digits or int(digits[0]) != APPLICATION:
        raise ContentError(Place(where, 1), f'{where} needs a line "@appli" with the number {APPLICATION}')
