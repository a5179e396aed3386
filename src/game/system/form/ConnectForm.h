#pragma once

#include <atomic>

#include "game/form/MyFormBase.h"

class ResourceManager;

// Holds the top of the screen stack, idling, until the code that waits for a connection sets close_. It has no picture.
class ConnectForm : public MyFormBase {
public:
    static constexpr int FORMID_CONNECT = 902;

    ConnectForm() : MyFormBase(FORMID_CONNECT) {}

    bool Init() override;
    bool Update() override;
    void Draw(Graphics& g) override;
    // For a screen that waits for its own request. Each call idles for a frame's time.
    static void DrawConnect(Graphics& g);

    static inline std::atomic<bool> close_ = false;

private:
    static void _draw(Graphics& g);

    static inline int frame_ = 0;
};
