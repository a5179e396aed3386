"""A flat shape for an image that has no source yet."""
from .pictures import Picture


def stand_in(image):
    picture = Picture(*image["size"])
    width, height = image.get("cell", image["size"])
    for y in range(0, picture.height, height):
        for x in range(0, picture.width, width):
            picture.fill(x, y, width, height, "m").fill(x + 1, y + 1, width - 2, height - 2, "H")
    return picture
