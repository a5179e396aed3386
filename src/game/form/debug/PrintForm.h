#pragma once

#include "game/form/MyFormBase.h"

class JRuntime;

// The developer's performance bar: frame rate, free memory and what the frame drew, as the configuration asks. It
// lies in the screen stack's overlay slot, where it is drawn but never updated.
class PrintForm : public MyFormBase {
public:
    PrintForm();

    bool Init() override;
    void Draw(Graphics& g) override;
    bool Update() override { return true; }
    bool Resume() override { return true; }
    bool Finish() override { return true; }
    bool CheckMainWindow() override { return false; }

    // Ends at x + w, and is centred on y.
    void DrawNum(Graphics& g, int64_t value, int x, int y, int w);

private:
    // Both return the x of the next box.
    int DrawBox(Graphics& g, int color, int64_t value, int x, int w);
    int DrawArea(Graphics& g, int color, int pixels, int x, int w);

    JRuntime* runtime_ = nullptr;
};
