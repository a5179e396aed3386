/*
 * Finds a screen's class name, keeps its soft key captions and passes its stack requests to the
 * form manager, with the screen itself as the reference point.
 */
#include "framework/form/FormBase.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "framework/app/Canvas.h"
#include "framework/form/FormManagerBase.h"

String FormBase::GetTypeName() const {
    const char* mangled = typeid(*this).name();
    // The demangled name is allocated with malloc, hence std::free. On failure it is null, and the
    // mangled name serves instead.
    const std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, nullptr),
                                                      std::free);
    return String::FromUtf8(name ? name.get() : mangled);
}

void FormBase::SetSoftLabel(SoftLabel left, SoftLabel right, SoftLabel soft3, SoftLabel soft4) {
    if (!CheckUsable()) return;
    leftSoftLabel_ = std::move(left);
    rightSoftLabel_ = std::move(right);
    softLabel3_ = std::move(soft3);
    softLabel4_ = std::move(soft4);
    RequestSoftLabels();
}

void FormBase::RequestSoftLabels() const {
    Canvas::GetInstance().SetSoftLabel(leftSoftLabel_, rightSoftLabel_, softLabel3_, softLabel4_);
}

bool FormBase::Push(const Ref<FormBase>& form) {
    // A screen that has no manager yet pushes nothing, and the result is true all the same.
    if (formManager_) formManager_->Push(RefOf(*this), form);
    return true;
}

bool FormBase::Pop() {
    if (formManager_) formManager_->Pop(RefOf(*this));
    return true;
}
