#include "framework/surface/TouchComponent.h"

#include "framework/surface/SurfaceBase.h"
#include "framework/util/BitUtil.h"

TouchComponent::TouchComponent(const TouchComponent& copy)
    : surface_(copy.surface_),
      id(copy.id),
      x(copy.x),
      y(copy.y),
      width(copy.width),
      height(copy.height),
      value(copy.value),
      owner(copy.owner),
      option(copy.option ? New<TouchOption>(*copy.option) : nullptr),
      paintX(copy.paintX),
      paintY(copy.paintY),
      paintFrame(copy.paintFrame),
      isLock(true) {}

void TouchComponent::SetPaint(int px, int py) {
    paintX = px;
    paintY = py;
}

void TouchComponent::SetPaint(int px, int py, int frame) {
    SetPaint(px, py);
    paintFrame = frame;
}

int64_t TouchComponent::GetKey(int id, int value) {
    return BitUtil::Join(id, value);
}

int TouchComponent::GetPriority() const {
    if (Check(TouchOption::FLAG_TOP_PRIORITY)) return 3;
    if (Check(TouchOption::FLAG_MAX_PRIORITY)) return 2;
    if (Check(TouchOption::FLAG_MIN_PRIORITY)) return 0;
    return hasCount >= 1 ? -10 : 1;
}

void TouchComponent::SortByPriority(Vector<Ref<TouchComponent>>& components) {
    // An insertion sort: stable, free of allocation, and linear on a list that is nearly in order.
    auto& list = components.List();
    for (size_t i = 1; i < list.size(); ++i) {
        for (size_t j = i; j > 0 && list[j - 1]->GetPriority() > list[j]->GetPriority(); --j) {
            std::swap(list[j - 1], list[j]);
        }
    }
}

bool TouchComponent::Contains(Int2 point) const {
    return SurfaceBase::CheckHitPointRect(point[0], point[1], x, y, width, height);
}
