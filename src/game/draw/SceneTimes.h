// The clocks of the windows' animations, which the windows run and the village's panels draw: the values of a
// window's frame_ at which the phases of an animation start. SubForm inherits them.
#pragma once

#include "framework/compat/FixedArray.h"

// Holds the animation timings as compile-time arrays, which code picks apart by position. The
// length of each array follows from its list, so inserting or removing a value shifts the meaning
// of those after it. An array handed to panel::CountUp needs its five frames in the order that
// class reads them.
struct SceneTimes {
    static constexpr FixedArray TENANTITEM_ANIME_TIME1 = {0, 0, 15, 29, 39, 39, 49};
    static constexpr FixedArray TENANTITEM_ANIME_TIME2 = {2, 32, 34, 49, 55};
    static constexpr FixedArray TENANTLVUP_ANIME_TIME1 = {40, 50};
    static constexpr FixedArray TENANTLVUP_ANIME_TIME2 = {55, 65};
    static constexpr FixedArray MC_ANIME_TIME = {30, 60, 75, 95, 135};
    static constexpr FixedArray MC_ANIME_TIME3 = {10, 37, 47, 67, 77};
    static constexpr FixedArray GETMYHOME_ANIME1 = {40, 50};
    static constexpr FixedArray GETMYHOME_ANIME2 = {77, 87};
    // These values fall as well as rise, so they cannot be read as successive frames of one clock.
    static constexpr FixedArray CLEARPOINT_ANIMETIME = {75, 75, 45, 45, 65, 45, 65, 9999};
    static constexpr FixedArray DUNGEONGATHER_ANIME = {80, 110, 130};
    static constexpr FixedArray QUESTSTART_AID = {6, 10, 16, 20, 34, 38};
    static constexpr FixedArray QUESTSTART_ANIME_TIME = {2, 40, 50, 90, 96};
    static constexpr FixedArray QUESTCONTINUE_ANIME_TIME = {2, 40, 50};
    static constexpr FixedArray MANYHUMAN_ANIME = {60, 70};
    static constexpr FixedArray PRESENT_ANIME_P1 = {10, 40, 75};
    // Starts at 75, the last value of PRESENT_ANIME_P1; JOBCHANGE_ANIME follows its P1 array at
    // 110 in the same way.
    static constexpr FixedArray PRESENT_ANIME = {75, 85, 162};
    static constexpr FixedArray JOBCHANGE_ANIME_P1 = {26, 30, 80, 84, 110};
    static constexpr FixedArray JOBCHANGE_ANIME = {110, 120, 197};
    static constexpr FixedArray CHARAPUTUP_ANIME_TIME = {2, 42, 52, 67, 73};
    static constexpr FixedArray CHARAITEM_ANIME_TIME = {2, 14, 24, 39, 45};
    // Each value is that of CHARAPUTUP_ANIME_TIME plus 10, so a change to one array usually
    // concerns both.
    static constexpr FixedArray CHARAPUTUP_ANIME_TIME_OPEN = {12, 52, 62, 77, 83};
    static constexpr FixedArray ASEVENT_ANIME_TIME = {60, 70, 110, 120};
    static constexpr FixedArray MPOT_ANIME_TIME1 = {15, 36, 36, 99};
    static constexpr FixedArray TOWNRANKUP_ANIME = {30, 60, 75, 95, 135};
    static constexpr FixedArray TOWNRANKUP_ANIME3 = {10, 50, 70, 110, 140};
    static constexpr FixedArray TOWNRANKUP_CARRYTIME = {14, 40};
    static constexpr FixedArray TOWNRANKUP_CARRYPY = {130, 105};
};
