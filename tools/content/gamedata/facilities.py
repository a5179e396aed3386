"""Facilities and the map chips that draw them."""
from typing import NamedTuple

from . import text
from .script import COMMANDS
from .table import choose, parse_number
from .vocabulary import ABILITIES, TOP_RANK, item_tastes


class Kind(NamedTuple):
    type: int
    role: int = 0
    distinction: int = 0
    side: int = 0


SHOP = 3
KINDS = {
    "dungeon": Kind(1, role=5),
    "decoration": Kind(2),
    "shop": Kind(SHOP, role=1),
    "weapon_shop": Kind(SHOP, role=1, distinction=1),
    "armour_shop": Kind(SHOP, role=1, distinction=4),
    "accessory_shop": Kind(SHOP, role=1, distinction=5),
    "inn": Kind(SHOP, role=2),
    "entrance_left": Kind(4, role=3, side=2),
    "entrance_right": Kind(4, role=3, side=3),
    "gate_left": Kind(5, role=4, side=2),
    "gate_right": Kind(5, role=4, side=3),
    "road": Kind(6),
    "plain": Kind(7),
    "cannon": Kind(8, role=6, distinction=3),
    "lookout": Kind(8, role=8, distinction=2),
    "water": Kind(10),
    "scenery": Kind(11),
    "home": Kind(12, role=9),
    "plot": Kind(13, role=10, distinction=6),
}
ICONS = ["decoration", "equipment", "food", "goods", "inn", "home", "training", "leisure", "wilds"]
TABS = ["grounds", "general", "food"]
FOOTPRINTS = ["1", "2", "4"]
FLAGS = {"start": 1, "buildable": 4, "outside": 16, "mirror": 32, "site": 64, "school": 256, "magic": 512, "museum": 1024,
         "circus": 2048, "sword": 4096, "bow": 8192, "sweet": 16384, "casino": 32768, "castle": 65536, "merchant": 131072,
         "cook": 262144}
CHIP_FLAGS = {"ground": 1, "sky": 2}
PRICE, QUALITY, CHARM = range(3)


def is_shop(row):
    return row.choice("kind", KINDS).type == SHOP


def sale(row):
    """The village rank from which a facility's plans are sold (-1 for never), and their price."""
    if not row["sold"]:
        return -1, 0
    rank, points = row.words("sold", 2)
    return parse_number(row.place, "the rank", rank, 0, TOP_RANK), parse_number(row.place, "the town points", points, 0, 999)


def chip_record(row, game):
    facility = -1 if row.has("sky") else game.id_of("facility", row.key, row, "key")
    return [row.id, row.key, row.number("image"), row.number("animation"), row.number("depth", -100, 100), facility,
            row.flags(CHIP_FLAGS)]


def facility_record(row, game):
    kind = row.choice("kind", KINDS)
    check_facility(row, kind)
    rank, points = sale(row)
    raised = [PRICE, QUALITY] if row["kind"] == "decoration" else [CHARM] if is_shop(row) else []
    trains = row.pairs("trains")
    row.require(len(trains) <= 2, "the facility's window has room for two abilities")
    script = f"{COMMANDS['reputation'].opcode},{row.id}" if row["icon"] in ("food", "goods") else ""
    return [
        row.id, text.cell(row, "name", text.NAME), row.choice("icon", ICONS), kind.type, kind.role, kind.distinction, 0, 0,
        row.choice("tab", TABS) if row.has("buildable") else 0, game.id_of("chip", row.key, row, "key"),
        row.choice("cells", FOOTPRINTS), kind.side, points, row.number("cost", empty=0), row.number("build", empty=0),
        *row.span("price"), *row.span("quality"), *row.span("charm"), *row.span("upkeep"), *row.span("uses"),
        row.number("stay", empty=0), raised, row.numbers("around", len(raised)),
        [choose(row.place, "an ability", ability, ABILITIES) for ability, _ in trains],
        [parse_number(row.place, "a gain", gain, 1, 5) for _, gain in trains],
        "", [], rank, script, item_tastes(row, liked=2, disliked=1, neutral=0), row.flags(FLAGS),
    ]


def check_facility(row, kind):
    if kind.type == SHOP or row["kind"] in ("lookout", "cannon"):
        row.require(row.span("charm")[0] > 0, "nobody visits a place without charm")
    else:
        row.require(row.span("price") == [0, 0], f"a {row['kind']} must have no price: every arrival would pay it")
    if kind.type != SHOP and row["kind"] != "decoration":
        row.require(row["cells"] == "1", f"a {row['kind']} must be one cell")
    if row["kind"].startswith("gate"):
        row.require(row.has("outside"), 'a gate needs the flag "outside", or it stays behind when the village grows')


def check(game):
    facilities = game.tables["facility"]
    for kind in sorted(KINDS.keys() - {"lookout", "decoration", "scenery"}):
        facilities.require_one(lambda row: row["kind"] == kind, f"a facility of the kind {kind}")
    facilities.rows[0].require(facilities.rows[0]["kind"] == "plain", "the first facility must be the plain ground")
    facilities.require_one(lambda row: row["tab"] == TABS[0] and row.has("start") and row.has("buildable"),
                           f"something in the {TABS[0]} tab that can be built from the start")
    for part in ("gate", "entrance"):
        rows = [row for row in facilities if row["kind"].startswith(part)]
        facilities.require(len(rows) % 2 == 0, f"every {part} needs both its halves")
        for position, row in enumerate(rows):
            row.require(row.id == rows[0].id + position and row["kind"].endswith(("left", "right")[position % 2]),
                        f"the {part} rows must stand together, each left half before its right")
    game.tables["chip"].require_one(lambda row: row.has("sky"), 'a chip with the flag "sky"')
