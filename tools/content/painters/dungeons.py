"""The strips behind a party in its dungeon: a wall and a floor that repeat, with props along them."""
import random

from packer.pictures import Picture, grid


def strip(width, height, dungeon):
    picture, chance = Picture(width, height), random.Random(dungeon["wall"])
    wall = grid(f"common/{dungeon['wall']}")
    for x in range(0, width, wall.width):
        picture.paste(wall, x, 0)
    x, number = 2, 0
    while x < width:
        name, y = dungeon["props"][number % len(dungeon["props"])]
        prop = grid(f"common/{name}")
        picture.paste(prop if chance.random() < 0.7 else prop.mirrored(), x, y)
        x += prop.width + chance.randrange(4, 14)
        number += 1
    return picture


def backdrops(image):
    sheet = Picture(*image["size"])
    width, height = image["cell"]
    for row, dungeon in enumerate(image["dungeons"]):
        sheet.paste(strip(width, height, dungeon), 0, row * height)
    return sheet
