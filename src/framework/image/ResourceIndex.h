// The grammar of an archive's index files. Every function throws for a number that it cannot read.
#pragma once

#include "framework/image/Image.h"

// The lines of one index file: each an entry, with or without a number and a tab before it.
struct IndexFile {
    static constexpr int MAX_NUMBER = 0xFFFF;  // keeps a damaged number from claiming all memory

    // A line without a number gets the lowest one that is free.
    static IndexFile Parse(const Array<String>& lines);

    // Moves what belongs to each line to that line's number; among lines with one number the last wins.
    template <class T>
    Array<T> ByNumber(const Array<T>& byLine) const {
        const Array<T> numbered(length);
        for (int line = 0; line < byLine.Length(); ++line) numbered[numbers[line]] = byLine[line];
        return numbered;
    }

    Array<String> entries;
    Array<int> numbers;
    int length = 0;
};

// An entry of "img.inf", such as "sky.png,bin,bi,@2".
struct ImageEntry {
    static ImageEntry Parse(const String& entry);

    String file;
    std::optional<String> paletteFile;
    bool bin = false;  // decoded from its bytes when first drawn
    bool res = false;  // read from the packaged files when first drawn
    Image::Format format = Image::Format::Default;
    Image::Filter filter = Image::Filter::Default;
    int renderQueue = 0;
    int atlasId = -1;
    Int2 standardSize;
    bool hasUnknownOption = false;
};

// An entry of "seb.inf", such as "walk.seb,u,c4".
struct SebEntry {
    static SebEntry Parse(const String& entry);

    String file;
    bool reverseU = false;
    bool reverseV = false;
    int cacheSize = 0;
};
