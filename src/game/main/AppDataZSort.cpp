// Depth-sorted drawing: a bucket sort over fixed storage, so that a frame neither allocates nor compares.
#include <algorithm>

#include "framework/image/ResourceManager.h"
#include "framework/image/Seb.h"
#include "game/agent/Character2.h"
#include "game/draw/ViewArea.h"
#include "game/form/sub/SubForm.h"
#include "game/main/AppData.h"
#include "game/village/UserData.h"
#include "game/world/MissibleObj.h"
#include "game/world/Quest.h"
#include "game/world/Tenant.h"

namespace {

using GameObject = FixedArray<int, AppData::GOBJP_END>;

// These kinds are drawn whatever typeBits asks for, since DrawZSortObjects ORs this mask into it.
// A call with typeBits 0 still draws arrows, balloons, the quest marker and treasure icons.
constexpr int ALWAYS_DRAWN = 1 << AppData::GOBJTYPE_WEAPON_ARROW | 1 << AppData::GOBJTYPE_FUKIDASHI |
                             1 << AppData::GOBJTYPE_DUNGEON_SELECT | 1 << AppData::GOBJTYPE_TRESURE;

// Reads selectQuest_ at drawing time and dereferences it, so a quest must still be selected when
// the record is drawn. A quest with a dungeon shows that dungeon's meter; one without gets the
// cursor rectangle, shifted 25 right and 4 down from the record's position.
void DrawSelectedQuestMarker(Graphics& g, const AppData& apdat, int x, int y) {
    if (const Ref<Tenant> dungeon = UserData::GetInstance().selectQuest_->dungeon_) {
        return dungeon->Draw_dungeonMeter(g, x, y);
    }
    AppData::DrawSeb(g, x + 25, y + 4, apdat.resCom_->seb[AppData::RESCOM_SEB_CURSOR_RECT02],
                     apdat.resCom_->img[AppData::RESCOM_IMG_CURSOR_RECT02], 1);
}

// What id, img and seb refer to depends on the kind: id may be a position in a list or a value
// passed on to the drawing call, while img and seb index the kind's own resource pack. Kinds
// without a case draw nothing.
void DrawGameObject(Graphics& g, AppData& apdat, const GameObject& object) {
    const int id = object[AppData::GOBJP_ID];
    const int img = object[AppData::GOBJP_IMG];
    const int seb = object[AppData::GOBJP_SEB];
    const int frame = object[AppData::GOBJP_FRAME];
    const int x = object[AppData::GOBJP_X];
    const int y = object[AppData::GOBJP_Y];
    const int layer = object[AppData::GOBJP_LAYER];
    const auto drawFrom = [&](const ResourceManager& pack) {
        AppData::DrawSeb(g, x, y, pack.seb[seb], pack.img[img], frame);
    };

    switch (object[AppData::GOBJP_TYPE]) {
        case AppData::GOBJTYPE_PLAYER: return apdat.humans_.ElementAt(id)->Draw_human(g, x, y, layer);
        case AppData::GOBJTYPE_MONSTER: return apdat.monsters_.ElementAt(id)->Draw_monster(g, x, y, layer);
        case AppData::GOBJTYPE_PLAYER_USERMODE: return UserData::GetInstance().dispHuman_->Draw_human(g, x, y, layer);
        case AppData::GOBJTYPE_MAPCHIP:
            return apdat.resMapChip_->seb[seb]->DrawFrame(g, x, y, apdat.resMapChip_->img, frame, -1);
        case AppData::GOBJTYPE_MAPCHIP_IMG: return g.DrawImage(apdat.resMapChip_->img[img], x, y);
        case AppData::GOBJTYPE_COM_SEB: return drawFrom(*apdat.resCom_);
        // Despite its name: the map passes indexes of the first common pack.
        case AppData::GOBJTYPE_COM2_IMG: return g.DrawImage(apdat.resCom_->img[img], x, y);
        case AppData::GOBJTYPE_WEAPON_SEB: return drawFrom(*apdat.resWeapon_);
        case AppData::GOBJTYPE_EFFECT_SEB: return drawFrom(*apdat.resEffect_);
        case AppData::GOBJTYPE_FUKIDASHI: return Character2::Draw_fukidasi_cpos(g, id, x, y);
        case AppData::GOBJTYPE_DUNGEON_SELECT: return DrawSelectedQuestMarker(g, apdat, x, y);
        case AppData::GOBJTYPE_TRESURE: return SubForm::Draw_icon(g, x, y, id, img);
        case AppData::GOBJTYPE_WEAPON_ARROW:
            // The id is looked up when drawing, not when inserting, so one at or past the list's
            // present size is skipped. The arrow draws itself without the record's x and y.
            if (id < apdat.missibleObjs_.Size()) apdat.missibleObjs_.ElementAt(id)->Draw_arrow(g);
            return;
        default: return;
    }
}

}  // namespace

// Must run before a frame's inserts. Fitting comes first because the start index and the counts
// below depend on the final number of buckets.
void AppData::ClearZSortObjects() {
    FitZSortObjects(ViewArea::VIEW_W, ViewArea::VIEW_Y + ViewArea::VIEW_H);
    gameObjectPoolIndex_ = 0;
    // Start past the end and last at 0 make an empty range, so drawing without inserts loops zero
    // times; each insert then narrows start down and last up.
    zsortObjectStart_ = static_cast<int>(zsortObjects_.size());
    zsortObjectLast_ = 0;
    // Resetting the counts is enough: old indexes stay in the buckets, but slots at or above the
    // count are not read.
    std::ranges::fill(zsortObjectCount_, 0);
}

// A view of many times the width shows as many times the cells in each row, all at the few depths of the row, and in
// each row of a higher one; the depths reach as far below the view as they reach below a phone's.
void AppData::FitZSortObjects(int viewWidth, int viewBottom) {
    // Rounds up to whole view sides: a width of exactly one side gives 1, one pixel more gives 2.
    // The floor of 1 keeps the base capacity for an empty view.
    const int wide = std::max(Div(viewWidth + ZSORT_VIEW_SIDE - 1, ZSORT_VIEW_SIDE), 1);
    const int high = std::max(Div(viewBottom + ZSORT_VIEW_SIDE - 1, ZSORT_VIEW_SIDE), 1);
    const size_t records = static_cast<size_t>(GAME_OBJECT_POOL_SIZE) * wide * high;
    if (gameObjectPool_.size() < records) gameObjectPool_.resize(records);

    // Storage grows and is never shrunk here, so a view that returns to an earlier size needs no
    // new allocation. A view two sides wide raises a bucket from 10 to 20 records.
    zsortParallel_ = std::max(zsortParallel_, MAX_Z_PARALLEL * wide);
    const size_t buckets = ZSORT_BUCKET_NUM + std::max(viewBottom - ZSORT_VIEW_SIDE, 0);
    if (zsortObjects_.size() < buckets) {
        zsortObjects_.resize(buckets);
        zsortObjectCount_.resize(buckets);
    }
    // Buckets are written by index rather than appended to, so each needs its full length
    // beforehand, including those just added empty.
    for (std::vector<int>& bucket : zsortObjects_) {
        if (static_cast<int>(bucket.size()) < zsortParallel_) bucket.resize(zsortParallel_);
    }
}

void AppData::InsertGameObject(int type, int id, int depth, int seb, int frame, int x, int y, bool dark) {
    InsertGameObject(type, id, depth, -1, seb, frame, x, y, dark, -1);
}

void AppData::InsertGameObject(int type, int id, int depth, int img, int seb, int frame, int x, int y, bool dark,
                               int layer) {
    if (gameObjectPoolIndex_ >= static_cast<int>(gameObjectPool_.size())) return;

    // A full bucket spills into the next deeper one.
    const int buckets = static_cast<int>(zsortObjects_.size());
    // Depth -120 lands in bucket 0, and anything lower is refused below. Depth 30 starts at bucket
    // 150; if that is full, the record goes to 151 and is drawn after the whole of 150.
    int bucket = depth + ZSORT_PADDING;
    while (IsIndexOf(bucket, buckets) && zsortObjectCount_[bucket] >= zsortParallel_) ++bucket;
    if (!IsIndexOf(bucket, buckets)) return;

    // Buckets hold positions in the pool, not records. Both refusals come before this line, so a
    // dropped object uses up neither a slot nor a pool entry.
    zsortObjects_[bucket][zsortObjectCount_[bucket]++] = gameObjectPoolIndex_;
    zsortObjectStart_ = std::min(zsortObjectStart_, bucket);
    zsortObjectLast_ = std::max(zsortObjectLast_, bucket);
    // The values follow the order of the GOBJP_ columns. The depth kept is that of the bucket
    // finally used, so a record spilled from 30 to 31 says 31.
    gameObjectPool_[gameObjectPoolIndex_++] = {type, id, bucket - ZSORT_PADDING, img,  seb, frame,
                                               x,    y,  dark ? 1 : 0,           layer};
}

// Goes from the lowest depth up, so deeper buckets paint over earlier ones, and equal depths keep
// their insertion order. Nothing is consumed, so one frame's records can be drawn in several
// passes with different typeBits.
void AppData::DrawZSortObjects(Graphics& g, bool /*offscreen*/, int typeBits) {
    for (int bucket = zsortObjectStart_; bucket <= zsortObjectLast_; ++bucket) {
        for (int slot = 0; slot < zsortObjectCount_[bucket]; ++slot) {
            const GameObject& object = gameObjectPool_[zsortObjects_[bucket][slot]];
            const int type = object[GOBJP_TYPE];
            // The range test comes first so that the shift stays within bits 0 to 15. With
            // typeBits 8, kind 3 passes because 8 >> 3 & 1 is 1.
            if (IsIndexOf(type, GOBJTYPE_MAPCHIP_COLOR) && ((typeBits | ALWAYS_DRAWN) >> type & 1))
                DrawGameObject(g, *this, object);
        }
    }
}
