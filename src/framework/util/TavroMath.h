#pragma once

// Integer powers and rectangle overlap.
class TavroMath {
public:
    // Wraps on overflow; 1 when y is below 1.
    static constexpr int Pow(int x, int y) {
        int power = 1;
        for (int i = 0; i < y; ++i) power *= x;
        return power;
    }

    // Rectangles that only touch count as overlapping.
    static constexpr bool CheckHitRect(float x1, float y1, float w1, float h1, float x2, float y2, float w2, float h2) {
        return x1 + w1 >= x2 && x2 + w2 >= x1 && y2 + h2 >= y1 && y1 + h1 >= y2;
    }
};
