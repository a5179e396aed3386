// The game screen's own queue of events and waits.
#include <algorithm>

#include "framework/util/Property.h"
#include "game/form/GameForm.h"
#include "game/form/sub/SubForm.h"
#include "game/main/AppData.h"

void GameForm::AddCommandWait(int wait) {
    script_.AddElement({SCR_WAIT, wait});
}

void GameForm::AddCommandEvent(int evtId) {
    script_.AddElement({SCR_EVENT, evtId});
}

void GameForm::AddCommandScene(int on) {
    script_.AddElement({SCR_SCENE, on});
}

void GameForm::AddCommandSpecial(const Array<int>& arg) {
    const Array<int> command(1 + (arg ? arg.Length() : 0));
    command[0] = SCR_SPECIAL;
    if (arg) std::ranges::copy(arg, command.begin() + 1);
    script_.AddElement(command);
}

void GameForm::ClearScript() {
    script_.RemoveAllElements();
}

Array<int> GameForm::GetFirstScript() const {
    return script_.IsEmpty() ? nullptr : script_.FirstElement();
}

// Runs one command, after any scene markers in front of it. An unknown command blocks the queue.
void GameForm::Script() {
    while (const Array<int> command = GetFirstScript()) {
        switch (command[0]) {
            case SCR_EVENT: apdat_->ExecEvent(command[1], apdat_->save_->strs[AppData::SAVES_NAME]); break;
            case SCR_WAIT: Push(SubForm::MakeWait(command[1])); break;
            case SCR_SCENE:
            case SCR_SPECIAL: break;
            default: return;
        }
        script_.RemoveElementAt(0);
        if (command[0] != SCR_SCENE) return;
    }
}
