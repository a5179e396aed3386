#pragma once

#include <initializer_list>
#include <utility>

#include "framework/compat/Ref.h"
#include "framework/compat/Vector.h"

// The list of the agents or nests that are in the world. What leaves it, by whatever way, gets a call of Detach and
// drops its outgoing links: it stays readable for those who still hold it, but can be in no cycle.
// T may be incomplete wherever no element is put in.
template <class T>
class WorldList {
public:
    using Elements = Vector<Ref<T>>;

    WorldList() = default;
    WorldList(const WorldList&) = delete;
    WorldList(WorldList&& other) noexcept : elements_(std::exchange(other.elements_, {})), detach_(other.detach_) {}
    WorldList& operator=(WorldList other) {
        RemoveAllElements();
        std::swap(elements_.List(), other.elements_.List());
        detach_ = other.detach_;
        return *this;
    }
    ~WorldList() { RemoveAllElements(); }

    int Size() const { return elements_.Size(); }
    bool IsEmpty() const { return elements_.IsEmpty(); }
    Ref<T> ElementAt(int index) const { return elements_.ElementAt(index); }
    Ref<T> FirstElement() const { return elements_.FirstElement(); }
    Ref<T> LastElement() const { return elements_.LastElement(); }
    const Ref<T>& operator[](int index) const { return elements_[index]; }
    int IndexOf(const Ref<T>& element) const { return elements_.IndexOf(element); }
    bool Contains(const Ref<T>& element) const { return elements_.Contains(element); }

    void AddElement(Ref<T> element) { InsertElementAt(std::move(element), Size()); }
    void Add(Ref<T> element) { AddElement(std::move(element)); }
    void InsertElementAt(Ref<T> element, int index) {
        detach_ = [](T& leaver) { leaver.Detach(); };
        elements_.InsertElementAt(std::move(element), index);
    }
    // The replaced element leaves the world: reorder with Swap.
    void SetElementAt(Ref<T> element, int index) { Release(std::exchange(elements_[index], std::move(element))); }
    void Swap(int i, int j) { std::swap(elements_[i], elements_[j]); }

    void RemoveElementAt(int index) {
        const Ref<T> leaver = elements_.ElementAt(index);
        elements_.RemoveElementAt(index);
        Release(leaver);
    }
    bool RemoveElement(const Ref<T>& element) {
        const int index = IndexOf(element);
        if (index >= 0) RemoveElementAt(index);
        return index >= 0;
    }
    void RemoveAllElements() {
        const auto leavers = elements_.List();
        elements_.RemoveAllElements();
        for (const Ref<T>& leaver : leavers) Release(leaver);
    }
    void Clear() { RemoveAllElements(); }

    // Read-only, so that nothing leaves unnoticed.
    const Elements& AsVector() const { return elements_; }
    operator const Elements&() const { return elements_; }
    const auto& List() const { return elements_.List(); }
    auto begin() const { return elements_.begin(); }
    auto end() const { return elements_.end(); }

private:
    void Release(const Ref<T>& leaver) {
        if (leaver && !Contains(leaver)) detach_(*leaver);
    }

    Elements elements_;
    void (*detach_)(T&) = nullptr;  // set where an element comes in, because T is complete there
};
