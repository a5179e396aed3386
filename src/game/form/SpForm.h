#pragma once

#include <atomic>
#include <exception>

#include "framework/compat/JThread.h"
#include "framework/compat/Types.h"
#include "game/form/MyFormBase.h"

// The support screen. It sends save records and the recorded error text to the support service from a worker thread,
// and in developer builds fetches a save from it.
class SpForm : public MyFormBase, public JRunnable {
public:
    static constexpr int STATE_MAIN = 0;
    static constexpr int STATE_SEND = 1;
    static constexpr int STATE_RECV = 2;
    // The left and right soft key of each state, as indexes of AppData::softLabels_.
    static const Table<int, 3, 2> softLabels_;

    // `th` is the error that led here, if one did; in a catch, pass std::current_exception().
    explicit SpForm(const std::exception_ptr& th = nullptr);

    String ToString() const override;
    bool Init() override;
    void Draw(Graphics& g) override;
    bool Update() override;
    int GetTouchValue(int type, int index) override;
    void SetTouchValue(int type, int value) override;
    bool Finish() override;
    void Run() override;

    void AddCommand(int id, const String& str);
    void ShowDialog(const String& text, const String& buttons);
    void ChangeState(int state);
    // The size in bytes that the list shows beside its command at `position`; -1 for none.
    int64_t SizeShown(int position) const;
    void SetSoftLabel();
    void _draw(Graphics& g);
    void MakeSendDataTask();

    int state_ = STATE_MAIN;
    int frame_ = 0;
    int select_ = 0;
    std::optional<String> text_;  // describes the error that led here

private:
    // Command ids. A slot's command is its base plus the slot; the service knows these numbers as container kinds.
    static constexpr int COMMAND_SAVE = 0;
    static constexpr int COMMAND_AUTO = 10;
    static constexpr int COMMAND_ALL_RECORDS = -1;
    static constexpr int COMMAND_SCRATCH_PADS = -2;
    static constexpr int COMMAND_SHOW_ERROR = -3;
    static constexpr int COMMAND_RECEIVE = -4;

    struct Command {
        bool IsSlot() const { return id >= COMMAND_SAVE; }
        bool IsAuto() const { return id >= COMMAND_AUTO; }
        int Slot() const { return id % COMMAND_AUTO; }

        int id = 0;
        String label;
        bool enabled = true;  // false for an empty slot
        int64_t size = -1;    // in bytes; -1 shows none
        String village = {};
    };

    // One request: an upload has the first three fields, a download the last two.
    struct Step {
        Bytes body = nullptr;
        String file = {};
        int index = 0;
        int position = 0;
        int length = 0;
    };

    void TakeAnswer(bool yes);
    bool UpdateList();
    void Choose(const Command& command);
    void StartWorker();
    bool UpdateTransfer();
    bool FinishUpload();
    bool FinishDownload();

    WindowEdges DrawFrame(Graphics& g);
    void DrawList(Graphics& g, const WindowEdges& edges) const;
    static void DrawCommand(Graphics& g, const Command& command, const WindowEdges& edges, int y);
    void DrawProgress(Graphics& g, const WindowEdges& edges) const;

    static Bytes BuildContainer(const Command& command, String& info);
    void RunSteps(bool sending);
    void MakeReceiveTask();
    void SetTask(Vector<Step> steps);
    void Upload(const Step& step) const;
    void Download(const Step& step) const;
    void ApplyDownload() const;

    Vector<Command> commands_;
    int send_ = 0;  // the command being transferred
    String date_;   // groups the requests of an upload
    Ref<JThread> th_;

    // The worker owns these three until it sets workerDone_.
    std::optional<Vector<Step>> task_;  // the steps left; absent until they are prepared
    Bytes recv_;
    bool succeed_ = false;
    std::atomic<bool> workerDone_ = false;
    std::atomic<int> taskMax_ = 0;
    std::atomic<int> taskDone_ = 0;
};
