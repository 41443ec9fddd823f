/*
 * Counts down the wanted items of one kind on a list line and shows a tick when none are left.
 * Init picks the layout for the quantity and fills its pictures; each matching event from the hub
 * then lowers the count and swaps in the layout before it. At zero the line reports itself through
 * the hub's fruitListItemDone. The countdown relies on the child order that BuildItemListLine sets
 * up.
 */
#include "game/fruits/ItemList.hpp"

#include <algorithm>

#include "engine/tween/Tween.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/colorable/ColorObject.hpp"
#include "game/framework/EventManager.hpp"
#include "game/framework/SceneKit.hpp"
#include "game/fruits/FruitImage.hpp"

namespace Supermarket_Game {

void ItemList::OnEnable() {
  // The hub must exist by the time the line is enabled, since nothing subscribes later.
  if (EventManager::current) EventManager::current->fruitInBasket.Add<&ItemList::FruitInBasket>(this);
}

void ItemList::OnDisable() {
  if (EventManager::current) EventManager::current->fruitInBasket.Remove<&ItemList::FruitInBasket>(this);
}

void ItemList::Init(const SO_ColorableSprites* fruitData, std::int32_t quantity) {
  _fruitData = fruitData;
  fruitToPick = quantity;
  // Any quantity other than 2 or 3 falls to `item1`, while `fruitToPick` keeps the number as
  // given.
  placeholder = quantity == 3 ? item3 : quantity == 2 ? item2 : item1;
  // Without a layout the line still counts and can finish; it just has no pictures.
  if (!placeholder) return;
  // Switched on before InitPictures, which searches with `false` and so would pass over an
  // inactive layout's pictures.
  placeholder->gameObject()->SetActive(true);
  InitPictures();
}

void ItemList::InitPictures() {
  for (FruitImage* image : placeholder->gameObject()->GetComponentsInChildren<FruitImage>(false)) {
    image->Init(_fruitData);
    fruitImages.emplace_back(image);
  }
}

void ItemList::FruitInBasket(const SO_ColorableSprites* fruitData) {
  // Kinds are compared by pointer, so both sides must use the same asset object. Items beyond the
  // wanted count are ignored, which keeps the done event to one per Init.
  if (fruitData != _fruitData || fruitToPick <= 0) return;
  --fruitToPick;
  if (placeholder && placeholder.get() != item1.get()) {
    const auto at = static_cast<std::size_t>(fruitToPick);
    if (at < fruitImages.size() && fruitImages[at]) fruitImages[at]->SetPicked();
    placeholder->gameObject()->SetActive(false);
    engine::Transform* parent = placeholder->parent();
    // With a quantity of 3, the first item swaps `item3` for `item2` and the second swaps that for
    // `item1`. The third leaves `item1` showing and brings up the tick.
    const int index = placeholder->GetSiblingIndex() - 1;
    // The layouts are consecutive siblings; a line built otherwise stops here.
    if (parent && index >= 0) {
      placeholder = parent->GetChild(index);
      placeholder->gameObject()->SetActive(true);
      InitPictures();
    }
  }
  if (fruitToPick == 0) {
    if (check) {
      check->SetActive(true);
      // Starts small so the OutBack ease can grow it slightly past full size before it settles at
      // 1.
      check->transform()->SetLocalScale({0.2f, 0.2f, 1});
      engine::Tween::Scale(check->transform(), 1.0f, 0.3f).SetEase(engine::Ease::OutBack);
    }
    if (EventManager::current && EventManager::current->fruitListItemDone.HasHandlers())
      EventManager::current->fruitListItemDone(this);
  }
}

namespace {

// A plain UI element centred in its parent.
engine::GameObject* Element(engine::Transform* parent, std::string name, engine::Vec2 position, engine::Vec2 size) {
  engine::GameObject* go = engine::ui::CreateElement(std::move(name), parent);
  auto* rt = go->GetComponent<engine::ui::RectTransform>();
  rt->SetAnchoredPosition(position);
  rt->SetSizeDelta(size);
  return go;
}

// One picture: a ColorObject whose untinted layer is a UI image.
void MakePicture(engine::Transform* layout, int index, float x, float size) {
  engine::GameObject* holder = Element(layout, "Picture " + std::to_string(index), {x, 0}, {size, size});
  auto* layer = kit::MakeImage(holder->transform(), "LayerNoColor", "", kit::kCenter, {0, 0}, {size, size});
  auto* colour = holder->AddComponent<ColorObject>();
  colour->LayerNoColor = layer->gameObject();
  holder->AddComponent<FruitImage>();
}

}  // namespace

engine::GameObject* BuildItemListLine(engine::Transform* parent, std::string name) {
  auto* background = kit::MakeImage(parent, std::move(name), "list_line", kit::kCenter, {0, 0}, {240, 110});
  background->SetPreserveAspect(false);
  engine::GameObject* line = background->gameObject();
  auto* list = line->AddComponent<ItemList>();
  constexpr float kSize = 70;
  // Points at the three fields so that pass `n` of the loop fills `item<n>`. Creating them in this
  // order, with nothing in between, makes them the consecutive siblings that FruitInBasket steps
  // through.
  engine::Ref<engine::Transform>* layouts[] = {&list->item1, &list->item2, &list->item3};
  for (int n = 1; n <= 3; ++n) {
    engine::GameObject* layout = Element(line->transform(), "item" + std::to_string(n), {0, 0}, {240, 110});
    // The row is centred with a step of 76: three pictures sit at x -76, 0 and 76, two at -38 and
    // 38.
    for (int i = 0; i < n; ++i)
      MakePicture(layout->transform(), i, (static_cast<float>(i) - static_cast<float>(n - 1) * 0.5f) * (kSize + 6), kSize);
    layout->SetActive(false);
    *layouts[n - 1] = layout->transform();
  }
  auto* tick = kit::MakeImage(line->transform(), "check", "list_done_tick", kit::kCenter, {70, -20}, {70, 70});
  tick->gameObject()->SetActive(false);
  list->check = tick->gameObject();
  return line;
}

}  // namespace Supermarket_Game
