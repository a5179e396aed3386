// What the village does with the screens: it keeps the screen stack, and follows an adventurer on the game screen.
#include "framework/app/Canvas.h"
#include "game/agent/Character2.h"
#include "game/data/CharacterData.h"
#include "game/form/FormManager.h"
#include "game/form/GameForm.h"
#include "game/main/AppData.h"
#include "game/village/UserData.h"
#include "game/world/Camera.h"

void UserData::Init() {
    apdat_ = &AppData::GetInstance();
    canvas_ = &Canvas::GetInstance();
    formMan_ = &FormManager::GetInstance();
    Reset();
}

bool UserData::ProcChaseCommandFromInfoWindow(const Ref<CharacterData>& charaData) {
    const Ref<Character2> human = GetCharaInTownFromCharaInfoWindow(charaData);
    if (!human) {
        apdat_->ExecEvent(AppData::EVENT_CHARA_NOT_INTOWN, charaData->GetName());
        return false;
    }
    formMan_->ChangeCurrentForm(apdat_->frmGame_, false);
    apdat_->frmGame_->ChangeState(GameForm::STATE_CHASE_CHARA);
    apdat_->camera->state_ = Camera::STATE_CHASE;
    apdat_->camera->subPlayer_ = human;
    return true;
}
