"""Turns the manifest of a picture pack into its archive. docs/content.md describes the manifest."""
import functools
import importlib
import re
import struct
import tomllib

from .pictures import ART, Picture, grid
from .sources import ContentError, Place, read_text

NO_TEXTURE = -1
# The game reads no number above 65535 from an index file, and an animation names its image by a signed 16-bit number;
# the keys of an animation hold their positions, origins and rectangles so too.
LAST_INDEX = SHORT_MAX = 32767
NAME = re.compile(r"[A-Za-z0-9_-]+")
# The settings of a manifest, with what each holds.
SETTINGS = {"image": list, "animation": list, "image_defaults": dict, "animation_defaults": dict, "texts": dict,
            "scrambled": bool, "image_options": str}
# The fields of an animation, and those of a frame that is a table. An image has these and what its painter reads;
# the tables read "table", to know which sheet holds their icons.
ANIMATION_FIELDS = {"index", "name", "place", "frames", "layers", "hold", "image", "rect", "cell", "origin", "mirror",
                    "empty"}
FRAME_FIELDS = {"image", "rect", "cell", "origin", "mirror", "empty"}
IMAGE_FIELDS = {"index", "name", "place", "size", "cell", "table"}


class Fields(dict):
    """An entry of a manifest, which notes each field that is looked at, so that a field that nothing reads, such as a
    misspelt one, shows as a mistake."""

    def __init__(self, fields):
        super().__init__(fields)
        self.read = set()

    def __getitem__(self, key):
        self.read.add(key)
        return super().__getitem__(key)

    def __contains__(self, key):
        self.read.add(key)
        return super().__contains__(key)

    def get(self, key, default=None):
        self.read.add(key)
        return super().get(key, default)

    def unread(self, known):
        return sorted(set(self) - self.read - known)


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
        self.check_settings(path, text)
        self.images = self.entries("image", path, text)
        self.animations = self.entries("animation", path, text)
        if not (self.images or self.animations or self.settings.get("texts")):
            raise ContentError(Place(path, 1), "the manifest lists no image, no animation and no text")

    def check_settings(self, path, text):
        def place_of(key):
            pattern = re.compile(rf"\s*(\[+\s*)?{re.escape(key)}\b")
            return Place(path, next((number for number, line in enumerate(text.split("\n"), 1) if pattern.match(line)), 1))

        for key, value in self.settings.items():
            wanted = SETTINGS.get(key)
            if wanted is None:
                raise ContentError(place_of(key), f'there is no setting "{key}": there are {", ".join(sorted(SETTINGS))}')
            if not isinstance(value, wanted) or key == "image_options" and not re.fullmatch(r"\S+", value):
                raise ContentError(place_of(key), f"{key} cannot be {value!r}")
        for name, contents in self.settings.get("texts", {}).items():
            if not NAME.fullmatch(name.replace(".", "")) or not isinstance(contents, str):
                raise ContentError(place_of("texts"), f"a text is a file name and a string, not {name!r} = {contents!r}")

    def entries(self, kind, path, text):
        heading = re.compile(rf"\s*\[\[\s*{kind}\s*\]\]")
        lines = [number for number, line in enumerate(text.split("\n"), 1) if heading.match(line)]
        written = self.settings.get(kind, [])
        if len(lines) != len(written):
            raise ContentError(Place(path, 1), f"write each {kind} as a table of its own, headed [[{kind}]]")
        by_index = {}
        for entry, line in zip(written, lines):
            entry = Fields(self.settings.get(f"{kind}_defaults", {}) | entry | {"place": Place(path, line)})
            if "index" not in entry or "name" not in entry:
                raise ContentError(entry["place"], f"an {kind} needs an index and a name")
            index, name = entry["index"], entry["name"]
            if type(index) is not int or not 0 <= index <= LAST_INDEX:
                raise ContentError(entry["place"], f"the index must be a whole number from 0 to {LAST_INDEX}, not {index!r}")
            if not isinstance(name, str) or not NAME.fullmatch(name):
                raise ContentError(entry["place"], f'the name must be of letters, digits, "_" and "-", not {name!r}')
            for other in by_index.values():
                for field in ("index", "name"):
                    if entry[field] == other[field]:
                        raise ContentError(entry["place"], f'the {field} {entry[field]!r} is taken by the {kind} '
                                                           f'"{other["name"]}" at line {other["place"].line}')
            if kind == "image":
                with blame(entry):
                    check_image(entry)
            elif unknown := sorted(set(entry) - ANIMATION_FIELDS):
                raise ContentError(entry["place"], unknown_fields(entry, unknown, ANIMATION_FIELDS))
            by_index[index] = entry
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

    def check_fields_read(self):
        """After painting: a field of an image that neither its painter nor another read is a mistake."""
        for image in self.images.values():
            if unknown := image.unread(IMAGE_FIELDS):
                raise ContentError(image["place"], unknown_fields(image, unknown, image.read | IMAGE_FIELDS))

    def picture_of(self, image):
        if "paint" in image:
            return painter(image["paint"])(image)
        if "grid" in image:
            return self.grid(require(image, "grid", str, "the name of a grid"))
        sheet = Picture(*image["size"])
        if "pieces" in image:
            for piece in require(image, "pieces", list, "a list of pieces"):
                if not (isinstance(piece, list) and len(piece) == 3 and isinstance(piece[0], str) and is_number(piece[1])
                        and is_number(piece[2])):
                    raise ValueError(f'a piece is a grid and its position, such as ["coin", 0, 4], not {piece!r}')
                name, x, y = piece
                sheet.paste(self.grid(name), x, y)
        elif "cells" in image:
            names = require(image, "cells", list, "a list of grids")
            if not all(isinstance(name, str) for name in names):
                raise ValueError(f"cells must be names of grids, not {names!r}")
            for number, name in enumerate(names):
                if name:
                    paste_in_cell(sheet, self.grid(name), cell_rectangle(image, number), name)
        else:
            raise ValueError("it says neither how to paint it nor which grids make it")
        return sheet

    def encode(self, animation):
        with blame(animation):
            layers = animation["layers"] if "layers" in animation else [animation["frames"]]
            if not (isinstance(layers, list) and layers and all(isinstance(frames, list) and frames for frames in layers)):
                raise ValueError("frames must be a list of frames, and layers a list of such lists, none of them empty")
            hold = animation.get("hold", 1)
            if not is_number(hold, 1) or hold * max(map(len, layers)) > SHORT_MAX:
                raise ValueError(f"hold must be a whole number from 1 on that keeps the frames within {SHORT_MAX}, "
                                 f"not {hold!r}")
            for frames in layers:
                for position, frame in enumerate(frames):
                    if isinstance(frame, dict) and (unknown := sorted(set(frame) - FRAME_FIELDS)):
                        raise ValueError(f"frame {position} has no field {unknown[0]!r}: a frame has "
                                         f"{', '.join(sorted(FRAME_FIELDS))}")
            data = struct.pack(">Bhh", 0xFF, len(layers), hold * max(map(len, layers)))
            for frames in layers:
                data += struct.pack(">h", hold * len(frames))
                for number in range(hold * len(frames)):
                    data += self.encode_key(animation, number, frames[number // hold])
            return data

    def encode_key(self, animation, number, frame):
        if not (isinstance(frame, dict) or is_number(frame, 0)):
            raise ValueError(f"a frame is a cell number or a table, not {frame!r}")
        part = animation | (frame if isinstance(frame, dict) else {"cell": frame})
        if require(part, "empty", bool, "true or false", False):
            return struct.pack(">4hB2h", number, NO_TEXTURE, 0, 0, 0, 0, 0)
        image = self.image_named(require(part, "image", str, "the name of an image"))
        if "rect" in part:
            u, v, width, height = numbers(part, "rect", "[u, v, width, height]", (0, 0, 1, 1))
        else:
            u, v, width, height = cell_rectangle(image, require(part, "cell", int, "a cell number", 0))
        if u + width > image["size"][0] or v + height > image["size"][1]:
            raise ValueError(f'frame {number} leaves the image "{image["name"]}"')
        x, y = numbers(part, "origin", "[x, y]", (-SHORT_MAX, -SHORT_MAX), (0, 0))
        require(part, "mirror", bool, "true or false", False)
        return struct.pack(">4hB4hB", number, image["index"], -x, -y, 0, u, v, width, height, part.get("mirror", False))


class blame:
    """Reports what goes wrong with an entry at its place in the manifest."""

    def __init__(self, entry):
        self.entry = entry

    def __enter__(self):
        pass

    def __exit__(self, kind, error, trace):
        # A painter reads fields of its own, and a TypeError is what a field of the wrong kind gives there.
        if isinstance(error, (LookupError, ValueError, TypeError, struct.error)):
            reason = f"{error} is missing" if isinstance(error, KeyError) else error
            raise ContentError(self.entry["place"], f'"{self.entry["name"]}": {reason}') from error


def unknown_fields(entry, unknown, known):
    fields = ", ".join(sorted(known - {"place"}))
    return f'"{entry["name"]}" has no field {unknown[0]!r}: it is read by nothing here, which reads {fields}'


def is_number(value, low=-SHORT_MAX, high=SHORT_MAX):
    """A whole number within the bounds; TOML's true and false are none."""
    return type(value) is int and low <= value <= high


def require(entry, key, kind, what, default=None):
    """The field, which must be of the kind; one that is absent is the default, or missing when there is none."""
    if key not in entry and default is not None:
        return default
    value = entry[key]
    if not isinstance(value, kind) or kind is int and not is_number(value, 0):
        raise ValueError(f"{key} must be {what}, not {value!r}")
    return value


def numbers(entry, key, example, lows, default=None):
    """A list of whole numbers, each from its low to SHORT_MAX, such as a size, which the example shows."""
    values = entry.get(key, default)
    if values is None:
        raise KeyError(key)
    if not (isinstance(values, list | tuple) and len(values) == len(lows)
            and all(is_number(value, low) for value, low in zip(values, lows))):
        names_by_low = {}
        for name, low in zip(example[1:-1].split(", "), lows):
            names_by_low.setdefault(low, []).append(name)
        bounds = (f"each from {lows[0]}" if len(names_by_low) == 1 else
                  " and ".join(f"{' and '.join(names)} from {low}" for low, names in names_by_low.items()))
        raise ValueError(f"{key} must be {example}: whole numbers, {bounds} to {SHORT_MAX}, not {values!r}")
    return values


def check_image(image):
    """The fields that every image has, before anything paints it."""
    width, height = numbers(image, "size", "[width, height]", (1, 1))
    if "cell" in image:
        cell_width, cell_height = numbers(image, "cell", "[width, height]", (1, 1))
        if cell_width > width or cell_height > height:
            raise ValueError(f"a cell of {cell_width} x {cell_height} does not fit the image of {width} x {height}")
    if "paint" in image:
        painter(image["paint"])


def painter(name):
    """The function of tools/content/painters/ that a name such as "windows.plate" gives."""
    module, _, function = name.rpartition(".") if isinstance(name, str) else ("", "", "")
    try:
        found = getattr(importlib.import_module(f"painters.{module}"), function, None) if NAME.fullmatch(module) else None
    except ModuleNotFoundError:
        found = None
    if not callable(found):
        raise ValueError(f'paint must name a function of tools/content/painters/, such as "windows.plate", not {name!r}')
    return found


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


@functools.cache
def loaded(name):
    """The pack of that name, read once a run: what a painter reads of another entry, such as a look, counts for it."""
    return Pack(name)


def build(name, output):
    pack = loaded(name)
    files = {f"{image['name']}.png": pack.paint(image).to_png() for image in pack.images.values()}
    pack.check_fields_read()
    files |= {f"{animation['name']}.seb": pack.encode(animation) for animation in pack.animations.values()}
    options = pack.settings.get("image_options")
    if pack.images:
        files["img.inf"] = index_file(pack.images, "png", f",{options}" if options else "")
    if pack.animations:
        files["seb.inf"] = index_file(pack.animations, "seb")
    files |= pack.settings.get("texts", {})
    output.write_archive(name, files, pack.settings.get("scrambled", True))
