/*
 * Splits a line at its tabs once; the typed readers all take their cell through NextText, which
 * moves the position on.
 */
#include "game/data/RecordLine.h"

#include "framework/compat/JInteger.h"
#include "framework/util/StringUtil.h"
#include "game/data/EventData.h"

RecordLine::RecordLine(const String& line) : cells_(StringUtil::Split(line, u"\t")) {}

int RecordLine::NextInt() {
    return JInteger::ParseInt(NextText());
}

Array<int> RecordLine::NextList() {
    return StringUtil::SplitIntegers(NextText(), u"&");
}

EventScript RecordLine::NextScript() {
    return EventData::ReadScript(NextText());
}
