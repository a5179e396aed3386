#pragma once

#include <concepts>
#include <type_traits>
#include <variant>

#include "framework/compat/Types.h"
#include "game/data/BaseData.h"

class Character2;
class Quest;
class Tenant;

// One row of a window's list: a record, a thing in the world, a number or a few numbers.
class WindowItem {
public:
    WindowItem() = default;
    WindowItem(int number) : value_(number) {}
    WindowItem(Array<int> numbers) : value_(std::move(numbers)) {}
    WindowItem(Ref<Character2> agent) : value_(std::move(agent)) {}
    WindowItem(Ref<Quest> quest) : value_(std::move(quest)) {}
    WindowItem(Ref<Tenant> tenant) : value_(std::move(tenant)) {}
    template <class Record>
    WindowItem(const Ref<Record>& record) : value_(Ref<BaseData>(record)) {}

    // As<int>() and As<Array<int>>() give the value; for a class, As<ItemData>() gives its Ref. Throws on another kind.
    template <class T>
    auto As() const {
        if constexpr (std::same_as<T, int> || std::same_as<T, Array<int>>) {
            return Held<T>();
        } else if constexpr (std::same_as<T, Character2> || std::same_as<T, Quest> || std::same_as<T, Tenant>) {
            return Held<Ref<T>>();
        } else {
            const Ref<T> record = RefCast<T>(Held<Ref<BaseData>>());
            if (!record && Held<Ref<BaseData>>()) ThrowWrongKind();
            return record;
        }
    }

    bool operator==(const WindowItem&) const = default;

private:
    template <class T>
    const T& Held() const {
        const T* held = std::get_if<T>(&value_);
        if (!held) ThrowWrongKind();
        return *held;
    }
    [[noreturn]] static void ThrowWrongKind() { throw InvalidCastException(u"a window's row is of another kind"); }

    std::variant<int, Array<int>, Ref<BaseData>, Ref<Character2>, Ref<Quest>, Ref<Tenant>> value_;
};

using WindowList = Vector<WindowItem>;
