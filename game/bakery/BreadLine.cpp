/*
 * Moves a belt in two independent layers: the belt pieces, which leapfrog one another, and the
 * slots, which carry the loaves between two limits. Start measures and places both, and Update
 * then shifts them by the same signed step so that loaves and belt appear to move as one. The
 * slots are made once, from the length of `breads`, so the loaves have to be dealt before Start.
 */
#include "game/bakery/BreadLine.hpp"

#include <algorithm>
#include <string>

#include "engine/core/Time.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/bakery/Bread.hpp"

namespace Supermarket_Game {

void BreadLine::Start() {
  SetLineParams();
  SetObjects();
}

void BreadLine::Update() {
  MoveLine();
  MoveObjects();
}

void BreadLine::SetLineParams() {
  if (lineParts.empty() || !lineParts.front()) return;
  // The width comes from the first piece and stands for all of them. Without a sprite to measure,
  // linePartsDistance keeps the value it had.
  if (auto* r = lineParts.front()->gameObject()->GetComponentInChildren<engine::SpriteRenderer>(true); r && r->sprite())
    linePartsDistance = r->sprite()->bounds().width * lineParts.front()->lossyScale().x;
  const float width = linePartsDistance;
  // The division is in whole numbers: three pieces give 1, so the limit is two widths. With a
  // width of 10 the pieces start at -10, 0 and 10, and one is moved round when it reaches 20, or
  // -20 in reverse.
  lineLimit = width + width * static_cast<float>(lineParts.size() / 2);
  for (std::size_t i = 0; i < lineParts.size(); ++i) {
    if (!lineParts[i]) continue;
    engine::Vec3 p = lineParts[i]->localPosition();
    p.x = width * (static_cast<float>(i) - 1.0f);
    lineParts[i]->SetLocalPosition(p);
  }
}

void BreadLine::SetObjects() {
  if (breads.empty() || !leftBreadLimit || !rightBreadLimit || !container) return;
  const engine::Vec3 left = leftBreadLimit->position();
  const engine::Vec3 right = rightBreadLimit->position();
  // Dividing by the number of loaves, not by one less, leaves the last slot one step short of the
  // far limit, so the gap across the jump matches the others. Over 15.2 units, 10 loaves stand
  // 1.52 apart.
  const float step = engine::Vec2::Distance(left.xy(), right.xy()) / static_cast<float>(breads.size());
  for (std::size_t i = 0; i < breads.size(); ++i) {
    engine::GameObject* slot = engine::GameObject::Create("container" + std::to_string(i), container.get());
    const float offset = step * static_cast<float>(i);
    slot->transform()->SetPosition(reverseDirection ? engine::Vec3{right.x - offset, right.y, right.z}
                                                    : engine::Vec3{left.x + offset, left.y, left.z});
    if (!breads[i]) continue;
    engine::Transform* loaf = breads[i]->transform();
    // Placed first and attached second: the attachment keeps the world position, so the loaf sits
    // exactly on its slot.
    loaf->SetPosition(slot->transform()->position());
    loaf->SetParent(slot->transform(), true);
    // The loaf remembers its slot, since it leaves it during a drag and must find its way back.
    if (auto* bread = breads[i]->GetComponent<Bread>()) bread->container = slot->transform();
  }
}

void BreadLine::MoveLine() {
  if (lineParts.empty()) return;
  const float d = speed * engine::Time::deltaTime() * (reverseDirection ? -1.0f : 1.0f);
  for (auto& part : lineParts)
    if (part) part->SetLocalPosition(part->localPosition() + engine::Vec3{d, 0, 0});
  if (!lineParts.front() || !lineParts.back()) return;
  if (!reverseDirection) {
    // lineParts is kept in order from left to right, so the piece in front of the movement is the
    // last one here and the first one in reverse.
    if (lineParts.back()->localPosition().x >= lineLimit) {
      engine::Vec3 p = lineParts.back()->localPosition();
      // Set against the first piece rather than at a fixed x, so a long frame that overshoots the
      // limit leaves no gap in the belt.
      p.x = lineParts.front()->localPosition().x - linePartsDistance;
      lineParts.back()->SetLocalPosition(p);
      // Moves the last entry to the front, which restores the left-to-right order that the next
      // check relies on.
      std::rotate(lineParts.rbegin(), lineParts.rbegin() + 1, lineParts.rend());
    }
  } else if (lineParts.front()->localPosition().x <= -lineLimit) {
    engine::Vec3 p = lineParts.front()->localPosition();
    p.x = lineParts.back()->localPosition().x + linePartsDistance;
    lineParts.front()->SetLocalPosition(p);
    std::rotate(lineParts.begin(), lineParts.begin() + 1, lineParts.end());
  }
}

void BreadLine::MoveObjects() {
  if (!container || !leftBreadLimit || !rightBreadLimit) return;
  const float d = speed * engine::Time::deltaTime() * (reverseDirection ? -1.0f : 1.0f);
  const engine::Vec3 left = leftBreadLimit->position();
  const engine::Vec3 right = rightBreadLimit->position();
  for (int i = 0; i < container->childCount(); ++i) {
    // Moving the slot moves the loaf attached to it. Slots whose loaf has been taken out keep
    // circling, ready for its return.
    engine::Transform* slot = container->GetChild(i);
    engine::Vec3 p = slot->position() + engine::Vec3{d, 0, 0};
    if (!reverseDirection && p.x >= right.x) p = left;
    if (reverseDirection && p.x <= left.x) p = right;
    slot->SetPosition(p);
  }
}

}  // namespace Supermarket_Game
