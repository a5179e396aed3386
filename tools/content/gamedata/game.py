"""All the tables and the story, compiled and checked together."""
from . import events, facilities, goods, people, pictures, progress, unlocks
from .story import Story
from .table import FILES, pack_table, read_tables
from .text import Words

RECORDS = {
    "chip": facilities.chip_record,
    "facility": facilities.facility_record,
    "job": people.job_record,
    "weapon": goods.weapon_record,
    "adventurer": people.adventurer_record,
    "monster": people.monster_record,
    "village event": progress.village_event_record,
    "item": goods.item_record,
    "armour": goods.armour_record,
    "accessory": goods.accessory_record,
    "rank": progress.rank_record,
    "reward": progress.reward_record,
    "quest": progress.quest_record,
    "recipe": goods.recipe_record,
}


class Game:
    def __init__(self):
        self.tables = read_tables()
        self.story = Story(self.tables)
        self.texts = {}  # by file: the line, cell and words of each text that the player reads

    def id_of(self, noun, key, user, column):
        """The id of the row of a table that the cell of another row names by its key."""
        return self.tables[noun].find(key, user.at(column)).id

    def pack(self):
        """The entries of the archive."""
        records = {FILES[noun]: [record(row, self) for row in self.tables[noun]] for noun, record in RECORDS.items()}
        for file, rows in records.items():
            self.texts[file] = [(line, segment, cell) for line, cells in enumerate(rows)
                                for segment, cell in enumerate(cells) if isinstance(cell, Words) and cell]
        entries = {file: pack_table(rows) for file, rows in records.items()}
        for module in (facilities, people, goods, progress, events, unlocks, pictures):
            module.check(self)
        return entries | self.story.pack()
