// The house types that nearly every file needs.
#pragma once

#include <cstdint>
#include <optional>

#include "framework/compat/Arithmetic.h"
#include "framework/compat/Array.h"
#include "framework/compat/Exception.h"
#include "framework/compat/FixedArray.h"
#include "framework/compat/Ref.h"
#include "framework/compat/String.h"
#include "framework/compat/Swallow.h"
#include "framework/compat/Vector.h"
