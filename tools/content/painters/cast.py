"""The secretary, the president, the merchant and the minister: as figures, as portraits, and with their props.

Their looks are entries of the common pack. A figure's cells face right; the manifest mirrors them.
"""
import math

from packer.pictures import CLEAR, Picture, grid, grids_of

from .craft import sheet_of
from .people import JOY, OFFER, STAND, WALK, Pose, figure, look_of, lying, outlined

CHEER = [JOY, Pose((8, -11), (-10, -11), face="glad", sink=1)]
SLUMP = Pose((3, -5), (-5, -5), face="sad", sink=1)
CHIN = 27


def member(name):
    return look_of(name, "common")


def staff(image):
    """Standing, slumped, two beats of cheering, handing over, and two steps."""
    cells = [figure(image, pose) for pose in (STAND, SLUMP, *CHEER, OFFER, WALK[1], WALK[3])]
    return sheet_of(image, [standing(image), *cells[1:]])


def standing(look):
    """Cut so that the face fills the top left corner, where the message bar takes it from."""
    return figure(look).cropped(6, 3, 16, 27)


def torso(name, height, arms):
    shape = grid(f"common/{name} torso")
    if not arms:
        shape.fill(0, 0, 4, shape.height, CLEAR).fill(20, 0, 4, shape.height, CLEAR)
    return Picture.of([shape.pixels[min(y, shape.height - 1)] for y in range(height)])


def bust(name, mood, height):
    """32 wide. The shoulders run off the lower edge."""
    head = Picture(32, height).paste(grid("common/portrait head"), 1, CHIN - 14)
    head.paste(grid(f"common/{name} head"), 1, 1).paste(grid(f"common/portrait {mood}"), 7, 17)
    if f"{name} trim" in grids_of("common"):
        head.paste(grid(f"common/{name} trim"), 7, 17)
    return outlined(Picture(32, height).paste(torso(name, height - CHIN, mood != "glad"), 4, CHIN + 1)).paste(outlined(head))


def portrait(image):
    """The standing figure, and beside it the bust that speaks."""
    return sheet_of(image, [standing(member(image["member"])), bust(image["member"], "calm", image["size"][1])])


def raised_arm(sleeves, size):
    arm = Picture(*size)
    for step in range(12):
        x, y = 14 - step * 3 // 4, 37 - step
        arm.fill(x, y, 5, 4, sleeves[0]).fill(x, y, 3, 3, sleeves[1])
    return outlined(arm.paste(grid("common/portrait hand"), 5, 22))


def reaction(image):
    """From the waist up: glad with both arms in the air, or sad under a small cloud."""
    picture, name = Picture(*image["size"]), image["member"]
    if image["mood"] == "glad":
        arm = raised_arm(member(name)["sleeves"], image["size"])
        picture.paste(arm).paste(arm.mirrored())
    picture.paste(bust(name, image["mood"], picture.height - 8), picture.width // 2 - 16, 8)
    if image["mood"] == "sad":
        picture.paste(outlined(Picture(17, 7).paste(grid("common/gloom_cloud"), 1, 1)), 1, 0)
        for x, y in ((5, 8), (9, 10), (13, 8), (6, 13)):
            picture.line(x, y, x, y + 1, "I")
    return picture


def tossed(image):
    president = member("president")
    return sheet_of(image, [lying(figure(president, pose)) for pose in (STAND._replace(face="glad"), JOY)])


def small_pair(image):
    shadows = [Picture(*image["cell"]).ellipse(14 - half, 27, 2 * half, 4, "%") for half in (7, 5)]
    pair = [member("president"), member("secretary")]
    return sheet_of(image, shadows + [figure(look, pose) for pose in (STAND, JOY, SLUMP) for look in pair])


def audience(image):
    return sheet_of(image, [figure(member(name), pose).mirrored() for name in image["members"] for pose in (STAND, JOY)])


def booth(drop, bulge=0):
    """A round changing tent whose cloth hangs `drop` rows."""
    picture = Picture(40, 50)
    for y in range(drop):
        sway = bulge * math.sin(y / drop * 2 * math.pi)
        half = 13 + y // 12 + abs(sway) / 2
        for x in range(round(20 + sway - half), round(20 + sway + half)):
            across = (x + 0.5 - 20 - sway) / half
            if y < drop - 3 * across ** 2:
                hem = y >= drop - 2 - 3 * across ** 2
                picture.set(x, 12 + y, "y" if hem else "qRRr"[int(math.asin(max(-1, min(1, across))) * 7 + 12) % 4])
    for y in range(9):
        for x in range(-2 * y, 2 * y):
            picture.set(20 + x, 4 + y, "CR"[(x * 3 // (2 * y)) % 2] if y < 8 else "y")
    for x in range(4, 36, 4):
        picture.fill(x, 13, 3, 1, "O")
    return outlined(picture.fill(19, 2, 2, 3, "y"))


def curtain(image):
    mat = Picture(40, 50).ellipse(3, 42, 34, 8, "o").ellipse(4, 42, 32, 7, "y").ellipse(6, 43, 28, 5, "b")
    return sheet_of(image, [mat, booth(16), booth(37), booth(37, 2), booth(37, -2)])
