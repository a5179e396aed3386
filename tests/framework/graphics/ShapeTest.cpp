/*
 * Checks pixel by pixel which area rectangles and lines cover, and by the bounds of the ink which
 * way arcs run.
 */
#include "framework/graphics/DrawingTest.h"

namespace {

ON_EVERY_PATH(Shapes);

TEST_P(Shapes, RectanglesAndLinesCoverExactlyTheirPixels) {
    const platform::Picture picture = Draw([](Graphics& g) {
        g.SetColor(Graphics::RED);
        g.FillRect(1, 1, 3, 2);
        // DrawRect reaches one pixel beyond its size, covering 5 by 4 for a size of 4 by 3,
        // whereas DrawRect2 stays within 4 by 3.
        g.DrawRect(5, 0, 4, 3);
        g.DrawRect2(11, 0, 4, 3);
        g.SetColor(Graphics::LIME);
        g.DrawLine(0, 5, 4, 5);
        g.DrawLine(10, 5, 6, 5);
        g.DrawLine(12, 5, 12, 5);
        // With a width, a line of no length draws nothing, while the thin one before it still sets
        // its pixel. The wide line from x = 1 to 6 leaves out its end and covers columns 1 to 5,
        // on rows 7 to 9.
        g.DrawLine(14, 5, 14, 5, 3);
        g.DrawLine(1, 9, 6, 9, 3);
        g.DrawLine(10, 7, 10, 10, 2);
    });
    EXPECT_EQ(Sketch(picture, 0, 0, 16, 11),
              ".....rrrrr.rrrr.\n"
              ".rrr.r...r.r..r.\n"
              ".rrr.r...r.rrrr.\n"
              ".....rrrrr......\n"
              "................\n"
              "ggggg..ggg..g...\n"
              "................\n"
              ".ggggg...gg.....\n"
              ".ggggg...gg.....\n"
              ".ggggg...gg.....\n"
              "................\n");
}

TEST_P(Shapes, ArcsRunCounterClockwiseFromThreeOClock) {
    const auto pie = [&](float start, float angle) {
        return InkBounds(Draw([=](Graphics& g) {
            g.SetColor(Graphics::WHITE);
            g.FillArc(0, 0, 100, 60, start, angle);
        }));
    };
    EXPECT_EQ(pie(0, 90), (Rectangle{50, 0, 100, 30}));
    // 450 wraps round to 90, so this is the quarter from twelve to nine o'clock. Negative angles
    // run clockwise.
    EXPECT_EQ(pie(450, 90), (Rectangle{0, 0, 50, 30}));
    EXPECT_EQ(pie(0, -90), (Rectangle{50, 30, 100, 60}));
    EXPECT_EQ(pie(0, 720), (Rectangle{0, 0, 100, 60}));
    EXPECT_EQ(pie(30, 0), Rectangle{});

    const platform::Picture ring = Draw([](Graphics& g) {
        g.SetColor(Graphics::WHITE);
        g.DrawArc(0, 0, 100, 100, 0, 360, 3);
        // These sizes would make the segments run backwards, or shrink to nothing.
        g.DrawArc(-1000, -1000, -50, -50, 0, 360, 1);
        g.DrawArc(1e30f, 0, 1e30f, 1e30f, 0, 360, 1);
    });
    // The ring lies inside its box: three pixels from the left edge, and rows 97 to 99 at the
    // bottom.
    EXPECT_EQ(Sketch(ring, 0, 50, 5, 1), "www..\n");
    EXPECT_EQ(Sketch(ring, 50, 95, 1, 6), ".\n.\nw\nw\nw\n.\n");
}

}  // namespace
