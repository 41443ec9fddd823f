/*
 * Lists a mask for SpriteRenderHook::Collect only while it is enabled.
 */
#include "engine/render/SpriteMask.hpp"

namespace engine {

SpriteMask::~SpriteMask() { LeaveRegistry(); }

void SpriteMask::OnEnable() { JoinRegistry(); }

void SpriteMask::OnDisable() { LeaveRegistry(); }

}  // namespace engine
