/*
 * Builds an archive in memory as one string: a header of counts, names, offsets, sizes and flags,
 * then the block of contents.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

using ArchiveEntries = std::vector<std::pair<std::string, std::string>>;

// The bytes of a ".dat" archive with these names and contents.
inline std::string PackArchive(const ArchiveEntries& entries) {
    const auto number = [](size_t n) { return std::string{char(n >> 24), char(n >> 16), char(n >> 8), char(n)}; };
    std::string names, offsets, sizes, block;
    for (const auto& [entry, content] : entries) {
        names += number(entry.size()) + entry;
        // Taken before the content is appended, so it points at the entry's length prefix within
        // the block: after a first content of 3 bytes, the second offset is 7.
        offsets += number(block.size());
        sizes += number(content.size());
        block += number(content.size()) + content;
    }
    const std::string flags(entries.size(), '\0');
    return number(0) + number(block.size()) + number(entries.size()) + names + offsets + sizes + flags + block;
}
