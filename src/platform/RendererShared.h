#pragma once

#include <optional>

#include "platform/Renderer.h"

// What the files of the Renderer share among themselves.
namespace platform::renderer_shared {

// A pass that writes no colour and nothing but the farthest depth or a 0 in the stencil, wherever it is drawn: on the
// whole target it is a clear.
bool MayBeAClear(const PassState& pass, bool discards);

// Sets GL's scissor, or none.
void ApplyScissor(const std::optional<Renderer::Scissor>& scissor);

}  // namespace platform::renderer_shared
