/*
 * Registers itself through the base constructor, so the first GetInstance call creates the object
 * and later calls return it.
 */
#pragma once

#include "game/system/Tapjoy.h"

// The game's offer wall.
class MyTapjoy : public Tapjoy {
public:
    static constexpr const char16_t* SDK_KEY = u"";
    static constexpr const char16_t* OFFEREALL_NAME = u"GetFreeTicket";

    MyTapjoy() : Tapjoy(SDK_KEY, OFFEREALL_NAME, true) {}

    static Tapjoy& GetInstance() { return instance_ ? *instance_ : *new MyTapjoy; }
};
