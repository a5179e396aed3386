"""The texts that the C++ code holds: its Japanese literals, and the English that is built into it."""
import re
from typing import NamedTuple

from packer import sources
from packer.sources import Place

SRC = sources.CONTENT.parent / "src"
BUILT_IN_TABLES = SRC / "framework/text/LanguageBuiltInTables.cpp"

JAPANESE = re.compile("[\u3041-\u30fa\u4e00-\u9fff\uff66-\uff9f]")
QUOTED = r'"((?:[^"\\\n]|\\.)*)"'
TOKEN = re.compile(rf"""//[^\n]*|/\*.*?\*/|(?<![0-9a-fA-F])'(?:[^'\\]|\\.[^']*)'|(?P<text>(?:u?{QUOTED}\s*)+)|(?P<end>;)""", re.DOTALL)


class Literal(NamedTuple):
    place: Place
    text: str
    before: str  # the code from the start of its statement


def unescape(literal):
    return re.sub(r"\\(.)", lambda escape: {"n": "\n", "t": "\t"}.get(escape[1], escape[1]), literal)


def japanese_literals(path):
    """Literals that stand side by side are one, as they are for the compiler."""
    code = sources.read_text(path)
    statement = 0
    for token in TOKEN.finditer(code):
        if token["end"]:
            statement = token.end()
        elif token["text"] and JAPANESE.search(token["text"]):
            text = unescape("".join(re.findall(QUOTED, token["text"])))
            yield Literal(Place(path, code.count("\n", 0, token.start()) + 1), text, code[statement:token.start()])


def built_in_rows():
    """The pairs of a text and its English: those for texts, and those for soft keys."""
    tables = sources.read_text(BUILT_IN_TABLES).split("BUILTIN_SOFTLABEL_TABLE")
    return [[(unescape(key), unescape(english)) for key, english in re.findall(rf"\{{u{QUOTED}, u{QUOTED}\}}", table)]
            for table in tables]
