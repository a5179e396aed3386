// Short ways to the pictures of the common pack, which nearly every screen draws. The numbers are AppData's RESCOM_.
#pragma once

#include "framework/compat/Types.h"
#include "framework/graphics/Graphics.h"
#include "framework/image/ResourceManager.h"
#include "framework/image/Seb.h"
#include "game/main/AppData.h"

inline const Ref<Image>& CommonImage(int image) {
    return AppData::GetInstance().resCom_->img[image];
}

inline const Ref<Seb>& CommonSheet(int sheet) {
    return AppData::GetInstance().resCom_->seb[sheet];
}

inline void DrawCommonImage(Graphics& g, int x, int y, int image) {
    g.DrawImage(CommonImage(image), x, y);
}

inline void DrawCommonFrame(Graphics& g, int x, int y, int sheet, int image, int frame = 0) {
    AppData::DrawSeb(g, x, y, CommonSheet(sheet), CommonImage(image), frame);
}

// With the sheet's own images, flips and blends.
inline void DrawCommonSheet(Graphics& g, int x, int y, int sheet, int frame) {
    CommonSheet(sheet)->DrawFrame(g, x, y, AppData::GetInstance().resCom_->img, frame, -1);
}
