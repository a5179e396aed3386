#pragma once

#include <functional>
#include <vector>

#include "framework/compat/Types.h"

class Canvas;
class Graphics;

// A line of the debug screen: a label, a value, and what the keys do while the cursor is on it. Rows are made anew for
// each update and each draw, and point at the value that they edit.
class DebugRow {
public:
    using Action = std::function<void()>;

    // Without a value: for a command.
    explicit DebugRow(const String& label) : label_(label) {}
    // Left and right move the value by `step`, and stop at the bounds.
    static DebugRow Counter(const String& label, int& value, int min, int max, int step = 1);
    // A counter without bounds.
    static DebugRow Offset(const String& label, int& value);
    // Left and right go round the `count` values from 0.
    static DebugRow Ring(const String& label, int& value, int count);
    // Left and right flip the value between 0 and 1.
    static DebugRow Switch(const String& label, int& value);
    // The cursor does not reach it, so it belongs at the end of a page.
    static DebugRow Note(const String& label, const String& value);

    template <class... Pieces>
    DebugRow& Showing(const Pieces&... pieces) {
        value_ = Concat(pieces...);
        return *this;
    }
    // What stands before the value, in place of two wide spaces.
    DebugRow& Indent(const String& indent) { return Set(indent_, indent); }
    DebugRow& Flush() { return Indent({}); }
    DebugRow& Hidden() { return Set(hidden_, true); }

    // Left gives -1 and right 1.
    DebugRow& OnStep(const std::function<void(int)>& step) { return Set(onStep_, step); }
    // The select key: once for a press, or again and again while it is held.
    DebugRow& OnPress(const Action& action) { return Set(onPress_, action); }
    DebugRow& OnHold(const Action& action) { return Set(onHold_, action); }
    // The select key does what the right key does.
    DebugRow& StepsOnPress() { return OnPress(std::bind(onStep_, 1)); }
    DebugRow& StepsOnHold() { return OnHold(std::bind(onStep_, 1)); }
    // After an update in which the keys changed the value, or changed it to 1.
    DebugRow& OnChange(const Action& action) { return Set(onChange_, action); }
    DebugRow& OnTurnOn(const Action& action);

    bool IsSelectable() const { return selectable_; }
    void HandleKeys(Canvas& canvas) const;
    void Draw(Graphics& g, int y, bool selected) const;

private:
    DebugRow(const String& label, int& value) : label_(label), value_(Concat(value)), edited_(&value) {}

    template <class Field>
    DebugRow& Set(Field& field, const Field& value) {
        field = value;
        return *this;
    }

    String label_;
    String indent_ = u"　　";
    String value_;
    int* edited_ = nullptr;
    bool selectable_ = true;
    bool hidden_ = false;
    std::function<void(int)> onStep_;
    Action onPress_;
    Action onHold_;
    Action onChange_;
};

// The rows under a page's selector, and its preview if it has one.
struct DebugPage {
    std::vector<DebugRow> rows = {};
    std::function<void(Graphics&)> drawPreview = {};
    std::function<void()> updatePreview = {};
};
