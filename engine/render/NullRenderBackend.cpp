/*
 * Keeps DrawList's count of the queue's world quads for lastQuadCount.
 */
#include "engine/render/DrawList.hpp"
#include "engine/render/RenderBackend.hpp"

namespace engine {

void NullRenderBackend::DrawFrame() {
  lastQuads_ = DrawList::WorldQuadCount(RenderQueue::Get());
}

}  // namespace engine
