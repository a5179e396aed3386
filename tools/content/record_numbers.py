#!/usr/bin/env python3
"""Keeps the record number of every text that a language pack may translate: writes content/language/records.txt with
the numbers of the new texts after the highest, and the English of the texts that were reworded."""
import sys

sys.dont_write_bytecode = True

from gamedata import language
from packer.sources import ContentError


def main():
    try:
        templates = language.Templates()
    except ContentError as error:
        sys.exit(str(error))
    language.NUMBERS.write_text(language.numbers_file(templates), encoding="utf-8", newline="\n")
    for record in templates.unnumbered:
        print(f"{record.id}: {record.file}: {record.english}")


if __name__ == "__main__":
    main()
