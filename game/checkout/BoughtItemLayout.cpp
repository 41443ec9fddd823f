/*
 * Works out where bought items lie and how large they and their hit areas are. The caller takes
 * places from PileSlots, applies FitScale, and only then calls EnsureHitRadius, which reads the
 * item's current scale.
 */
#include "game/checkout/BoughtItemLayout.hpp"

#include <algorithm>
#include <cmath>

#include "engine/input/Collider2D.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace Supermarket_Game::bought_items {

std::vector<engine::Vec3> PileSlots(int count, int perRow, engine::Vec2 pitch) {
  std::vector<engine::Vec3> slots;
  // With one place per row the odd rows would have none, and the loop would never reach `count`.
  perRow = std::max(perRow, 2);
  for (int row = 0; static_cast<int>(slots.size()) < count; ++row) {
    // With perRow 3 and a pitch of 1.22, row 0 has x = -1.22, 0 and 1.22, and row 1 has -0.61 and
    // 0.61, over the gaps.
    const int places = row % 2 == 0 ? perRow : perRow - 1;
    const int inRow = std::min(places, count - static_cast<int>(slots.size()));
    const float y = pitch.y * static_cast<float>(row);
    std::vector<float> xs;
    for (int i = 0; i < places; ++i) xs.push_back(pitch.x * (static_cast<float>(i) - 0.5f * static_cast<float>(places - 1)));
    if (row == 0) {
      // Nothing below: a short first row is centred.
      xs.clear();
      for (int i = 0; i < inRow; ++i) xs.push_back(pitch.x * (static_cast<float>(i) - 0.5f * static_cast<float>(inRow - 1)));
    } else {
      // A short last row keeps to its row's places, the middle ones first,
      // so that it still rests in the gaps of the row below.
      std::stable_sort(xs.begin(), xs.end(), [](float a, float b) { return std::fabs(a) < std::fabs(b) - 1e-4f; });
      // Four items leave one for row 1; -0.61 and 0.61 tie, the stable sort keeps their order, and
      // the item goes to -0.61.
      xs.resize(static_cast<std::size_t>(inRow));
      std::sort(xs.begin(), xs.end());
    }
    for (float x : xs) slots.push_back({x, y, 0.01f * static_cast<float>(row)});
  }
  return slots;
}

float FitScale(const engine::GameObject& item, float worldSize) {
  const auto* r = item.GetComponentInChildren<engine::SpriteRenderer>(true);
  if (!r || !r->sprite()) return 1;
  const engine::Rect b = r->sprite()->bounds();
  const float side = std::max(b.width, b.height);
  if (side <= 0) return 1;
  float parentScale = 1;
  if (const engine::Transform* parent = item.transform()->parent()) parentScale = std::fabs(parent->lossyScale().x);
  if (parentScale <= 0) parentScale = 1;
  // Dividing by the parent's scale cancels it: a 2 by 4 picture fitted to 1.15 under a parent at
  // 0.5 gets 1.15 / 4 / 0.5 = 0.575.
  return worldSize / side / parentScale;
}

void EnsureHitRadius(engine::GameObject& item, float worldRadius) {
  const engine::Vec3 s = item.transform()->lossyScale();
  const float scale = std::max(std::fabs(s.x), std::fabs(s.y));
  if (scale <= 0) return;
  // World to local units: a radius of 0.6 at scale 0.5 becomes 1.2, so a box gets sides of at
  // least 2.4.
  const float local = worldRadius / scale;
  for (auto* circle : item.GetComponents<engine::CircleCollider2D>()) circle->SetRadius(std::max(circle->radius(), local));
  for (auto* box : item.GetComponents<engine::BoxCollider2D>()) {
    const engine::Vec2 size = box->size();
    box->SetSize({std::max(size.x, 2 * local), std::max(size.y, 2 * local)});
  }
}

}  // namespace Supermarket_Game::bought_items
