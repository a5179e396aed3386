"""A monster's sheet, made from its grids: a row of four steps for each facing, and its face."""
from packer.pictures import Picture, grid, grids_of

from .craft import sheet_of

FACE_SIZE = 16


def poses(name, view):
    """The first pose, and the second if there is one."""
    first = f"{name}_{view}"
    second = f"{first}_2" if f"{first}_2" in grids_of("monster") else first
    return grid(f"monster/{first}"), grid(f"monster/{second}")


def squashed(figure, rows):
    """Lower by so many rows, which are taken from the belly."""
    belly = figure.height * 4 // 5
    return Picture.of([*figure.pixels[:belly - rows], *figure.pixels[belly:]])


def striding(figure, image, lifted):
    """The body rises a pixel. Of the legs, which `between` parts, every other one stays on the ground."""
    hip = figure.height - image["legs"]
    bounds = [0, *image.get("between", [figure.width // 2]), figure.width]
    result = Picture(figure.width, figure.height + 1)
    for number, (left, right) in enumerate(zip(bounds, bounds[1:])):
        leg = figure.cropped(left, hip, right - left, image["legs"])
        for y in [hip - 1] if number % 2 == lifted else [hip, hip + 1]:
            result.paste(leg, left, y)
    return result.paste(figure.cropped(0, 0, figure.width, hip))


# A gait gives four steps, each a picture and its height above the ground.

def walk(first, second, image):
    return [(first, 0), (striding(second, image, 0), 0), (first, 0), (striding(second, image, 1), 0)]


def hop(first, second, image):
    return [(first, 0), (squashed(second, 1 + first.height // 30), 0), (first, 3), (second, 2)]


def fly(first, second, image):
    return [(first, 3), (second, 4), (first, 5), (second, 4)]


def slither(first, second, image):
    return [(first, 0), (second, 0), (squashed(second, 1), 0), (squashed(first, 1), 0)]


GAITS = {"walk": walk, "hop": hop, "fly": fly, "slither": slither}


def face(image):
    if "face" not in image:
        return grid(f"monster/{image['name']}_face")
    return grid(f"monster/{image['name']}_front").cropped(*image["face"], FACE_SIZE, FACE_SIZE)


def sheet(image):
    width, height = image["cell"]
    rows = {"back": [], "front": []}
    for view, row in rows.items():
        for figure, lift in GAITS[image["gait"]](*poses(image["name"], view), image):
            if figure.width > width or figure.height + lift > height:
                raise ValueError(f"its {view} does not fit a cell")
            row.append(Picture(width, height).paste(figure, (width - figure.width) // 2, height - figure.height - lift))
    leftwards = [cell.mirrored() for cell in rows["front"] + rows["back"]]
    return sheet_of(image, [*rows["back"], *rows["front"], *leftwards, face(image)])
