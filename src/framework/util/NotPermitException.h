#pragma once

#include "framework/util/TavroException.h"

// The system refused an access that the game needs.
class NotPermitException : public TavroException {
public:
    enum class PermissionType { Storage = 0 };

    NotPermitException(PermissionType type, const String& message, std::exception_ptr exception = nullptr);

    PermissionType Type() const { return type_; }
    // That of the inner exception, when there is one.
    String ToString() const override;

private:
    PermissionType type_ = PermissionType::Storage;
};
