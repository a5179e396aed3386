/*
 * Turns text into event records, whose terms and scripts are arrays of integer lines, and looks up
 * opcodes and ids in them. Cells are read in column order, so Load has to follow the layout of the
 * table.
 */
#include "game/data/EventData.h"

#include <algorithm>

#include "framework/compat/JInteger.h"
#include "framework/util/StringUtil.h"
#include "game/data/RecordLine.h"

namespace {

// Unlike in a list cell, an empty piece is an error here: dropping it would shift the arguments.
Array<int> ReadScriptLine(const String& text) {
    const Array<String> pieces = StringUtil::Split(text, u",");
    Array<int> line(pieces.Length());
    for (int i = 0; i < line.Length(); ++i) line[i] = JInteger::ParseInt(pieces[i]);
    return line;
}

}  // namespace

void EventData::Load(const String& line) {
    RecordLine cells(line);
    id_ = cells.NextInt();
    name_ = cells.NextText();
    type_ = cells.NextInt();
    termsScript_ = cells.NextScript();
    execsScript_ = cells.NextScript();
}

// For example, "2,5&7,30" gives the two lines {2, 5} and {7, 30}; a piece that is not a number
// makes the parse fail.
EventScript EventData::ReadScript(const String& source) {
    const Array<String> texts = StringUtil::Split(source, u"&");
    EventScript script(texts.Length());
    for (int i = 0; i < script.Length(); ++i) script[i] = ReadScriptLine(texts[i]);
    return script;
}

bool EventData::CheckScript(const EventScript& script, int scrId) {
    // Tests the first number, so it suits scripts; a term line starts with its negate mark
    // instead.
    return std::ranges::any_of(script, [=](const Array<int>& line) { return line[0] == scrId; });
}

int EventData::Search(const Array<Ref<EventData>>& events, int id) {
    for (int i = 0; i < events.Length(); ++i) {
        if (events[i]->id_ == id) return i;
    }
    return -1;
}

void EventData::LoadStringTable(const String& src) {
    stringTable_ = StringUtil::Split(src, u"\n");
}
