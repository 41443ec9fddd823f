/*
 * Makes the common pieces scene builders are assembled from. World sprites depend on the sorting
 * layers, which are installed at registration, before any scene is built. UI pieces hang under the
 * transform MakeCanvas returns: Element sets up the rectangle, MakeImage and MakeText add the
 * content, and MakeButton extends MakeImage. Each maker returns the component callers are most
 * likely to adjust next.
 */
#include "game/framework/SceneKit.hpp"

#include "engine/render/Camera.hpp"
#include "engine/render/SortingLayers.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/Sprites.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/GraphicRaycaster.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/framework/Placement.hpp"

namespace Supermarket_Game::kit {

void InstallSortingLayers() {
  // Listed from back to front. Celebration and Balloons come after Transition because a
  // celebration plays over the closed overlay.
  engine::SortingLayers::Set({"Background", "Default", "Stands", "Character", "ContainerContent", "Items", "Gameplay", "BackBasket", "BasketContent",
                              "PlasticBag", "FrontBasket", "Dragging", "Transition", "Celebration", "Balloons"});
  engine::SortingLayers::SetOverlayStart("Transition");
}

engine::Camera* MakeCamera(engine::Color background) {
  engine::GameObject* go = engine::GameObject::Create("Main Camera");
  go->SetTag("MainCamera");
  go->transform()->SetPosition({0, 0, -10});
  auto* camera = go->AddComponent<engine::Camera>();
  camera->SetBackgroundColor(background);
  // The same formula as MatchWidth for 13 units at 1280x720, about 3.656; it holds until
  // MatchWidth's first frame applies the real screen size.
  camera->SetOrthographicSize(13.0f / 1280.0f * 0.5f * 720.0f);
  go->AddComponent<MatchWidth>();
  return camera;
}

engine::SpriteRenderer* MakeSprite(std::string name, std::string_view sprite, engine::Vec3 position,
                                   std::string_view layer, int order, engine::Transform* parent) {
  engine::GameObject* go = engine::GameObject::Create(std::move(name), parent);
  // The position is local under a parent and in world space without one, so {0, 0, 0} with a
  // parent means the parent's own origin.
  if (parent) {
    go->transform()->SetLocalPosition(position);
  } else {
    go->transform()->SetPosition(position);
  }
  auto* r = go->AddComponent<engine::SpriteRenderer>();
  // An empty name leaves the renderer without a sprite, for the caller to set later.
  if (!sprite.empty()) r->SetSprite(engine::Sprites::Find(sprite));
  r->SetSortingLayerName(std::string(layer));
  r->SetSortingOrder(order);
  return r;
}

engine::Transform* MakeCanvas(std::string name, int sortingOrder) {
  engine::GameObject* go = engine::GameObject::Create(std::move(name));
  auto* canvas = go->AddComponent<engine::ui::Canvas>();
  // Positions and sizes given to the UI makers are in units of this 1280x720 layout; the 0.5 match
  // weighs width and height equally on screens of another shape.
  canvas->SetReferenceResolution({1280, 720});
  canvas->SetMatchWidthOrHeight(0.5f);
  canvas->SetSortingOrder(sortingOrder);
  go->AddComponent<engine::ui::GraphicRaycaster>();
  return go->transform();
}

namespace {
engine::GameObject* Element(engine::Transform* parent, std::string name, engine::Vec2 anchor, engine::Vec2 position,
                            engine::Vec2 size) {
  engine::GameObject* go = engine::ui::CreateElement(std::move(name), parent);
  auto* rt = go->GetComponent<engine::ui::RectTransform>();
  // Both anchors are the same point, so the element does not stretch with its parent and the size
  // delta is its actual size.
  rt->SetAnchors(anchor, anchor);
  // The pivot follows the anchor: with anchor {1, 1} and position {-20, -20}, the element's
  // top-right corner sits 20 units inside the parent's top-right corner.
  rt->SetPivot(anchor);
  rt->SetAnchoredPosition(position);
  rt->SetSizeDelta(size);
  return go;
}
}  // namespace

engine::ui::Image* MakeImage(engine::Transform* parent, std::string name, std::string_view sprite, engine::Vec2 anchor,
                             engine::Vec2 position, engine::Vec2 size) {
  engine::GameObject* go = Element(parent, std::move(name), anchor, position, size);
  auto* image = go->AddComponent<engine::ui::Image>();
  if (!sprite.empty()) image->SetSprite(engine::Sprites::Find(sprite));
  // The size is a box the sprite fits into undistorted; a caller that wants it filled turns this
  // off, as the loading background does.
  image->SetPreserveAspect(true);
  return image;
}

engine::ui::Button* MakeButton(engine::Transform* parent, std::string name, std::string_view sprite,
                               engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size) {
  engine::ui::Image* image = MakeImage(parent, std::move(name), sprite, anchor, position, size);
  // The button shares the image's object, so callers can reach the picture through the returned
  // button's object.
  return image->gameObject()->AddComponent<engine::ui::Button>();
}

engine::ui::Text* MakeText(engine::Transform* parent, std::string name, std::string text, engine::Vec2 anchor,
                           engine::Vec2 position, engine::Vec2 size, float fontSize, engine::Color color) {
  engine::GameObject* go = Element(parent, std::move(name), anchor, position, size);
  auto* label = go->AddComponent<engine::ui::Text>();
  label->SetText(std::move(text));
  label->SetFontSize(fontSize);
  label->SetColor(color);
  // Text is centred within its box whatever the anchor, which only places the box itself.
  label->SetAlignment(engine::ui::TextAnchor::MiddleCenter);
  return label;
}

}  // namespace Supermarket_Game::kit
