#pragma once

#include "game/data/BaseData.h"

// The four terms that the village must meet to leave one rank: one line of rankUpTerm.txt.
class RankUpTerm : public BaseData {
public:
    static constexpr int RANK_MIN = 0;
    static constexpr int RANK_MAX = 5;
    static constexpr int TERM_NUM = 4;

    static constexpr int TERMTYPE_MONTHSELL = 0;
    static constexpr int TERMTYPE_TENANTNUM = 1;
    static constexpr int TERMTYPE_CHARANUM = 2;
    static constexpr int TERMTYPE_TENANT = 3;
    static constexpr int TERMTYPE_QUESTCLEAR = 4;
    static constexpr int TERMTYPE_TOWNPOPULAR = 5;
    static constexpr int TERMTYPE_ASEVENTNUM = 6;
    static constexpr int TERMTYPE_MAX = 7;

    // By term kind: the label and the unit, and the digit sheets of the current value and of the target.
    static constexpr Table<const char16_t*, TERMTYPE_MAX, 2> TERM_NAME{
        {u"月間収入", u""},  {u"施設の数", u""}, {u"住居数", u""},       {u"<0>を建設", u""},
        {u"ｸｴｽﾄｸﾘｱ数", u""}, {u"街の人気", u""}, {u"ｲﾍﾞﾝﾄ開催数", u"回"}};
    static constexpr Table<int, TERMTYPE_MAX, 2> TERM_NUM_SEB{{15, 12}, {15, 12}, {15, 12}, {15, 12},
                                                              {15, 12}, {15, 12}, {15, 12}};

    // By term position, as of the last ChRankUpTerm: whether it is met, and the village's value.
    static inline FixedArray<bool, TERM_NUM> rankUpTerm_ch;
    static inline FixedArray<int, TERM_NUM> rankUpTerm_value;

    RankUpTerm() { LinkSingletons(); }
    explicit RankUpTerm(const String& src) : RankUpTerm() { Load(src); }

    void Load(const String& src);
    void NewGame();
    void Init() { state_ = STATE_UNFINDED; }
    void ChangeState(int state) { EnterState(state); }
    void Serialize(OutputStream& os) const { WriteState(os); }
    void Deserialize(InputStream& stream) { ReadState(stream); }

    // Whether the village may rise from `nowRank`.
    static bool ChRankUpTerm(int nowRank);
    // Raises the village's rank by one; `yorokobi` runs the celebration first.
    static void UpRank(bool yorokobi);

    Array<int> terms_;
    Array<int> termValues_;  // the targets; for TERMTYPE_TENANT the id of a facility record
};
