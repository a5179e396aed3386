"""Words that several tables share. A word's position is the number that the game knows it by."""
from .table import choose

ABILITIES = ["health", "strength", "dexterity", "toughness", "magic", "luck"]
SPELLS = ["fire", "ice", "thunder", "healing"]
ITEM_KINDS = ["fruit", "meal", "sweet", "drink", "tool", "book", "charm", "plant", "mineral", "monster", "valuable", "keepsake"]
TOP_RANK = 5


def item_tastes(row, liked, disliked, neutral):
    """One of the three values for each kind of item, from a row's likes and dislikes."""
    tastes = [neutral] * len(ITEM_KINDS)
    for column, taste in (("likes", liked), ("dislikes", disliked)):
        for word in row.words(column):
            tastes[choose(row.place, column, word, ITEM_KINDS)] = taste
    return tastes
