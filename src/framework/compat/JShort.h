#pragma once

#include "framework/compat/BoxedNumber.h"

// A boxed 16-bit integer.
class JShort : public BoxedNumber<int16_t> {
public:
    using BoxedNumber::BoxedNumber;

    int16_t ShortValue() const { return value_; }
};
