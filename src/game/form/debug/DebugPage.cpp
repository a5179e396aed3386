/*
 * Builds the rows of a debug page and runs them. The factories bind a label to an int owned
 * elsewhere and store a step action that edits it by reference, so that int must outlive the row.
 * HandleKeys feeds key presses to the stored actions and then reports a net change, while Draw
 * prints the text that was fixed when the row was made.
 */
#include "game/form/debug/DebugPage.h"

#include <algorithm>

#include "framework/app/Canvas.h"
#include "framework/graphics/Graphics.h"

namespace {

constexpr FixedArray<const char16_t*, 3> on_off = {u"off", u"on", u"on2"};

}  // namespace

DebugRow DebugRow::Counter(const String& label, int& value, int min, int max, int step) {
    // Only the bound ahead holds: the game may have taken the value beyond the other.
    return DebugRow(label, value).OnStep([&value, min, max, step](int direction) {
        value = direction < 0 ? std::max(value - step, min) : std::min(value + step, max);
    });
}

DebugRow DebugRow::Offset(const String& label, int& value) {
    return DebugRow(label, value).OnStep([&value](int direction) { value += direction; });
}

DebugRow DebugRow::Ring(const String& label, int& value, int count) {
    return DebugRow(label, value).OnStep([&value, count](int direction) {
        // Adding count first keeps the sum from going below zero: with 3 values, left from 0 gives
        // 0 + 3 - 1 = 2.
        value = Mod(value + count + direction, count);
    });
}

DebugRow DebugRow::Switch(const String& label, int& value) {
    // The text is looked up once, here, so the value must already be a valid index into on_off.
    return Ring(label, value, 2).Showing(on_off[value]);
}

DebugRow DebugRow::Note(const String& label, const String& value) {
    DebugRow row(label);
    row.selectable_ = false;
    return row.Showing(value);
}

DebugRow& DebugRow::OnTurnOn(const Action& action) {
    // Uses the same slot as OnChange, so the later of the two calls wins. The pointer is copied,
    // so the action does not depend on this row object.
    return OnChange([value = edited_, action] {
        if (*value == 1) action();
    });
}

void DebugRow::HandleKeys(Canvas& canvas) const {
    // Compared after all the keys have acted, so left and right in one update cancel out and
    // onChange_ stays quiet.
    const int before = edited_ ? *edited_ : 0;
    if (onStep_ && canvas.CheckKeyRepeat(Canvas::KEY_LEFT)) onStep_(-1);
    if (onStep_ && canvas.CheckKeyRepeat(Canvas::KEY_RIGHT)) onStep_(1);
    if (onPress_ && canvas.CheckKeyPulse(Canvas::KEY_SELECT)) onPress_();
    if (onHold_ && canvas.CheckKeyRepeat(Canvas::KEY_SELECT)) onHold_();
    if (onChange_ && edited_ && *edited_ != before) onChange_();
}

void DebugRow::Draw(Graphics& g, int y, bool selected) const {
    // Only the drawing stops; HandleKeys does not look at hidden_.
    if (hidden_) return;
    if (selected) g.DrawString(u"○", 5, y);
    g.DrawString(label_, 20, y);
    g.DrawString(indent_ + value_, 120, y);
}
