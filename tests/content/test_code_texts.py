"""Every Japanese text that the code shows a player has its English in the packed tables or in the code."""
import sys
import tempfile
import textwrap
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.dont_write_bytecode = True
sys.path.insert(0, str(ROOT / "tools/content"))

from gamedata import code_texts, translations
from packer import sources

SHOP = """\
void Shop::Open() {
    Show(u"新しいお店");
    Show(u"はい\\tいいえ");
    Show(u"エラーが発生しました\\nリトライしますか？");
    if (Config::PRINT) Log::Info(u"開店しました");
    // Show(u"まだです");
    Show(u"新しい"
         u"お店です");
    if (stock < 0) throw Exception(u"在庫がありません");
}
"""


def packed_keys():
    return [row.split("\t")[0] for name in translations.FILES
            for row in translations.read_rows(sources.CONTENT / "texts" / name)]


class CodeTextsTest(unittest.TestCase):
    def test_every_text_that_a_player_sees_has_its_english(self):
        keys = code_texts.english_keys(packed_keys())
        missing = [f"{literal.place}: {literal.text!r}" for literal in code_texts.untranslated(keys)]
        self.assertEqual(missing, [], "texts/text.txt or texts/softkey.txt needs a row for each")

    def test_a_new_text_without_english_is_found_and_logs_and_the_debug_screen_are_not(self):
        with tempfile.TemporaryDirectory() as folder:
            src = Path(folder)
            for name, code in [("game/form/ShopForm.cpp", SHOP), ("game/form/debug/DebugShop.cpp", 'Show(u"全部売る");')]:
                (src / name).parent.mkdir(parents=True, exist_ok=True)
                (src / name).write_text(textwrap.dedent(code), encoding="utf-8")
            cases = [([], [(2, "新しいお店"), (7, "新しいお店です")]), (["新しいお店です"], [(2, "新しいお店")])]
            for rows, expected in cases:
                with self.subTest(rows=rows):
                    found = code_texts.untranslated(code_texts.english_keys(rows), src)
                    self.assertEqual([(literal.place.line, literal.text) for literal in found], expected)

    def test_a_row_is_found_as_the_game_looks_it_up(self):
        keys = code_texts.english_keys(["街の<co=FF0000>人気</co>\\n上昇", "売る¥t買う"])
        for text, found in [("街の<co=ff0000>人気</co>\n上昇", True), ("街の<co=ff0000>人気</co>\n上昇</si>", True),
                            ("売る\t買う", True), ("売る\t借りる", False), ("街の人気\n上昇", False)]:
            with self.subTest(text):
                self.assertEqual(code_texts.has_english(text, keys), found)


if __name__ == "__main__":
    unittest.main()
