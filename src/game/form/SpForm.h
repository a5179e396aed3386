#pragma once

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
    void SetSoftLabel();
    void _draw(Graphics& g);
    void MakeSendDataTask();

    int state_ = STATE_MAIN;
    int frame_ = 0;
    int select_ = 0;
    std::optional<String> text_;  // describes the error that led here
};
