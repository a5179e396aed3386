#pragma once

// The curve of animated values.
class Graph {
public:
    // The value at step `frame` of a move from v0 to v1 in `length` steps. With `edging` 0 the move is linear; 100
    // starts fast and ends slowly, -100 the other way round.
    static int Easing(int v0, int v1, int length, int frame, int edging);
};
