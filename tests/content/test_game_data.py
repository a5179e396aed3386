"""Breaks copies of the sources in content/ and expects the packer to say where and why."""
import re
import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path
from unittest import mock

ROOT = Path(__file__).resolve().parents[2]
sys.dont_write_bytecode = True
sys.path.insert(0, str(ROOT / "tools/content"))

from gamedata import events
from gamedata.game import Game
from gamedata.pictures import Packs, cell_count, frame_count, spans
from gamedata.table import Table
from packer import sources
from packs import map as map_pack, xls


def set_cell(key, column, value):
    def edit(lines):
        header = [cell.strip() for cell in next(line for line in lines if not line.startswith("#")).split("|")]
        number = next(number for number, line in enumerate(lines) if line.split("|")[0].strip() == key)
        cells = lines[number].split(" #")[0].split("|")
        cells[header.index(column)] = value
        lines[number] = "|".join(cells)
        return number + 1
    return edit


def append(*added, blamed=-1):
    def edit(lines):
        lines.extend(added)
        return len(lines) + 1 + blamed
    return edit


def set_event(name, *body, blamed=0):
    """Replaces an event's lines, or takes the event out when there are none. The blame counts from its heading."""
    def edit(lines):
        start = lines.index(f"[event {name}]")
        lines[start:lines.index("", start)] = [lines[start], *body] if body else []
        return start + 1 + blamed
    return edit


def substitute(pattern, replacement):
    def edit(lines):
        number = next(number for number, line in enumerate(lines) if re.search(pattern, line))
        lines[number] = re.sub(pattern, replacement, lines[number], count=1)
        return number + 1
    return edit


def copy_row(key, new_key):
    """Adds a row at the end that is the row of that key under another key."""
    def edit(lines):
        row = next(line for line in lines if line.split("|")[0].strip() == key)
        lines.append(row.replace(key, new_key, 1))
        return len(lines)
    return edit


def line_of(name, pattern):
    """The number of the first line of a source under content/ that matches."""
    lines = (ROOT / "content" / name).read_text(encoding="utf-8").split("\n")
    return next(number for number, line in enumerate(lines, 1) if re.search(pattern, line))


def prepend(text):
    def edit(lines):
        lines[0] = text + lines[0]
        return 1
    return edit


# The bounds that a mistake oversteps come from the pictures and the tables as they are, which grow as content is added.
PACKS = Packs()
CHIPS = Table("chip")
IMAGES, ANIMATIONS = PACKS["image"].images, PACKS["image"].animations
ONE_CELL_ANIMATION = CHIPS.by_key["pie_shop"]["animation"]  # two frames: built and turned
PINE_FRAMES = frame_count(ANIMATIONS[CHIPS.by_key["pine"].number("animation")])


def sheet_cells(test):
    sheet = PACKS.sheet("common", test)
    return f'the sheet "{sheet["name"]}" has only the cells 0 to {cell_count(sheet) - 1}, not {cell_count(sheet)}', \
        str(cell_count(sheet))


def past(pack):
    """An image that the pack lacks, and what the packer says of it."""
    images = PACKS[pack].images
    return str(max(images) + 1), f'the "{pack}" pack has no image {max(images) + 1}; it has {spans(images)}'


WEAPON_ICON, WEAPON_ICONS = sheet_cells(lambda image: image.get("table") == "weapon")
ARMOUR_ICON, ARMOUR_ICONS = sheet_cells(lambda image: image.get("table") == "armour")
ACCESSORY_ICON, ACCESSORY_ICONS = sheet_cells(lambda image: image.get("table") == "accessory")
EVENT_PICTURE, EVENT_PICTURES = sheet_cells(lambda image: image.get("paint") == "village_events.sheet")
NO_CHIP_IMAGE, NO_CHIP_IMAGE_SAID = past("image")
NO_WEAPON, NO_WEAPON_SAID = past("weapon")
NO_FIGURE, NO_FIGURE_SAID = past("human")

FIRST_FRIEND_IMAGE = line_of("art/friend/manifest.toml", r"^\[\[image\]\]")
FIRST_FRIEND_ANIMATION = line_of("art/friend/manifest.toml", r"^\[\[animation\]\]")

# The file, an edit that returns the line to blame, and the reason.
MISTAKES_ON_A_LINE = [
    ("tables/item.txt", append("pear | Pear"), "has 2 columns, but the header has 14"),
    ("tables/item.txt", set_cell("loaf", "key", "apple"),
     f'the key "apple" is used twice: first at line {line_of("tables/item.txt", r"^apple ")}'),
    ("tables/item.txt", set_cell("apple", "icon", "89"),
     'the row "apple", column "icon": icon must be from 0 to 88, not 89'),
    ("tables/popularBonus.txt", set_cell("15500", "script", "money lots"),
     'the row "15500", column "script": money must be'),
    # What the game would pack as it stands, and draw as boxes or not at all.
    ("tables/item.txt", set_cell("apple", "name", "Ap\0ple"), "holds the control character U+0000"),
    ("tables/item.txt", set_cell("apple", "name", "Ap\aple"), "holds the control character U+0007"),
    ("tables/item.txt", set_cell("apple", "name", "Ap\rple"), "holds a carriage return"),
    ("tables/item.txt", set_cell("apple", "name", "Ap\udcffple"), "is not UTF-8: byte 18 of the line is 0xff"),
    ("tables/item.txt", prepend("\ufeff"), "begins with a byte-order mark"),
    ("story/news.txt", append("[event later]", "when year 2", "delay -5", "lina: Later.", blamed=-2),
     "delay must be from 1 to 1000000000, not -5"),
    ("story/news.txt", append("[event at_once]", "when year 2", "delay 0", "lina: Now.", blamed=-2), "delay must be from 1"),
    ("tables/item.txt", set_cell("apple", "price", "cheap"), 'price must be a number, not "cheap"'),
    ("tables/monster.txt", set_cell("puddlet", "text", "Wet. " * 12), 'column "text": too long: a one-line description'),
    ("tables/monster.txt", set_cell("king_turnip", "rank", "0"), "would roam the dungeons"),
    ("tables/character.txt", set_cell("tilly", "job", "pirate"), 'the row "tilly", column "job": there is no job "pirate"'),
    ("tables/character.txt", set_cell("tilly", "equipment", "pitchfork pot_lid - -"), "wrong slot"),
    ("tables/character.txt", set_cell("tilly", "wish", "delay 5"), 'column "wish": an adventurer\'s script cannot wait'),
    ("tables/tenantData.txt", set_cell("bakery", "charm", "0-10"), "nobody visits a place without charm"),
    ("tables/tenantData.txt", set_cell("cave", "cells", "4"), "a dungeon must be one cell"),
    ("tables/tenantData.txt", set_cell("florist", "sold", ""), '"florist" can never be unlocked'),
    ("tables/weapon.txt", set_cell("sabre", "flags", ""), '"sabre" can never be unlocked'),
    # Numbers that name a picture, an animation or a cell of a sheet, which the game would draw without looking.
    ("tables/mapchip_main.txt", set_cell("pie_shop", "image", NO_CHIP_IMAGE), f'the row "pie_shop", column "image": {NO_CHIP_IMAGE_SAID}'),
    ("tables/mapchip_main.txt", set_cell("pie_shop", "animation", str(max(ANIMATIONS) + 1)),
     f'the row "pie_shop", column "animation": the "image" pack has no animation {max(ANIMATIONS) + 1}'),
    ("tables/mapchip_main.txt", set_cell("lantern_tree", "animation", ONE_CELL_ANIMATION),
     'column "animation": a facility of 4 cells is drawn as built and turned in 8 frames'),
    ("tables/mapchip_main.txt", set_cell("road", "animation", ONE_CELL_ANIMATION), 'a road joins its neighbours in 16 ways'),
    ("tables/weapon.txt", set_cell("wooden_sword", "image", NO_WEAPON), f'column "image": {NO_WEAPON_SAID}'),
    ("tables/weapon.txt", set_cell("wooden_sword", "icon", WEAPON_ICONS), f'column "icon": {WEAPON_ICON}'),
    ("tables/armour.txt", set_cell("tunic", "icon", ARMOUR_ICONS), ARMOUR_ICON),
    ("tables/accessory.txt", set_cell("acorn_charm", "icon", ACCESSORY_ICONS), ACCESSORY_ICON),
    ("tables/job.txt", set_cell("wanderer", "images", f"0 {NO_FIGURE}"), f'column "images": {NO_FIGURE_SAID}'),
    ("tables/asEventData.txt", set_cell("picnic", "picture", EVENT_PICTURES), f'column "picture": {EVENT_PICTURE}'),
    ("tables/questData.txt", set_cell("garden_raiders", "leader", "nobody"), 'column "leader": there is no monster "nobody"'),
    ("tables/weapon.txt", set_cell("sabre", "misses", "3-12"), "the first must not be the smaller"),
    ("tables/weapon.txt", set_cell("wyrm_lance", "rank", "9"), '"wyrm_lance" can never be unlocked'),
    ("tables/rankUpTerm.txt", set_cell("hamlet", "terms", "shops 6"), "exactly 4 terms"),
    ("tables/rankUpTerm.txt", set_cell("hamlet", "terms", "shops 6 homes 1 quests 1 build castle"), "cannot be had before"),
    ("tables/magicPot.txt", set_cell("daybreaker", "knowledge", "600"), "a pot fed each week knows only 528 by the last year"),
    ("tables/popularBonus.txt", append("50 | award_medal"), "popularity must rise"),
    ("tables/popularBonus.txt", set_cell("15500", "script", "visitor aurelia"), "most villages never reach this popularity"),
    ("tables/popularBonus.txt", append("99999 | gift_item apple"), "no adventurer here"),
    ("story/village.txt", set_event("MEDAL_GET1", "speaker: Thanks!", "money 5"), 'must end in a talk by "speaker"'),
    ("story/village.txt", set_event("ITEM_NONE", "lina: None.", "minister: Quite."), "one window at most"),
    ("story/village.txt", set_event("TP_LOCKOFF", "money 5"), "must hold the command unfreeze_gauge"),
    ("story/village.txt", set_event("NONE_MONEY", "when year 2", "lina: No."), 'must have no "when"'),
    ("story/village.txt", set_event("NONE_MONEY", "lina: Ask <1>.", blamed=1), "nothing to put in place of <1>"),
    ("story/village.txt", set_event("NONE_MONEY", "start NONE_MONEY"), "starts itself"),
    ("story/news.txt", append("[event speech]", "when year 2", "lina: " + "Words. " * 30), "too long: a page of a talk"),
    ("story/news.txt", append("[event aside]", "when year 2", "lina: Salt & pepper"), "must not hold '&'"),
    ("story/news.txt", append("[event guest]", "when year 2", "visitor nobody"), 'there is no adventurer "nobody"'),
    ("story/news.txt", append("[event orphan]", "lina: Hello?", blamed=-2), "orphan never happens"),
    ("story/opening.txt", set_event("FIRST_BATTLE", "show_first_monster", "lina: A monster!", blamed=1),
     "show_first_monster moves the view without a word"),
    ("story/opening.txt", set_event("presents", "when month 9, week 2", "lina: Give one a present!"),
     'recommends a present, so it needs "not after FIRST_PRESENT"'),
    ("story/opening.txt", set_event("picnic", "when after FIRST_BATTLE_END", "lina: Hold a picnic!"),
     'needs "not after FIRST_ASEVENT"'),
    ("texts/text.txt", append("no tab here"), "a text, one tab and its English"),
    ("map/game.txt", substitute(r"^(row 20 .*) \S$", r"\1"), "24 cells, not 23"),
    ("map/game.txt", substitute(r"^(row  4 .*)= =", r"\1~ ="), "would end up inside the town"),
    ("map/game.txt", substitute(r"^monsters \d+ \d+", "monsters 4 12"), "two rows above the largest town"),
    ("map/game.txt", substitute(r"^(chip \S pine( \d+)*) \d+$", rf"\g<1> {PINE_FRAMES}"),
     f'which has only the frames 0 to {PINE_FRAMES - 1}, not {PINE_FRAMES}'),
]

# Something is missing, so no line of its own is to blame.
OMISSIONS = [
    ("story/village.txt", set_event("NONE_MONEY"), "the game starts [event NONE_MONEY], but no file here has it"),
    ("tables/questData.txt", set_cell("turnip_uprising", "rank", "1"), "the game needs a boss of rank 0"),
    ("tables/questData.txt", set_cell("imp_parade", "rank", "4"), "the game needs a swarm of rank 5"),
    ("tables/job.txt", set_cell("cleric", "mastery", "luck 1"), "a job whose mastery is healing"),
    ("tables/asEventData.txt", set_cell("magic_pot", "rank", "5"), "a pot fed each week knows only 144 by the last year"),
    ("map/game.txt", substitute(r"^arrival.*", ""), "two arrival points"),
]


def in_entry(pattern, replacement):
    """The same in a manifest, which blames the heading of the entry."""
    def edit(lines):
        number = substitute(pattern, replacement)(lines)
        return next(above for above in range(number, 0, -1) if lines[above - 1].startswith("[["))
    return edit


def in_entry_named(name, field, value):
    """Sets a field of the first entry of that name, or adds it; the heading of the entry is to blame."""
    def edit(lines):
        named = lines.index(f'name = "{name}"')
        heading = next(above for above in range(named, -1, -1) if lines[above].startswith("[["))
        end = next((number for number in range(named, len(lines)) if not lines[number].strip()), len(lines))
        field_line = next((number for number in range(heading, end) if lines[number].startswith(f"{field} =")), None)
        if field_line is None:
            lines.insert(named + 1, f"{field} = {value}")
        else:
            lines[field_line] = f"{field} = {value}"
        return heading + 1
    return edit


def emptied(lines):
    lines[:] = [line for line in lines if line.startswith("#")]
    return 1


# Pictures, sounds and tables, broken in a copy and packed by the command that the build runs.
BROKEN_PACKS = [
    ("common", "art/common/manifest.toml", in_entry_named("window_back", "index", "1000000000000"),
     "the index must be a whole number from 0 to 32767, not 1000000000000"),
    ("connect", "art/connect/manifest.toml", in_entry(r"^index = 0$", "index = -3"), "from 0 to 32767, not -3"),
    ("connect", "art/connect/manifest.toml", in_entry(r"^index = 0$", 'index = "0"'), "from 0 to 32767, not '0'"),
    ("connect", "art/connect/manifest.toml", in_entry(r"^index = 0$", "index = true"), "from 0 to 32767, not True"),
    ("connect", "art/connect/manifest.toml", emptied, "the manifest lists no image, no animation and no text"),
    ("connect", "art/connect/manifest.toml", substitute(r"^image_options", "image_option"),
     'there is no setting "image_option"'),
    ("image", "art/image/manifest.toml", in_entry_named("pie_shop", "size", '"big"'),
     '"pie_shop": size must be [width, height]: whole numbers, each from 1'),
    ("image", "art/image/manifest.toml", in_entry_named("pie_shop", "cell", "[0, 30]"),
     "cell must be [width, height]: whole numbers, each from 1"),
    ("image", "art/image/manifest.toml", in_entry_named("pie_shop", "cell", "[900, 30]"), "does not fit the image"),
    ("system", "art/system/manifest.toml", in_entry_named("keypad01", "paint", '"pad.nothing"'),
     'paint must name a function of tools/content/painters/'),
    ("friend", "art/friend/manifest.toml", in_entry(r"^hold = \d+$", "hold = 0"), "hold must be a whole number from 1"),
    ("friend", "art/friend/manifest.toml", in_entry(r"^frames = .*$", "frames = []"), "frames must be a list of frames"),
    ("friend", "art/friend/manifest.toml", in_entry(r"^frames = .*$", 'frames = ["one"]'), "a frame is a cell number"),
    ("friend", "art/friend/manifest.toml", in_entry(r"^origin = .*$", "origin = [40000, 0]"),
     "origin must be [x, y]: whole numbers, each from -32767 to 32767"),
    # A field that nothing reads, as a misspelt one would be, in an image, an animation or a frame.
    ("connect", "art/connect/manifest.toml", in_entry_named("envelope", "colour", "3"),
     '"envelope" has no field \'colour\': it is read by nothing here'),
    ("friend", "art/friend/manifest.toml", in_entry(r'^name = "card_figures"$', 'name = "card_figures"\nmirorr = true'),
     '"card_figures" has no field \'mirorr\''),
    ("friend", "art/friend/manifest.toml", in_entry(r"origin = \[11, 25\]}", "origin = [11, 25], mirorr = true}"),
     "frame 1 has no field 'mirorr'"),
    # What is taken twice names the entry that took it first.
    ("friend", "art/friend/manifest.toml", in_entry(r"^index = 1$", "index = 0"),
     f'the index 0 is taken by the image "couriers" at line {FIRST_FRIEND_IMAGE}'),
    ("friend", "art/friend/manifest.toml", in_entry(r'^name = "card_figures"$', 'name = "invitation"'),
     "the name 'invitation' is taken by the animation \"invitation\" at line "
     f"{FIRST_FRIEND_ANIMATION}"),
    # An item, a weapon, an armour or an accessory without a picture of its icon is the fault of its row.
    ("common", "tables/item.txt", copy_row("apple", "quince"), 'the row "quince": there is no icon "quince"'),
    ("friend", "art/friend/manifest.toml", in_entry(r'^image = "invitation"$', 'image = "none"'), 'no image "none"'),
    ("image", "art/image/food.iso", substitute(r"^drum 0 0 0..17 17 cream.bricks$", "turret 0 0 0..17 17 cream.bricks"),
     'no command "turret"'),
    ("sound", "sound/sounds.txt", substitute(r"^effect  sparkle$", "effect  fizzle"), '"fizzle"'),
    ("xls", "tables/item.txt", set_cell("apple", "name", "Ap\aple"), "holds the control character U+0007"),
]


class GameDataTest(unittest.TestCase):
    def error_after(self, name, edit):
        """The packer's message, and the place of the edit."""
        with tempfile.TemporaryDirectory() as folder, mock.patch.object(sources, "CONTENT", Path(folder)):
            for part in ("tables", "story", "texts", "map"):
                shutil.copytree(ROOT / "content" / part, Path(folder, part))
            path = Path(folder, name)
            lines = path.read_text(encoding="utf-8").split("\n")
            line = edit(lines)
            # A lone surrogate of the edit stands for a byte that is no UTF-8.
            path.write_text("\n".join(lines), encoding="utf-8", errors="surrogateescape")
            with self.assertRaises(sources.ContentError) as caught:
                (map_pack if name.startswith("map/") else xls).build(mock.Mock())
            return str(caught.exception), f"{path}:{line}: "

    def test_a_mistake_is_reported_with_its_file_line_and_reason(self):
        for name, edit, reason in MISTAKES_ON_A_LINE:
            with self.subTest(reason):
                message, place = self.error_after(name, edit)
                self.assertIn(reason, message)
                self.assertIn(place, message)

    def test_an_omission_is_reported(self):
        for name, edit, reason in OMISSIONS:
            with self.subTest(reason):
                self.assertIn(reason, self.error_after(name, edit)[0])

    def test_a_broken_pack_stops_the_build_with_its_file_line_and_reason_and_writes_nothing(self):
        for pack, name, edit, reason in BROKEN_PACKS:
            with self.subTest(reason), tempfile.TemporaryDirectory() as folder:
                copy = Path(folder)
                shutil.copytree(ROOT / "content", copy / "content")
                shutil.copytree(ROOT / "tools/content", copy / "tools/content")
                shutil.copytree(ROOT / "src/game/main", copy / "src/game/main")
                path = copy / "content" / name
                lines = path.read_text(encoding="utf-8").split("\n")
                line = edit(lines)
                path.write_text("\n".join(lines), encoding="utf-8")
                run = subprocess.run([sys.executable, copy / "tools/content/build.py", pack, "--out", copy / "Data",
                                      "--key=1,2,3,4,5,6,7,8,9,10,11"], capture_output=True, text=True)
                self.assertEqual(run.returncode, 1)
                self.assertIn(f"{path}:{line}: ", run.stderr)
                self.assertIn(reason, run.stderr)
                self.assertNotIn("Traceback", run.stderr)
                self.assertEqual([path.name for path in copy.glob("Data/**/*")], [], "a pack with a mistake writes nothing")

    def test_the_packer_knows_every_event_that_the_code_names(self):
        story = Game().story
        required = {event.id for event in events.named(story, events.STARTED)}
        for path in (ROOT / "src/game").rglob("*.cpp"):
            for name in re.findall(r"\bEVENT_(\w+)", path.read_text(encoding="utf-8")):
                if name in story.known_ids:
                    self.assertTrue(story.known_ids[name] in required, f"{path} names EVENT_{name}")


if __name__ == "__main__":
    unittest.main()
