#pragma once

#include "framework/compat/Types.h"
#include "game/village/UserDataConstants.h"

// The fixed tables and texts of the village. UserData inherits them: write UserData::PUP_STR.
struct UserDataTables : UserDataConstants {
    template <int N>
    using Texts = FixedArray<const char16_t*, N>;

    // Pop-up messages by PUPID_, and the frames that each waits before it shows.
    static constexpr Texts<35> PUP_STR = {
        u"<0> Lv.<co=0064FF><1></co>",                      // LVUP
        u"街ﾎﾟｲﾝﾄ<co=0064FF><0></co>獲得",                  // GET_TOWNPOINT
        u"<co=0064FF><0></co> を入手!",                     // GET_ITEM
        u"維持費 <0>支払いました",                          // KEEPCOST
        u"<co=0064FF><0></co> を入手しました",              // GET_MYHOME
        u"冒険者が追加されました",                          // CHARA
        u"ｲﾍﾞﾝﾄ開催 <co=0064FF><0></co> が追加",            // ASEVENT
        u"新しい宣伝が追加されました",                      // ADVERTISE
        u"<co=0064FF><0></co> を建設可能になりました",      // TENANT
        u"冒険者の満足度 <co=0064FF><0></co> アップ!",      // GET_NICONICO
        u"武器 <co=0064FF><0></co> を入手",                 // GET_WEAPON
        u"防具 <co=0064FF><0></co> を入手",                 // GET_ARMOUR
        u"ｱｸｾｻﾘｰ <co=0064FF><0></co> を入手",               // GET_ACCESSRY
        u"ｸｴｽﾄ <co=0064FF><0></co> が追加",                 // QUEST_DUNGEON
        u"ｸｴｽﾄ <co=0064FF><0></co> が追加",                 // QUEST_MONSTER
        u"<co=0064FF><0></co> を開始",                      // QUEST_START
        u"ｼｮｯﾌﾟにｱｲﾃﾑが入荷しました",                       // SHOP_STOCK
        u"新しいｱｲﾃﾑが入荷しました",                        // SHOP_NEW
        u"新しい施設が入荷しました",                        // SHOP_TENANT
        u"入居希望の冒険者がいます。",                      // BUILD_RESIDENT
        u"入居希望者が増えました",                          // RESIDENT_UP
        u"<co=0064FF>勲章</co> を入手",                     // GET_MEDAL
        u"街の人気が <co=0064FF><0></co> を上昇",           // TOWNPOPULAR
        u"ショップを利用可能になりました",                  // ADD_SHOP
        u"ｸｴｽﾄ戦闘が開始されました",                        // QUEST_MONSTER_START
        u"ｸｴｽﾄを継続します！",                              // QUEST_CONTINUE
        u"ｸｴｽﾄを中止しました。街人気<co=FF0E01>-10</co>",   // QUEST_CONTINUE_NOT
        u"ｸｴｽﾄ期間 残り1ヵ月です!",                         // QUEST_REST_1MONTH
        u"<co=0064FF><0></co>入手しました",                 // TAXINCOME
        u"謎の巨大生物が目を覚ましました!",                 // BOSS_APPEAR1
        u"謎の巨大生物を隣街で目撃!",                       // BOSS_APPEAR2
        u"謎の巨大生物の足音が聞こえます",                  // BOSS_APPEAR3
        u"が暴れまわってます!! 街人気<co=FF0E01>-10</co>",  // BOSS_EXIST
        u"<co=0064FF><0></co>に転職可能になりました",       // GET_JOB
        u"<co=0064FF><0></co> 入手しました",                // GET_MONEY
    };
    static constexpr FixedArray<int, 35> PUP_WAIT = {1, 1, 1,  1,  1, 1, 1, 1, 1, 1, 1, 1,   1,   80,  80, 1, 1, 1,
                                                     1, 1, 20, 20, 5, 1, 1, 1, 1, 1, 1, 100, 100, 100, 1,  1, 1};

    // Quests. The boss rewards go by quest rank, the size of the board by village rank.
    static constexpr FixedArray<int, 7> BOSS_CLEAR_MONEY = {3000, 3000, 5000, 10000, 15000, 20000, 20000};
    static constexpr FixedArray<int, 7> BOSS_CLEAR_TPOINT = {100, 100, 150, 200, 250, 300, 300};
    static constexpr FixedArray<int, 6> QUEST_NUM = {3, 3, 3, 3, 3, 3};
    // Per cent, by the ordinary dungeons cleared since the last rare one.
    static constexpr FixedArray<int, 6> QUESTDUNGEON_RARE_RATE = {0, 0, 10, 20, 30, 100};
    // Per cent that a treasure is equipment: an ordinary one, and the last of its dungeon.
    static constexpr FixedArray<int, 2> GETEQUIP_RATE = {35, 95};
    static constexpr Texts<6> QUESTJOIN_FUKIDASHI = {
        u"任せて!", u"よろしく", u"いざ!", u"がんばるぞ!", u"参加します!", u"楽しみ",
    };
    static constexpr Texts<7> QUESTJOIN_EVA_STR = {
        u"難しいのではないのでしょうか", u"ちょっと心配です",   u"なかなかのメンバーですね",
        u"うまくいくと思います。",       u"期待できそうです！", u"余裕でクリアできそうです！",
        u"彼らならやってくれます!",
    };
    static constexpr Texts<5> QUESTCONTINUE_EVA_STR = {
        u"あともう一息です!!",         u"もうひとがんばりです!!", u"戦力の補充が必要です!",
        u"出直した方が良いと思います", u"撤退すべきです…",
    };

    // Collision shapes: centre x and z as offsets from the agent, width, depth.
    static constexpr Table<float, COLLISIONID_END, 4> COLLISION_DATA = {
        {-2, 2, COLLISION_H, COLLISION_H},
        {-15, 15, COLLISION_H_BATTLE, COLLISION_H_BATTLE},
        {-2, 2, COLLISION_M, COLLISION_M},
        {-15, 15, COLLISION_MONSTER_S, COLLISION_MONSTER_S},
        {-15, 15, COLLISION_MONSTER_M, COLLISION_MONSTER_M},
        {-15, 15, COLLISION_MONSTER_L, COLLISION_MONSTER_L},
        {-20, 20, COLLISION_MONSTER_LL, COLLISION_MONSTER_LL},
        {-30, 30, COLLISION_WEAPON00, COLLISION_WEAPON00},
        {-15, 10, COLLISION_W_ARROW_W, COLLISION_W_ARROW_H},
        {-120, 120, COLLISION_W_MAGIC, COLLISION_W_MAGIC},
    };

    // The month window. The last number of each table is a length in ticks.
    static constexpr FixedArray<int, 2> MWANIME_MONSTER = {6, 70};
    static constexpr FixedArray<int, 2> MWANIME_INCOME = {6, 70};
    static constexpr FixedArray<int, 1> MWANIME_NEXTSEASON = {90};
    static constexpr FixedArray<int, 2> MWANIME_ALL = {MWANIME_MONSTER[1], MWANIME_MONSTER[1] + MWANIME_INCOME[1]};
    // The records that the month window adds up.
    static constexpr FixedArray<int, 3> RECORD_MONTH_ID = {RECORD_ID_TENANT, RECORD_ID_MONSTER, RECORD_ID_CHARA};
    static constexpr Texts<RECORD_ID_END> RECORD_NAME = {u"施設", u"ﾓﾝｽﾀｰ", u"冒険者", u"ｼｮｯﾌﾟ", u"その他"};

    // Ticks before a popularity change applies, by TPPID_.
    static constexpr FixedArray<int, 10> TPP_WAIT = {10, 25, 10, 85, 10, 10, 10, 10, 10, 20};

    // The magic pot. Its capacity goes by pot level, the offsets of its sprites by pot level - 1.
    static constexpr FixedArray<int, MPOTLV_MAX + 1> MPOTP_CAPACITY = {10, 10, 20, 30};
    static constexpr Texts<MPOTP_ELEMENTNUM> MPOTP_ELEMENTNAME = {u"火", u"氷", u"雷", u"闇"};
    static const Array<Array<String>> MPOT_FUKIDASHIS;  // for a strong, a middling and a weak item
    static constexpr FixedArray<int, 5> MPOTINDEX = {TI_M1, TI_M2, TI_M3, TI_M4, TI_KL};
    static constexpr Table<int, MPOTLV_MAX, 2> MP_LADDER_OFF = {{42, 69}, {43, 70}, {29, 64}};
    static constexpr Table<int, MPOTLV_MAX, 2> MP_CHARA_OFF = {{43, 55}, {44, 46}, {30, 25}};
    static constexpr Table<int, MPOTLV_MAX, 2> MP_BAR_OFF = {{47, 40}, {47, 33}, {35, 10}};
    static constexpr Table<int, MPOTLV_MAX, 2> MP_POT_OFF = {{56, 73}, {57, 77}, {47, 76}};
    static constexpr Table<int, MPOTLV_MAX, 2> MP_FIRE_OFF = {{57, 81}, {57, 81}, {46, 81}};

    // How much a job (row) likes a kind of equipment (column), and what it says by reaction tier.
    static constexpr Table<int, 5, 6> EVA_OBJTYPE = {
        {EOT02, EOT00, EOT01, EOT01, EOT02, EOT01}, {EOT00, EOT02, EOT01, EOT01, EOT02, EOT01},
        {EOT01, EOT01, EOT02, EOT00, EOT02, EOT01}, {EOT01, EOT01, EOT00, EOT02, EOT02, EOT01},
        {EOT00, EOT00, EOT00, EOT00, EOT02, EOT01},
    };
    static constexpr FixedArray<Texts<2>, 3> PRESENET_MSG = {
        {u"うれしい", u"ありがとう"},
        {u"うれしい", u"ありがとう"},
        {u"やったー!", u"感動した!"},
    };
    static constexpr Texts<5> JOBCHANGE_FUKIDASHIS = {u"ありがとう", u"がんばるぞ!", u"心機一転", u"うれしい",
                                                      u"似合う？"};

    // Gains in satisfaction and effort.
    static constexpr FixedArray<int, 2> MENTALUP_MEDAL = {10, 10};
    static constexpr FixedArray<int, 2> MENTALUP_MYHOME = {5, 15};
    static constexpr FixedArray<int, 2> MENTALUP_JOBCHANGE = {3, 3};

    // The lines that introduce each part of the clear score.
    static constexpr FixedArray<Texts<2>, CP_MAX> CPOINT_STR = {
        {u"街の人気は…", u""},           {u"クエストをクリア数は…", u""}, {u"施設の発見数は…", u""},
        {u"冒険者全員のLV合計は…", u""}, {u"マイホームの数は…", u""},     {u"冒険者のがんばりの総和は…", u""},
    };

    // The routine of a boss in its announcement, one step a row, by BA_.
    static constexpr Table<int, 13, 6> BOSS_ANIME_DATA = {
        {BANIME_ACT_WAIT, 0, 2, BANIME_PX_CENTER, BANIME_PX_CENTER, BANIME_TIME_WAIT},
        {BANIME_ACT_MOVE, 0, 2, BANIME_PX_CENTER, BANIME_PX_LEFT, BANIME_TIME_MOVE},
        {BANIME_ACT_WAIT, 0, 2, BANIME_PX_LEFT, BANIME_PX_LEFT, BANIME_TIME_WAIT},
        {BANIME_ACT_JAMP, 0, 2, BANIME_PX_LEFT, BANIME_PX_LEFT, BANIME_TIME_JAMP},
        {BANIME_ACT_WAIT, 0, 2, BANIME_PX_LEFT, BANIME_PX_LEFT, BANIME_TIME_WAIT * 2},
        {BANIME_ACT_MOVE, 0, 1, BANIME_PX_LEFT, BANIME_PX_RIGHT, BANIME_TIME_MOVE * 2},
        {BANIME_ACT_WAIT, 0, 1, BANIME_PX_RIGHT, BANIME_PX_RIGHT, BANIME_TIME_WAIT},
        {BANIME_ACT_JAMP, 0, 1, BANIME_PX_RIGHT, BANIME_PX_RIGHT, BANIME_TIME_JAMP},
        {BANIME_ACT_WAIT, 0, 1, BANIME_PX_RIGHT, BANIME_PX_RIGHT, BANIME_TIME_WAIT * 2},
        {BANIME_ACT_MOVE, 0, 2, BANIME_PX_RIGHT, BANIME_PX_CENTER, BANIME_TIME_MOVE},
        {BANIME_ACT_WAIT, 0, 2, BANIME_PX_CENTER, BANIME_PX_CENTER, BANIME_TIME_WAIT},
        {BANIME_ACT_JAMP, 0, 2, BANIME_PX_CENTER, BANIME_PX_CENTER, BANIME_TIME_JAMP},
        {BANIME_ACT_WAIT, 0, 2, BANIME_PX_CENTER, BANIME_PX_CENTER, BANIME_TIME_WAIT},
    };

    // The walk of the figure in the adventurer window, one step a row, by MOA_.
    static constexpr Table<int, 6, 4> MOVE_DATA = {
        {1, MANIME_PX_LEFT, MANIME_PX_LEFT, MANIME_TIME_WAIT / 2},
        {1, MANIME_PX_LEFT, MANIME_PX_RIGHT, MANIME_TIME_MOVE},
        {1, MANIME_PX_RIGHT, MANIME_PX_RIGHT, MANIME_TIME_WAIT / 2},
        {2, MANIME_PX_RIGHT, MANIME_PX_RIGHT, MANIME_TIME_WAIT / 2},
        {2, MANIME_PX_RIGHT, MANIME_PX_LEFT, MANIME_TIME_MOVE},
        {2, MANIME_PX_LEFT, MANIME_PX_LEFT, MANIME_TIME_WAIT / 2},
    };

    // The source rectangle of the tile that fills the right end of the dungeon bar.
    static constexpr FixedArray<int, 4> IMG_DATA = {64, 0, 13, 18};
};
