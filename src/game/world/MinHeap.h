#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

// Hands out numbers smallest first. Unlike the library's heap it picks among a node's four children without a branch:
// in a route search that choice is a coin toss, and wrong guesses of the processor would be most of the cost.
class MinHeap {
public:
    bool IsEmpty() const { return size_ == 0; }

    void Clear() {
        std::fill_n(keys_.begin(), size_, VACANT);
        size_ = 0;
    }

    void Push(uint64_t key) {
        if (keys_.size() <= size_ + ARITY) keys_.resize(2 * (size_ + ARITY), VACANT);
        Raise(size_++, key);
    }

    // The heap must not be empty.
    uint64_t Pop() {
        const uint64_t smallest = keys_[0];
        const size_t size = --size_;
        const uint64_t last = keys_[size];
        keys_[size] = VACANT;
        if (size == 0) return smallest;

        size_t hole = 0;
        for (size_t first = 1; first < size; first = ARITY * hole + 1) {
            const size_t child = SmallestOfFour(first);
            keys_[hole] = keys_[child];
            hole = child;
        }
        Raise(hole, last);
        return smallest;
    }

private:
    static constexpr size_t ARITY = 4;
    static constexpr uint64_t VACANT = std::numeric_limits<uint64_t>::max();

    size_t SmallestOfFour(size_t first) const {
        const uint64_t* four = &keys_[first];
        const size_t left = four[1] < four[0];
        const size_t right = 2 + (four[3] < four[2]);
        const size_t takeRight = std::min(four[2], four[3]) < std::min(four[0], four[1]);
        return first + left + takeRight * (right - left);
    }

    void Raise(size_t hole, uint64_t key) {
        while (hole > 0 && key < keys_[(hole - 1) / ARITY]) {
            keys_[hole] = keys_[(hole - 1) / ARITY];
            hole = (hole - 1) / ARITY;
        }
        keys_[hole] = key;
    }

    std::vector<uint64_t> keys_;  // VACANT from size_ on, far enough for every parent to have four children
    size_t size_ = 0;
};
