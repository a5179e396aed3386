// Music, sound effects and jingles.
#include "framework/image/ResourceManager.h"
#include "framework/sound/SoundPlayer.h"
#include "game/main/AppData.h"
#include "game/main/Main.h"
#include "game/village/UserData.h"
#include "game/world/Quest.h"

// Plays music and effects by index from one shared list, resSound_->sound. PlayBgm stops the other
// tracks of the BGM list before it starts one, PlayBgmMain picks the track from the selected
// quest, and PlayJingle registers its sound with Main and then plays it as an effect. On a silent
// device no sound is started.
const Array<Array<String>> AppData::SOUND_FILENAME = {
    {u"tavroQuest_Title.mld", u"tavroQuest_MainA.mld", u"tavroQuest_Battle.mld", u"tavroQuest_Happy.mld"},
    {u"tavroQuest_yorokobi.mld", u"tavroQuest_yorokobiShort.mld", u"tavroQuest_kanashimi.mld", u"se_06_decide.mld",
     u"se_00_kiran1.mld", u"se_03_miss.mld", u"se_07_kenkyu1.mld", u"se_09_bu.mld", u"tavroQuest_SEattackMnst1.mld",
     u"tavroQuest_SEattackMnst2.mld", u"tavroQuest_SEattackSword.mld", u"tavroQuest_SEattackLance.mld",
     u"tavroQuest_SEmagicHeal.mld", u"tavroQuest_SEmagicFire.mld", u"tavroQuest_SEmagicBlizzard.mld",
     u"tavroQuest_SEmagicThunder.mld"},
};

void AppData::PlayBgm(int bgm) {
    if (IsSilentDevice()) return;
    const Array<Ref<SoundBase>>& sounds = resSound_->sound;
    // A track already playing goes on instead of starting over.
    if (sounds[bgm]->GetState() == SoundBase::PLAYING) return;

    // Only the music is stopped; effects ring on.
    for (const int music : BGM) {
        if (sounds[music]->GetState() == SoundBase::PLAYING) sounds[music]->Stop();
    }
    SoundPlayer::GetInstance().Play(sounds[bgm]);
}

void AppData::PlayBgmMain() {
    const bool hunting = udat_->selectQuest_ && udat_->selectQuest_->maa_;
    PlayBgm(hunting ? RESSOUND_SND_BGM_BATTLE : RESSOUND_SND_BGM_MAIN1);
}

void AppData::PlaySe(int se) {
    if (!IsSilentDevice()) SoundPlayer::GetInstance().Play(resSound_->sound[se]);
}

void AppData::PlayJingle(int jingle) {
    // Registered on a silent device too, since only PlaySe checks for one.
    Main::SetJingle(resSound_->sound[jingle], Main::JINGLE_WAIT);
    PlaySe(jingle);
}
