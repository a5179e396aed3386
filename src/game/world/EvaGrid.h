#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "framework/compat/FixedArray.h"

// An influence value for every half cell, read as grid[row][column] with checked indexes. A copy is a copy.
//
// The fighters reach only a few of the half cells, so the grid remembers where Add wrote since the last Clear: a Clear
// then costs what was written, not the size of the map.
class EvaGrid {
public:
    template <class Value>
    class Row {
    public:
        Row(Value* values, int width) : values_(values), width_(width) {}
        Value& operator[](int column) const {
            if (!IsIndexOf(column, width_)) ThrowIndexOutOfRange(column, width_);
            return values_[column];
        }
        int Length() const { return width_; }

    private:
        Value* values_;
        int width_;
    };

    EvaGrid() = default;
    EvaGrid(int height, int width) : height_(std::max(height, 0)), width_(std::max(width, 0)) {
        values_.resize(static_cast<size_t>(height_) * static_cast<size_t>(width_));
    }

    // What is written through this is not remembered, so the next Clear goes over the whole grid.
    Row<int> operator[](int row) {
        untracked_ = true;
        return {values_.data() + Start(row), width_};
    }
    Row<const int> operator[](int row) const { return {values_.data() + Start(row), width_}; }
    int Length() const { return height_; }
    int Width() const { return width_; }
    bool Contains(int column, int row) const { return IsIndexOf(column, width_) && IsIndexOf(row, height_); }
    void Fill(int value) {
        std::fill(values_.begin(), values_.end(), value);
        written_.clear();
        untracked_ = value != 0;
    }

    // Sets every value to 0.
    void Clear() {
        if (untracked_) return Fill(0);
        for (const Place& place : written_) values_[place.index] = 0;
        written_.clear();
    }
    void Add(int column, int row, int value) {
        const size_t index = IndexOf(column, row);
        if (values_[index] == 0) written_.push_back({index, column, row});
        values_[index] += value;
    }
    // The value becomes what `change` makes of it; 0 must stay 0.
    template <class Change>
    void Rewrite(int column, int row, Change change) {
        int& value = values_[IndexOf(column, row)];
        value = change(value);
    }
    // Sets to 0 each value that `closed(column, row)` names, among those that can be other than 0.
    template <class Closed>
    void ZeroWhere(Closed closed) {
        if (untracked_) {
            for (int row = 0; row < height_; ++row) {
                for (int column = 0; column < width_; ++column) {
                    if (closed(column, row)) values_[Start(row) + static_cast<size_t>(column)] = 0;
                }
            }
            return;
        }
        for (const Place& place : written_) {
            if (closed(place.column, place.row)) values_[place.index] = 0;
        }
    }

private:
    struct Place {
        size_t index;
        int column;
        int row;
    };

    size_t IndexOf(int column, int row) const {
        if (!IsIndexOf(column, width_)) ThrowIndexOutOfRange(column, width_);
        return Start(row) + static_cast<size_t>(column);
    }
    size_t Start(int row) const {
        if (!IsIndexOf(row, height_)) ThrowIndexOutOfRange(row, height_);
        return static_cast<size_t>(row) * static_cast<size_t>(width_);
    }

    int height_ = 0;
    int width_ = 0;
    std::vector<int> values_;
    // Where Add made a value other than 0 since the last Clear: every such value has its place here, some twice.
    std::vector<Place> written_;
    bool untracked_ = false;  // when something else may have written
};
