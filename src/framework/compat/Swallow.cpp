#include "framework/compat/Swallow.h"

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <string_view>
#include <utility>

#include "framework/compat/Exception.h"

namespace {

// An error that names a changing number in every frame must not fill the memory or the terminal.
constexpr size_t MAX_DISTINCT_ERRORS = 200;

struct SwallowedErrors {
    std::mutex lock;
    std::vector<std::string> lines;
};

SwallowedErrors& Swallowed() {
    static auto* errors = new SwallowedErrors;  // never destroyed: a worker may report while the program ends
    return *errors;
}

}  // namespace

void Swallow(const std::exception& error, std::source_location catcher) {
    const std::string_view path = catcher.file_name();
    const String file = String::FromUtf8(path.substr(path.rfind('/') + 1));
    std::string line = Concat(ExceptionText(error), u" (caught at ", file, u':', catcher.line(), u')').ToUtf8();

    auto& [lock, lines] = Swallowed();
    const std::lock_guard guard(lock);
    if (lines.size() >= MAX_DISTINCT_ERRORS || std::ranges::find(lines, line) != lines.end()) return;
    std::fprintf(stderr, "gloamvale: %s\n", line.c_str());
    lines.push_back(std::move(line));
}

std::vector<std::string> TakeSwallowedErrors() {
    const std::lock_guard guard(Swallowed().lock);
    return std::exchange(Swallowed().lines, {});
}
