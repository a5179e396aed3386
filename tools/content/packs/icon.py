"""icon.png, the program's icon: a lantern at the edge of the forest, at dusk."""
from packer.pictures import CLEAR, Picture
from painters.craft import BRASS, plate, rounded
from painters.vignette import Vignette

SIZE = 32
SCALE = 8


def build(output):
    view = Vignette(SIZE, SIZE).sky("NVvmq", 26).dots([(5, 6), (26, 5), (24, 9), (8, 4)], "Y")
    view.forest(27, "F", 14, 4).ground(26, "gfF").ellipse(5, 25, 22, 6, "G").put("lantern", 9, 6)
    picture = plate(SIZE, SIZE, BRASS, 3)
    inside = view.cropped(2, 2, SIZE - 4, SIZE - 4)
    inside.pixels[~rounded(SIZE - 4, SIZE - 4, 2)] = CLEAR
    picture.paste(inside, 2, 2)
    output.write_file("icon.png", Picture.of(picture.pixels.repeat(SCALE, axis=0).repeat(SCALE, axis=1)).to_png())
