"""The archives that the game reads."""
import struct

import numpy as np


def counted(data):
    return struct.pack(">i", len(data)) + data


def pack_archive(entries):
    """Stores a dictionary of names and contents; a text is stored as UTF-8."""
    contents = [data.encode() if isinstance(data, str) else data for data in entries.values()]
    offsets, block = [], bytearray()
    for data in contents:
        offsets.append(len(block))
        block += counted(data)
    count = len(contents)
    return b"".join([
        struct.pack(">3i", 0, len(block), count),
        *(counted(name.encode()) for name in entries),
        struct.pack(f">{count}i", *offsets),
        struct.pack(f">{count}i", *map(len, contents)),
        bytes(count),
        block,
    ])


def scramble(data, key):
    """XORs with the repeating bytes of the key's integers, each low byte first."""
    key_bytes = np.frombuffer(struct.pack(f"<{len(key)}i", *key), np.uint8)
    return (np.frombuffer(data, np.uint8) ^ np.resize(key_bytes, len(data))).tobytes()


class Output:
    """The Data folder."""

    def __init__(self, folder, key):
        self.folder = folder
        self.key = key

    def write_file(self, name, data):
        path = self.folder / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(data.encode() if isinstance(data, str) else data)

    def write_archive(self, name, entries, scrambled=True):
        data = pack_archive(entries)
        self.write_file(name + ".dat", scramble(data, self.key) if scrambled else data)
