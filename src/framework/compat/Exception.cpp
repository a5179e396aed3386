/*
 * Turns exceptions into text: the type name, the message and, for the framework's own Exception,
 * the inner errors. ToString and ExceptionText call each other, one level for each inner error,
 * until one has none.
 */
#include "framework/compat/Exception.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace {

String NameAndMessage(const std::exception& error) {
    const String message = ExceptionMessage(error);
    return message.IsEmpty() ? ExceptionTypeName(error) : Concat(ExceptionTypeName(error), u": ", message);
}

}  // namespace

// The check takes the kept inner error for an exception that was made and not thrown.
// NOLINTBEGIN(bugprone-throw-keyword-missing)
Exception::Exception(String message, std::exception_ptr inner)
    : message_(std::move(message)), utf8Message_(message_.ToUtf8()), inner_(std::move(inner)) {}
// NOLINTEND(bugprone-throw-keyword-missing)

String Exception::ToString() const {
    if (!inner_) return NameAndMessage(*this);
    try {
        // An exception_ptr gives no direct access to its object, so it is thrown and caught again
        // to read it.
        std::rethrow_exception(inner_);
    } catch (const std::exception& inner) {
        return Concat(NameAndMessage(*this), u" ---> ", ExceptionText(inner));
    }
}

String ExceptionTypeName(const std::exception& error) {
    const char* mangled = typeid(error).name();
    // The demangled name is allocated with malloc, hence free as the deleter. On failure the
    // result is null and the mangled name serves instead.
    const std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, nullptr),
                                                           &std::free);
    return String::FromUtf8(name ? name.get() : mangled);
}

String ExceptionMessage(const std::exception& error) {
    return String::FromUtf8(error.what());
}

String ExceptionText(const std::exception& error) {
    // The standard library's exceptions hold no inner error here, so name and message are all they
    // give.
    const auto* ours = dynamic_cast<const Exception*>(&error);
    return ours ? ours->ToString() : NameAndMessage(error);
}
