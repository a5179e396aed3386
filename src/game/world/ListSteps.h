// The searches and the sort that the lists of the world share.
#pragma once

#include <limits>
#include <utility>

#include "framework/compat/Types.h"

// The first element with this uid_, or null.
template <class List>
auto FindByUid(const List& list, int uid) -> decltype(list.ElementAt(0)) {
    for (const auto& element : list) {
        if (element->uid_ == uid) return element;
    }
    return nullptr;
}

// A link as a save stores it: the uid_, or -1 for none.
template <class T>
int UidOf(const Ref<T>& object) {
    return object ? object->uid_ : -1;
}

// The object that a stored link names, or null.
template <class List>
auto ResolveUid(const List& list, int uid) -> decltype(list.ElementAt(0)) {
    return uid == -1 ? nullptr : FindByUid(list, uid);
}

// The lowest uid_ from `first` on that no element has.
template <class List>
int FirstFreeUid(const List& list, int first = 0) {
    int uid = first;
    while (FindByUid(list, uid)) ++uid;
    return uid;
}

// The next free uid_ after `last`, for lists that do not reuse them.
template <class List>
int NextFreeUid(const List& list, int last) {
    return FirstFreeUid(list, (last + 1) % std::numeric_limits<int>::max());
}

// Orders by rising key. It is not stable, and the game's choices among equal keys rest on exactly these exchanges:
// no library sort can stand in for it.
template <class T, class Key>
void ExchangeSort(Vector<T>& list, Key key) {
    auto& items = list.List();
    for (int i = 0; i < list.Size() - 1; ++i) {
        for (int j = list.Size() - 1; j > i; --j) {
            if (key(items[j]) < key(items[i])) std::swap(items[i], items[j]);
        }
    }
}
