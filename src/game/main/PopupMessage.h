#pragma once

#include "framework/compat/Types.h"

class TextLayout;

// A one-line notice in the queue at the bottom of the game view.
struct PopupMessage {
    static constexpr int SLOT_NUM = 2;    // so many are under way at a time
    static constexpr int SLIDE_TIME = 8;  // ticks, in and again out
    static constexpr int TEXT_COLOR = static_cast<int>(0xFF1E1E1E);

    Ref<TextLayout> text;
    int kind = 0;
    int counter = 0;  // ticks since it became visible; 0 or less while it waits
    int showTime = 0;
    std::optional<int> key;  // what AppData::GetPopupMessage finds it by

    Array<Int2> gains;  // of a level-up: {battle parameter or -1, increase}
    int charaDataId = -1;
    Array<int> param;  // the giant monster's id, or a number of town points
};

// A script line put aside together with a notice.
struct PopupScript {
    Array<int> script;
    int popId = 0;
    String popMsg;
};
