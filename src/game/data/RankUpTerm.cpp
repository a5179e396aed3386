/*
 * Decides whether the village may leave its rank, and carries out the rise. ChRankUpTerm measures
 * the village against the rank's terms and leaves the results in two static arrays by term
 * position. UpRank does not look at the terms, so checking them is up to its caller.
 */
#include "game/data/RankUpTerm.h"

#include <algorithm>

#include "framework/util/Property.h"
#include "game/data/RecordLine.h"
#include "game/data/TenantData.h"
#include "game/main/AppData.h"
#include "game/village/UserData.h"
#include "game/world/Tenant.h"

namespace {

int CountBuildings(const UserData& village, int type) {
    int count = 0;
    for (const Ref<Tenant>& tenant : village.tenantList_) {
        if (tenant->GetTenantData()->type_ == type) ++count;
    }
    return count;
}

bool HasBuilt(const UserData& village, int tenantDataId) {
    return std::ranges::any_of(village.tenantList_.List(),
                               [=](const Ref<Tenant>& tenant) { return tenant->GetTenantData()->id_ == tenantDataId; });
}

// Nothing for a kind of term that is not a quantity.
std::optional<int> Measure(const UserData& village, int termType) {
    switch (termType) {
        case RankUpTerm::TERMTYPE_MONTHSELL: return village.monthSellTop;
        case RankUpTerm::TERMTYPE_TENANTNUM:
            // Facilities that collect items count too, but homes do not.
            return CountBuildings(village, TenantData::TYPE_TENANT) +
                   CountBuildings(village, TenantData::TYPE_ITEMCOLLECT);
        // Counts homes, not adventurers.
        case RankUpTerm::TERMTYPE_CHARANUM: return CountBuildings(village, TenantData::TYPE_MYHOME);
        case RankUpTerm::TERMTYPE_QUESTCLEAR: return village.questNum_;
        case RankUpTerm::TERMTYPE_TOWNPOPULAR: return village.townPopuarPoint_;
        case RankUpTerm::TERMTYPE_ASEVENTNUM: return village.asEventNum_;
        default: return std::nullopt;
    }
}

}  // namespace

void RankUpTerm::Load(const String& src) {
    RecordLine line(src);
    id_ = line.NextInt();
    name_ = line.NextText();
    terms_ = line.NextList();
    termValues_ = line.NextList();
    flag_ = line.NextInt();
}

void RankUpTerm::NewGame() {
    Init();
    if (Check(FLAG_INIT)) ChangeState(STATE_FINDED);
}

bool RankUpTerm::ChRankUpTerm(int nowRank) {
    // At the top rank the arrays keep the results of the previous call.
    if (nowRank >= RANK_MAX) return false;
    const RankUpTerm& rank = *apdat_->rankUpTerm_[nowRank];

    // Cleared first, because a term that Measure does not know writes nothing and must stay unmet.
    rankUpTerm_ch.Fill(false);
    rankUpTerm_value.Fill(0);
    for (int i = 0; i < rank.terms_.Length(); ++i) {
        // The target is a facility id here, not an amount, so the shown value stays 0.
        if (rank.terms_[i] == TERMTYPE_TENANT) {
            rankUpTerm_ch[i] = HasBuilt(*udat_, rank.termValues_[i]);
        } else if (const std::optional<int> value = Measure(*udat_, rank.terms_[i])) {
            rankUpTerm_value[i] = *value;
            rankUpTerm_ch[i] = *value >= rank.termValues_[i];
        }
    }
    // All four positions must be met, so a record with fewer terms cannot pass by itself. A
    // rankup_ok of 1 overrides the result, but the arrays still show the real one.
    return UserData::rankup_ok == 1 || std::ranges::count(rankUpTerm_ch, true) == TERM_NUM;
}

void RankUpTerm::UpRank(bool yorokobi) {
    if (udat_->nowRank_ == RANK_MAX) return;
    // The event is chosen by the old rank, so it must run before the rise: leaving rank 0 plays
    // EVENT_RANKUP1.
    if (yorokobi) apdat_->ExecEvent(AppData::EVENT_RANKUP1 + udat_->nowRank_);
    udat_->nowRank_ = std::min(udat_->nowRank_ + 1, RANK_MAX);

    auto& dates = udat_->tpClear_[UserData::TPCLEAR_TRANK];
    const Array<int>& calendar = apdat_->save_->ints;
    // Reaching rank 1 dates entry 0.
    dates[std::clamp(udat_->nowRank_ - 1, 0, dates.Length() - 1)] = {calendar[AppData::SAVEI_YEAR],
                                                                     calendar[AppData::SAVEI_MONTH]};
}
