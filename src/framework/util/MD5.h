#pragma once

#include "framework/compat/Types.h"

// The digest that the services' queries carry.
class MD5 {
public:
    // 32 lower-case hexadecimal digits.
    static String GetValue(const Bytes& buf);
};
