// Searches over the data tables and the lists of the world. A test takes the record itself, not its Ref.
#pragma once

#include <type_traits>

#include "framework/compat/Types.h"
#include "game/data/BaseData.h"
#include "game/data/TenantData.h"
#include "game/world/GameUtil.h"

template <class List>
using ElementOf = std::remove_cvref_t<decltype(*std::declval<const List&>().begin())>;

// Null when none passes.
template <class List, class Test>
ElementOf<List> FindFirst(const List& list, Test test) {
    for (const auto& element : list) {
        if (test(*element)) return element;
    }
    return nullptr;
}

template <class List, class Test>
bool AnyOf(const List& list, Test test) {
    return static_cast<bool>(FindFirst(list, test));
}

// Those that pass, in their order.
template <class List, class Test>
Vector<ElementOf<List>> Select(const List& list, Test test) {
    Vector<ElementOf<List>> chosen;
    for (const auto& element : list) {
        if (test(*element)) chosen.AddElement(element);
    }
    return chosen;
}

template <class List, class Test>
int CountOf(const List& list, Test test) {
    return Select(list, test).Size();
}

// One random draw. The data tables must leave something to choose from.
template <class T>
T PickRandom(const Vector<T>& candidates) {
    if (candidates.IsEmpty()) throw InvalidOperationException(u"the data tables offer nothing to choose from");
    return candidates.ElementAt(GameUtil::Random(candidates.Size()));
}

// The player has come across it.
inline bool IsFound(const BaseData& record) {
    return record.state_ != BaseData::STATE_UNFINDED;
}

// What the statistics and the build list count as a facility: no road, home, gate or dungeon.
inline bool IsShopOrObject(const TenantData& kind) {
    return kind.type_ == TenantData::TYPE_TENANT || kind.type_ == TenantData::TYPE_MAPOBJ;
}
