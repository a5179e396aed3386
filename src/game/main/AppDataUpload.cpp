// Sending the saves to the support service. The upload runs inside one update of the title screen, so it keeps the
// window alive by itself.
#include <algorithm>

#include "framework/app/Canvas.h"
#include "framework/app/Dialog.h"
#include "framework/app/IApplication.h"
#include "framework/compat/JCalendar.h"
#include "framework/compat/JSystem.h"
#include "framework/compat/JThread.h"
#include "framework/compat/ScopeExit.h"
#include "framework/compat/StringEx.h"
#include "framework/graphics/Graphics.h"
#include "framework/io/RecordStore.h"
#include "framework/io/ScratchPad.h"
#include "framework/util/Log.h"
#include "framework/util/Property.h"
#include "framework/util/TimeStamp.h"
#include "game/main/AppData.h"
#include "platform/Window.h"

namespace {

// What an upload sends.
constexpr int SEND_CURRENT_SLOT = 0;
constexpr int SEND_SYSTEM_AND_FIRST_SLOT = 1;
constexpr int SEND_SCRATCH_PADS = 2;

// The most that one save part carries; the last part may be shorter.
constexpr int PART_SIZE = 61440;  // bytes
constexpr int POLL_MILLIS = 100;

// False when the player closes the window.
bool PollInput() {
    platform::Window& window = platform::Window::Current();
    window.PumpEvents();
    // The input takes seconds, so each poll counts as 0.1 of one, which matches the sleep in the
    // waiting loop.
    window.GetInput().BeginFrame(POLL_MILLIS / 1000.0f);
    AppData::canvas_->DecideKeyState();
    return !window.IsCloseRequested();
}

void ShowScreen(AppData& game) {
    platform::Window& window = platform::Window::Current();
    window.BeginPicture();
    {
        // The inner block ends the GUI group before the picture is presented, and the ScopeExit
        // ends it even when Draw throws.
        Graphics::InitGUIGroup();
        const ScopeExit endGroup(Graphics::EndGUIGroup);
        game.Draw();
    }
    window.Present();
}

int ShowDialog(int type, const String& title, const String& text) {
    Dialog dialog(type, title);
    dialog.SetText(text);
    return dialog.Show();
}

bool AskToRetry() {
    // Any answer other than No counts as a retry.
    return ShowDialog(Dialog::TYPE_YES_NO, u"ｴﾗｰ", u"エラーが発生しました。リトライしますか？") != Dialog::BUTTON_NO;
}

Bytes ReadScratchPad(int pad) {
    return ScratchPad::ReadByteArray(pad, 0, ScratchPad::GetSPSize(pad));
}

void CopyInto(const Bytes& buffer, int offset, const Bytes& data) {
    JSystem::Arraycopy(data, 0, buffer, offset, data.Length());
}

// One call's worth of sending, through all its retries.
class Upload {
public:
    // The text is put together once, so each retry sends the same details.
    Upload(AppData& game, const String& text, int type)
        : game_(game),
          type_(type),
          info_(Concat(u"dev=", game.platform_, u"\nver", AppData::APPLI_VERSION, u"\n", text)) {}

    // True when it is over: complete, or abandoned by the player.
    bool Attempt() {
        try {
            Send();
            return true;
        } catch (const std::exception& e) {
            // Logs the number of the step that failed: an error while cutting gives 2. A retry
            // returns false, and the caller's loop then starts again from the reading, with the
            // parts already sent going out once more.
            Log::Info(Concat(u"error_line = ", static_cast<int>(step_)), e);
            return !AskToRetry();
        }
    }

private:
    // In the order in which Send goes through them.
    enum class Step { Reading = 1, Cutting, Sending, Saving, Thanking };

    struct Part {
        String name;
        int index;
        Bytes content;
    };

    void Send() {
        step_ = Step::Reading;
        const Bytes data = ReadData();
        step_ = Step::Cutting;
        const Vector<Part> parts = CutIntoParts(data);
        step_ = Step::Sending;
        for (const Part& part : parts) {
            // Giving up on a part ends the upload without an exception, so Attempt reports it as
            // over, and neither the system save nor the thanks follow.
            if (!SendPart(part)) return;
        }
        step_ = Step::Saving;
        game_.SaveSystem();
        step_ = Step::Thanking;
        ShowDialog(
            Dialog::TYPE_INFO, u"完了",
            u"送信を完了しました。<br>ご協力ありがとうございます。<br>今後もタブロパークを宜しくお願い致します。");
    }

    Bytes ReadData() {
        switch (type_) {
            case SEND_CURRENT_SLOT: return ReadCurrentSlot();
            case SEND_SYSTEM_AND_FIRST_SLOT: return ReadSystemAndFirstSlot();
            case SEND_SCRATCH_PADS: return ReadScratchPads();
            default: return nullptr;
        }
    }

    Bytes ReadCurrentSlot() {
        try {
            return RecordStore::ReadRecord(AppData::RS_SYSTEM, AppData::GameRecordOf(AppData::currentSaveSlot_, false));
        } catch (const std::exception& e) {
            // The reason why the record failed travels in the info part, while the first scratch
            // pad is sent in the record's place.
            Mark(Concat(u"\nRecordStore[", ExceptionText(e), u"]"));
            return ReadScratchPad(0);
        }
    }

    // The service expects each record in a field of its announced size.
    Bytes ReadSystemAndFirstSlot() {
        Mark(u"\nscratchpad");
        const Bytes buffer(AppData::RSSYS_SIZE_SYSSAME + AppData::RSSYS_SIZE_SAVE1);
        CopyInto(buffer, 0, RecordStore::ReadRecord(AppData::RS_SYSTEM, AppData::RSSYS_SYSSAVE));
        // Starts at the announced size and not where the first record ended, so a shorter system
        // save does not move the game.
        CopyInto(buffer, AppData::RSSYS_SIZE_SYSSAME,
                 RecordStore::ReadRecord(AppData::RS_SYSTEM, AppData::RSSYS_SAVE1));
        return buffer;
    }

    Bytes ReadScratchPads() {
        Mark(u"\nall-scratchpad");
        const Bytes first = ReadScratchPad(0);
        const Bytes second = ReadScratchPad(1);
        const Bytes buffer(first.Length() + second.Length());
        CopyInto(buffer, 0, first);
        CopyInto(buffer, first.Length(), second);
        return buffer;
    }

    void Mark(const String& marker) {
        // The first marker stays, so a retry does not change or repeat it.
        if (marker_.IsEmpty()) marker_ = marker;
    }

    Vector<Part> CutIntoParts(const Bytes& data) const {
        const String village = game_.save_ ? game_.save_->strs[AppData::SAVES_NAME] : String();
        // The info part goes first and takes in marker_, which the reading sets, so the data must
        // be read before it is cut.
        Vector<Part> parts = {{u"info", 0, StringEx::GetBytes(Concat(village, u"\n", info_, marker_))}};
        // With 150000 bytes the offsets are 0, 61440 and 122880, which gives parts 0 and 1 of
        // 61440 bytes and part 2 of 27120. Data of length zero leaves the info part alone.
        for (int offset = 0; offset < data.Length(); offset += PART_SIZE) {
            const ArrayView piece(data.begin() + offset, std::min(data.Length() - offset, PART_SIZE));
            parts.AddElement({u"save", offset / PART_SIZE, Bytes::CopyOf(piece)});
        }
        return parts;
    }

    // False when the player gives up.
    bool SendPart(const Part& part) {
        const String url = Concat(AppData::URL, u"save.php?", AppData::CGI_COMMON_QUERY, u"&pid=", AppData::PID,
                                  u"&ver=", AppData::APPLI_VERSION);
        // A retry here repeats this part only; the parts before it are not sent again.
        do {
            // Drawn before each try, since the retry dialog may have been on the screen.
            ShowScreen(game_);
            try {
                AppData::Post(url, part.name, Concat(part.index), date_, part.content);
                return true;
            } catch (const std::exception& e) {
                Log::Info(e);
            }
        } while (AskToRetry());
        return false;
    }

    AppData& game_;
    const int type_;
    const String info_;
    // Taken once per upload, so all parts carry the same stamp, retries included.
    const String date_ = FormatDottedTimeStamp(JCalendar());
    String marker_;  // tells the service which kind of data follows
    Step step_ = Step::Reading;
};

}  // namespace

void AppData::SendSaveData(const String& text, bool scratchpad) {
    // The int result selects the other overload. True sends the two records, not the scratch pads,
    // which can be asked for only by passing the type as an int.
    SendSaveData(text, scratchpad ? SEND_SYSTEM_AND_FIRST_SLOT : SEND_CURRENT_SLOT);
}

void AppData::SendSaveData(const String& text, int type) {
    Upload upload(*this, text, type);
    canvas_->SetSoftLabel(Canvas::SOFT_KEY_1, u"");
    canvas_->SetSoftLabel(Canvas::SOFT_KEY_2, u"");
    sendState_ = SENDSTATE_WAIT;
    // Drops earlier key presses, so that one of them does not confirm the upload.
    canvas_->ClearKeyBuffer();

    while (PollInput()) {
        // Read before the drawing, which may change the state. The pass that takes the select key
        // still sleeps, and the next one draws the sending message before Attempt holds up the
        // loop. After a failed attempt the state stays at connecting, so a retry needs no new
        // confirmation.
        const bool confirmed = sendState_ == SENDSTATE_CONNECTING;
        ShowScreen(*this);  // also takes the select key
        if (!confirmed) JThread::Sleep(POLL_MILLIS);
        else if (upload.Attempt()) return;
    }
}

void AppData::Draw() {
    Graphics& g = *canvas_->BeginPaint();
    // What follows is laid out on a square of 240 by 240, whatever the size of the window.
    g.Scale(IApplication::GetCurrentApp().GetScaleRatio());
    g.SetColor(0, 0, 64);
    g.FillRect(0, 0, 240, 240);

    g.SetColor(Graphics::WHITE);
    const auto drawCentred = [&](const String& line, int y) { g.DrawString(line, 120 - g.StringWidth(line) / 2, y); };
    if (sendState_ == SENDSTATE_WAIT) {
        drawCentred(u"決定キーを押すと送信を開始します。", 100);
        // Drawing also moves the state on, so the loop must keep drawing for the key to be
        // noticed. The new text appears with the next picture.
        if (canvas_->CheckKeyPulse(Canvas::KEY_SELECT)) sendState_ = SENDSTATE_CONNECTING;
    } else if (sendState_ == SENDSTATE_CONNECTING) {
        drawCentred(u"セーブデータの送信中...", 100);
        drawCentred(u"電源キーを押さないでください。", 116);
    }
    canvas_->EndPaint();
}
