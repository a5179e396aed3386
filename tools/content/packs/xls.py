"""xls.dat: the tables, the story and the English for the code's texts."""
from gamedata import translations
from gamedata.game import Game


def build(output):
    output.write_archive("xls", Game().pack() | translations.pack())
