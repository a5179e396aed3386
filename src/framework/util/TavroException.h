#pragma once

#include "framework/compat/Exception.h"

// A failure of the framework that comes with a text for the player.
class TavroException : public Exception {
public:
    explicit TavroException(String message, String displayMessage = {}, std::exception_ptr exception = nullptr)
        : Exception(std::move(message), std::move(exception)), displayMessage_(std::move(displayMessage)) {}

    const String& DisplayMessage() const { return displayMessage_; }

private:
    String displayMessage_;
};
