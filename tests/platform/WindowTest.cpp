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

size_t Lines(const std::string& text) {
    return std::ranges::count(text, '\n') + 1;
}

// However long the text, the box fits the screen: a path of kilobytes keeps its start and its end, and the text its
// last lines, which say what to do.
TEST(Window, TheStartBoxFitsTheScreenWhateverItsText) {
    std::string path = "/home/somebody";
    while (path.size() < 5000) path += "/" + std::string(100, 'd');
    path += "/saves-are-here";
    const std::string remedy = "; move it away, or choose another folder with --data-dir.";
    const std::string wrapped = Window::WrapForBox(path + " is not a folder" + remedy);
    EXPECT_LE(Lines(wrapped), Window::START_ERROR_LINES) << wrapped;
    EXPECT_LE(Widest(wrapped), Window::START_ERROR_COLUMNS) << wrapped;
    EXPECT_THAT(wrapped, testing::StartsWith("/home/somebody/"));
    EXPECT_THAT(wrapped, testing::HasSubstr("…"));
    EXPECT_THAT(wrapped, testing::HasSubstr("/saves-are-here is"));
    EXPECT_THAT(wrapped, testing::EndsWith("--data-dir."));

    std::string manyLines;
    for (int i = 1; i <= 100; ++i) manyLines += "line " + std::to_string(i) + "\n";
    const std::string kept = Window::WrapForBox(manyLines + "what to do");
    EXPECT_EQ(Lines(kept), Window::START_ERROR_LINES) << kept;
    EXPECT_THAT(kept, testing::StartsWith("line 1\nline 2\n"));
    EXPECT_THAT(kept, testing::HasSubstr("\n…\n"));
    EXPECT_THAT(kept, testing::EndsWith("line 100\nwhat to do"));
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
