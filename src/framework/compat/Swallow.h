// The one way for a catch to carry on after an unexpected error.
#pragma once

#include <exception>
#include <source_location>
#include <string>
#include <vector>

// Prints each distinct error once to stderr, with the place that caught it. Any thread may call it.
void Swallow(const std::exception& error, std::source_location catcher = std::source_location::current());

// The distinct errors since the last call. A test fails on those that it has not taken.
std::vector<std::string> TakeSwallowedErrors();
