"""Plays the data through in outline, rank by rank, to find what no game can ever reach."""
from packer.sources import ContentError, Place

from . import events, facilities, goods
from .script import NEVER
from .vocabulary import TOP_RANK

UNLOCKED_TABLES = ["facility", "job", "adventurer", "village event", "item", *goods.EQUIPMENT]
# Events that wait for the first building with a flag.
BUILDING_EVENTS = {"school": "TENANT_ASE_SCHOOL", "magic": "TENANT_ASE_MAGIC", "museum": "TENANT_ASE_MUSEUM",
                   "circus": "TENANT_ASE_CIRCUS"}
POT_EVENTS = ["ASEVENT_EXMPOT1", "ASEVENT_EXMPOT2"]
# Parts of the game that only a script can open.
FEATURES = ["award_moving", "show_rank_terms"]


class Reach:
    """The rows and events that a village can get at, and the commands that it can see run."""

    def __init__(self, game):
        self.game = game
        self.reached = set()
        self.commands = set()
        waiting = [*BUILDING_EVENTS.values(), *POT_EVENTS]
        self.add_events(name for name in events.STARTED if name not in waiting)
        self.add_all(event for event in game.story.events.values() if event.terms != NEVER)
        self.add_all(game.tables["reward"])
        for noun in UNLOCKED_TABLES:
            self.add_all(row for row in game.tables[noun]
                         if row.has("start") or goods.found_in_chests(row) or row.has("first_prize"))

    def add_rank(self, rank):
        for noun, column in (("facility", "sold"), ("item", "sold"), ("village event", "rank")):
            self.add_all(row for row in self.game.tables[noun] if row.words(column)[:1] == [str(rank)])

    def add_events(self, names):
        self.add_all(events.named(self.game.story, names))

    def add_all(self, things):
        for thing in things:
            if thing not in self.reached:
                self.reached.add(thing)
                if hasattr(thing, "steps"):
                    self.run(thing.steps)
                else:
                    self.follow_row(thing)

    def run(self, steps):
        self.commands.update(step.name for step in steps)
        self.add_all(step.target for step in steps if step.command.unlocks or step.name == "start")

    def follow_row(self, row):
        tables = self.game.tables
        self.run(self.game.story.row_steps.get(row, []))
        if row.table.noun == "adventurer":  # who masters a job opens it to all
            self.add_all([tables["job"].by_key[row["job"]]])
        elif row.table.noun == "facility":
            self.add_events(name for flag, name in BUILDING_EVENTS.items() if row.has(flag))
        elif row.table.noun == "village event" and row["effect"] == "open_pot":
            self.add_events(POT_EVENTS)
            self.add_all(goods.product(recipe, self.game) for recipe in tables["recipe"])


def check_monsters(monsters):
    """A monster comes out once the row above it has been beaten often enough, which a boss never is."""
    for above, row in zip([None, *monsters], monsters):
        row.require(row.has("start") or row.has("boss") or (above and not above.has("boss")),
                    f'"{row.key}" can never be unlocked: it must follow an ordinary monster')


def check(game):
    reach = Reach(game)
    for rank in game.tables["rank"]:
        reach.add_rank(rank.id)
        for term, key in rank.pairs("terms"):
            rank.require(term != "build" or game.tables["facility"].by_key[key] in reach.reached,
                         f'"{key}" cannot be had before this rank is left')
    reach.add_rank(TOP_RANK)

    for noun in UNLOCKED_TABLES:
        for row in game.tables[noun]:
            offered = noun != "facility" or facilities.is_shop(row) or row["kind"] in ("decoration", "road", "plot")
            row.require(not offered or row in reach.reached, f'"{row.key}" can never be unlocked')
            row.require(not offered or noun != "facility" or row.has("buildable"), f'"{row.key}" lacks the flag "buildable"')
    check_monsters(game.tables["monster"].rows)

    story = game.story
    for event in story.events.values():
        events.require(event, event in reach.reached, 'never happens: nothing starts it, and it has no "when"')
    for name, passage in story.passages.items():
        events.require(passage, name in story.used_passages, 'is never used: no script has "do" with its name')
    for command in FEATURES:
        if command not in reach.commands:
            raise ContentError(Place(story.folder, 1), f"some script must hold the command {command}")
