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


# Statements that write for the developer: logs, exceptions, warnings and the labels of the debug drawing.
FOR_THE_DEVELOPER = re.compile(
    r"\b(?:Log::\w+|LogValues|LogTimeSince|WarnOnce|TellDeveloper|TryCreate|ShowToast|DrawDebugLabel)\s*\(|\bthrow\b")
# The Japanese half of a choice by language, whose other half is the English.
CHOSEN_BY_LANGUAGE = re.compile(r"\bjapanese\s*\?\s*$")
DEBUG_SCREEN = "game/form/debug/"

# Texts of the code that no player sees, by file and by what their statement names or their own words.
NEVER_SHOWN = {
    "framework/app/CanvasBrowser.cpp": r"Config::DEBUG|dialog\.SetText",  # a developer's build only
    "framework/text/LanguagePack.h": r"JAPANESE_TITLE",  # each language is listed in its own words
    "framework/text/LanguagePackLoad.cpp": r"StartsWith\(u\"zh",
    "game/agent/AgentBattleRules.h": r"ACTINFO_NAME|NOBATTLESTARTREASON_STR",  # drawn by DrawDebugLabel
    "game/agent/AgentEffectKinds.h": r"EFF_NAME|EF_MAGIC_NAME",  # shown on the debug screen
    "game/agent/AgentPoses.h": r"SEB_NAME",
    "game/main/WorldEffect.h": r"EF_MAGIC_NAME",
    "game/main/AppDataSave.cpp": r"SECTION_NAMES",  # for the log
    "game/main/LoadRepairs.cpp": r"removeIfOwnerless",
    "game/world/MAA.h": r"GMAB_ERROR_STR",
    "game/draw/ScreenText.cpp": r"IsTenThousands|Manyen",  # units that are compared, or that nothing draws
    "game/form/TitleForm.cpp": r"SendSaveData",  # goes to the support service
    "game/surface/GameViewAreas.cpp": r"valueの値が不正です",  # a fault of the code, before it stops
}


def normalised(text):
    """As the lookup compares: a backslash is a yen sign, a line feed may be a <br>, colour tags are lower case."""
    text = text.replace("\\", "¥").replace("\n", "<br>").replace("\uff5e", "\u301c")
    text = re.sub(r"<po=[^>]*>", "", text)
    return re.sub(r"<co=[^>]*>", lambda tag: tag[0].lower(), text)


def english_keys(rows):
    """The keys of the packed rows, where a backslash and n is a line feed, and of the built-in tables."""
    keys = {normalised(key.replace("\\n", "\n").replace("¥t", "\t")) for key in rows}
    for table in built_in_rows():
        keys |= {normalised(key) for key, _ in table}
    return keys


def has_english(text, keys):
    """A text is found whole or with closing tags left off; a text with tabs also piece by piece."""
    def found(piece):
        piece = normalised(piece)
        while piece not in keys:
            closing = re.search(r"</\w+>$", piece)
            if not closing:
                return False
            piece = piece[:closing.start()]
        return True
    return found(text) or ("\t" in text and all(found(piece) for piece in text.split("\t")))


def untranslated(keys, src=SRC):
    """Japanese literals that a player may see and that no table gives English for."""
    for path in sorted(src.rglob("*")):
        name = path.relative_to(src).as_posix()
        if path.suffix not in (".cpp", ".h") or name.startswith(DEBUG_SCREEN):
            continue
        for literal in japanese_literals(path):
            exempt = NEVER_SHOWN.get(name)
            if FOR_THE_DEVELOPER.search(literal.before) or CHOSEN_BY_LANGUAGE.search(literal.before):
                continue
            if exempt and re.search(exempt, literal.before + literal.text):
                continue
            if not has_english(literal.text, keys):
                yield literal
