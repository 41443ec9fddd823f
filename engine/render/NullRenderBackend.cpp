#include "engine/render/DrawList.hpp"
#include "engine/render/RenderBackend.hpp"
#include "engine/render/Screen.hpp"

namespace engine {

void NullRenderBackend::DrawFrame() {
  const DrawList list = DrawList::Build(RenderQueue::Get(), Screen::width(), Screen::height());
  lastQuads_ = list.worldOrder.size();
}

}  // namespace engine
