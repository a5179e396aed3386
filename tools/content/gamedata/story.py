"""The scripts of content/story/, whose words become the game's talks, news and event messages."""
import itertools
import re
from dataclasses import dataclass, field
from pathlib import Path

from packer import sources
from packer.sources import ContentError, Place

from . import text
from .script import COMMANDS, MESSAGE, NEVER, NEWS, TALK, TERMS, Step, pack_script
from .table import INT_MAX, choose, parse_number

EVENT_IDS = Path(__file__).resolve().parents[3] / "src/game/main/EventIds.h"
SPARE_IDS = range(172, 200)
MANUAL = "manual.txt"
SPECIAL, ADVENTURER, MONSTER = range(3)
# The game fills in "speaker" where it finds the secretary's number, so the two are stored alike.
CAST = {"lina": (SPECIAL, -1), "speaker": (SPECIAL, -1), "lantern": (SPECIAL, 2), "minister": (SPECIAL, 3)}
MOODS = ["glad", "sad"]
SPEECH = re.compile(r"(\w+): *(.*)")


@dataclass(eq=False)
class Section:
    """An event or a passage: the lines under a heading."""
    place: Place
    name: str
    lines: list = field(default_factory=list)
    id: int = -1
    terms: str = NEVER
    steps: list = field(default_factory=list)


class Story:
    def __init__(self, tables):
        self.tables = tables
        self.known_ids = {name: int(value) for name, value in re.findall(r"EVENT_(\w+) = (\d+);", sources.read_text(EVENT_IDS))}
        self.folder = sources.CONTENT / "story"
        self.events = {}  # by id
        self.own_events = {}  # by name: those that the code does not know
        self.passages = {}
        self.used_passages = set()
        self.row_steps = {}  # of the scripts in the tables
        self.records = {TALK: [], NEWS: [], MESSAGE: []}
        for path in sources.list_files(self.folder, "*.txt"):
            if path.name != MANUAL:
                self._read(path)
        for event in self.events.values():
            self._compile_event(event)

    def known_id(self, name, place):
        """The id of NAME or NAME+2, where the code has the constant EVENT_NAME."""
        base, _, offset = name.partition("+")
        if base not in self.known_ids:
            raise ContentError(place, f"the code knows no EVENT_{base}; name an event of your own in lower case")
        return self.known_ids[base] + parse_number(place, "the offset", offset or "0")

    def find_event(self, name, place):
        event = self.own_events.get(name) if name.islower() else self.events.get(self.known_id(name, place))
        if not event:
            raise ContentError(place, f'there is no event "{name}"')
        return event

    def compile_cell(self, row, column, spoken=False):
        """A script in a table, with ";" between its lines. A spoken one is run with an adventurer as its speaker."""
        steps = self._compile([(row.at(column), line.strip()) for line in row[column].split(";") if line.strip()])
        check_speakers(steps, spoken)
        self.row_steps.setdefault(row, []).extend(steps)
        return pack_script(steps)

    def pack(self):
        """The archive's entries. An id without an event gets an empty one, since the game fails on a gap."""
        events = (self.events.get(number) or Section(None, "unused") for number in range(max(self.events) + 1))
        return {
            "events.txt": "\n".join(f"{number}\t{event.name}\t0\t{event.terms}\t{pack_script(event.steps)}"
                                    for number, event in enumerate(events)),
            "talk.txt": "|".join(self.records[TALK]),
            "news.txt": "|".join(self.records[NEWS]),
            "evtmsgs.txt": "|".join(self.records[MESSAGE]),
            MANUAL: "|".join(read_manual(self.folder / MANUAL)),
        }

    def _read(self, path):
        section = None
        for place, line in sources.read_lines(path):
            if heading := re.fullmatch(r"\[(event|passage) (\S+)\]", line.strip()):
                section = Section(place, heading[2])
                (self._add_event if heading[1] == "event" else self._add_passage)(section)
            elif section:
                section.lines.append((place, line.strip()))
            else:
                raise ContentError(place, "a script starts with [event NAME] or [passage name]")

    def _add_event(self, event):
        if event.name.islower():
            free_ids = itertools.chain(SPARE_IDS, itertools.count(max(self.known_ids.values()) + 1))
            event.id = next(number for number in free_ids if number not in self.events)
            earlier = self.own_events.setdefault(event.name, event)
        else:
            event.id = self.known_id(event.name, event.place)
            earlier = self.events.get(event.id, event)
        if earlier is not event:
            raise ContentError(event.place, f"this event is already written at {earlier.place}")
        self.events[event.id] = event

    def _add_passage(self, passage):
        earlier = self.passages.setdefault(passage.name, passage)
        if earlier is not passage:
            raise ContentError(passage.place, f"this passage is already written at {earlier.place}")

    def _compile_event(self, event):
        lines = event.lines
        if lines and lines[0][1].startswith("when "):
            (place, line), *lines = lines
            event.terms = "&".join(self._term(place, term.split()) for term in line.removeprefix("when ").split(","))
        event.steps = self._compile(lines)

    def _term(self, place, words):
        negated = words[:1] == ["not"]
        if len(words) != 2 + negated:
            raise ContentError(place, 'a term looks like "year 3", "month 4-6", "money 1000", "after EVENT" or "not ..."')
        name, value = words[-2:]
        code = choose(place, "a term", name, TERMS)
        high = {"month": 12, "week": 4}.get(name, INT_MAX)
        bounds = ([self.find_event(value, place).id] if name == "after"
                  else [parse_number(place, name, end, 0, high) for end in value.split("-", 1)])
        return ",".join(map(str, [int(negated), code, *bounds]))

    def _expand(self, lines, within=()):
        """The lines, with each "do" replaced by its passage."""
        for place, line in lines:
            if not line.startswith("do "):
                yield place, line
                continue
            name = line.removeprefix("do ").strip()
            if name not in self.passages:
                raise ContentError(place, f'there is no passage "{name}"')
            if name in within:
                raise ContentError(place, f'the passage "{name}" includes itself')
            self.used_passages.add(name)
            yield from self._expand(self.passages[name].lines, (*within, name))

    def _compile(self, lines):
        """One speaker's lines in a row are the pages of one window."""
        def speaker_of(entry):
            speech = SPEECH.fullmatch(entry[1])
            return speech[1] if speech and speech[1] not in MOODS else None

        steps = []
        for speaker, group in itertools.groupby(self._expand(lines), speaker_of):
            steps += [self._talk(speaker, list(group))] if speaker else [self._step(*entry) for entry in group]
        return steps

    def _talk(self, speaker, lines):
        place = lines[0][0]
        pages = "\t".join(text.fitted(where, SPEECH.fullmatch(line)[2], text.TALK_PAGE) for where, line in lines)
        kind, index = self._speaker(speaker, place)
        return self._show(place, TALK, f"{speaker}\t{kind}\t{index}\t-1\t{pages}")._replace(speaker=speaker)

    def _speaker(self, name, place):
        if name in CAST:
            return CAST[name]
        for kind, noun in ((ADVENTURER, "adventurer"), (MONSTER, "monster")):
            if row := self.tables[noun].by_key.get(name):
                return kind, row.id
        raise ContentError(place, f'"{name}" is neither {", ".join(CAST)}, an adventurer nor a monster')

    def _show(self, place, name, record):
        records = self.records[name]
        if record not in records:
            records.append(record)
        return Step(place, name, records.index(record), words=record)

    def _step(self, place, line):
        if speech := SPEECH.fullmatch(line):
            return self._show(place, MESSAGE, f"{MOODS.index(speech[1])}&{text.fitted(place, speech[2], text.EVENT_MESSAGE)}")
        if news := re.fullmatch(r"news (.+?): *(.*)", line):
            if text.PLACEHOLDER.search(news[1]):
                raise ContentError(place, "the game fills in no placeholder in a headline")
            return self._show(place, NEWS, f"0\t{text.fitted(place, news[1], text.HEADLINE)}\t{text.fitted(place, news[2], text.NEWS)}")
        name, *arguments = line.split()
        if name not in COMMANDS:
            raise ContentError(place, f'there is no command "{name}"')
        wanted = COMMANDS[name].argument
        if len(arguments) != bool(wanted):
            raise ContentError(place, f"{name} takes {f'one {wanted}' if wanted else 'nothing after it'}")
        if not wanted:
            return Step(place, name, COMMANDS[name].value)
        if wanted == "number":
            return Step(place, name, parse_number(place, name, arguments[0], COMMANDS[name].least, 10**9))
        target = (self.find_event if wanted == "event" else self.tables[wanted].find)(arguments[0], place)
        return Step(place, name, target.id, target)


def check_speakers(steps, spoken):
    """Only an adventurer's own script has somebody to fill in as the speaker, and it cannot be resumed."""
    for step in steps:
        if spoken and step.name == "delay":
            raise ContentError(step.place, "an adventurer's script cannot wait: the rest of it would be lost")
        if spoken and step.speaker == "lina":
            raise ContentError(step.place, "in an adventurer's script the game would give Lina's lines to the adventurer")
        if not spoken and (step.speaker == "speaker" or step.name.startswith("gift_")):
            raise ContentError(step.place, "there is no adventurer here to speak or to give a gift")


def read_manual(path):
    pages = []
    for place, line in sources.read_lines(path):
        if line.startswith("page "):
            pages.append((place, [f"<b>{line.removeprefix('page ')}</b>"]))
        elif pages:
            pages[-1][1].append(line)
        else:
            raise ContentError(place, 'the manual starts with "page" and a heading')
    if not pages:
        raise ContentError(Place(path, 1), "the manual needs a page")
    return [text.fitted(place, "<br>".join(lines), text.MANUAL_PAGE) for place, lines in pages]
