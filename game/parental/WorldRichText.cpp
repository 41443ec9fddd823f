/*
 * Keeps a UI label at the screen point where this object appears. SetText only stores the markup
 * until the first OnEnable creates the label; later enables reuse it. The label hangs under the
 * shared canvas and not under this object, so moving, hiding and destroying it are all done here
 * by hand.
 */
#include "game/parental/WorldRichText.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/RichText.hpp"
#include "game/framework/SceneKit.hpp"

namespace Supermarket_Game {
namespace {

constexpr const char* kCanvasName = "WorldTexts";

engine::Transform* SharedCanvas() {
  if (engine::GameObject* found = engine::GameObject::Find(kCanvasName)) return found->transform();
  // Under every other canvas: world texts belong with the world.
  return kit::MakeCanvas(kCanvasName, -100);
}

}  // namespace

void WorldRichText::SetText(std::string markup) {
  text_ = std::move(markup);
  if (label_) label_->SetText(text_);
}

void WorldRichText::OnEnable() {
  if (!label_) {
    engine::GameObject* go = engine::ui::CreateElement(gameObject()->name() + " Text", SharedCanvas());
    label_ = go->AddComponent<engine::ui::RichText>();
  }
  // The font size and box size are applied only here, so a change made while enabled shows after
  // the next enable.
  label_->SetText(text_);
  label_->SetFontSize(fontSize);
  label_->rectTransform()->SetSizeDelta(size);
  label_->gameObject()->SetActive(true);
  Place();
}

void WorldRichText::LateUpdate() { Place(); }

void WorldRichText::OnDisable() {
  if (label_) label_->gameObject()->SetActive(false);
}

void WorldRichText::OnDestroy() {
  if (label_) engine::Object::Destroy(label_->gameObject());
}

void WorldRichText::Place() {
  const engine::Camera* camera = engine::Camera::main();
  // Without a main camera the label keeps its last position.
  if (!label_ || !camera) return;
  label_->rectTransform()->SetScreenPosition(camera->WorldToScreenPoint(transform()->position()).xy());
}

}  // namespace Supermarket_Game
