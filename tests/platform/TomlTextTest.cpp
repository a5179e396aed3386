#include "platform/TomlText.h"

#include <gmock/gmock.h>

#include <string>

using platform::ParseToml;
using testing::HasSubstr;

namespace {

// A letter of each stretch beyond ASCII that the parser cannot test for white space, and one it can.
constexpr const char* LETTERS[] = {
    "\xC3\x83" /* U+00C3 */,     "\xC2\xA1" /* U+00A1 */,     "\xD2\x99" /* U+0499 */, "\xE3\x81\x82" /* U+3042 */,
    "\xEF\xAC\xA6" /* U+FB26 */, "\xE2\xB1\x9E" /* U+2C5E */, "\xE4\xB8\xAD" /* U+4E2D */};

// Puts the letter in the place of each '@'.
std::string Place(std::string_view text, const std::string& letter) {
    std::string placed;
    for (const char c : text) placed += c == '@' ? letter : std::string(1, c);
    return placed;
}

}  // namespace

// Wherever the parser looks for white space: before and after keys, values and headers, after a backslash, and
// after one that ends a line in a string of many lines. The line and column name the letter.
TEST(TomlText, RefusesALetterBeyondAsciiWhereWhiteSpaceMayStand) {
    struct Case {
        const char* text;  // '@' marks the letter
        uint32_t line, column;
    };
    const Case cases[] = {
        {"@", 1, 1},
        {"\xEF\xBB\xBF@", 1, 1},
        {"key@ = 1", 1, 4},
        {"key =@1", 1, 6},
        {"key = 1@", 1, 8},
        {"key = true @", 1, 12},
        {"key = 1979-05-27@", 1, 17},
        {"[table@]\n", 1, 7},
        {"[table]@\nkey = 1", 1, 8},
        {"[[list]]\n@ key = 1", 2, 1},
        {"a.@b = 1", 1, 3},
        {"\"quoted\"@ = 1", 1, 9},
        {"key = [1,@2]", 1, 10},
        {"key = { a = 1@}", 1, 14},
        {"key = \"a\"@", 1, 10},
        {"key = 'a'@", 1, 10},
        {"key = \"\"@", 1, 9},
        {"key = \"\"\"a\"\"\"\"\"@", 1, 16},
        {"key = '''a'''@", 1, 14},
        {"key = '''a\n'''@", 2, 4},
        {"# a comment\n@", 2, 1},
        {"key = \"\\@\"", 1, 9},
        {"key = \"\"\"\\@\"\"\"", 1, 11},
        {"key = \"\"\"a \\\n  \n   @b\"\"\"", 3, 4},
        {"key = \"\"\"a \\  \n@\"\"\"", 2, 1},
        {"key = \"open\n@", 2, 1},
    };
    for (const char* letter : LETTERS) {
        for (const Case& test : cases) {
            const std::string text = Place(test.text, letter);
            SCOPED_TRACE(text);
            try {
                ParseToml(text, "file.toml");
                ADD_FAILURE() << "read";
            } catch (const toml::parse_error& error) {
                EXPECT_THAT(std::string(error.description()), HasSubstr("a letter beyond ASCII"));
                EXPECT_EQ(error.source().begin.line, test.line);
                EXPECT_EQ(error.source().begin.column, test.column);
                EXPECT_EQ(*error.source().path, "file.toml");
            }
        }
    }
}

// Inside quotes of every kind and in comments such letters are text, as in a village's or a player's name.
TEST(TomlText, ReadsLettersBeyondAsciiInQuotesAndComments) {
    for (const char* letter : LETTERS) {
        const std::string l = letter;
        SCOPED_TRACE(l);
        const std::string text = Place(
            "\xEF\xBB\xBF# @ a comment @\n"
            "village = \"@rvik @\"  # @\n"
            "player = '@'\n"
            "\"@ quoted key\" = 1\n"
            "[\"@\"]\n"
            "long = \"\"\"\n@ \\\"\"\" @\\\n   \\u00C3@\"\"\"\n"
            "raw = '''@\\ '@'''\n"
            "list = [\"@\", '@'] # @",
            l);
        const toml::table table = ParseToml(text);
        EXPECT_EQ(table["village"].value_or(""), Place("@rvik @", l));
        EXPECT_EQ(table["player"].value_or(""), l);
        EXPECT_EQ(table[l + " quoted key"].value_or(0), 1);
        EXPECT_EQ(table[l]["long"].value_or(""), Place("@ \"\"\" @\xC3\x83@", l));
        EXPECT_EQ(table[l]["raw"].value_or(""), Place("@\\ '@", l));
        EXPECT_EQ(table[l]["list"][1].value_or(""), l);
    }
}

// A control character is refused wherever it stands, also in a string or a comment, where the file may hold only tabs
// and line ends; the last row is a file that once reached a check inside the parser.
TEST(TomlText, RefusesAControlCharacterAnywhere) {
    struct Case {
        std::string text;
        uint32_t line, column;
    };
    const Case cases[] = {
        {std::string("\x06", 1), 1, 1},       {std::string("key = \"a\0b\"", 11), 1, 9},
        {"# a comment \x1F\nkey = 1", 1, 13}, {"key = 1\nother = '\x7F'", 2, 10},
        {"[table]\n\x0Bkey = 1", 2, 1},       {std::string("[\x06\0l\0\0a\0\0\0\0l", 12), 1, 2},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.text);
        try {
            ParseToml(test.text, "file.toml");
            ADD_FAILURE() << "read";
        } catch (const toml::parse_error& error) {
            EXPECT_THAT(std::string(error.description()), HasSubstr("a control character"));
            EXPECT_EQ(error.source().begin.line, test.line);
            EXPECT_EQ(error.source().begin.column, test.column);
        }
    }
    const toml::table table = ParseToml("key\t=\t\"a\tb\"\r\nother = 2 # done\r\n");
    EXPECT_EQ(table["key"].value_or(std::string()), "a\tb");
    EXPECT_EQ(table["other"].value_or(0), 2);
}

// A table's name must begin as a key does; the parser reads it as one without looking. Arrays of a value, which may run
// over lines, and strings are no headers.
TEST(TomlText, RefusesATableWhoseNameBeginsAsNoKeyMay) {
    struct Case {
        const char* text;
        uint32_t line, column;
    };
    const Case cases[] = {
        {"[{a_l_a_l__g", 1, 2}, {"key = 1\n[=]", 2, 2},           {"[[ .a]]", 1, 4},
        {"# c\n  [ !x]", 2, 5}, {"list = [\n  1,\n]\n[.]", 4, 2},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.text);
        try {
            ParseToml(test.text, "file.toml");
            ADD_FAILURE() << "read";
        } catch (const toml::parse_error& error) {
            EXPECT_THAT(std::string(error.description()), HasSubstr("a table's name"));
            EXPECT_EQ(error.source().begin.line, test.line);
            EXPECT_EQ(error.source().begin.column, test.column);
        }
    }
    const toml::table table = ParseToml(
        "[a]\nlist = [\n  [1, 2],\n  [ {x = 1} ],\n  \"[{\",\n]\ntext = \"\"\"\n[{\n\"\"\"\n[ 'b' ]\n[[c]]\n[ \"d\" "
        "]\n");
    EXPECT_EQ(table["a"]["list"][1][0]["x"].value_or(0), 1);
    EXPECT_EQ(table["a"]["text"].value_or(std::string()), "[{\n");
    EXPECT_TRUE(table["b"].is_table());
    EXPECT_TRUE(table["c"].is_array());
    EXPECT_TRUE(table["d"].is_table());
}
