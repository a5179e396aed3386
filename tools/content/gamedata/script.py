"""The commands and trigger terms of scripts, by the names that the story uses for them."""
from typing import NamedTuple

from packer.sources import Place


class Command(NamedTuple):
    opcode: int
    argument: str = ""  # "number", "event" or the noun of a table
    windows: int = 0
    unlocks: bool = False  # makes the record that it names available
    least: int = -10**9  # of a number
    value: int | None = None  # what the command always gives the code, when it takes no argument


TALK, NEWS, MESSAGE = "talk", "news", "message"
COMMANDS = {
    "money": Command(0, "number"),
    "start": Command(1, "event"),
    "delay": Command(6, "number", least=1),  # in ticks, 400 a week
    "pause": Command(7, "number", windows=1, least=1),  # in frames, 20 a second
    "show_first_adventurer": Command(11, windows=1),  # or the boss, while one is about
    "show_village": Command(11, windows=1, value=1),  # the glide of a boss, given the village as its goal
    "follow_first_adventurer": Command(12),
    "show_first_monster": Command(13, windows=1),
    "show_first_dungeon": Command(14, windows=1),
    "medal_ceremony": Command(15, windows=2),
    "show_rank_terms": Command(16, windows=1),
    "unlock_event": Command(17, "village event", unlocks=True),
    "cheer": Command(18, "number"),
    "unlock_facility": Command(20, "facility", unlocks=True),
    "visitor": Command(21, "adventurer", 1, unlocks=True),
    "release_popularity": Command(22),
    "popularity": Command(23, "number"),
    "gift_facility": Command(24, "facility", 1, unlocks=True),
    "gift_weapon": Command(25, "weapon", 1, unlocks=True),
    "gift_armour": Command(26, "armour", 1, unlocks=True),
    "gift_accessory": Command(27, "accessory", 1, unlocks=True),
    "gift_item": Command(28, "item", 1, unlocks=True),
    "medal": Command(29),  # no window: a note at the foot of the screen
    "award_moving": Command(30, windows=1),
    "award_job": Command(31, "job", 1, unlocks=True),
    "award_medal": Command(32, windows=1),
    "award_event": Command(33, "village event", 1, unlocks=True),
    "award_facility": Command(34, "facility", 1, unlocks=True),
    "unfreeze_gauge": Command(35, windows=1),
    "open_shop": Command(36, windows=3),
    "collect_tax": Command(37, windows=1),
    "award_boss_money": Command(38, windows=1),
    "award_boss_points": Command(39, windows=1),
    "reputation": Command(40, "facility", 1),
}
# What is written as words in a script, and becomes a record of a text file and a command that shows it.
SHOWN = {TALK: Command(2, windows=1), NEWS: Command(4, windows=2), MESSAGE: Command(5, windows=1)}

TERMS = {"money": 1, "after": 2, "year": 3, "month": 4, "week": 5}
NEVER = "0,0"


class Step(NamedTuple):
    """One compiled line of a script."""
    place: Place
    name: str
    value: int | None = None
    target: object = None  # the row or the event that it names
    speaker: str = ""
    words: str = ""

    @property
    def command(self):
        return SHOWN.get(self.name) or COMMANDS[self.name]


def pack_script(steps):
    return "&".join(str(step.command.opcode) + ("" if step.value is None else f",{step.value}") for step in steps)
