"""map.dat: the valley, and a copy of it for the debug screen."""
from gamedata.pictures import check_map_frames
from gamedata.table import Table
from gamedata.valley import Valley
from packer import sources


def build(output):
    valley = Valley(sources.CONTENT / "map" / "game.txt", {noun: Table(noun) for noun in ("chip", "facility")})
    valley.check()
    check_map_frames(valley)
    output.write_archive("map", dict.fromkeys(["game.gmap", "test1.gmap"], valley.pack()))
