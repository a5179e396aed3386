#pragma once

#include <cstdint>

// SIGTERM and SIGINT end the program whatever it is doing. The frame loop sees the request and quits in order; when
// the program has not ended a few seconds later, as while a long step of the start holds the main thread, it is
// ended at once. The saves lose nothing by that, since each of them is replaced whole or not at all.
namespace platform::termination {

constexpr int64_t GRACE_MILLIS = 3000;

// Once, before any other thread starts.
void Install();
bool IsRequested();

// While one lives, a process that this program forks, as a library does to show a box, ends with the program however
// the program ends, and ends on SIGTERM and SIGINT of its own. It ends as well as soon as the program receives either,
// so that a box waited for goes at once and the program goes on to its own end. Only the thread that makes it may fork
// meanwhile, and at most eight forks are followed so.
class ForksEndWithProgram {
public:
    ForksEndWithProgram();
    ~ForksEndWithProgram();
    ForksEndWithProgram(const ForksEndWithProgram&) = delete;
    ForksEndWithProgram& operator=(const ForksEndWithProgram&) = delete;
};

}  // namespace platform::termination
