#pragma once

#include <cstdint>

#include "framework/compat/Types.h"

// The language archive's "config.inf": in which order languages are offered, and what the player may do with each.
class LanguageConfig {
public:
    // A set of bits.
    enum Flag : int32_t {
        Switch = 1,   // the player may switch to the language
        Create = 2,   // the player may write a pack for it
        Disable = 4,  // it is not offered
        Empty = 255,  // nothing was given
    };

    struct Settings {
        Settings(const String& code, int priority, Flag flag);
        bool Check(Flag flag) const { return (flag_ & flag) != 0; }

        String code_;        // lower case
        int priority_ = -1;  // highest first; -1 when none was given
        Flag flag_ = Empty;
    };

    // Throws on a malformed line, and keeps the entries before it.
    void Load(const Bytes& src);
    // With the defaults of this build in place of what the file does not give.
    Settings GetLanguageSettings(const String& code) const;

    static bool TryReadInt(const String& value, int& v);
    static bool TryReadFlag(const String& value, Flag& v);

    int version_ = 0;
    Flag flag_ = Empty;
    Vector<Settings> settings_;
    bool switchable_ = false;  // some offered language has Switch
    bool creatable_ = false;   // some offered language has Create
    bool enable_ = false;      // the language archive exists

private:
    bool ReadLanguageEntry(const String& name, const String& value);
    Settings DefaultSettings(const String& language) const;
};
