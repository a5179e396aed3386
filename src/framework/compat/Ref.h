#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>

#include "framework/compat/Checks.h"

// A shared, nullable owner. Using a null one throws.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    explicit Ref(std::shared_ptr<T> pointer) : pointer_(std::move(pointer)) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : pointer_(other.Shared()) {}

    T* operator->() const {
        T* object = pointer_.get();
        if (!object) ThrowNullReference();
        return object;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return pointer_.get() != nullptr; }

    // Null for a null reference.
    T* Get() const { return pointer_.get(); }
    const std::shared_ptr<T>& Shared() const { return pointer_; }

    template <class U>
    bool operator==(const Ref<U>& other) const {
        return Get() == other.Get();
    }
    bool operator==(const T* object) const { return Get() == object; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

private:
    std::shared_ptr<T> pointer_;
};

// Names an object without keeping it alive.
template <class T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(std::nullptr_t) {}
    WeakRef(const Ref<T>& target) : pointer_(target.Shared()) {}

    // Null once the object is gone.
    Ref<T> Lock() const { return Ref<T>(pointer_.lock()); }

private:
    std::weak_ptr<T> pointer_;
};

// The base of classes whose objects hand out references to themselves with RefOf.
class RefTarget : public std::enable_shared_from_this<RefTarget> {};

template <class T, class... Args>
Ref<T> New(Args&&... args) {
    return Ref<T>(std::make_shared<T>(std::forward<Args>(args)...));
}

// The reference that owns `object`. Throws in its constructor, and for an object that New did not make.
template <class T>
Ref<T> RefOf(T& object) {
    return Ref<T>(std::shared_ptr<T>(object.RefTarget::shared_from_this(), &object));
}

// Null when the object is no U.
template <class U, class T>
Ref<U> RefCast(const Ref<T>& object) {
    return Ref<U>(std::dynamic_pointer_cast<U>(object.Shared()));
}
