#pragma once

#include "framework/util/RecordArrays.h"

// The record of the saves: five arrays, each of which may be null, and one of which holds further records.
// Constructors and SetData copy what they are given, down to the bytes.
class Property : public RecordArrays<Property, int, int64_t, String> {
public:
    using RecordArrays::RecordArrays;
};
