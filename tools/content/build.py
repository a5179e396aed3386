#!/usr/bin/env python3
"""Builds packs of the game's Data folder from the sources in content/."""
import argparse
import importlib
import sys
from pathlib import Path

sys.dont_write_bytecode = True

from packer import art, sources
from packer.archive import Output

TOOLS = Path(__file__).resolve().parent


def build_pack(name, output):
    """A pack is either a folder of content/art/ or has a module of its own in packs/."""
    if (art.ART / name / "manifest.toml").exists():
        art.build(name, output)
    else:
        importlib.import_module(f"packs.{name}").build(output)


def write_depfile(path):
    """Lists the inputs of a stamp file beside it, which stands for the pack in the build."""
    modules = (Path(module.__file__) for module in list(sys.modules.values()) if getattr(module, "__file__", None))
    inputs = sorted(sources.dependencies | {module for module in modules if TOOLS in module.resolve().parents})
    stamp = path.with_suffix(".stamp")
    path.parent.mkdir(parents=True, exist_ok=True)
    escaped = [str(file).replace(" ", "\\ ") for file in [stamp, *inputs]]
    path.write_text(f"{escaped[0]}: {' '.join(escaped[1:])}\n")
    stamp.touch()


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("packs", nargs="+")
    parser.add_argument("--out", type=Path, required=True, help="the Data folder")
    parser.add_argument("--key", required=True, help="the save key: eleven integers between commas")
    parser.add_argument("--depfile", type=Path, help="where to list the files that were read")
    args = parser.parse_args()

    output = Output(args.out, [int(word) for word in args.key.split(",")])
    try:
        for name in args.packs:
            build_pack(name, output)
    except sources.ContentError as error:
        sys.exit(str(error))
    output.commit()
    if args.depfile:
        write_depfile(args.depfile)


if __name__ == "__main__":
    main()
