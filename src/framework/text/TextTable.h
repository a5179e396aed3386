#pragma once

#include <algorithm>
#include <string_view>
#include <unordered_map>

#include "framework/compat/Types.h"

// Translation rows by their source text. Of rows with equal keys the first wins.
class TextTable {
public:
    using Row = Array<String>;

    // The cells of a row. Only built-in rows have the third.
    static constexpr int KEY = 0;
    static constexpr int TEXT = 1;
    static constexpr int PACK_TEXT = 2;

    // Shares the rows.
    explicit TextTable(const Array<Row>& rows) {
        for (const Row& row : rows) {
            rows_.try_emplace(row[KEY], row);
            longestKey_ = std::max(longestKey_, row[KEY].View().size());
        }
    }

    // Null when no row has the key.
    const Row* Find(std::u16string_view key) const {
        if (key.size() > longestKey_) return nullptr;
        const auto found = rows_.find(key);
        return found == rows_.end() ? nullptr : &found->second;
    }

private:
    struct KeyHash : std::hash<std::u16string_view> {
        using is_transparent = void;
    };
    struct KeyEqual {
        using is_transparent = void;
        bool operator()(std::u16string_view a, std::u16string_view b) const { return a == b; }
    };

    std::unordered_map<String, Row, KeyHash, KeyEqual> rows_;
    size_t longestKey_ = 0;
};
