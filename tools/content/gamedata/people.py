"""Jobs, adventurers and monsters."""
from . import text
from .table import choose, parse_number
from .vocabulary import ABILITIES, SPELLS, TOP_RANK, item_tastes

FIGHTING_STYLES = ["melee", "magic", "healer", "bow", "leader"]
TASTES = ["martial", "arcane", "plain", "showy", "royal"]
TRADES = ["merchant", "cook", "sword", "bow", "magic", "castle", "circus", "tax", "farmer", "builder"]
JOB_FLAGS = {"start": 1, "magic": 2, "first": 4}
FIRST_SPELL_MASTERY = 10
EITHER_GENDER = -1
GENDERS = ["man", "woman"]
ADVENTURER_FLAGS = {"start": 1, "first": 8}
SLOTS = [("weapon", None), ("armour", {"body"}), ("armour", {"head", "shield"}), ("accessory", None)]
SIZES = ["S", "M", "L", "LL"]
FACES_OF_SIZE = [9, 12, 8, 6]
MONSTER_FLAGS = {"start": 1, "boss": 4}
BOSSES = 6


def mastery(row):
    if row["mastery"] in SPELLS:
        return FIRST_SPELL_MASTERY + SPELLS.index(row["mastery"]), 0
    ability, gain = row.words("mastery", 2)
    return choose(row.place, "mastery", ability, ABILITIES), parse_number(row.place, "the gain", gain)


def job_record(row, game):
    return [
        row.id, text.cell(row, "name", text.JOB_NAME), row.id, *row.numbers("images", 2), EITHER_GENDER,
        row.choice("style", FIGHTING_STYLES), row.choice("taste", TASTES), row.choice("trade", TRADES),
        row.numbers("growth", 6), row.numbers("rates", 6, low=10), *row.span("salary"), *row.span("demands"),
        row.number("cost", high=999), row.number("medals"), item_tastes(row, liked=2, disliked=0, neutral=1), *mastery(row),
        row.number("effort", 1, 5), 0, text.cell(row, "bonus", text.JOB_BONUS), row.flags(JOB_FLAGS),
    ]


def equipment_ids(row, game):
    keys = row.words("equipment", len(SLOTS))
    row.require(keys[0] != "-", "an adventurer needs a weapon")
    ids = []
    for key, (noun, kinds) in zip(keys, SLOTS):
        piece = None if key == "-" else game.tables[noun].find(key, row.at("equipment"))
        row.require(not piece or not kinds or piece["kind"] in kinds, f'"{key}" is in the wrong slot')
        ids.append(piece.id if piece else -1)
    return ids


def adventurer_record(row, game):
    job = game.id_of("job", row["job"], row, "job")
    # Effort starts at 0: loading a game takes anybody who has some for found.
    return [
        row.id, text.cell(row, "name", text.NAME), row.choice("gender", GENDERS), job, [job], [row.number("level", 1, 9)], 0,
        row.number("settles", 1, 100), row.number("home"), game.story.compile_cell(row, "thanks", spoken=True),
        game.story.compile_cell(row, "wish", spoken=True), equipment_ids(row, game), row.numbers("abilities", 6, low=1),
        row.flags(ADVENTURER_FLAGS),
    ]


def monster_record(row, game):
    size = row.choice("size", SIZES)
    pictures = BOSSES if row.has("boss") else FACES_OF_SIZE[size]
    aura = shadow = size
    return [
        row.id, text.cell(row, "name", text.NAME), size, aura, row.number("index", 0, pictures - 1), shadow,
        row.number("rank", 0, TOP_RANK), row.number("health", 1), row.number("attack"), row.number("defence"),
        row.number("exp"), row.number("points"), row.number("blows", 1), row.number("money"),
        text.cell(row, "text", text.CAPTION), "", row.flags(MONSTER_FLAGS),
    ]


def check(game):
    jobs, adventurers, monsters = (game.tables[noun] for noun in ("job", "adventurer", "monster"))
    jobs.require(len(jobs.rows) >= 13, "the game needs at least 13 jobs")
    for flag in JOB_FLAGS:
        jobs.require_one(lambda row: row.has(flag), f'a job with the flag "{flag}"')
    for spell in SPELLS:
        jobs.require_one(lambda row: row["mastery"] == spell, f"a job whose mastery is {spell}")

    adventurers.require(len(adventurers.rows) >= 11, "the title screen needs at least 11 adventurers")
    adventurers.require(sum(row.has("start") for row in adventurers) >= 3, 'a party needs 3 adventurers with the flag "start"')
    first = adventurers.rows[0]
    first.require(first.has("start") and first.has("first"), 'the first adventurer needs the flags "start" and "first"')

    monsters.require_one(lambda row: row.has("start") and not row.has("boss"), 'an ordinary monster with the flag "start"')
    for rank in range(TOP_RANK):
        monsters.require_one(lambda row: row.number("rank") == rank, f"a monster of rank {rank} for its dungeons")
    for row in monsters:
        row.require(not row.has("boss") or row.number("rank") == TOP_RANK, f"a boss below rank {TOP_RANK} would roam the dungeons")
