#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "framework/compat/FixedArray.h"

// An influence value for every half cell, read as grid[row][column] with checked indexes. A copy is a copy.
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

    Row<int> operator[](int row) { return {values_.data() + Start(row), width_}; }
    Row<const int> operator[](int row) const { return {values_.data() + Start(row), width_}; }
    int Length() const { return height_; }
    int Width() const { return width_; }
    bool Contains(int column, int row) const { return IsIndexOf(column, width_) && IsIndexOf(row, height_); }
    void Fill(int value) { std::fill(values_.begin(), values_.end(), value); }
    // The place of a value, for Zero; checked as operator[] is.
    size_t IndexOf(int column, int row) const {
        (*this)[row][column];
        return Start(row) + static_cast<size_t>(column);
    }
    // `indices` come from IndexOf on a grid of this size, in increasing order.
    void Zero(const std::vector<size_t>& indices) {
        if (!indices.empty() && indices.back() >= values_.size())
            ThrowIndexOutOfRange(static_cast<int>(indices.back()), static_cast<int>(values_.size()));
        for (const size_t index : indices) values_[index] = 0;
    }

private:
    size_t Start(int row) const {
        if (!IsIndexOf(row, height_)) ThrowIndexOutOfRange(row, height_);
        return static_cast<size_t>(row) * static_cast<size_t>(width_);
    }

    int height_ = 0;
    int width_ = 0;
    std::vector<int> values_;
};
