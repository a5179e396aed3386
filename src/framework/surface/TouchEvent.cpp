#include "framework/surface/TouchEvent.h"

namespace {

String NameOf(int type) {
    switch (type) {
        case TouchEvent::TYPE_DOWN: return u"TYPE_DOWN";
        case TouchEvent::TYPE_UP: return u"TYPE_UP";
        case TouchEvent::TYPE_ENTER: return u"TYPE_ENTER";
        case TouchEvent::TYPE_LEAVE: return u"TYPE_LEAVE";
        case TouchEvent::TYPE_MOVE: return u"TYPE_MOVE";
        case TouchEvent::TYPE_CLICK: return u"TYPE_CLICK";
        case TouchEvent::TYPE_LOST: return u"TYPE_LOST";
        case TouchEvent::TYPE_DRAG: return u"TYPE_DRAG";
        case TouchEvent::TYPE_GRID_DRAG: return u"TYPE_GRID_DRAG";
        case TouchEvent::TYPE_CELL_DRAG: return u"TYPE_CELL_DRAG";
        case TouchEvent::TYPE_CANCEL: return u"TYPE_CANCEL";
        case TouchEvent::TYPE_ON: return u"TYPE_ON";
        default: return Concat(u"NONE[", type, u"]");
    }
}

}  // namespace

bool TouchEvent::IsPositive(int type) {
    return type == TYPE_DOWN || type == TYPE_ENTER || type == TYPE_MOVE || type == TYPE_DRAG ||
           type == TYPE_GRID_DRAG || type == TYPE_CELL_DRAG;
}

String TouchEvent::ToString() const {
    if (!component) return Concat(u"TouchEvent:", NameOf(type), u":component=");
    return Concat(u"TouchEvent:", NameOf(type), u" (", component->id, u",", component->value, u")");
}

int TouchEvent::GetHashCode() const {
    return static_cast<int>(reinterpret_cast<uintptr_t>(this));
}
