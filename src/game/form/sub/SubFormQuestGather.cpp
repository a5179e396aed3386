// The call for a quest's party, and the arrival of those who answer it.
#include <algorithm>

#include "framework/app/Canvas.h"
#include "framework/cfg/Config.h"
#include "game/data/CharacterData.h"
#include "game/data/QuestData.h"
#include "game/draw/CommonArt.h"
#include "game/draw/PanelKit.h"
#include "game/form/GameForm.h"
#include "game/form/sub/SubFormAdventurers.h"
#include "game/surface/GameView.h"
#include "game/village/UserData.h"
#include "game/world/GameUtil.h"
#include "game/world/Quest.h"

namespace {

// The numbers of a volunteer's entry in ary1. The clock is negative until they come into view.
enum { WALKER_ID, WALKER_CLOCK, WALKER_BALLOON };

// Lies outside the indices of QUESTJOIN_FUKIDASHI, which start at 0.
constexpr int NO_BALLOON = -1;
constexpr int BALLOON_PERCENT = 35;

// On a volunteer's clock: along the front, up to the door, and away behind its post.
constexpr int FRONT_END = SubForm::DUNGEONGATHER_ANIME[0];
constexpr int SLOPE_END = SubForm::DUNGEONGATHER_ANIME[1];
constexpr int WALK_END = SubForm::DUNGEONGATHER_ANIME[2];
constexpr int BALLOON_BEGIN = 20;
constexpr int BALLOON_END = 55;
constexpr int BALLOON_CAP = 8;  // the rounded end on either side of a balloon's words, and a pixel to spare

// The hall's picture, in which the volunteers walk.
constexpr int PICTURE_LEFT = 30;
constexpr int PICTURE_TOP = 67;
constexpr int PICTURE_WIDTH = 180;
constexpr int PICTURE_HEIGHT = 80;

// The eager and the decorated come more readily, and nobody likes a crowd.
int JoinPercent(const CharacterData& candidate, int partySize) {
    // The three parts add up to a percentage. A candidate with the highest putUp_ and three medals
    // has 40 + 20 = 60 while the party is at JOIN_MIN, but 10 when one place is left. The sum can
    // drop below zero, and then the candidate does not join.
    return GameUtil::RateConvert(candidate.putUp_, CharacterData::PUTUP_MIN, CharacterData::PUTUP_MAX, 15, 40, true) +
           GameUtil::RateConvert(candidate.medalNum_, 0, 3, 0, 20, true) +
           GameUtil::RateConvert(partySize, QuestData::JOIN_MIN, QuestData::JOIN_MAX - 1, 0, -50, true);
}

Vector<int> ChooseVolunteers() {
    WindowList candidates = KnownAdventurers();
    // Without the shuffle the same adventurers would be asked first each time, and they have the
    // best chances.
    Shuffle(candidates);
    Vector<int> party;
    for (int i = candidates.Size() - 1; i >= 0 && party.Size() < QuestData::JOIN_MAX; --i) {
        const Ref<CharacterData> candidate = candidates[i].As<CharacterData>();
        // Up to JOIN_MIN everyone asked is taken without a roll, after that the chance decides.
        // The party is smaller than JOIN_MIN only if too few adventurers are known.
        if (party.Size() < QuestData::JOIN_MIN || GameUtil::Random(100) < JoinPercent(*candidate, party.Size())) {
            party.AddElement(candidate->id_);
        }
    }
    return party;
}

int ChooseBalloon(int previous) {
    // Whoever follows a speaker stays silent, so two neighbours in the line never both have a
    // balloon.
    if (previous != NO_BALLOON || GameUtil::Random(100) >= BALLOON_PERCENT) return NO_BALLOON;
    return GameUtil::Random(UserData::QUESTJOIN_FUKIDASHI.Length());
}

// Spreads the arrivals over `frames`, a little unevenly.
WindowList ScheduleArrivals(const Vector<int>& party, int frames) {
    constexpr int LEAST_GAP = 3;
    // Dividing by one more than the party's size leaves some time over at the end. The lower limit
    // keeps a large party from walking on top of each other.
    const int gap = std::max(frames / (party.Size() + 1), LEAST_GAP);
    const int jitter = std::max(1, gap - LEAST_GAP);
    WindowList schedule;
    int balloon = NO_BALLOON;
    for (int i = 0; i < party.Size(); ++i) {
        // With 100 frames and four volunteers, gap is 20 and jitter 17. The first clock lies
        // between -12 and -28, the second between -32 and -48, so the order of the party is kept
        // with at least four frames between neighbours. The start is below zero for any gap, which
        // AdvanceWalkers needs in order to notice an arrival.
        const int clock = jitter / 2 - gap * (i + 1) - GameUtil::Random(jitter);
        balloon = ChooseBalloon(balloon);
        schedule.AddElement(Array<int>{party[i], clock, balloon});
    }
    return schedule;
}

// Whoever comes into view queues for a name card in ary2.
void AdvanceWalkers(SubForm& form, int pace) {
    for (const WindowItem& entry : form.ary1) {
        const Array<int> walker = entry.As<Array<int>>();
        const bool wasHidden = walker[WALKER_CLOCK] < 0;
        // Writes through to the entry in ary1, because the Array handle shares its numbers with
        // it.
        walker[WALKER_CLOCK] += pace;
        // Looks for the change of sign, not for zero itself: at double pace a clock can go from -1
        // to 1. Each volunteer passes this point once.
        if (!wasHidden || walker[WALKER_CLOCK] < 0) continue;
        const WindowItem card(AdventurerOf(walker[WALKER_ID]));
        form.ary2.AddElement(card);
        // The first arrival has no card to wait for, so it is counted and its time started here.
        // Later ones are counted by AdvanceNameCards when their card comes to the front.
        if (SubForm::dungen_listCnt == 0) {
            SubForm::dungen_listCnt = 1;
            SubForm::dungen_nameCnt = SubForm::DUNGEON_NAMETIME;
        }
    }
}

// A card stays until its time is up and another one waits.
void AdvanceNameCards(WindowList& queue, int pace) {
    if (SubForm::dungen_nameCnt > 0) {
        SubForm::dungen_nameCnt -= pace;
        // A lone card whose time is up stays on show, with the counter at zero or below.
        if (SubForm::dungen_nameCnt > 0 || queue.Size() < 2) return;
        queue.RemoveElementAt(0);
        ++SubForm::dungen_listCnt;
    }
    // Reached with no time running: either a card has just been replaced, or a lone card has been
    // joined by another. The card in front gets a full DUNGEON_NAMETIME, but only if someone is
    // waiting behind it.
    if (queue.Size() >= 2) SubForm::dungen_nameCnt = SubForm::DUNGEON_NAMETIME;
}

void EnlistVolunteers(const SubForm& form) {
    // Clears out the party of an earlier quest before the new one is added.
    form.udat_->joinQuestList_.RemoveAllElements();
    for (const WindowItem& entry : form.ary1) {
        const Ref<CharacterData> member = AdventurerOf(entry.As<Array<int>>()[WALKER_ID]);
        // Both counts belong to one quest and are shown in its reports, so they start from zero
        // here.
        member->quest_nockOutNum_ = 0;
        member->quest_downNum_ = 0;
        form.udat_->joinQuestList_.AddElement(member->id_);
    }
}

void HandOverQuest(SubForm& form, int nextType) {
    const Ref<SubForm> next = New<SubForm>(nextType);
    // Set before Push, so the next window has its quest from the moment it is pushed.
    next->quest_ = form.quest_;
    form.Push(next);
    form.Pop();
}

void DrawHall(Graphics& g) {
    panel::DrawAnnouncement(g, u"求む！冒険者");
    g.DrawImage(panel::EventImage(AppData::RESEVENT_IMG_NORMAL), PICTURE_LEFT, PICTURE_TOP);
}

Int2 WalkerPosition(int clock) {
    const auto along = [clock](int begin, int end, int from, int to) {
        return GameUtil::RateConvert(clock, begin, end, from, to, true);
    };
    // Each leg starts where the last one ended, (80, 142) and then (61, 121), so the walker never
    // jumps. The path begins at 220 and ends at 20, outside the picture's edges at 210 and 30,
    // which lets the clip hide both ends.
    if (clock < FRONT_END) return {along(0, FRONT_END, 220, 80), 142};
    if (clock < SLOPE_END) return {along(FRONT_END, SLOPE_END, 80, 61), along(FRONT_END, SLOPE_END, 142, 121)};
    return {along(SLOPE_END, WALK_END, 61, 20), 121};
}

void DrawWalker(Graphics& g, const Array<int>& walker, int frame) {
    const int clock = walker[WALKER_CLOCK];
    // Volunteers stay in ary1 before and after their walk, because EnlistVolunteers needs the
    // whole list. They are just not drawn.
    if (clock < 0 || clock >= WALK_END) return;
    const Int2 at = WalkerPosition(clock);
    DrawArmedFigure(g, at[0], at[1], AdventurerOf(walker[WALKER_ID]), WalkingStance(frame), panel::FACE_LEFT, frame);
    if (walker[WALKER_BALLOON] != NO_BALLOON && clock >= BALLOON_BEGIN && clock < BALLOON_END) {
        // A volunteer who speaks near the picture's edge has the balloon beside the head, whole, rather than cut.
        const String said = UserData::QUESTJOIN_FUKIDASHI[walker[WALKER_BALLOON]];
        const int half = g.GetFont().StringWidth(said) / 2 + BALLOON_CAP;
        // The picture ends at 210, so a balloon with a half of 40 is centred at 170 at the
        // furthest.
        const int x = std::min(at[0], PICTURE_LEFT + PICTURE_WIDTH - half);
        AppData::GetInstance().Draw_fukidashi(g, said, x, at[1] - 45);
    }
}

void DrawNameCard(Graphics& g, const Ref<CharacterData>& adventurer) {
    DrawFigure(g, 48, 183, adventurer, {}, panel::FACE_RIGHT, 0);
    DrawLabel(g, adventurer->GetName(), 69, 191, Graphics::ANCHOR_CENTER);
    DrawLevelIcon(g, 71, 174);
    DrawLevel(g, 105, 174, adventurer->GetLv(), panel::DIGITS_GAIN);
    AppData::GetInstance().Draw_medal2(g, 69, 157, adventurer->medalNum_);
}

}  // namespace

bool SubForm::Update_questGather() {
    if (!IsDecidePushed()) return IsBackPushed() ? Pop() : true;
    const int cost = quest_->GetQuestData()->cost_;
    // Checked before anything changes, so a refusal leaves the money, the game's state and this
    // window as they were.
    if (!apdat_->ChPayMoney(cost)) return RefuseWithEvent(AppData::EVENT_NONE_MONEY);
    apdat_->SubMoney(cost, UserData::RECORD_ID_ELSE);
    apdat_->frmGame_->ChangeState(GameForm::STATE_MAIN);
    HandOverQuest(*this, TYPE_QUEST_GATHERANIME);
    return true;
}

void SubForm::Draw_questGather(Graphics& g) {
    DrawHall(g);
    DrawBlueLabel(g, u"費用", 46, 164);
    DrawPrice(g, 194, 165, quest_->GetQuestData()->cost_);
    Draw_btmMsg(g, u"冒険者を募集する", 184);
}

bool SubForm::Init_questGatherAnime() {
    const Vector<int> party = ChooseVolunteers();
    DUNGEONGATHER_ANIME_TIME = std::min(DUNGEONGATHER_ANIME_TIME_MIN + 5 * party.Size(), DUNGEONGATHER_ANIME_TIME_MAX);
    // The arrivals are spread over DUNGEONGATHER_ANIME_TIME. WALK_END is added so that the last to
    // come can still finish the whole walk.
    DUNGEONGATHER_ANIME_END = DUNGEONGATHER_ANIME_TIME + WALK_END;
    ary1 = ScheduleArrivals(party, DUNGEONGATHER_ANIME_TIME);
    ary2.RemoveAllElements();
    // These two are static and outlast the window. A count left from an earlier call would keep
    // AdvanceWalkers from starting the first card.
    dungen_nameCnt = 0;
    dungen_listCnt = 0;
    return true;
}

bool SubForm::Update_questGatherAnime() {
    const int pace = canvas_->CheckKeyState(Canvas::KEY_SELECT) ? 2 : 1;
    // Only the surplus is added, since frame_ already advances by one per update. The debug key's
    // four extra frames go to the clock of the scene and not to the walkers.
    const int skipped = pace - 1 + (Config::DEBUG_CMD && canvas_->CheckKeyState(Canvas::KEY_6) ? 4 : 0);
    frame_ += skipped;
    frame2_ += skipped;
    AdvanceWalkers(*this, pace);
    AdvanceNameCards(ary2, pace);
    if (frame_ < DUNGEONGATHER_ANIME_END) return true;

    // Must be asked before ExecEvent, so that the first gathering gets its own event and later
    // ones the usual one.
    const bool first = !apdat_->CheckAlreadyEvent(AppData::EVENT_DUNGEON_FIRST_GATHEREND);
    apdat_->ExecEvent(first ? AppData::EVENT_DUNGEON_FIRST_GATHEREND : AppData::EVENT_DUNGEON_GATHEREND,
                      Concat(dungen_listCnt));
    // Fills the party before the next window opens. It reads ary1, not the name cards, so everyone
    // is enlisted even if their card never came up.
    EnlistVolunteers(*this);
    HandOverQuest(*this, TYPE_QUEST_GATHERLIST);
    return false;
}

void SubForm::Draw_questGatherAnime(Graphics& g) {
    DrawHall(g);
    {
        const ClipScope picture(g, PICTURE_LEFT, PICTURE_TOP, PICTURE_WIDTH, PICTURE_HEIGHT);
        // After the walkers, a piece of the same picture is drawn over them. Its corner (0, 38)
        // goes to (30, 105), which is 30 + 0 and 67 + 38, exactly where DrawHall has put it.
        for (const WindowItem& walker : ary1) DrawWalker(g, walker.As<Array<int>>(), frame_);
        // The door post, behind which the walkers vanish.
        g.DrawImage(panel::EventImage(AppData::RESEVENT_IMG_NORMAL), 30, 105, 0, 38, 19, 22);
    }
    // Empty until the first volunteer comes into view.
    if (!ary2.IsEmpty()) DrawNameCard(g, ary2[0].As<CharacterData>());
    DrawLabel(g, u"合計", 132, 175);
    panel::DrawNumber(g, 188, 174, dungen_listCnt, AppData::RESCOM_SEB_NUMBER03);
    DrawLabel(g, u"人", 190, 175);
    // Stands in for the select key, which doubles the pace while held.
    GameView::AddTouch(GameView::ID_KEYPRESS, GameView::KEYID_SELECT,
                       TouchOption::Create(TouchOption::FLAG_MIN_PRIORITY));
}
