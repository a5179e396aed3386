"""The pictures that rows give by number. The game draws what a number names without asking whether it is there, and
loses the rest of its frame when it is not, so each must name an image, an animation or a cell of its pack."""
from packer.art import Pack
from packer.sources import ContentError

from .people import SIZES

# The monster pack keeps thirty images for each size.
MONSTER_IMAGES_PER_SIZE = 30
# A chip draws its facility as built and as turned, one frame each for every cell.
FRAMES_A_CELL = 2
# A road chip has a frame for each way that its neighbours join it.
ROAD_FRAMES = 16


def spans(numbers):
    """Numbers as runs, such as "0 to 72" or "0 to 8, 30 to 38"."""
    runs = []
    for number in sorted(numbers):
        if runs and runs[-1][1] == number - 1:
            runs[-1][1] = number
        else:
            runs.append([number, number])
    return ", ".join(str(first) if first == last else f"{first} to {last}" for first, last in runs) or "none"


def cell_count(image):
    width, height = image.get("cell", image["size"])
    return (image["size"][0] // width) * (image["size"][1] // height)


def frame_count(animation):
    layers = animation.get("layers") or [animation["frames"]]
    return animation.get("hold", 1) * max(map(len, layers))


class Packs:
    def __init__(self):
        self.packs = {}

    def __getitem__(self, name):
        if name not in self.packs:
            self.packs[name] = Pack(name)
        return self.packs[name]

    def sheet(self, pack, test):
        return next(image for image in self[pack].images.values() if test(image))


def require_entry(row, column, number, pack, kind):
    """The image or animation of the pack that number names."""
    entries = getattr(pack, f"{kind}s")
    row.require_cell(column, number in entries,
                     f'the "{pack.name}" pack has no {kind} {number}; it has {spans(entries)}')
    return entries[number]


def require_cell(row, column, image):
    cells = cell_count(image)
    number = row.number(column)
    row.require_cell(column, number < cells, f'the sheet "{image["name"]}" has only the cells 0 to {cells - 1}, not {number}')


def check(game):
    packs = Packs()
    check_chips(game, packs["image"])
    for row in game.tables["weapon"]:
        require_entry(row, "image", row.number("image"), packs["weapon"], "image")
    for row in game.tables["job"]:
        for number in row.numbers("images", 2):
            require_entry(row, "images", number, packs["human"], "image")
    for row in game.tables["monster"]:
        image = MONSTER_IMAGES_PER_SIZE * SIZES.index(row["size"]) + row.number("index")
        require_entry(row, "index", image, packs["monster"], "image")
    for noun in ("weapon", "armour", "accessory", "item"):
        sheet = packs.sheet("common", lambda image: image.get("table") == noun)
        for row in game.tables[noun]:
            require_cell(row, "icon", sheet)
    pictures = packs.sheet("common", lambda image: image.get("paint") == "village_events.sheet")
    for row in game.tables["village event"]:
        require_cell(row, "picture", pictures)


def check_chips(game, pack):
    for row in game.tables["chip"]:
        require_entry(row, "image", row.number("image"), pack, "image")
        animation = require_entry(row, "animation", row.number("animation"), pack, "animation")
        facility = game.tables["facility"].by_key.get(row.key)
        if facility is None:
            continue
        frames = frame_count(animation)
        if facility["kind"] == "road":
            row.require_cell("animation", frames >= ROAD_FRAMES,
                             f'a road joins its neighbours in {ROAD_FRAMES} ways, but "{animation["name"]}" has {frames} frames')
        elif not row.has("ground"):
            needed = FRAMES_A_CELL * int(facility["cells"])
            row.require_cell("animation", frames >= needed,
                             f'a facility of {facility["cells"]} cells is drawn as built and turned in {needed} frames, '
                             f'but "{animation["name"]}" has {frames}')


def check_map_frames(valley):
    """A cell of the map shows one frame of its chip's animation, and shows nothing where the animation has no such frame."""
    pack = Pack("image")
    for place, chip, frames in valley.chip_lines:
        animation = pack.animations.get(chip.number("animation"))
        if animation is None:
            raise ContentError(place, f'the chip "{chip.key}" names the animation {chip["animation"]}, which the "image" pack lacks')
        count = frame_count(animation)
        for frame in frames:
            if frame >= count:
                raise ContentError(place, f'the chip "{chip.key}" is drawn by "{animation["name"]}", which has only the frames '
                                          f'0 to {count - 1}, not {frame}')
