// The fields that several of the world's save records have in common.
#pragma once

#include "framework/compat/Types.h"
#include "framework/util/StreamUtil.h"

namespace world {

// Two 16-bit values.
inline void WritePair(OutputStream& os, Int2 pair) {
    for (const int value : pair) StreamUtil::WriteShort(os, value);
}

inline Int2 ReadPair(InputStream& stream) {
    Int2 pair;
    for (int& value : pair) value = StreamUtil::ReadShort(stream);
    return pair;
}

// 32-bit values, without a count.
inline void WriteInts(OutputStream& os, ArrayView<int> values) {
    for (const int value : values) StreamUtil::WriteInt(os, value);
}

template <class Ints>
void ReadInts(InputStream& stream, Ints& values) {
    for (int& value : values) value = StreamUtil::ReadInt(stream);
}

// A 16-bit count and the 32-bit uid of each agent.
template <class Agents>
void WriteUids(OutputStream& os, const Agents& agents) {
    StreamUtil::WriteShort(os, agents.Size());
    for (const auto& agent : agents) StreamUtil::WriteInt(os, agent->uid_);
}

inline Array<int> ReadUids(InputStream& stream) {
    Array<int> uids(StreamUtil::ReadShort(stream));
    ReadInts(stream, uids);
    return uids;
}

}  // namespace world
