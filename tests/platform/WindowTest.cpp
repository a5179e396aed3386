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

// At its first start the window fills most of the desktop's height, in the screen's shape, on the common screens as on
// a narrow or a very small one; never smaller than the screen's own 240 x 400.
TEST(Window, TheFirstSizeFillsMostOfTheDesktopsHeight) {
    using platform::WindowSize;
    struct Case {
        WindowSize usable, expected;
    };
    for (const Case& c :
         {Case{{1366, 768}, {432, 720}}, Case{{1366, 741}, {408, 680}}, Case{{1920, 1080}, {624, 1040}},
          Case{{1920, 1053}, {600, 1000}}, Case{{1280, 1024}, {576, 960}}, Case{{2560, 1440}, {840, 1400}},
          Case{{300, 1080}, {288, 480}}, Case{{320, 240}, {240, 400}}}) {
        SCOPED_TRACE(testing::Message() << c.usable.width << " x " << c.usable.height);
        const WindowSize size = Window::FirstSize(c.usable);
        EXPECT_EQ(size.width, c.expected.width);
        EXPECT_EQ(size.height, c.expected.height);
    }
}

}  // namespace
