"""language.dat with the offer of languages, the table of separators and the two templates that packs are made from."""
from gamedata import language


def build(output):
    templates = language.Templates()
    output.write_archive("language", {"config.inf": language.read_config()})
    output.write_file("language_pack_format.txt", templates.format_file())
    output.write_file("language_pack_template_en.txt", templates.template(japanese=False))
    output.write_file("language_pack_template_ja.txt", templates.template(japanese=True))
