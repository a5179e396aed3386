#include "framework/surface/TouchOption.h"

namespace {

Array<int> CloneOrNull(const Array<int>& values) {
    return values ? values.Clone() : nullptr;
}

}  // namespace

// A copy is an object of its own, so it does not share the original's owners.
// NOLINTNEXTLINE(bugprone-copy-constructor-init)
TouchOption::TouchOption(const TouchOption& copy)
    : RefTarget(),
      flag(copy.flag),
      dragGridW(copy.dragGridW),
      dragGridH(copy.dragGridH),
      dragCell(CloneOrNull(copy.dragCell)),
      args(CloneOrNull(copy.args)),
      margin(CloneOrNull(copy.margin)),
      collisionBits(copy.collisionBits),
      extendValues(CloneOrNull(copy.extendValues)),
      keys(CloneOrNull(copy.keys)),
      Lock(true) {}

void TouchOption::Init() {
    Lock = false;
    hasCount = flag = collisionBits = 0;
    dragGridW = dragGridH = 0;
    dragCell = args = margin = extendValues = keys = nullptr;
}

Ref<TouchOption> TouchOption::Create(int flag) {
    int index = 0;
    while (index < buffer.Size() && buffer[index]->Lock) ++index;
    if (index == buffer.Size()) buffer.AddElement(New<TouchOption>());

    const Ref<TouchOption>& option = buffer[index];
    option->Init();
    option->Lock = true;
    option->flag = flag;
    return option;
}

Ref<TouchOption> TouchOption::Create(Array<int> args) {
    Ref<TouchOption> option = Create();
    option->args = std::move(args);
    return option;
}

Ref<TouchOption> TouchOption::Drag(int gridX, int gridY, int flag) {
    Ref<TouchOption> option = Create(flag);
    option->dragGridW = static_cast<float>(gridX);
    option->dragGridH = static_cast<float>(gridY);
    return option;
}

Ref<TouchOption> TouchOption::Drag(int x, int y, int w, int h, int xcells, int ycells, int flag) {
    Ref<TouchOption> option = Create(flag);
    option->dragCell = {x, y, w, h, xcells, ycells};
    return option;
}

void TouchOption::ReleasePool() {
    for (const Ref<TouchOption>& option : buffer) {
        if (option->hasCount < 1) option->Lock = false;
    }
}

Ref<TouchOption> TouchOption::Flag(int newFlag) {
    flag = newFlag;
    return RefOf(*this);
}

Ref<TouchOption> TouchOption::Margin(int left, int right, int top, int bottom) {
    margin = {left, right, top, bottom};
    return RefOf(*this);
}

Ref<TouchOption> TouchOption::ExtendValues(int value) {
    extendValues = Array<int>{value};
    return RefOf(*this);
}
