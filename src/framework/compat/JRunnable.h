#pragma once

// The work of a thread.
class JRunnable {
public:
    virtual ~JRunnable() = default;
    virtual void Run() = 0;
};
