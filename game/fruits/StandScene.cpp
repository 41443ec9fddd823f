/*
 * Assembles the list panel and the layered picture holder in code, wiring each component to the
 * children it works on. Callers receive plain pointers to objects that the scene holds.
 */
#include "game/fruits/StandScene.hpp"

#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "game/colorable/ColorObject.hpp"
#include "game/framework/SceneKit.hpp"
#include "game/fruits/FruitShoppingList.hpp"
#include "game/fruits/ItemList.hpp"

namespace Supermarket_Game {

StandListPanel BuildStandListPanel(engine::Transform* canvas) {
  StandListPanel out;
  auto* paper = kit::MakeImage(canvas, "FruitListPanel", "list_panel", kit::kTop, {0, -4}, {860, 170});
  paper->SetPreserveAspect(false);
  paper->gameObject()->AddComponent<FruitShoppingList>();
  auto* row = paper->gameObject()->AddComponent<engine::ui::HorizontalLayoutGroup>();
  // Three lines of 240 with two gaps of 24 take 768 of the panel's 860. Wider lines or gaps have
  // to stay within that.
  row->SetSpacing(24);
  row->SetChildAlignment(engine::ui::TextAnchor::MiddleCenter);
  row->SetChildForceExpand(false, false);
  out.panel = paper->transform();
  // Kept outside the row so the layout never counts it.
  engine::GameObject* line = BuildItemListLine(canvas, "ListLine");
  // A copy of the template starts inactive too and must be switched on.
  line->SetActive(false);
  out.lineTemplate = line;
  return out;
}

engine::GameObject* MakeColourPicture(std::string name, engine::Transform* parent, const char* layer, int order) {
  engine::GameObject* holder = engine::GameObject::Create(std::move(name), parent);
  auto* top = kit::MakeSprite("LayerNoColor", "", {0, 0, 0}, layer, order, holder->transform());
  auto* colour = holder->AddComponent<ColorObject>();
  // Set after AddComponent, so the layer is not yet known while the ColorObject is being added.
  colour->LayerNoColor = top->gameObject();
  return holder;
}

}  // namespace Supermarket_Game
