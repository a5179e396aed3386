// The information on a kind of monster.
#include <algorithm>

#include "framework/app/Canvas.h"
#include "framework/util/StringUtil.h"
#include "game/agent/Character2.h"
#include "game/data/MonsterData.h"
#include "game/draw/CommonArt.h"
#include "game/draw/PanelKit.h"
#include "game/form/sub/SubFormList.h"

namespace {

// Fills the information window for one kind of monster and closes it on select or back.
// Draw_monsterInfo reads monsterData_, which has to be set before the window is drawn, and passes
// it to helpers that each draw one part at fixed positions. frame_ does nothing but animate the
// figure.
constexpr int DIGITS = panel::DIGITS_GAIN;

// A kind grows stronger the more often it is beaten.
int StrengthLevel(const Ref<MonsterData>& monster) {
    constexpr int AS_LEVEL = 2;
    // Bosses are graded by a function of their own. Both are given the same last argument, so the
    // results can be shown alike.
    return monster->Check(MonsterData::FLAG_BOSS) ? Character2::GetDieRateBossValue(monster, 0, AS_LEVEL)
                                                  : Character2::GetDieRateValue(monster, 0, AS_LEVEL);
}

void DrawNameAndLevel(Graphics& g, const Ref<MonsterData>& monster) {
    DrawColumnHead(g, monster->name_, 26);
    const int level = StrengthLevel(monster);
    // Level 1 is the ordinary state and gets no mark.
    if (level < 2) return;
    // The level follows the name: a name 40 wide puts the mark at 71 and the number at 89.
    const int width = g.GetFont().StringWidth(monster->name_);
    DrawCommonImage(g, width + 31, 70, AppData::RESCOM_IMG_WND_LV);
    AppData::GetInstance().DrawNumImage(g, DIGITS, level, width + 49, 70);
}

void DrawBounty(Graphics& g, int townPoints) {
    DrawTownPointIcon(g, ByLanguage(142, 166), 67);
    // Outside Japanese the value goes without a caption, so the function ends here.
    if (!MyFormBase::Jp()) return AppData::GetInstance().Draw_plusValue(g, 210, 70, townPoints, DIGITS);
    DrawColumnHead(g, u"支給", 160);
    panel::DrawNumber(g, 210, 70, townPoints, DIGITS);
}

void DrawFigure(Graphics& g, const MonsterData& monster, int frame) {
    // The pace depends on the monster's size. If a step lasts 6 frames, frame 27 gives 27 / 6 = 4,
    // and 4 % 4 starts the walk again at step 0.
    const int stepFrames = Character2::SEB_H_WALK_MONSTER_SPEED[monster.size_];
    DrawCommonImage(g, 23, 89, AppData::RESCOM_IMG_MP_BACK);
    panel::DrawShadow(g, 70, 158, monster.shadowFrame_);
    panel::DrawWalkingMonster(g, 70, 157, monster, frame / stepFrames % 4, panel::FACE_RIGHT, frame);
}

// Outside Japanese there is room for two words, one under the other.
void DrawCaption(Graphics& g, const String& caption, int y) {
    if (MyFormBase::Jp()) return DrawLabel(g, caption, 125, y);
    const EnglishFontSize size(g, 10);
    const Array<String> words = StringUtil::Split(MyFormBase::LT(caption), u" ");
    // Words after the second are dropped, and a single word leaves the lower line empty. For y =
    // 95 the lines stand at 98 and 112.
    for (int line = 0; line < std::min(words.Length(), 2); ++line) DrawLabel(g, words[line], 125, y + 3 + 14 * line);
}

void DrawBattleRecord(Graphics& g, const MonsterData& monster) {
    AppData& apdat = AppData::GetInstance();
    DrawCaption(g, u"倒した数…", 95);
    apdat.Draw_count3(g, 210, ByLanguage(110, 104), monster.dieCnt_total_, DIGITS);
    DrawCaption(g, u"倒された人数…", 129);
    apdat.Draw_count4(g, 210, ByLanguage(144, 138), monster.nockOutNum_, DIGITS);
}

void DrawSpoils(Graphics& g, MonsterData& monster) {
    AppData& apdat = AppData::GetInstance();
    DrawCommonFrame(g, 42, 178, AppData::RESCOM_SEB_WND_EXP, AppData::RESCOM_IMG_WND_EXP, 0);
    panel::DrawNumber(g, 95, 177, monster.GetExp(), DIGITS);
    AppData::DrawSeb(g, 147, 189, apdat.resCom2_->seb[AppData::RESCOM2_SEB_MONSTER_MONEY],
                     apdat.resCom2_->img[AppData::RESCOM2_IMG_MONSTER_MONEY], 1);
    apdat.Draw_money(g, 200, 177, monster.GetDropMoney(), DIGITS);
}

}  // namespace

bool SubForm::Update_monsterInfo() {
    // There is nothing to decide here, so both keys simply close the window.
    return canvas_->CheckKeyPulse(Canvas::KEY_SELECT) || IsBackPushed() ? Pop() : true;
}

void SubForm::Draw_monsterInfo(Graphics& g) {
    DrawListWindow(g, u"モンスター情報");
    DrawNameAndLevel(g, monsterData_);
    DrawBounty(g, monsterData_->townPoint_);
    DrawFigure(g, *monsterData_, frame_);
    DrawBattleRecord(g, *monsterData_);
    DrawSpoils(g, *monsterData_);
    DrawLabel(g, monsterData_->explain_, 120, 198, Graphics::ANCHOR_CENTER);
    AddTouchAnywhere();
}
