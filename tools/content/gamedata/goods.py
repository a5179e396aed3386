"""Equipment, items and the magic pot's recipes."""
from . import text
from .table import choose, parse_number
from .vocabulary import ABILITIES, ITEM_KINDS, SPELLS, TOP_RANK

WEAPON_KINDS = {"sword": 0, "staff": 0, "bow": 1, "spear": 2, "greatsword": 3}
ARMOUR_KINDS = ["head", "shield", "body"]
ACCESSORY_KIND = 3
STYLES = ["martial", "arcane", "plain", "showy", "splendid", "neutral"]
FLAGS = {"start": 1, "quest": 2}
WEAPON_FLAGS = FLAGS | {"first_prize": 16, "great": 32}
EQUIPMENT = ["weapon", "armour", "accessory"]
TOP_TREASURE = 10  # the last chest of the richest dungeon
DEEPEST_CHEST = 8  # the highest treasure level that a chest is ever drawn with, even at the top rank with all the luck
SHORTEST_REACH = 70  # fighters keep each other this far apart
SELL, POT, RECOVER, SPELL = range(6, 10)
# The game finds the coloured back of an item's icon in a table of 89 entries (ITEMBACK_ROOT in ItemData.h), so an item
# takes one of the cells 0 to 88 of its sheet, though the sheet has one more.
LAST_ITEM_ICON = 88
PLAIN_EFFECTS = {"sell": SELL, "cheer": SELL, "pot": POT}
PRODUCTS = ["item", *EQUIPMENT, "facility"]
LISTED_RECIPE = 2
# The pot digests one item a week and learns one point of knowledge for each. It opens with the village event that
# introduces it, which comes with a rank; a player reaches each rank within two years of the last, and the game ends
# fourteen years after it starts. What the last recipe makes should still have a year to serve.
CAMPAIGN_YEARS = 14
WEEKS_A_YEAR = 48
YEARS_A_RANK = 2
YEARS_TO_SPARE = 1


def found_in_chests(row):
    return row.has("quest") and row.number("rank") <= DEEPEST_CHEST


def list_order(row):
    """Lists show equipment by rank, and no two pieces may tie."""
    return row.number("rank", 1, TOP_TREASURE) * 1000 + row.id


def weapon_record(row, game):
    row.require(not (row.has("start") and row.has("great")), "a great weapon would make the news before the game starts")
    clumsy, deft = row.span("misses", 0, 99)
    row.require(clumsy >= deft, "misses are for dexterity 0 and 500: the first must not be the smaller")
    return [
        row.id, text.cell(row, "name", text.NAME), row.number("icon"), row.number("image"), 0, row.number("rank"),
        row.choice("kind", WEAPON_KINDS), row.number("reach", SHORTEST_REACH), row.number("hits", 1), clumsy, deft,
        row.number("price"), *row.numbers("adds", 4), row.choice("style", STYLES), list_order(row), row.flags(WEAPON_FLAGS),
    ]


def worn_record(row, kind):
    return [row.id, text.cell(row, "name", text.NAME), kind, row.number("icon"), row.number("rank"), row.number("price"),
            *row.numbers("adds", 4), row.choice("style", STYLES), list_order(row), row.flags(FLAGS)]


def armour_record(row, game):
    return worn_record(row, row.choice("kind", ARMOUR_KINDS))


def accessory_record(row, game):
    return worn_record(row, ACCESSORY_KIND)


def item_effect(row):
    """The kind of effect, the spell taught, the ability's gain and the health restored."""
    effect = row["effect"]
    row.require((effect == "cheer") == (row["kind"] == "keepsake"), "the effect cheer and the kind keepsake go together")
    if effect in PLAIN_EFFECTS:
        return PLAIN_EFFECTS[effect], 0, 0, 0
    if effect in SPELLS:
        return SPELL, SPELLS.index(effect), 0, 0
    name, amount = row.words("effect", 2)
    amount = parse_number(row.place, "the effect", amount, 1)
    return (RECOVER, 0, 0, amount) if name == "recover" else (choose(row.place, "the effect", name, ABILITIES), 0, amount, 0)


def item_record(row, game):
    effect, spell, gain, recovery = item_effect(row)
    stock = row.number("stock", 1) if row["sold"] else 0
    return [
        row.id, text.cell(row, "name", text.NAME), 0, row.choice("kind", ITEM_KINDS), effect, row.number("icon", 0, LAST_ITEM_ICON), spell,
        row.number("sold", 0, TOP_RANK, empty=-1), row.number("rank", 1, 9), *row.numbers("improves", 3),
        *row.numbers("elements", 4), gain, row.number("held", 0, 999), stock if row.has("start") else 0, row.number("price"),
        stock, recovery, row.id, text.cell(row, "text", text.CAPTION), row.flags(FLAGS),
    ]


def product(row, game):
    noun, key = row.words("makes", 2)
    choose(row.place, "what a recipe makes", noun, PRODUCTS)
    return game.tables[noun].find(key, row.at("makes"))


def recipe_record(row, game):
    made = product(row, game)
    return [row.id, made["name"], PRODUCTS.index(made.table.noun), made.id, row.number("knowledge", 1, 999),
            *row.numbers("elements", 4, 0, 999), LISTED_RECIPE]


def check(game):
    for noun in EQUIPMENT:
        table = game.tables[noun]
        table.rows[0].require(table.rows[0].has("start"), f'the first {noun} needs the flag "start": shops fall back on it')
        rank = 0
        for row in sorted(table, key=list_order):
            row.require(row.number("rank") <= rank + 2, f"nobody can buy this: there is no {noun} of the two ranks below it")
            rank = row.number("rank")
    game.tables["weapon"].require_one(lambda row: row.has("first_prize"), 'a weapon with the flag "first_prize"')
    game.tables["armour"].require_one(lambda row: row["kind"] == "body", "some body armour")
    game.tables["armour"].require_one(lambda row: row["kind"] != "body", "a helmet or a shield")
    game.tables["item"].require_one(lambda row: row.has("quest") and row.number("rank") == 1,
                                    'an item of rank 1 with the flag "quest" for the first dungeon')
    check_pot_knowledge(game)


def pot_weeks(game):
    """The weeks in which a pot fed each week learns, from its opening to a year before the ending."""
    opening = next((row for row in game.tables["village event"] if row["effect"] == "open_pot"), None)
    rank = opening.number("rank", 1, TOP_RANK, empty=0) if opening else 0
    return (CAMPAIGN_YEARS - YEARS_A_RANK * rank - YEARS_TO_SPARE) * WEEKS_A_YEAR


def check_pot_knowledge(game):
    weeks = pot_weeks(game)
    for row in game.tables["recipe"]:
        row.require(row.number("knowledge") <= weeks,
                    f"a pot fed each week knows only {weeks} by the last year, too little for this recipe")
