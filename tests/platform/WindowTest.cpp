#include "platform/Window.h"

#include <gmock/gmock.h>

#include <sstream>

namespace {

using platform::Window;

// The widest line, in characters.
size_t Widest(const std::string& text) {
    std::istringstream lines(text);
    size_t widest = 0;
    for (std::string line; std::getline(lines, line);) {
        widest = std::max(widest, static_cast<size_t>(std::ranges::count_if(
                                      line, [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; })));
    }
    return widest;
}

// The box of the desktop draws each line as it is: the reason why the game cannot start comes in lines that fit it,
// broken between words, and a long path after one of its "/". Nothing of the text is lost.
TEST(Window, TheTextOfTheStartBoxIsWrappedWithinIt) {
    const std::string path = "/home/somebody/a folder/.local/share/gloamvale-with-a-rather-long-name/and/deeper/still";
    const std::string text = "Another copy of the game is running on the data folder " + path +
                             "; close it first, or choose another folder with --data-dir.";
    const std::string wrapped = Window::WrapForBox(text, 40);
    EXPECT_LE(Widest(wrapped), 40u) << wrapped;
    EXPECT_GE(std::ranges::count(wrapped, '\n'), 3) << wrapped;
    std::string joined = wrapped;
    std::erase(joined, '\n');
    std::string spaceless = text;
    std::erase(spaceless, ' ');
    std::erase(joined, ' ');
    EXPECT_EQ(joined, spaceless);
    EXPECT_THAT(wrapped, testing::HasSubstr("Another copy of the game is running on\n"));
    EXPECT_THAT(wrapped, testing::HasSubstr("\nfolder/.local/share/\n"));

    EXPECT_EQ(Window::WrapForBox("short\nlines stay", 40), "short\nlines stay");
    EXPECT_EQ(Window::WrapForBox("ääääää", 4), "ääää\nää") << "characters, not bytes";
    EXPECT_LE(Widest(Window::WrapForBox(text)), Window::START_ERROR_COLUMNS);
}

}  // namespace
