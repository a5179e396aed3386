#pragma once

#include "game/data/BaseData.h"

// Hands out the tab-separated cells of one line of a data table from left to right. Reading past the last cell throws,
// and so does a cell that is not of the kind asked for.
class RecordLine {
public:
    explicit RecordLine(const String& line);

    String NextText() { return cells_[next_++]; }
    int NextInt();
    // Integers joined by "&".
    Array<int> NextList();
    EventScript NextScript();

    template <int N>
    FixedArray<int, N> NextInts() {
        FixedArray<int, N> values;
        for (int& value : values) value = NextInt();
        return values;
    }

private:
    Array<String> cells_;
    int next_ = 0;
};
