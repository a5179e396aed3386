// The parts of a text-input form. The device lays the form out, so their sizes and places have no effect.
#pragma once

#include "framework/compat/Types.h"
#include "framework/native/TavroPlugin.h"

class Component {
public:
    virtual ~Component() = default;

    void SetLocation(int /*x*/, int /*y*/) {}
};

class Label : public Component {
public:
    explicit Label(const String& text);

    int GetWidth() const { return 240; }
    int GetHeight() const { return 12; }

    String text_;
};

class TextBox : public Component {
public:
    static constexpr int MODE_FULL_WIDTH = 2;

    // Drops the end marks (U+0008) from the text. The mode is set with SetInputMode.
    TextBox(const String& text, int columns, int rows, int mode);

    void SetInputMode(int mode) { mode_ = mode; }
    void SetMaxLength(int maxLength) { maxLength_ = maxLength; }
    void SetFullNote(const String& note) { fullNote_ = note; }
    void SetFits(TavroPlugin::TextFits fits) { fits_ = std::move(fits); }
    int GetWidth() const { return 240; }
    int GetHeight() const { return 12; }

    String text_;
    int columns_;
    int mode_ = MODE_FULL_WIDTH;
    int maxLength_ = 0;
    String fullNote_;  // why the box takes no more, once the player has met its limit
    // When given, the limit in place of maxLength_: the box takes no text that it turns down.
    TavroPlugin::TextFits fits_;
};

class Button : public Component {
public:
    explicit Button(const String& label);

    int GetWidth() const { return 60; }

    String label_;
};
