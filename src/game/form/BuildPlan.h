// A new facility's plan where the frame stands, judged before the player confirms it: the cells that it would take,
// and the shops and homes whose way in from the map's entrance it would close.
#pragma once

#include "framework/compat/Types.h"

class Tenant;
class TenantData;

class BuildPlan {
public:
    // The facility chosen for building (TenantData::tenantBuildId), with its front cell at `base`.
    BuildPlan(Int2 base, int inversion);

    const Vector<Int2>& Cells() const { return cells_; }

    // A trial of the routes from the entrance, as though the facility stood: the shops and homes that are reached
    // now and would be no longer, and whether the new one would be reached itself (so is one that needs no way in).
    // The map is left as it was.
    struct Reach {
        Vector<Ref<Tenant>> cutOff;
        bool reachesNew = true;
        bool CutsOff() const { return !cutOff.IsEmpty() || !reachesNew; }
    };
    Reach TryRoutes() const;

    // The prompts that build mode words for a plan, in the player's language: what was just put up and its price, the
    // cells of road just laid and theirs, and the first of the facilities that a plan would cut off, with `others`
    // more.
    static String BuiltPrompt(const TenantData& kind, int64_t cost);
    static String RoadBuiltPrompt(int cells, int64_t cost);
    static String CutOffPrompt(const TenantData& first, int others);

private:
    Vector<Int2> cells_;
    bool needsWayIn_ = false;  // a shop or home, which the village's walks must reach
};
