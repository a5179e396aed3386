#!/usr/bin/env python3
"""Writes a language pack that holds the English of every text, for a translator to write over."""
import argparse
import sys
from pathlib import Path

sys.dont_write_bytecode = True

from gamedata import language
from packer.sources import ContentError


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("pack", type=Path, help="the file to write, such as french.csv")
    parser.add_argument("--language", required=True, help="the language code, such as fr-FR")
    parser.add_argument("--title", required=True, help="the name of the language in itself, such as Français")
    parser.add_argument("--author", default="Your Name")
    args = parser.parse_args()
    try:
        pack = language.starter_pack(language.Templates(), args.language, args.title, args.author)
    except ContentError as error:
        sys.exit(str(error))
    args.pack.write_text(pack, encoding="utf-8", newline="\n")


if __name__ == "__main__":
    main()
