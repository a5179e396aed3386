#include "game/form/BuildPlan.h"

#include <algorithm>
#include <vector>

#include "framework/compat/ScopeExit.h"
#include "framework/text/Language.h"
#include "game/data/TenantData.h"
#include "game/draw/ScreenText.h"
#include "game/world/Map.h"
#include "game/world/Mapchip.h"
#include "game/world/RouteSearch.h"
#include "game/world/Tenant.h"
#include "game/world/WorldAccess.h"

using world::App;
using world::Village;

namespace {

// A text already in the player's language, with what it names filled in.
String Untranslated(const String& text) {
    return Concat(Language::DO_NOT_TRANSLATE, text);
}

bool IsReached(const Mapchip& cell) {
    return cell.cost != RouteSearch::UNREACHED;
}

// The shops and homes of the village that a walk from the entrance reaches, as the search from the entrance left the
// cells, in the order of the village's list.
Vector<Ref<Tenant>> ReachedFromEntrance() {
    RouteSearch& search = RouteSearch::GetInstance();
    search.ClearNodeData();
    Map::CellAt(App().map_->appearPoint_[0]).cost = 0;
    search.Search_main(RouteSearch::UNREACHED);

    Vector<Ref<Tenant>> reached;
    for (const Ref<Tenant>& tenant : Village().tenantList_) {
        const int type = tenant->GetTenantData()->type_;
        if (type != TenantData::TYPE_TENANT && type != TenantData::TYPE_MYHOME) continue;
        if (std::ranges::any_of(tenant->mapchips_, [](const Ref<Mapchip>& cell) { return IsReached(*cell); })) {
            reached.AddElement(tenant);
        }
    }
    return reached;
}

}  // namespace

BuildPlan::BuildPlan(Int2 base, int inversion) {
    const TenantData& kind = *App().tenantData_[TenantData::tenantBuildId];
    for (const Int2& offset : TenantData::SETMAPCHIP_ADDRESS[kind.mapchipPattern_][inversion]) {
        cells_.AddElement({base[0] + offset[0], base[1] + offset[1]});
    }
    needsWayIn_ = kind.type_ == TenantData::TYPE_TENANT || kind.type_ == TenantData::TYPE_MYHOME;
}

// A facility's cells may end a walk but are never crossed. The cells of the plan are closed so while the trial lasts;
// without a facility on them, the search never walks on from them.
BuildPlan::Reach BuildPlan::TryRoutes() const {
    const Vector<Ref<Tenant>> before = ReachedFromEntrance();

    std::vector<std::pair<Mapchip*, int>> closed;  // and the way that each was walked
    const ScopeExit reopen([&closed] {
        for (const auto& [cell, routeState] : closed) cell->routeState_ = routeState;
    });
    for (const Int2& address : cells_) {
        if (!Map::InMap(address)) continue;
        Mapchip& cell = Map::CellAt(address);
        closed.emplace_back(&cell, cell.routeState_);
        cell.routeState_ = Mapchip::ROUTESTATE_NOTPASS;
    }
    const Vector<Ref<Tenant>> after = ReachedFromEntrance();

    Reach reach;
    for (const Ref<Tenant>& tenant : before) {
        if (!after.Contains(tenant)) reach.cutOff.AddElement(tenant);
    }
    reach.reachesNew =
        !needsWayIn_ || std::ranges::any_of(closed, [](const auto& cell) { return IsReached(*cell.first); });
    return reach;
}

String BuildPlan::BuiltPrompt(const TenantData& kind, int64_t cost) {
    return Untranslated(ScreenText::LT(u"<1>で建設しました", Concat(kind.name_, u'\t', ScreenText::YEN(u"Ｇ", cost))));
}

String BuildPlan::RoadBuiltPrompt(int cells, int64_t cost) {
    return Untranslated(
        ScreenText::LT(u"<0>マスの道を<1>で敷きました", Concat(cells, u'\t', ScreenText::YEN(u"Ｇ", cost))));
}

String BuildPlan::CutOffPrompt(const TenantData& first, int others) {
    if (others == 0) return Untranslated(ScreenText::LT(u"<0>をふさぎます", first.name_));
    return Untranslated(ScreenText::LT(u"<0>などをふさぎます", Concat(first.name_, u'\t', others)));
}
