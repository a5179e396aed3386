// The queue of pop-up messages.
#include <algorithm>

#include "framework/text/TextLayout.h"
#include "framework/util/StringUtil.h"
#include "game/form/MyFormBase.h"
#include "game/main/AppData.h"
#include "game/village/RecordSearch.h"
#include "game/village/UserData.h"

namespace {

// A counter at or below 0 is still waiting and draws nothing; UpdatePopupMessage plays the sound
// when it arrives at this value. AddAtOnce starts a message here, so the next update makes it 2
// and the sound is passed over.
constexpr int FIRST_VISIBLE_TICK = 1;

String PopupText(int id, const AppData::TextArgs& args) {
    const String text = MyFormBase::LT(UserData::PUP_STR[id]);
    return args ? StringUtil::Replace(text, *args) : text;
}

// One that shows at once, and so without the sound.
PopupMessage& AddAtOnce(AppData& game, int id, const AppData::TextArgs& args) {
    game.AddPopupMessage(id, PopupText(id, args), FIRST_VISIBLE_TICK, AppData::POPUP_BASETIME);
    return *game.popupMessages_.LastElement();
}

}  // namespace

void AppData::AddPopupMessage(int id, const TextArgs& args) {
    AddPopupMessage(id, args, UserData::PUP_WAIT[id]);
}

// The delay becomes a negative start. With a wait of 3 the counter runs -2, -1, 0, 1, so the
// message comes up on the fourth update after it has a slot.
void AppData::AddPopupMessage(int id, const TextArgs& args, int wait) {
    AddPopupMessage(id, PopupText(id, args), -wait, POPUP_BASETIME);
}

// Here `wait` is the raw start of the counter, not a delay: a negative value holds the message
// back, a positive one skips the beginning of its life.
void AppData::AddPopupMessage(int id, const String& msg, int wait, int time) {
    const auto popup = New<PopupMessage>();
    popup->text = New<TextLayout>();
    popup->text->SetColor(PopupMessage::TEXT_COLOR);
    popup->text->SetText(msg);
    popup->kind = id;
    popup->counter = wait;
    popup->showTime = time;
    popupMessages_.AddElement(popup);
}

void AppData::AddPopuupMessageLvUp(int id, const TextArgs& args, ArrayView<Int2> param, int charaDataId) {
    PopupMessage& popup = AddAtOnce(*this, id, args);
    popup.gains = Array<Int2>::CopyOf(param);
    popup.charaDataId = charaDataId;
}

void AppData::AddPopuupMessageBossExist(int id, const TextArgs& args, ArrayView<int> param) {
    AddAtOnce(*this, id, args).param = Array<int>::CopyOf(param);
}

void AppData::AddPopuupMessageGetTPoint(int id, const TextArgs& args, ArrayView<int> param) {
    AddAtOnce(*this, id, args).param = Array<int>::CopyOf(param);
}

// A null script or a missing message is stored as an empty one.
void AppData::AddPopupScriptBuffer(const Array<int>& script, int popId, const std::optional<String>& popMsg) {
    popupScriptBuffer_.AddElement({script ? script : Array<int>(0), popId, popMsg.value_or(u"")});
}

bool AppData::ChExistPopup(int id) const {
    return GetExistPopupNum(id) > 0;
}

int AppData::GetExistPopupNum(int id) const {
    return CountOf(popupMessages_, [=](const PopupMessage& popup) { return popup.kind == id; });
}

Ref<PopupMessage> AppData::GetPopupMessage(int key) const {
    for (int i = popupMessages_.Size() - 1; i >= 0; --i) {
        if (popupMessages_[i]->key == key) return popupMessages_[i];
    }
    return nullptr;
}

void AppData::RemovePopupMessages(int id) {
    // Backwards, since a removal shifts the later elements down by one.
    for (int i = popupMessages_.Size() - 1; i >= 0; --i) {
        if (popupMessages_[i]->kind == id) popupMessages_.RemoveElementAt(i);
    }
}

void AppData::ClearPopupMessages() {
    popupMessages_.Clear();
}

void AppData::UpdatePopupMessage() {
    // Only messages that hold a slot age; the others keep their counters until an earlier one
    // goes. Running from the last slot down, a removal makes the loop skip none.
    for (int slot = std::min(popupMessages_.Size(), PopupMessage::SLOT_NUM) - 1; slot >= 0; --slot) {
        PopupMessage& popup = *popupMessages_[slot];
        if (++popup.counter < 0) continue;
        if (popup.counter == FIRST_VISIBLE_TICK) PlaySe(RESSOUND_SND_SE_BU);
        // A life is slide in, `showTime`, slide out. At exactly this sum the drawn height has
        // already reached 0, so removal one tick later cuts nothing off.
        if (popup.counter > popup.showTime + 2 * PopupMessage::SLIDE_TIME) popupMessages_.RemoveElementAt(slot);
    }
}
