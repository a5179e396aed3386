#pragma once

#include "framework/app/IApplication.h"
#include "framework/compat/Types.h"
#include "game/main/MyConfig.h"

class SoundBase;

// The game's application object. It starts the boot screen, runs the screen stack at 20 frames a second, and turns an
// error that escapes a screen into a dialog and a note in the system save.
class Main : public IApplication {
public:
    static constexpr int JINGLE_WAIT = 20;  // frames of silence after a jingle

    Main();
    static Main& GetInstance();

    void OnConfigure() override { MyConfig::Apply(); }
    void OnCreate() override;
    void OnResume() override {}
    void OnSuspend() override {}
    void OnUpdate() override;
    void OnDraw() override;
    void OnDestroy() override;
    FormManagerBase* GetFormManager() override;

    // Silences the music until `wait` frames after `sound` has ended. Null gives the music back at once.
    static void SetJingle(const Ref<SoundBase>& sound, int wait);
    static Ref<SoundBase> GetJingle() { return jingle_; }

private:
    static void UpdateJingle();

    static inline Ref<SoundBase> jingle_;
    static inline int jingleWait_ = 0;
};
