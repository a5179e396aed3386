/*
 * Reads the text of index files in two stages. IndexFile::Parse separates the numbers from the
 * lines and settles a number for every line, while ImageEntry::Parse and SebEntry::Parse cut a
 * single entry at its commas. Those two run through ParseEntry, where the entry type picks the
 * matching ApplyOption.
 */
#include "framework/image/ResourceIndex.h"

#include <algorithm>

#include "framework/compat/JInteger.h"
#include "framework/text/Language.h"
#include "framework/util/StringUtil.h"

namespace {

constexpr int NO_NUMBER = -1;

int NumberAfter(const String& option, int prefixLength) {
    return JInteger::ParseInt(option.Substring(prefixLength));
}

// "240x320", or "e240x320" for English only.
void ApplyStandardSize(ImageEntry& image, const String& option) {
    const bool englishOnly = option.StartsWith(u"e");
    const Array<String> sides = StringUtil::Split(option.Substring(englishOnly ? 1 : 0), u"x");
    const Int2 size{JInteger::ParseInt(sides[0]), JInteger::ParseInt(sides[1])};
    if (!englishOnly || Language::English()) image.standardSize = size;
}

void ApplyOption(ImageEntry& image, const String& written) {
    // Matching ignores case, but a palette keeps its written spelling because it names a file. The
    // order of the tests matters: "box.pal" contains an x and has to meet the palette test before
    // the size test. "q-3" gives a render queue of -3, and a bare "@" means atlas 0.
    const String option = written.ToLower();
    if (option == u"bin") image.bin = true;
    else if (option == u"res") image.res = true;
    else if (option == u"pt") image.filter = Image::Filter::Point;
    else if (option == u"bi") image.filter = Image::Filter::Bilinear;
    else if (option == u"tri") image.filter = Image::Filter::Trilinear;
    else if (option == u"24") image.format = Image::Format::RGB24;
    else if (option == u"565") image.format = Image::Format::RGB565;
    else if (option == u"32") image.format = Image::Format::ARGB32;
    else if (option == u"4444") image.format = Image::Format::ARGB4444;
    else if (option.EndsWith(u".pal")) image.paletteFile = written;
    else if (option.StartsWith(u"q+")) image.renderQueue = NumberAfter(option, 2);
    else if (option.StartsWith(u"q-")) image.renderQueue = -NumberAfter(option, 2);
    else if (option.StartsWith(u"@")) image.atlasId = option == u"@" ? 0 : NumberAfter(option, 1);
    else if (option.Contains(u'x')) ApplyStandardSize(image, option);
    else image.hasUnknownOption = true;
}

void ApplyOption(SebEntry& seb, const String& option) {
    if (option.StartsWith(u"u")) seb.reverseU = true;
    else if (option.StartsWith(u"v")) seb.reverseV = true;
    else if (option.StartsWith(u"c")) seb.cacheSize = NumberAfter(option, 1);
}

template <class Entry>
Entry ParseEntry(const String& text) {
    const Array<String> pieces = StringUtil::Split(text, u",");
    Entry entry;
    if (pieces.Length() > 0) entry.file = pieces[0];
    for (int i = 1; i < pieces.Length(); ++i) ApplyOption(entry, pieces[i]);
    return entry;
}

}  // namespace

IndexFile IndexFile::Parse(const Array<String>& lines) {
    // Entries start as a copy, so a line without a tab keeps its whole text and the caller's array
    // stays as it was. The length starts at the line count, which leaves room for every line.
    IndexFile index{lines.Clone(), Array<int>(lines.Length()), lines.Length()};
    index.numbers.Fill(NO_NUMBER);
    for (int line = 0; line < lines.Length(); ++line) {
        const Array<String> pieces = StringUtil::Split(lines[line], u"\t");
        if (pieces.Length() <= 1) continue;
        const int number = JInteger::ParseInt(pieces[0]);
        // Checked before the number can set the array length below.
        if (number < 0 || number > MAX_NUMBER)
            throw FormatException(Concat(u"entry number out of range: ", lines[line]));
        index.numbers[line] = number;
        index.entries[line] = pieces[1];
        index.length = std::max(index.length, number + 1);
    }

    const Array<bool> taken(index.length);
    for (const int number : index.numbers) {
        if (number != NO_NUMBER) taken[number] = true;
    }
    int next = 0;
    // With four lines of which the second says 0 and the third 5, the length is 6, the first line
    // gets 1 and the last gets 2. The search stays in bounds because the length is at least the
    // line count, so a free number remains for each unnumbered line.
    for (int& number : index.numbers) {
        if (number != NO_NUMBER) continue;
        while (taken[next]) ++next;
        number = next++;
    }
    return index;
}

ImageEntry ImageEntry::Parse(const String& entry) {
    return ParseEntry<ImageEntry>(entry);
}

SebEntry SebEntry::Parse(const String& entry) {
    return ParseEntry<SebEntry>(entry);
}
