/*
 * Collects a frame's submissions in vectors and hands them out by reference. Submitting and
 * reading both go through Touch, which hooks the queue to the current runtime when its token has
 * expired; from then on the hook clears it at each frame start. Clips are stored already
 * intersected, and a screen item keeps the index of the clip on top of the stack when it was
 * submitted.
 */
#include "engine/render/RenderQueue.hpp"

#include <algorithm>

#include "engine/core/Runtime.hpp"
#include "engine/log/Log.hpp"

namespace engine {

RenderQueue& RenderQueue::Get() {
  static auto* queue = new RenderQueue();  // outlives static destruction
  return *queue;
}

void RenderQueue::Hook() {
  // The token stays expired without a runtime, so the next Touch tries again.
  if (!Runtime::HasCurrent()) return;
  // The hook dies with its runtime, and the token with it: a runtime made
  // later (even at the same address) gets a hook of its own.
  auto token = std::make_shared<int>(0);
  hookToken_ = token;
  Runtime::Current().AddHook(FramePhase::FrameStart, [token] { RenderQueue::Get().Clear(); });
  // Drops leftovers from before this runtime. Touch runs ahead of its caller's push, so the
  // submission that led here survives.
  Clear();
}

void RenderQueue::Clear() {
  screen_.clear();
  clips_.clear();
  clipStack_.clear();
  sprites_.clear();
  masks_.clear();
  view_ = {};
}

void RenderQueue::Quad(const ScreenQuad& quad) {
  Touch();
  ScreenItem item{ScreenItem::Kind::Quad, clipStack_.empty() ? -1 : clipStack_.back(), quad, {}};
  screen_.push_back(std::move(item));
}

void RenderQueue::Text(ScreenText text) {
  Touch();
  if (text.text.empty()) return;
  ScreenItem item{ScreenItem::Kind::Text, clipStack_.empty() ? -1 : clipStack_.back(), {}, std::move(text)};
  screen_.push_back(std::move(item));
}

void RenderQueue::PushClip(Rect rect) {
  Touch();
  if (!clipStack_.empty()) {
    const Rect& outer = clips_[static_cast<std::size_t>(clipStack_.back())];
    const float x0 = std::max(rect.x, outer.x), y0 = std::max(rect.y, outer.y);
    const float x1 = std::min(rect.xMax(), outer.xMax()), y1 = std::min(rect.yMax(), outer.yMax());
    // Clips that do not overlap, such as x 0..100 and 150..200, get width max(0, 100 - 150) = 0,
    // and clips nested inside stay empty.
    rect = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  }
  clips_.push_back(rect);
  clipStack_.push_back(static_cast<int>(clips_.size()) - 1);
}

void RenderQueue::PopClip() {
  Touch();
  if (clipStack_.empty()) {
    Log::Warning("RenderQueue: PopClip without a matching PushClip");
    return;
  }
  // The rectangle itself stays in clips_, as queued items refer to it by index.
  clipStack_.pop_back();
}

void RenderQueue::SubmitMask(const WorldMask& mask) {
  Touch();
  masks_.push_back(mask);
}

void RenderQueue::SetView(const WorldView& view) {
  Touch();
  view_ = view;
}

const std::vector<RenderQueue::ScreenItem>& RenderQueue::screenItems() {
  Touch();
  return screen_;
}
const std::vector<Rect>& RenderQueue::clips() {
  Touch();
  return clips_;
}
const std::vector<WorldSprite>& RenderQueue::worldSprites() {
  Touch();
  return sprites_;
}
const std::vector<WorldMask>& RenderQueue::worldMasks() {
  Touch();
  return masks_;
}
const WorldView& RenderQueue::view() {
  Touch();
  return view_;
}

}  // namespace engine
