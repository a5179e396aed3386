#pragma once

#include <atomic>

#include "framework/app/AppEvent.h"
#include "framework/app/SoftLabel.h"
#include "framework/compat/Types.h"
#include "framework/surface/TouchValueAccessor.h"

class FormManagerBase;
class Graphics;

// A screen on the screen stack. Init, Update, Resume and Finish return false to be called again.
class FormBase : public TouchValueAccessor, public RefTarget {
public:
    // The process modes.
    static constexpr int PROC_NEW = 0;        // waits for Init
    static constexpr int PROC_READY = 1;      // waits for its next update
    static constexpr int PROC_UPDATING = 2;   // this frame's Update has not returned true yet
    static constexpr int PROC_UPDATED = 3;    // waits to be drawn
    static constexpr int PROC_FINISHING = 4;  // waits for Finish, then leaves the stack

    explicit FormBase(int id) : id_(id), serial_(++made_) {}

    virtual bool Init() { return true; }
    virtual void Draw(Graphics&) {}
    virtual bool Update() { return true; }
    virtual bool Resume() { return true; }
    int GetTouchValue(int /*type*/, int /*index*/) override { return 0; }
    void SetTouchValue(int /*type*/, int /*value*/) override {}
    virtual void Suspend() {}
    virtual bool Finish() { return true; }
    // False for an overlay window, which is drawn only on top or when the stack draws everything.
    virtual bool CheckMainWindow() { return true; }
    // These two return true to keep the event from the screens below.
    virtual bool ProcessEvent(const AppEvent&) { return false; }
    virtual bool ProcessBackKey() { return !CheckMainWindow(); }
    // For crash reports; the class name unless overridden.
    virtual String ToString() const { return GetTypeName(); }
    String GetTypeName() const;

    // Ignored unless CheckUsable.
    void SetSoftLabel(SoftLabel left, SoftLabel right, SoftLabel soft3 = {}, SoftLabel soft4 = {});
    const SoftLabel& GetLeftSoftLabel() const { return leftSoftLabel_; }
    // Asks the canvas to show this screen's captions.
    void RequestSoftLabels() const;
    // Directly above this screen while it is alive, else on top.
    bool Push(const Ref<FormBase>& form);
    bool Pop();
    bool CheckUsable() const { return formManager_ && formProcMode_ != PROC_FINISHING; }
    int GetId() const { return id_; }
    // Unique among the screens of a run, never 0: what the touch areas that this screen draws are stamped with.
    int64_t GetSerial() const { return serial_; }
    int GetProcessMode() const { return formProcMode_; }
    bool IsAlive() const { return formProcMode_ != PROC_NEW && formProcMode_ != PROC_FINISHING; }

    int id_;
    SoftLabel leftSoftLabel_ = u"";
    SoftLabel rightSoftLabel_ = u"";
    SoftLabel softLabel3_;
    SoftLabel softLabel4_;
    std::atomic<int> formProcMode_ = PROC_NEW;
    FormManagerBase* formManager_ = nullptr;
    int continuousUpdate_ = 0;  // updates since the screen last lay below the top
    int frameRate_ = -1;        // -1: the stack's target rate
    int updateFrameRate_ = -1;  // -1: one update a frame
    bool frameSkip_ = false;    // catch up after slow frames

private:
    static inline std::atomic<int64_t> made_ = 0;
    int64_t serial_;
};
