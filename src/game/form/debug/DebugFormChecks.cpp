// The debug screen's map pages, its movement test, and the page of checks on which it opens.
#include "framework/graphics/Graphics.h"
#include "game/agent/Character2.h"
#include "game/data/CharacterData.h"
#include "game/data/MonsterData.h"
#include "game/data/QuestData.h"
#include "game/form/debug/DebugCommands.h"
#include "game/form/debug/DebugForm.h"
#include "game/form/sub/SubForm.h"
#include "game/world/Camera.h"
#include "game/world/MAA.h"
#include "game/world/Map.h"

namespace {

using Row = DebugRow;

// By Map::DISP_EVA.
constexpr FixedArray<const char16_t*, 3> EVALUATIONS = {u"off", u"冒険者視点", u"モンスター視点"};
// The evaluation grid in pixels: its corner, and the size of a half cell.
constexpr int GRID_X = 10;
// The grid starts 40 pixels down, which leaves room above it for the selector row and the title
// that EvaluationPage draws at y 24.
constexpr int GRID_Y = 40;
constexpr int GRID_STEP_X = 5;
constexpr int GRID_STEP_Y = 4;

// ShowEventMessage ignores a press on an index below this, though the row still lists those
// messages.
constexpr int FIRST_EVENT_WINDOW = 3;  // the messages before it make no window
// Quest ids up to and including this one are offered as dungeon quests and higher ones as monster
// quests, so the split depends on the order of the quest table.
constexpr int LAST_DUNGEON_QUEST = 32;
constexpr int SAMPLE_BOSS_QUEST = 39;
// An index into Map::TOWN_ADDRESS, like the one the map page steps through, and not a number of
// cells.
constexpr int LOAD_TEST_TOWN_SIZE = 2;

// Values from 1 to 100 blend from blue to red: 50 gives red 127 and blue 128. Zero is white, so
// that it stands apart from the low values, and anything outside the range gets a plain end
// colour.
int EvaluationColor(int value) {
    if (value < 0) return Graphics::BLUE;
    if (value > 100) return Graphics::RED;
    if (value == 0) return Graphics::WHITE;
    const int red = 255 * value / 100;
    return Graphics::GetColorOfRGB(red, 0, 255 - red);
}

// Prints the differences between neighbouring positions, x on the upper line and y on the lower
// one, so 40 positions give 39 numbers. At 6 pixels apiece the last begins at x 238, just inside
// the 240 pixel screen, which leaves room for one digit each.
void DrawSteps(Graphics& g, ArrayView<Int2> walk, int y) {
    for (int i = 0; i + 1 < walk.Length(); ++i) {
        g.DrawString(walk[i + 1][0] - walk[i][0], 10 + 6 * i, y);
        g.DrawString(walk[i + 1][1] - walk[i][1], 10 + 6 * i, y + 12);
    }
}

void ShowEventMessage(int index) {
    if (index >= FIRST_EVENT_WINDOW) App().Push(SubForm::MakeEvent(App().eventMsgs_[index], String(u"<x>")));
}

// Two kinds of popup need real data to fill their text, so the first adventurer and the boss of a
// sample quest stand in. The level-up text joins name and level with a tab. The other kinds get a
// placeholder.
void QueuePopup(int id) {
    if (id == UserData::PUPID_LVUP) {
        const CharacterData& adventurer = *App().characterData_[0];
        App().AddPopuupMessageLvUp(id, Concat(adventurer.GetName(), u"\t", adventurer.GetLv()), adventurer.jobAddEParam,
                                   adventurer.id_);
    } else if (id == UserData::PUPID_BOSS_EXIST) {
        const int boss = App().questData_[SAMPLE_BOSS_QUEST]->monster_bossData_;
        App().AddPopuupMessageBossExist(id, App().monsterData_[boss]->name_, {boss});
    } else {
        App().AddPopupMessage(id, String(u"<x>"));
    }
}

void OfferQuest(int id) {
    const int type = id > LAST_DUNGEON_QUEST ? QuestData::TYPE_MONSTER : QuestData::TYPE_DUNGEON;
    // The result is not checked. When the map has no place for the quest, none is added, but the
    // quest event is still raised.
    Village().GenerateQuest(type, App().questData_[id]);
    Village().OnEventFlg(UserData::EVENTFLG_QUEST);
}

}  // namespace

// The map is changed before the screen closes, as Closing runs its action first. The lambda
// captures nothing and reads the static index when the key is pressed.
DebugPage DebugForm::MapPage() {
    return {{
        Row(u"//モンスター軍団(決定)"),
        Row::Ring(u"マップ(決定)", UserData::townAddressIndex, Map::TOWN_ADDRESS.Length()).OnPress(Closing([] {
            Map::SetTownExtend(UserData::townAddressIndex);
        })),
        Row::Switch(u"敵出現ｴﾘｱの表示", Map::DISP_ENEMYAREA),
        Row::Ring(u"出現エリア評価", Map::DISP_EVA, EVALUATIONS.Length()).Showing(EVALUATIONS[Map::DISP_EVA]),
        Row::Ring(u"//出現キャラ制限", CharacterData::APPEAR_TEST, 3).Showing(),
    }};
}

DebugPage DebugForm::EvaluationPage(int evaMode) {
    // This page has only a preview and no rows, so the cursor stays on the page selector. The
    // lambda takes evaMode by value because it runs after this method has returned.
    return {.drawPreview = [this, evaMode](Graphics& g) {
        // The first name stands for the display being off, so mode 0 takes the second name and
        // mode 1 the third.
        g.DrawString(EVALUATIONS[evaMode + 1], 20, 24);
        Draw_evaMap(g, evaMode);
    }};
}

// Row 0 of the map lies at the bottom.
void DebugForm::Draw_evaMap(Graphics& g, int evaMode) {
    const EvaGrid& grid = evaMode == 0 ? *apdat_->map_->mapEva_ : *apdat_->map_->mapEva_enemy;
    const int rows = grid.Length();
    const int columns = grid[0].Length();
    // One map cell covers two columns and two rows of the grid, which makes it 10 by 8 pixels on
    // this page.
    const int right = GRID_X + GRID_STEP_X * columns;
    const int bottom = GRID_Y + GRID_STEP_Y * rows;
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < columns; ++j) {
            g.SetColor(EvaluationColor(grid[i][j]));
            // Counts up from the bottom edge, with i + 1 because a rectangle is placed by its top:
            // row 0 fills the 4 pixels just above bottom.
            g.FillRect(GRID_X + GRID_STEP_X * j, bottom - GRID_STEP_Y * (i + 1), GRID_STEP_X, GRID_STEP_Y);
        }
    }

    g.SetColor(Graphics::LIME);
    for (int x = GRID_X; x < right; x += GRID_STEP_X) g.DrawLine(x, GRID_Y, x, bottom);
    for (int y = GRID_Y; y < bottom; y += GRID_STEP_Y) g.DrawLine(GRID_X, y, right, y);

    // The three by three cells around each nest.
    g.SetColor(Graphics::FUCHSIA);
    for (const Ref<MAA>& nest : apdat_->monsterAppearAreas_) {
        // GRID_X happens to equal the width of one cell, so leaving it out moves the outline one
        // cell to the left. A nest in column 4 has its own cell at x 50, and its outline starts at
        // 40. Changing GRID_X would break this.
        const int x = 2 * GRID_STEP_X * nest->address_[0];
        const int y = bottom - 2 * GRID_STEP_Y * nest->address_[1] - 12;
        g.DrawRect(x, y, 29, 23);
        // A second outline, one pixel further in, makes the frame two pixels thick.
        g.DrawRect(x + 1, y + 1, 27, 21);
    }
}

DebugPage DebugForm::MovementPage() {
    // The speed is shown in tenths, split into whole part and decimal: 12 tenths read as 1.2. Each
    // step of the row changes it by one tenth, and since MOVE_SPEED is the static the game itself
    // uses, the change outlasts this screen.
    const int tenths = ToInt(Character2::MOVE_SPEED * 10);
    const Row spare = Row(u"").Hidden();
    return {
        {
            Row(u"Character.MOVE_SPEED").Showing(tenths / 10, u".", tenths % 10).OnStep([](int direction) {
                Character2::MOVE_SPEED += 0.1f * static_cast<float>(direction);
            }),
            spare,
            spare,
            spare,
        },
        [this](Graphics& g) { SetChMoveData(g, Character2::MOVE_SPEED); },
    };
}

// Shows by how many pixels each step moves a walker: a speed that gives uneven steps looks jerky.
void DebugForm::SetChMoveData(Graphics& g, float speed) {
    for (int i = 0; i < MOVE_TEST_STEPS; ++i) {
        // Each position is worked out from the start and not from the one before, so float errors
        // do not add up along the walk. Uneven numbers then come from rounding to whole pixels:
        // 1.5 pixels a step can only show as a mix of 1 and 2.
        const float distance = static_cast<float>(i) * speed;
        chM_pos_x[i].Set(distance, 0, 0);
        chM_pos_z[i].Set(0, 0, distance);
        chM_moveData_x[i] = Camera::ConvertGlobalToScreen(chM_pos_x[i]);
        chM_moveData_z[i] = Camera::ConvertGlobalToScreen(chM_pos_z[i]);
    }
    g.SetColor(Graphics::WHITE);
    DrawSteps(g, chM_moveData_x, 188);
    DrawSteps(g, chM_moveData_z, 216);
}

DebugPage DebugForm::ChecksPage() {
    // The load test cannot be switched off, so it starts only once.
    const auto switchOnLoadTest = [](int /*direction*/ = 0) { flg_loadCheck = 1; };
    // Unlocks first, then enlarges the town, then raises the cap on adventurers. OpenGameElement
    // also adds money and tries to place two quests, so the running game is changed for good.
    const auto startLoadTest = [this] {
        OpenGameElement();
        Map::SetTownExtend(LOAD_TEST_TOWN_SIZE);
        CrowdVillage();
    };
    return {
        {
            Row::Switch(u"負荷チェック", flg_loadCheck)
                .Indent(u"　　　")
                .OnStep(switchOnLoadTest)
                .OnHold(switchOnLoadTest)
                .OnTurnOn(startLoadTest),
            Row::Switch(u"ＦＰＳ表示", UserData::DEBUG_DISPFPS).Indent(u"　　　").StepsOnPress(),
            NewsRow(),
            TalkRow(),
            Row::Ring(u"ｲﾍﾞﾝﾄﾒｯｾｰｼﾞﾁｪｯｸ", ch_eventMsgs, apdat_->eventMsgs_.Length())
                .Showing(ch_eventMsgs + 1, u":", FirstField(apdat_->eventMsgs_[ch_eventMsgs]))
                .OnPress([] { ShowEventMessage(ch_eventMsgs); }),
            Row::Ring(u"ﾎﾟｯﾌﾟｱｯﾌﾟﾁｪｯｸ", ch_popUp, UserData::PUP_STR.Length())
                .Showing(ch_popUp + 1, u":", UserData::PUP_STR[ch_popUp])
                .OnPress(Closing([] { QueuePopup(ch_popUp); })),
            Row::Switch(u"ゲーム要素open", ch_elements).StepsOnHold().OnTurnOn([this] { OpenGameElement(); }),
            Row::Switch(u"冒険者の能力9999", testCharaJobAllMax).OnTurnOn([] {
                UserData::Test_charaParam(100, UserData::TEST_MASTER_WITH_BONUSES);
            }),
            Row::Ring(u"ｸｴｽﾄﾁｪｯｸ(決定)", ch_questData, apdat_->questData_.Length())
                .Flush()
                .Showing(ch_questData, u":", apdat_->questData_[ch_questData]->GetName(false))
                .OnHold(Closing([] { OfferQuest(ch_questData); })),
            Row::Ring(u"フキダシ", fukiIndex_, Character2::FUKIDASHI_END)
                .Flush()
                .Showing(fukiIndex_ + 1, u"/", Character2::FUKIDASHI_END),
        },
        [this](Graphics& g) { Character2::Draw_charaFukidasi_cpos(g, 190, 150, fukiIndex_); },
    };
}
