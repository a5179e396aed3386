/*
 * Sets up an English installation in temporary directories and gives the language tests helpers to
 * build packs, load them and convert data files. The constructor first resets the global language
 * state, then writes the archive, the formats and the templates. It does not call Language::Init;
 * derived fixtures or tests do so once they have added their own archives and preferences.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "framework/cfg/Config.h"
#include "framework/compat/JLocale.h"
#include "framework/text/Language.h"
#include "platform/Preferences.h"
#include "support/Archives.h"
#include "support/TempDir.h"

inline Bytes BytesOf(const std::string& text) {
    return Bytes::CopyOf(text);
}

inline std::string TextOf(const Bytes& bytes) {
    // Built from the iterators, so a zero byte does not end the text.
    return {bytes.begin(), bytes.end()};
}

// An English installation with a small set of data files, templates and formats, whose packs the tests supply.
class LanguageFixture : public testing::Test {
protected:
    using Entries = ArchiveEntries;

    static constexpr const char* ADDRESS = "http://example.test/pack.csv";
    // Stands as record 3 in the archive and the English template. The font scale test repeats it
    // to get a translation exactly twice as long as its source.
    static constexpr const char* SENTENCE = "Adventurers come to the village when it has something to offer.";

    LanguageFixture() {
        // These settings belong to the whole process and would otherwise carry over from the test
        // before.
        JLocale::ForgetDefault();
        Language::Reset();
        Config::LANGUAGE = Language::ENGLISH;
        Config::PID = 64;
        Config::PRINT = false;
        Config::DEBUG = false;
        // Takes the place of the system's locale, so the results do not depend on the machine that
        // runs the tests.
        platform::preferences::SetString("LANGUAGE_EMULATION", "en-US");

        // A row holds the Japanese text, a tab and the English one. Lookups in the tests start
        // from the Japanese.
        WriteArchive("xls.dat", {{"text.txt", std::string("宿屋\tInn\n題\t<po=c>Title</po>\n説明\t") + SENTENCE},
                                 {"softkey.txt", "戻る\tReturn"}});
        // Each row names a data file and the character codes of its row and column separators: 10
        // and 9 are newline and tab, 124 and 38 are | and &. Item is written with a capital but
        // applies to item.txt.
        assets_.Write("language_pack_format.txt", "text,10,9\r\nItem,10,9\r\ntalk,124,38\r\n");
        // A row holds the record number, the file, the places as row-column counted from 0, and
        // the English text. An & joins several places, and a row that starts with commas adds a
        // segment to the record above, so record 10 covers columns 1 and 2 of row 2.
        assets_.Write("language_pack_template_en.txt", std::string("1,text,0-1,Inn\n"
                                                                   "2,text,1-1,<po=c>Title</po>\n"
                                                                   "3,text,2-1,") +
                                                           SENTENCE +
                                                           "\n"
                                                           "7,item,0-1&900-1,Sword+1\n"
                                                           "8,item,1-1,Sword+2\n"
                                                           "9,item,2-3,Last\n"
                                                           "10,item,2-1,Say \"one\"\n"
                                                           ",,,Say two\n"
                                                           "12,talk,1-0,Hello\n"
                                                           "20,lib.language,0-0&1-0,Yes\n"
                                                           "21,lib.language,2-0&3-0,No\n");
        // Records 3, 10 and 12 are left out here, so they have an English text alone.
        assets_.Write("language_pack_template_ja.txt",
                      "1,text,0-1,宿屋\n2,text,1-1,<po=c>題</po>\n7,item,0-1,剣+1\n8,item,1-1,剣+2\n"
                      "9,item,2-3,宿屋\n20,lib.language,0-0&1-0,はい\n21,lib.language,2-0&3-0,いいえ\n");
    }

    // The header mixes quoted and plain fields and both kinds of line end on purpose. The number
    // after @appli has to equal Config::PID, or the pack is refused.
    static std::string Pack(const std::string& records, const std::string& code = "fr-fr",
                            const std::string& scale = "100") {
        return "\"@title\",\"Title of " + code + "\"\r\n@language," + code + "\n@scale," + scale +
               "\n@appli,64 - Do not change\n@version,v2.06\n@author,Odile\n" + records;
    }

    // False means that the pack was refused, not that a transfer failed; the bytes are passed in
    // directly.
    static bool Download(const std::string& pack) {
        return Language::SetLanguagePack(String::FromUtf8(ADDRESS), BytesOf(pack), true);
    }

    // The file name selects the separators and the template records, so the same content can
    // convert differently under another name.
    static std::string Convert(const String& file, const std::string& content) {
        return TextOf(Language::ConvertLanguagePack(file, BytesOf(content)));
    }

    void WriteArchive(const std::string& name, const Entries& entries) const {
        assets_.Write(name, PackArchive(entries));
    }

    // As members they exist before the constructor body writes into them and last until the test
    // is over.
    TempDataDir data_;
    TempAssetDir assets_;
};
