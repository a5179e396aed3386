#pragma once

#include "framework/compat/Types.h"

class Matrix;
class Seb;

// An animation that a <pic=> tag can name. It is held as a constant.
struct Pictograph {
    Ref<::Seb> Seb;
    int Frame = 0;
    int Wait = 0;
    int X = 0;
    int Y = 0;
    int Margin = 0;
    Ref<Matrix> Transform;
};
