"""The language files: checks of the offer and of packs, and templates that stay true to the data."""
import re
import sys
import tempfile
import unittest
from pathlib import Path
from unittest import mock

ROOT = Path(__file__).resolve().parents[2]
sys.dont_write_bytecode = True
sys.path.insert(0, str(ROOT / "tools/content"))

from gamedata import language
from packer import sources
from packer.archive import Output
from packs import language as language_pack

KEY = list(range(1, 12))
# Packs that translators made for earlier versions, each beside the templates of its version.
KEPT_PACKS = ROOT / "tests/packs"


def read_template(path):
    """The records of a template: number -> (file, text of the first segment)."""
    records = {}
    for line in path.read_text(encoding="utf-8").split("\n"):
        number, file, _, text = line.split(",", 3)
        if number.strip():
            records[int(number)] = (file, text)
    return records


class LanguageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.templates = language.Templates()
        cls.starter = language.starter_pack(cls.templates, "fr-FR", "Français")

    def test_an_offer_of_japanese_is_refused_with_its_line(self):
        for lines, reason in [
            (["[global settings]", "flag = switch"], "a global flag"),
            (["[language settings]", "code = ja"], "no Japanese"),
            (["[language settings]", "code = JA-jp", "priority = 1"], "no Japanese"),
            (["[language settings]", "nonsense"], 'a name, "=" and a value'),
        ]:
            with tempfile.TemporaryDirectory() as folder:
                config = Path(folder, "config.inf")
                config.write_text("\n".join(["[config]", "version = 1", *lines]), encoding="utf-8")
                with mock.patch.object(language, "CONFIG", config), self.assertRaises(sources.ContentError) as caught:
                    language.read_config()
                self.assertIn(f"{config}:4: ", str(caught.exception))
                self.assertIn(reason, str(caught.exception))
        with tempfile.TemporaryDirectory() as folder:
            config = Path(folder, "config.inf")
            config.write_text("[config]\n[language settings]\ncode = ja!\nflag = disable", encoding="utf-8")
            with mock.patch.object(language, "CONFIG", config):
                language.read_config()

    def test_the_starter_pack_passes_and_what_the_game_refuses_does_not(self):
        language.check_pack(self.starter, self.templates)
        lines = self.starter.split("\n")
        self.assertEqual(lines[3], '"@appli","64 - Do not change"')
        self.assertEqual(len(lines), 6 + len(self.templates.records))
        for pack, reason in [
            (self.starter + "\n", "ends in an empty line"),
            ("\n".join(line for line in lines if "@appli" not in line), '"@appli" with the number 64'),
            (self.starter.replace('"64 - Do', '"63 - Do'), '"@appli" with the number 64'),
            ("\n".join(line for line in lines if "@language" not in line), '"@language"'),
            (self.starter + '\n"#99999","Extra"', "has no record #99999"),
            (self.starter + "\nno comma", "a line without a comma"),
        ]:
            with self.assertRaises(sources.ContentError) as caught:
                language.check_pack(pack, self.templates)
            self.assertIn(reason, str(caught.exception))

    def test_the_templates_cover_text_cells_only_at_their_places(self):
        files = {record.file for record in self.templates.records}
        self.assertTrue({"lib.language", "text", "softkey", "item", "talk", "evtmsgs"} <= files)
        self.assertNotIn("events", files)
        self.assertNotIn("mapchip_main", files)
        record = next(record for record in self.templates.records if record.file == "item")
        moved = language.Record(record.id, "item", record.english, record.japanese, [(record.positions[0][0], 0)])
        with mock.patch.object(self.templates, "records", [moved]), self.assertRaises(sources.ContentError) as caught:
            self.templates.check()
        self.assertIn(f"record {record.id} of item is not at line", str(caught.exception))
        key = next(record for record in self.templates.records if record.file == "text")
        self.assertEqual(key.positions[0][1], 1)
        self.assertNotEqual(key.english, key.japanese)

    def test_every_text_has_a_kept_number(self):
        self.assertEqual([f"{record.id}: {record.english}" for record in self.templates.unnumbered], [],
                         "new texts: run tools/content/record_numbers.py and commit content/language/records.txt")
        self.assertEqual(language.numbers_file(self.templates), language.NUMBERS.read_text(encoding="utf-8"))

    def test_a_pack_of_an_earlier_version_translates_the_same_texts(self):
        now = {record.id: record for record in self.templates.records}
        kept = {kept.id for kept in self.templates.kept}
        folders = sorted(path for path in KEPT_PACKS.iterdir() if path.is_dir())
        self.assertTrue(folders)
        for folder in folders:
            with self.subTest(folder.name):
                english = read_template(folder / "language_pack_template_en.txt")
                japanese = read_template(folder / "language_pack_template_ja.txt")
                pack = (folder / "french.csv").read_text(encoding="utf-8")
                numbers = [int(number) for number in re.findall(r'^"#([0-9]+)"', pack, re.MULTILINE)]
                self.assertEqual(set(numbers), set(english))
                for number in numbers:
                    file, source = japanese[number]
                    if number in now:
                        # The code's texts are known by their Japanese, which a new English keeps.
                        self.assertEqual((now[number].file, now[number].japanese), (file, source), number)
                    else:
                        self.assertIn(number, kept, f"the gone text {english[number]} keeps its number")
                # The game refuses a pack whose number lies past the multiple of 512 above the template's highest.
                self.assertGreaterEqual(max(now) // 512, max(numbers) // 512)

    def test_a_new_text_takes_the_number_after_the_highest_and_a_new_english_keeps_its_own(self):
        kept = language.read_numbers()
        by_id = {number.id: number for number in kept}
        code_text = next(record for record in self.templates.records if record.file == "text")
        story_text = next(record for record in self.templates.records if record.file == "talk")
        reworded = language.Kept(code_text.id, "text", code_text.japanese, "An earlier English")
        changed = [reworded if number.id == code_text.id else number for number in kept if number.id != story_text.id]
        with mock.patch.object(language, "read_numbers", return_value=changed):
            templates = language.Templates()
        ids = {(record.file, record.japanese, record.english): record.id for record in templates.records}
        self.assertEqual(ids[(code_text.file, code_text.japanese, code_text.english)], code_text.id)
        self.assertEqual(ids[(story_text.file, story_text.japanese, story_text.english)], max(by_id) + 1)
        self.assertEqual([record.english for record in templates.unnumbered], [story_text.english])
        self.assertNotIn(story_text.id, {record.id for record in templates.records})
        lines = language.numbers_file(templates).split("\n")
        self.assertIn(by_id[code_text.id].line(), lines)
        self.assertIn(f"{max(by_id) + 1}\ttalk\t{story_text.english}", lines)

    def test_the_files_come_out_the_same_every_time(self):
        with tempfile.TemporaryDirectory() as first, tempfile.TemporaryDirectory() as second:
            for folder in (first, second):
                output = Output(Path(folder), KEY)
                language_pack.build(output)
                output.commit()
            names = sorted(path.name for path in Path(first).iterdir())
            self.assertEqual(names, ["language.dat", "language_pack_format.txt", "language_pack_template_en.txt",
                                     "language_pack_template_ja.txt"])
            for name in names:
                self.assertEqual(Path(first, name).read_bytes(), Path(second, name).read_bytes(), name)
            self.assertFalse(Path(first, "language_pack_template_en.txt").read_bytes().endswith(b"\n"))


if __name__ == "__main__":
    unittest.main()
