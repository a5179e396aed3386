#!/usr/bin/env python3
"""Writes the images of a picture pack side by side into one enlarged PNG."""
import argparse
import sys

sys.dont_write_bytecode = True

from PIL import Image, ImageDraw

from packer.art import Pack
from packer.sources import ContentError

GAP = 8
LABEL_HEIGHT = 12
BACKGROUND = (120, 150, 120)


def contact_sheet(pack, wanted, scale, width):
    placed, x, y, row_height = [], GAP, GAP, 0
    for index, entry in pack.images.items():
        if wanted and str(index) not in wanted and not any(word in entry["name"] for word in wanted):
            continue
        picture = pack.paint(entry)
        image = picture.to_image().resize((picture.width * scale, picture.height * scale), Image.NEAREST)
        label = f"{index} {entry['name']}"
        room = max(image.width, 6 * len(label)) + GAP
        if x + room > width and x > GAP:
            x, y, row_height = GAP, y + row_height, 0
        placed.append((image, label, x, y))
        x += room
        row_height = max(row_height, LABEL_HEIGHT + image.height + GAP)

    sheet = Image.new("RGB", (max([width] + [x + image.width for image, _, x, _ in placed]), y + row_height), BACKGROUND)
    for image, label, x, y in placed:
        ImageDraw.Draw(sheet).text((x, y), label, fill="black")
        sheet.paste(image, (x, y + LABEL_HEIGHT), image)
    return sheet


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("pack", help="a folder of content/art/")
    parser.add_argument("out", help="the PNG to write")
    parser.add_argument("images", nargs="*", help="only the images with these indexes, or with these words in their names")
    parser.add_argument("--scale", type=int, default=3)
    parser.add_argument("--width", type=int, default=1500)
    args = parser.parse_intermixed_args()
    try:
        contact_sheet(Pack(args.pack), args.images, args.scale, args.width).save(args.out)
    except ContentError as error:
        sys.exit(str(error))


if __name__ == "__main__":
    main()
