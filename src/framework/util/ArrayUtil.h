#pragma once

#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/compat/Types.h"

// Negative when x orders before y, 0 when they are equal.
template <class T>
using CompareMethod = std::function<int64_t(const T& x, const T& y)>;
// Exchanges two elements in the sort's stead, along with whatever the caller keeps in parallel.
using ChangeMethod = std::function<void(int x, int y)>;

// Sorts an Array, a FixedArray or a Vector in ascending order. A length of -1 reaches to the end; a null `compare`
// means the elements' own order, and a null `change` a plain swap.
class ArrayUtil {
public:
    template <class List>
    using Element = std::remove_cvref_t<decltype(std::declval<List&>()[0])>;

    // Does not keep the order of equal elements.
    template <class List>
    static void QuickSort(List& ary, int index, int length, CompareMethod<Element<List>> compare,
                          const ChangeMethod& change) {
        const int last = LastIndex(ary, index, length);
        if (last < index) return;
        if (!compare) compare = GetCompareMethod(ary);

        std::vector<std::pair<int, int>> pending{{index, last}};
        while (!pending.empty()) {
            const auto [lo, hi] = pending.back();
            pending.pop_back();
            const int pivot = FindPivot(ary, lo, hi, compare);
            if (pivot < 0) continue;
            const int middle = Partition(ary, lo, hi, ary[pivot], compare, change);
            pending.emplace_back(middle, hi);
            pending.emplace_back(lo, middle - 1);
        }
    }
    template <class List>
    static void QuickSort(List& ary, CompareMethod<Element<List>> compare = nullptr,
                          const ChangeMethod& change = nullptr) {
        QuickSort(ary, 0, -1, std::move(compare), change);
    }

    // An exchange sort, which keeps the order of equal elements.
    template <class List>
    static void Sort(List& ary, int index, int length, CompareMethod<Element<List>> compare,
                     const ChangeMethod& change) {
        const int last = LastIndex(ary, index, length);
        if (last < index) return;
        if (!compare) compare = GetCompareMethod(ary);

        for (int i = index; i < last; ++i) {
            for (int b = last; b > i; --b) {
                if (compare(ary[b - 1], ary[b]) > 0) Exchange(ary, b - 1, b, change);
            }
        }
    }
    template <class List>
    static void Sort(List& ary, CompareMethod<Element<List>> compare = nullptr, const ChangeMethod& change = nullptr) {
        Sort(ary, 0, -1, std::move(compare), change);
    }

    // Throws for elements without an order, and for an empty list of anything but texts.
    template <class List>
    static CompareMethod<Element<List>> GetCompareMethod(List& ary) {
        using T = Element<List>;
        constexpr bool isText = std::is_same_v<T, String> || std::is_same_v<T, std::optional<String>>;
        if constexpr (std::totally_ordered<T>) {
            if (isText || SizeOf(ary) > 0) return [](const T& x, const T& y) { return (y < x) - (x < y); };
        }
        throw ArgumentException(u"比較メソッドを指定してください。");
    }

private:
    template <class T>
    static int SizeOf(const Array<T>& ary) {
        return ary ? ary.Length() : 0;
    }
    template <class T, int N>
    static int SizeOf(const FixedArray<T, N>&) {
        return N;
    }
    template <class T>
    static int SizeOf(const Vector<T>& ary) {
        return ary.Size();
    }

    template <class List>
    static int LastIndex(const List& ary, int index, int length) {
        return length == -1 || SizeOf(ary) == 0 ? SizeOf(ary) - 1 : index + length - 1;
    }

    // The larger of the first two elements that differ; -1 when all are equal.
    template <class List>
    static int FindPivot(List& ary, int lo, int hi, const CompareMethod<Element<List>>& compare) {
        for (int k = lo + 1; k <= hi; ++k) {
            const int64_t order = compare(ary[lo], ary[k]);
            if (order != 0) return order > 0 ? lo : k;
        }
        return -1;
    }

    // Moves what is below `pivot` to the front, and returns where the rest begins.
    template <class List>
    static int Partition(List& ary, int lo, int hi, Element<List> pivot, const CompareMethod<Element<List>>& compare,
                         const ChangeMethod& change) {
        int l = lo;
        int r = hi;
        while (l <= r) {
            while (l <= hi && compare(ary[l], pivot) < 0) ++l;
            while (r >= lo && compare(ary[r], pivot) >= 0) --r;
            if (l <= r) Exchange(ary, l++, r--, change);
        }
        return l;
    }

    template <class List>
    static void Exchange(List& ary, int x, int y, const ChangeMethod& change) {
        if (change) change(x, y);
        else std::swap(ary[x], ary[y]);
    }
};
