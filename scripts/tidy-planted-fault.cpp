// scripts/tidy must find the fault in here, or it stops: a string is used after it was moved away.
#include <string>
#include <utility>

std::string Planted() {
    std::string text = "moved";
    std::string taken = std::move(text);
    return text + taken;
}
