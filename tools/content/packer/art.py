"""Turns the manifest of a picture pack into its archive. docs/content.md describes the manifest."""
import importlib
import re
import struct
import tomllib

from .pictures import ART, Picture, grid
from .sources import ContentError, Place, read_text

NO_TEXTURE = -1


class Pack:
    """The images and animations of a manifest, each a dictionary with its "index", "name" and "place"."""

    def __init__(self, name):
        self.name = name
        path = ART / name / "manifest.toml"
        text = read_text(path)
        try:
            self.settings = tomllib.loads(text)
        except tomllib.TOMLDecodeError as error:
            line = re.search(r"line (\d+)", str(error))
            raise ContentError(Place(path, int(line[1]) if line else 1), error) from None
        self.images = self.entries("image", path, text)
        self.animations = self.entries("animation", path, text)

    def entries(self, kind, path, text):
        lines = [number for number, line in enumerate(text.split("\n"), 1) if line.startswith(f"[[{kind}]]")]
        by_index = {}
        for entry, line in zip(self.settings.get(kind, []), lines, strict=True):
            entry = self.settings.get(f"{kind}_defaults", {}) | entry | {"place": Place(path, line)}
            if "index" not in entry or "name" not in entry:
                raise ContentError(entry["place"], f"an {kind} needs an index and a name")
            if any(entry["index"] == other["index"] or entry["name"] == other["name"] for other in by_index.values()):
                raise ContentError(entry["place"], f"another {kind} has this index or name")
            by_index[entry["index"]] = entry
        return dict(sorted(by_index.items()))

    def image_named(self, name):
        for image in self.images.values():
            if image["name"] == name:
                return image
        raise LookupError(f'there is no image "{name}"')

    def grid(self, name):
        return grid(name if "/" in name else f"{self.name}/{name}")

    def paint(self, image):
        with blame(image):
            picture = self.picture_of(image)
            if [picture.width, picture.height] != image["size"]:
                raise ValueError(f"it is {picture.width} x {picture.height}, not {image['size']}")
            return picture

    def picture_of(self, image):
        if "paint" in image:
            module, function = image["paint"].rsplit(".", 1)
            return getattr(importlib.import_module(f"painters.{module}"), function)(image)
        if "grid" in image:
            return self.grid(image["grid"])
        sheet = Picture(*image["size"])
        if "pieces" in image:
            for name, x, y in image["pieces"]:
                sheet.paste(self.grid(name), x, y)
        elif "cells" in image:
            for number, name in enumerate(image["cells"]):
                if name:
                    paste_in_cell(sheet, self.grid(name), cell_rectangle(image, number), name)
        else:
            raise ValueError("it says neither how to paint it nor which grids make it")
        return sheet

    def encode(self, animation):
        with blame(animation):
            layers = animation.get("layers") or [animation["frames"]]
            hold = animation.get("hold", 1)
            data = struct.pack(">Bhh", 0xFF, len(layers), hold * max(map(len, layers)))
            for frames in layers:
                data += struct.pack(">h", hold * len(frames))
                for number in range(hold * len(frames)):
                    data += self.encode_key(animation, number, frames[number // hold])
            return data

    def encode_key(self, animation, number, frame):
        part = animation | (frame if isinstance(frame, dict) else {"cell": frame})
        if part.get("empty"):
            return struct.pack(">4hB2h", number, NO_TEXTURE, 0, 0, 0, 0, 0)
        image = self.image_named(part["image"])
        u, v, width, height = part["rect"] if "rect" in part else cell_rectangle(image, part.get("cell", 0))
        if u + width > image["size"][0] or v + height > image["size"][1]:
            raise ValueError(f'frame {number} leaves the image "{image["name"]}"')
        x, y = part.get("origin", (0, 0))
        return struct.pack(">4hB4hB", number, image["index"], -x, -y, 0, u, v, width, height, part.get("mirror", False))


class blame:
    """Reports what goes wrong with an entry at its place in the manifest."""

    def __init__(self, entry):
        self.entry = entry

    def __enter__(self):
        pass

    def __exit__(self, kind, error, trace):
        if isinstance(error, (LookupError, ValueError)):
            reason = f"{error} is missing" if isinstance(error, KeyError) else error
            raise ContentError(self.entry["place"], f'"{self.entry["name"]}": {reason}') from error


def cell_rectangle(image, number):
    """Cells are counted in rows from the top left; an image without cells is its own cell 0."""
    width, height = image.get("cell", image["size"])
    row, column = divmod(number, image["size"][0] // width)
    return column * width, row * height, width, height


def paste_in_cell(sheet, picture, cell, name):
    x, y, width, height = cell
    if picture.width > width or picture.height > height or y + height > sheet.height:
        raise ValueError(f'"{name}" ({picture.width} x {picture.height}) does not fit its cell')
    sheet.paste(picture, x + (width - picture.width) // 2, y + (height - picture.height) // 2)


def index_file(entries, extension, options=""):
    return "\n".join(f"{index}\t{entry['name']}.{extension}{options}" for index, entry in entries.items())


def build(name, output):
    pack = Pack(name)
    files = {f"{image['name']}.png": pack.paint(image).to_png() for image in pack.images.values()}
    files |= {f"{animation['name']}.seb": pack.encode(animation) for animation in pack.animations.values()}
    options = pack.settings.get("image_options")
    if pack.images:
        files["img.inf"] = index_file(pack.images, "png", f",{options}" if options else "")
    if pack.animations:
        files["seb.inf"] = index_file(pack.animations, "seb")
    files |= pack.settings.get("texts", {})
    output.write_archive(name, files, pack.settings.get("scrambled", True))
