#pragma once

#include <utility>

#include "framework/compat/Exception.h"

// A game record that reads to its end, but that this version of the game cannot play. The message is for the log;
// `reason_` is the text key that tells the player why.
struct UnplayableSave : FormatException {
    UnplayableSave(String message, String reason) : FormatException(std::move(message)), reason_(std::move(reason)) {}

    // The reasons.
    static constexpr const char16_t* LATER_VERSION = u"新しい版のゲームで作られたセーブです。";
    static constexpr const char16_t* OUT_OF_RANGE = u"ゲームの表にない値があります。";

    String reason_;
};
