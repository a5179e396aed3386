#pragma once

#include "framework/compat/Types.h"

class AppData;
class InputStream;
class OutputStream;
class UserData;

// Lines of integers, each an opcode and its arguments. A copy is the same script: == compares identity.
using EventScript = Array<Array<int>>;

// What every record of the data tables has: one line of a tab-separated file, and a little state for each game.
// Load, NewGame, Init, ChangeState, Serialize and Deserialize are declared class by class and are not virtual.
class BaseData : public RefTarget {
public:
    // The record is found from the start of a game. The other bits of flag_ differ from class to class.
    static constexpr int FLAG_INIT = 1;

    static constexpr int STATE_UNFINDED = 0;
    static constexpr int STATE_FINDED = 1;

    // Set once any record but an event has been constructed.
    static inline AppData* apdat_ = nullptr;
    static inline UserData* udat_ = nullptr;

    virtual ~BaseData() = default;

    bool Check(int bit) const { return (flag_ & bit) != 0; }

    int id_ = 0;  // equals the position in the table
    String name_;
    int flag_ = 0;
    int state_ = STATE_UNFINDED;
    int stateCnt_ = 0;
    bool new_ = false;  // menus mark the record until it has been looked at

protected:
    static void LinkSingletons();
    // Runs the event unless it has run in this game.
    static void ExecEventOnce(int eventId, const std::optional<String>& args = std::nullopt);

    // The rows that the menus show for a change: before, after and the difference.
    template <int N>
    static Table<int, 3, N> Compare(const FixedArray<int, N>& before, const FixedArray<int, N>& after) {
        FixedArray<int, N> difference;
        for (int i = 0; i < N; ++i) difference[i] = after[i] - before[i];
        return {before, after, difference};
    }

    bool IsFirstDiscovery(int nextState) const { return nextState == STATE_FINDED && state_ == STATE_UNFINDED; }
    // Sets the state; a first discovery makes the record new.
    void EnterState(int state);
    void ResetState();

    // state_ as 16 bits, then new_: how most save entries begin.
    void WriteState(OutputStream& os) const;
    void ReadState(InputStream& stream);
};
