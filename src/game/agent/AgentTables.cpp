// The agents' tables whose rows differ in length.
#include "game/agent/AgentEffectKinds.h"
#include "game/agent/AgentErrands.h"
#include "game/agent/AgentPoses.h"
#include "game/agent/AgentRemarks.h"

// Holds the tables that weigh an agent's destinations, time its poses and spells, and supply its
// speech. Rows are found by number, so their order has to follow the USE_, SEB_H_ and CF_ID_
// constants, and a new constant needs its row at the same place. Rows differ in length, so a
// column has to be bounded by its own row. The balloon lists at the end are computed from CF_STR
// while the program starts, which works because CF_STR is defined above them in the same file.
const Array<Array<int>> AgentErrands::USE_PLACEPOINT = {
    {40},                    // USE_TENANT
    {40, 0},                 // USE_OUTTOWN
    {30, 10, 5},             // USE_INN
    {40, 20, 10},            // USE_FORT
    {20},                    // USE_GIMIC
    {3, 5, 10, 20, 30, 50},  // USE_RETURN
};
// Row 0 levels off at 40, while row 1 reaches 0 at its fourth value.
const Array<Array<int>> AgentErrands::USEOUTTOWN_RATE_SUB = {{60, 50, 40}, {30, 20, 10, 0}};

// The last value of a row is the length of the whole animation: a slash takes 12 ticks, and its
// fourth step alone takes 6 of them.
const Array<Array<int>> AgentPoses::HUMAN_ANIME = {
    {4, 8, 12, 16},                                           // walk
    {2, 4, 6, 12},                                            // slash
    {8, 14},                                                  // bow
    {6, 12},                                                  // spear
    {26, 42},                                                 // magic
    {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16},  // rotating slash
    {24},                                                     // jump for joy
    {60},                                                     // down
    {4, 8, 12, 16},                                           // walk with a load
    {300},                                                    // buy a weapon
    {12, 18},                                                 // buy
    {300},                                                    // relax
};
// Each row needs as many entries as the same row of HUMAN_ANIME, because a step picks from both.
const Array<Array<int>> AgentPoses::HUMAN_ANIME_SEB_F = {
    {0, 1, 2, 3},                                      // walk
    {0, 0, 1, 1},                                      // slash
    {1, 1},                                            // bow
    {0, 1},                                            // spear
    {0, 1},                                            // magic
    {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},  // rotating slash
    {0},                                               // jump for joy
    {0},                                               // down
    {0, 1, 2, 3},                                      // walk with a load
    {0},                                               // buy a weapon
    {0, 1},                                            // buy
    {0},                                               // relax
};
// In each weapon type the first five poses have as many steps as their rows in HUMAN_ANIME, and
// the sixth repeats the slash.
const Array<Array<Array<int>>> AgentPoses::WEAPON_ANIME_F = {
    {{0, 0, 0, 0}, {1, 2, 3, 4}, {1, 0}, {1, 2}, {0, 3}, {1, 2, 3, 4}},  // swung
    {{0, 0, 0, 0}, {1, 1, 0, 0}, {1, 0}, {0, 1}, {0, 0}, {1, 1, 0, 0}},  // bow
    {{0, 0, 0, 0}, {1, 1, 0, 0}, {0, 0}, {1, 2}, {0, 2}, {1, 1, 0, 0}},  // spear
    {{0, 0, 0, 0}, {1, 2, 3, 4}, {1, 0}, {1, 2}, {0, 3}, {1, 2, 3, 4}},  // great sword
};

namespace {

using SpellRows = Array<FixedArray<int, 5>>;

// Keeps the order of CF_STR, so a line's place is the length of all earlier rows plus its own
// index: the first CF_ID_CHARGE line follows 7 others and gets 7. The rows add up to 59 lines,
// which FUKIDASHI_END has to match.
Array<String> AllLines() {
    Vector<String> lines;
    for (const Array<String>& remark : AgentRemarks::CF_STR) {
        for (const String& line : remark) lines.AddElement(line);
    }
    return Array<String>::CopyOf(lines);
}

// The second loop replaces rows that the first has sized, so it has to run last.
Array<Array<int>> FramePerLine(std::initializer_list<int> idsWithFirstLineOnly) {
    Array<Array<int>> frames(AgentRemarks::CF_STR.Length());
    for (int id = 0; id < frames.Length(); ++id) frames[id] = Array<int>(AgentRemarks::CF_STR[id].Length());
    for (const int id : idsWithFirstLineOnly) frames[id] = Array<int>(1);
    return frames;
}

}  // namespace

// The empty rows keep the numbering: fire is at index 4.
const Array<SpellRows> AgentEffectKinds::EF_MAGIC_DATA = {
    SpellRows(0),
    SpellRows(0),
    SpellRows(0),
    SpellRows(0),
    // Fire
    {{0, -3, 0, HM_STOP, 6}, {0, -3, 1, HM_STOP, 10}, {0, -3, 0, HM_STOP, 3}},
    // Ice
    {{0, 6, 1, HM_STOP, 12}, {0, 6, 3, HM_STOP, 6}, {0, 6, 4, HM_STOP, 6}},
    // Lightning
    {{0, -30, 0, HM_MOVE, 4},
     {0, -15, 0, HM_STOP, 0},
     {0, -5, 1, HM_MOVE, 3},
     {0, 6, 2, HM_STOP, 2},
     {0, 6, 3, HM_STOP, 2}},
};

// Indexes 0 to 3 give 0, as they have no rows.
int AgentEffectKinds::GetMagicEffectTime(int efMagicIndex) {
    int time = 0;
    for (const auto& row : EF_MAGIC_DATA[efMagicIndex]) time += row[EFMD_TIME];
    return time;
}

const Array<Array<String>> AgentRemarks::CF_STR = {
    {u"いてっ", u"あたた", u"うっ…", u"ぎゃー", u"げげっ…", u"ちっ", u"しまった"},
    {u"くらえ!", u"えいっ!", u"この!", u"とりゃー"},
    {u"無念", u"残念"},
    {u"ぐったり", u"治癒中…", u"ぐっすり", u"つかれた"},
    {u"復活!", u"スッキリ"},
    {u"やった!", u"勝ったー", u"勝利!"},
    {u"戦闘開始！", u"敵だっ！", u"おりゃー"},
    {u"助太刀！", u"お助け！", u"加勢します", u"協力します"},
    {u"さんぽ中ー", u"ぶらぶら", u"平和だなぁ", u"キョロキョロ"},
    {u"満足!", u"すばらしい", u"いいね", u"よかった", u"また来よう", u"ステキ", u"うーん…", u"なんと!", u"いい感じ"},
    {u"冒険に出発", u"がんばるぞ"},
    {u"帰ろう", u"バイバイ"},
    {u"ｱｲﾃﾑｹﾞｯﾄ!"},
    {u"よいしょ", u"ケガ人救出", u"まあ大変"},
    {u"お宝ｹﾞｯﾄ!"},
    {u"いい景色だ", u"アハハー", u"ヤッホー"},
    {u"あーれー", u"いやっほー"},
    {u"もう少しだ！", u"がんばれ！"},
    {u"帰れない…"},
};
const Array<String> AgentRemarks::CF_STR2 = AllLines();
const Array<Array<int>> AgentRemarks::CF_STR_PARAM_SEB = FramePerLine({});
// Here CF_ID_USE_FORT shrinks from 3 lines to 1 and CF_ID_USE_CANNON from 2 to 1.
const Array<Array<int>> AgentRemarks::CF_STR_PARAM_SEB_EN = FramePerLine({CF_ID_USE_FORT, CF_ID_USE_CANNON});
