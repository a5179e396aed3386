#pragma once

#include <initializer_list>
#include <utility>
#include <vector>

#include "framework/compat/Checks.h"
#include "framework/compat/String.h"

// The general list, with checked positions. It is a value: share one as a Ref<Vector<T>>.
template <class T>
class Vector {
public:
    // Walks in index order, and throws when an element was added, removed or replaced since the walk began.
    template <class List>
    class Enumerator {
    public:
        Enumerator(List& list, int index) : list_(&list), index_(index), version_(list.version_) {}
        decltype(auto) operator*() const { return (*list_)[index_]; }
        Enumerator& operator++() {
            if (version_ != list_->version_) ThrowListChanged();
            ++index_;
            return *this;
        }
        bool operator==(const Enumerator& other) const { return index_ == other.index_; }

    private:
        List* list_;
        int index_;
        unsigned version_;
    };

    Vector() = default;
    Vector(std::initializer_list<T> values) : list_(values) {}

    int Size() const { return static_cast<int>(list_.size()); }
    bool IsEmpty() const { return list_.empty(); }

    // These return a copy, which keeps a referenced object alive through a call that removes it from the list.
    T ElementAt(int index) const { return (*this)[index]; }
    T FirstElement() const { return (*this)[0]; }
    T LastElement() const { return (*this)[Size() - 1]; }

    // Valid until the list changes.
    decltype(auto) operator[](int index) { return list_[Checked(index, Size())]; }
    decltype(auto) operator[](int index) const { return list_[Checked(index, Size())]; }

    int IndexOf(const T& element) const {
        for (size_t i = 0; i < list_.size(); ++i) {
            if (list_[i] == element) return static_cast<int>(i);
        }
        return -1;
    }
    bool Contains(const T& element) const { return IndexOf(element) >= 0; }

    void AddElement(T element) {
        list_.push_back(std::move(element));
        ++version_;
    }
    void Add(T element) { AddElement(std::move(element)); }
    void InsertElementAt(T element, int index) {
        list_.insert(list_.begin() + Checked(index, Size() + 1), std::move(element));
        ++version_;
    }
    void SetElementAt(T element, int index) {
        (*this)[index] = std::move(element);
        ++version_;
    }

    void RemoveElementAt(int index) {
        // The element dies last, so that its destructor finds the list in order.
        [[maybe_unused]] const T removed = std::move((*this)[index]);
        list_.erase(list_.begin() + index);
        ++version_;
    }
    bool RemoveElement(const T& element) {
        const int index = IndexOf(element);
        if (index >= 0) RemoveElementAt(index);
        return index >= 0;
    }
    void RemoveAllElements() {
        const std::vector<T> removed = std::exchange(list_, {});
        ++version_;
    }
    void Clear() { RemoveAllElements(); }

    // Names the kind of storage, never the elements.
    String ToString() const { return u"Vector"; }

    // The storage, for standard algorithms.
    std::vector<T>& List() { return list_; }
    const std::vector<T>& List() const { return list_; }

    Enumerator<Vector> begin() { return {*this, 0}; }
    Enumerator<Vector> end() { return {*this, Size()}; }
    Enumerator<const Vector> begin() const { return {*this, 0}; }
    Enumerator<const Vector> end() const { return {*this, Size()}; }

private:
    static int Checked(int index, int limit) {
        if (!IsIndexOf(index, limit)) ThrowArgumentOutOfRange(index, limit);
        return index;
    }

    std::vector<T> list_;
    unsigned version_ = 0;
};

// A list that is refilled often: it can be emptied without giving up its buffer. It holds a few elements, so its
// buffer grows by two slots at a time rather than doubling.
template <class T>
class FastVector : public Vector<T> {
public:
    static constexpr int capacityIncrement = 2;

    using Vector<T>::Vector;

    void AddElement(T element) {
        GrowWhenFull();
        Vector<T>::AddElement(std::move(element));
    }
    void Add(T element) { AddElement(std::move(element)); }
    void InsertElementAt(T element, int index) {
        GrowWhenFull();
        Vector<T>::InsertElementAt(std::move(element), index);
    }
    bool Remove(const T& element) { return this->RemoveElement(element); }
    void RemoveAllElementsKeep() { this->List().clear(); }

    // The slots of the buffer; 0 while there is none.
    int Capacity() const { return static_cast<int>(this->List().capacity()); }
    String ToString() const { return Concat(u"FastVector:size=", Capacity()); }

private:
    void GrowWhenFull() {
        std::vector<T>& list = this->List();
        if (list.size() == list.capacity()) list.reserve(list.capacity() + capacityIncrement);
    }
};
