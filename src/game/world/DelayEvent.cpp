/*
 * Carries a paused script's place and arguments through a save: Serialize writes five integers,
 * the text and a counted list of numbers, and Deserialize reads them back in the same order.
 */
#include "game/world/DelayEvent.h"

#include <utility>

#include "game/world/SaveFields.h"

using namespace world;

DelayEvent::DelayEvent(int delayId, int line, int wait, int hour, int rideChara, String args, const Array<int>& argi)
    : delayId_(delayId),
      line_(line),
      wait_(wait),
      hour_(hour),
      rideChara_(rideChara),
      args_(std::move(args)),
      argi_(argi ? argi.Clone() : nullptr) {}

void DelayEvent::Serialize(OutputStream& os) const {
    WriteInts(os, {delayId_, line_, wait_, hour_, rideChara_});
    StreamUtil::WriteString(os, args_);
    // A null argi_ is written as count 0, just like an empty one.
    StreamUtil::WriteInt(os, argi_ ? argi_.Length() : 0);
    if (argi_) WriteInts(os, argi_);
}

void DelayEvent::Deserialize(InputStream& stream) {
    for (int* field : {&delayId_, &line_, &wait_, &hour_, &rideChara_}) *field = StreamUtil::ReadInt(stream);
    args_ = StreamUtil::ReadString(stream);
    // Collected as they arrive, so that a damaged count reserves no memory.
    Vector<int> numbers;
    // A count of zero or less reads no numbers.
    for (int left = StreamUtil::ReadInt(stream); left > 0; --left) numbers.AddElement(StreamUtil::ReadInt(stream));
    argi_ = Array<int>::CopyOf(numbers);
}
