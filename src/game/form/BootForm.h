#pragma once

#include <atomic>
#include <exception>

#include "framework/compat/JThread.h"
#include "framework/compat/Types.h"
#include "game/form/MyFormBase.h"

class JarInflater;
class ResourceManager;

// The first screen. It makes sure that there is a system save, loads the tables, texts and packs on a worker thread
// behind a progress bar, and hands over to the title. It runs again after a change of language.
class BootForm : public MyFormBase, public JRunnable {
public:
    static constexpr int STATE_BOOT = 0;
    static constexpr int STATE_LOAD = 1;
    static constexpr int STATE_ERROR = 3;
    static constexpr int STATE_FINISH = 4;

    // The contents of "load.dat".
    static constexpr int RESLOAD_SEB_CHARA00 = 0;
    static constexpr int RESLOAD_SEB_CHARA01 = 1;
    static constexpr int RESLOAD_SEB_CHARA02 = 2;
    static constexpr int RESLOAD_SEB_CHARA03 = 3;
    static constexpr int RESLOAD_SEB_WEAPON = 5;
    static constexpr int RESLOAD_IMG_CHARA = 2;

    // The left and right soft key of each state, as indexes of AppData::softLabels_: all empty.
    static constexpr Table<int, 6, 2> softLabels_{};

    BootForm();

    String ToString() const override;
    bool Init() override;
    void Draw(Graphics& g) override;
    bool Update() override;
    int GetTouchValue(int type, int index) override;
    void SetTouchValue(int type, int value) override;
    bool Finish() override;
    void Run() override;

    void InitApp();  // the record store and system save of a first start
    void ChangeState(int state);
    void ChangeStateWithoutWaiting(int state);
    void ShowSoftLabels(int state);
    void Load();
    void SmartBeginPaint(Graphics& g);
    void LoadBox(Graphics& g, const String& str, int cnt, int num);

    // Data kept on the service. These block, so they belong on a worker thread; booting uses none of them.
    void Download();
    void UpdateScoreFromNetwork();
    static Array<Bytes> DivServerData(const String& url);  // the blocks of a packaged file; null on a failure

    // The worker writes these and the main thread reads them; error_ and e_ are set before state_ announces them.
    std::atomic<int> state_ = STATE_BOOT;
    std::atomic<int> loadMax_ = 0;
    std::atomic<int> loadCnt_ = 0;
    std::atomic<int> bowWait_ = 0;  // steps of 50 ms left of the final pause
    String error_;
    std::exception_ptr e_;

    Ref<SubForm> dialog_;  // the error window, once shown
    Ref<JThread> th_;
    Ref<ResourceManager> resLoad_;
    int anime_cnt = 0;

private:
    static Bytes ReadPackagedFile(const String& name);  // throws when it is missing
    bool LoadOwnPack();
    bool TryToLoad();
    void PauseOnFullBar();
    void ReportError();
    void ShowErrorDialog() const;  // the device's own, which needs none of the game's pictures
    void CloseForError();          // ends the application, or opens the support screen while "#" is held

    void LoadTables(JarInflater& archive);
    void LoadTexts(JarInflater& archive);
    void LoadPacks();

    // AppData::resCom_ has finished loading and has not been disposed since, so a window can be drawn.
    std::atomic<bool> commonPackReady_ = false;
};
