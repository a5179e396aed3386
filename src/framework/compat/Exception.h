// The exception classes. All derive from Exception; a catch for any error takes std::exception.
#pragma once

#include <exception>
#include <string>

#include "framework/compat/String.h"

class Exception : public std::exception {
public:
    explicit Exception(String message = {}, std::exception_ptr inner = nullptr);

    const String& Message() const { return message_; }
    const std::exception_ptr& InnerException() const { return inner_; }
    // The class name and the message, followed by those of the inner exception.
    virtual String ToString() const;
    const char* what() const noexcept override { return utf8Message_.c_str(); }

private:
    String message_;
    std::string utf8Message_;
    std::exception_ptr inner_;
};

// These three serve the standard library's exceptions as well as ours.
String ExceptionTypeName(const std::exception& error);
String ExceptionMessage(const std::exception& error);
String ExceptionText(const std::exception& error);

struct NullReferenceException : Exception {
    using Exception::Exception;
};
struct IndexOutOfRangeException : Exception {
    using Exception::Exception;
};
struct ArgumentException : Exception {
    using Exception::Exception;
};
struct ArgumentOutOfRangeException : ArgumentException {
    using ArgumentException::ArgumentException;
};
struct FormatException : Exception {
    using Exception::Exception;
};
struct OverflowException : Exception {
    using Exception::Exception;
};
struct DivideByZeroException : Exception {
    using Exception::Exception;
};
struct InvalidOperationException : Exception {
    using Exception::Exception;
};
struct InvalidCastException : Exception {
    using Exception::Exception;
};
struct NotSupportedException : Exception {
    using Exception::Exception;
};
struct ThreadInterruptedException : Exception {
    using Exception::Exception;
};
struct IOException : Exception {
    using Exception::Exception;
};
struct EndOfStreamException : IOException {
    using IOException::IOException;
};
struct EOFException : EndOfStreamException {
    using EndOfStreamException::EndOfStreamException;
};
