#pragma once

#include "framework/compat/Array.h"

// Builds nested arrays.
class JTool {
public:
    // `MakeArray<Array<Array<int>>>({3, 4})` gives three arrays of four zeros. Levels without a count stay null.
    template <class T>
    static T MakeArray(ArrayView<int> counts) {
        T array;
        MakeArrayRecursive(array, counts, 0);
        return array;
    }

private:
    template <class T>
    static void MakeArrayRecursive(Array<T>& array, ArrayView<int> counts, int index) {
        if (index >= counts.Length()) return;
        array = Array<T>(counts[index]);
        for (T& element : array) MakeArrayRecursive(element, counts, index + 1);
    }
    template <class T>
    static void MakeArrayRecursive(T&, ArrayView<int>, int) {}
};
