#pragma once

#include <optional>

#include "framework/compat/String.h"

// The caption of a soft key. An empty one is a key without a caption; an absent one is no key.
using SoftLabel = std::optional<String>;
