"""What moves a game along: quests, village events, the terms of each rank and the rewards for popularity."""
from . import text
from .script import COMMANDS
from .table import choose, parse_number
from .vocabulary import ABILITIES, TOP_RANK

DUNGEON, HUNT = range(2)
BACKDROPS = ["cave", "hollow", "mine", "ruin", "grotto", "spire"]
DUNGEON_FLAGS = {"rare": 8}
HUNT_FLAGS = {"boss": 2, "swarm": 4}
EVENT_ICONS = ["party", "training", "study", "publicity", "building", "festival", "pot"]
EVENT_FLAGS = {"start": 1, "once": 2, "action": 8}
GAINS = {"satisfaction": 0, "popularity": 2} | dict.fromkeys(ABILITIES, 1)
WORKS = {"expand": 3, "grow_pot": 5, "open_pot": 6}
OFFERED_EVENTS = 27
TERMS = ["income", "shops", "homes", "build", "quests", "popularity", "events"]
MOST_REWARDS = 1000  # a delayed script is saved as 1000 + its reward's row
# The popularity that every village played with care reaches by the ending. A reward that brings an adventurer, a job, a
# facility or a village event must lie within it, or most games never see it.
POPULARITY_BY_THE_END = 9800


def is_dungeon(row):
    return bool(row["sites"])


def dungeon_cells(row, game):
    sites = [game.tables["facility"].find(key, row.at("sites")) for key in row.words("sites")]
    for site in sites:
        row.require(site["kind"] == "dungeon", f'the facility "{site.key}" is no dungeon')
    least, most = row.span("finds", low=1)
    row.require(least <= most, "finds must name the smaller number first")
    return [[site.id for site in sites], least, most, [], 0, 0]


def hunt_cells(row, game):
    minions = [game.id_of("monster", key, row, "minions") for key in row.words("minions")]
    row.require(minions, "a quest needs either sites or minions")
    leader = game.tables["monster"].find(row["leader"], row.at("leader"))
    row.require(leader.has("boss") == row.has("boss"), "a boss leads a boss quest, and no other")
    return [[], 0, 0, minions, leader.id, row.number("count", 1)]


def quest_name(row):
    """The game writes the number of a boss's bout right after its quest's name, so that name ends in a space: a no-break
    one, since the game trims ordinary spaces off a cell."""
    name = text.cell(row, "name", text.QUEST_NAME)
    return text.Words(f"{name}\u00a0") if row.has("boss") else name


def quest_record(row, game):
    dungeon = is_dungeon(row)
    return [
        row.id, quest_name(row), text.cell(row, "found", text.CAPTION), DUNGEON if dungeon else HUNT,
        row.choice("backdrop", BACKDROPS) if dungeon else 0, row.number("rank", 0, TOP_RANK), row.number("cost"),
        *(dungeon_cells if dungeon else hunt_cells)(row, game), "", row.number("fame"), row.number("danger"),
        row.flags(DUNGEON_FLAGS if dungeon else HUNT_FLAGS),
    ]


def village_event_record(row, game):
    row.require(row.id < OFFERED_EVENTS, f"the game offers only {OFFERED_EVENTS} village events")
    if row["effect"] in WORKS:
        effect, ability, gain, summary = WORKS[row["effect"]], 0, 0, text.cell(row, "summary", text.CAPTION)
    else:
        name, amount = row.words("effect", 2)
        effect, ability = choose(row.place, "the effect", name, GAINS), ABILITIES.index(name) if name in ABILITIES else 0
        gain, summary = parse_number(row.place, "the effect", amount, 1), ""
    return [
        row.id, text.cell(row, "name", text.NAME), row.number("picture"), row.choice("icon", EVENT_ICONS), effect, ability,
        row.number("cost", 0, 999), gain, row.number("rank", 1, TOP_RANK, empty=-1), summary,
        text.cell(row, "text", text.CAPTION), row.flags(EVENT_FLAGS),
    ]


def rank_record(row, game):
    terms = row.pairs("terms")
    row.require(len(terms) == 4, f"a rank needs exactly 4 terms, not {len(terms)}")
    targets = [game.id_of("facility", target, row, "terms") if term == "build" else parse_number(row.place, term, target)
               for term, target in terms]
    return [row.id, text.Words(row["name"]), [choose(row.place, "a term", term, TERMS) for term, _ in terms], targets, 0]


def reward_record(row, game):
    popularity = row.number("popularity", 1)
    row.require(row.id < MOST_REWARDS, f"there can be only {MOST_REWARDS} rewards")
    row.require(row.id == 0 or row.table.rows[row.id - 1].number("popularity") < popularity, "popularity must rise from row to row")
    script = game.story.compile_cell(row, "script")
    row.require(popularity <= POPULARITY_BY_THE_END or not brings_news(row["script"]),
                f"most villages never reach this popularity: only {POPULARITY_BY_THE_END} by the end")
    return [row.id, f"Popularity {popularity}", popularity, -1, -1, script, 0]


def brings_news(script):
    commands = (line.split()[0] for line in script.split(";") if line.strip())
    return any(name in COMMANDS and COMMANDS[name].unlocks for name in commands)


def check(game):
    quests, events, ranks = (game.tables[noun] for noun in ("quest", "village event", "rank"))
    for rank in range(TOP_RANK + 1):
        offered = {(is_dungeon(row), row["flags"]) for row in quests if row.number("rank") == rank}
        for what, sort in (("an ordinary dungeon", (True, "")), ("an ordinary hunt", (False, "")), ("a boss", (False, "boss"))):
            quests.require(sort in offered, f"the game needs {what} of rank {rank}")
    # Outbreaks come from the swarms of the present rank and below, so without one of the last rank the late village is
    # sent the first ranks' turnips and bees.
    quests.require(any(row.number("rank") == TOP_RANK and row.has("swarm") for row in quests),
                   f"the game needs a swarm of rank {TOP_RANK}, or the last outbreaks are only the first ranks'")
    events.require_one(lambda row: row.has("start"), 'a village event with the flag "start"')
    for effect in WORKS:
        events.require_one(lambda row: row["effect"] == effect, f"a village event with the effect {effect}")
    ranks.require(len(ranks.rows) == TOP_RANK, f"the game needs the terms of exactly {TOP_RANK} ranks")
