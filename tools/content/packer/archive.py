"""The archives that the game reads."""
import os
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
    """The Data folder. Files are kept until `commit`, so that a pack with a mistake anywhere writes nothing."""

    def __init__(self, folder, key):
        self.folder = folder
        self.key = key
        self.files = {}

    def write_file(self, name, data):
        self.files[name] = data.encode() if isinstance(data, str) else data

    def commit(self):
        """Writes each file whole: a build stopped meanwhile leaves the old file or the new one."""
        for name, data in self.files.items():
            path = self.folder / name
            path.parent.mkdir(parents=True, exist_ok=True)
            temporary = path.with_name(path.name + ".part")
            temporary.write_bytes(data)
            os.replace(temporary, path)
        self.files.clear()

    def write_archive(self, name, entries, scrambled=True):
        data = pack_archive(entries)
        self.write_file(name + ".dat", scramble(data, self.key) if scrambled else data)
