#pragma once

#include "framework/compat/Types.h"

class InputStream;
class OutputStream;

// The rest of an event script that has paused, with the arguments of its run.
class DelayEvent {
public:
    DelayEvent() = default;
    // Takes its own copy of `argi`, which may be null.
    DelayEvent(int delayId, int line, int wait, int hour, int rideChara, String args, const Array<int>& argi);

    void Serialize(OutputStream& os) const;
    void Deserialize(InputStream& stream);

    int delayId_ = -1;  // names the script, see AppData::GetDelayScript
    int line_ = 0;      // where it goes on
    int wait_ = 0;      // in ticks
    int hour_ = -1;
    int rideChara_ = -1;  // who was talking
    String args_;
    Array<int> argi_;
};
