/*
 * Runs the cake shop as a row of steps: base, colour, decoration, box, end. ChangeState fills the
 * panel slots with icons for a step; an icon's choice comes back through the EventManager to one
 * of the Selected handlers, which puts the piece on the cake and shows the confirm button. The
 * child can choose again before confirming, and the new piece replaces the old. The pieces become
 * children of CakePlaceholder, which is handed to the GameManager as the finished item at the end.
 * _currentCake, set in the base step, decides what the colour and decoration steps offer.
 */
#include "game/cakes/CakesController.hpp"

#include <algorithm>

#include "engine/core/Runtime.hpp"
#include "engine/log/Log.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/resources/Resources.hpp"
#include "game/cakes/CakeData.hpp"
#include "game/cakes/CakeOption.hpp"
#include "game/cakes/CakeOptionImage.hpp"
#include "game/colorable/ColorObject.hpp"
#include "game/colorable/ColorableSprites.hpp"
#include "game/framework/EventManager.hpp"
#include "game/framework/GameManager.hpp"

namespace Supermarket_Game {
namespace {

const char* StateName(CakesController::State s) {
  switch (s) {
    case CakesController::State::Base: return "Base";
    case CakesController::State::Color: return "Color";
    case CakesController::State::Decoration: return "Decoration";
    case CakesController::State::Box: return "Box";
    case CakesController::State::End: return "End";
  }
  return "End";
}

// The first asset in the folder serves for all colour sets. Null when the folder is empty, which
// makes OptionCount skip the colour step.
const SO_ColorableSprites* PipingBag() {
  const auto manga = engine::Resources::LoadAll<SO_ColorableSprites>(CakesController::kMangaFolder);
  return manga.empty() ? nullptr : manga.front();
}

}  // namespace

void CakesController::OnEnable() {
  SceneController::OnEnable();
  // Without a hub nothing is subscribed and choices go unheard. Each Add here has its Remove in
  // OnDisable.
  if (EventManager* hub = EventManager::current.get()) {
    hub->cakeBaseSelected.Add<&CakesController::BaseSelected>(this);
    hub->cakeColorSelected.Add<&CakesController::ColorSelected>(this);
    hub->cakeDecorationSelected.Add<&CakesController::DecorationSelected>(this);
    hub->cakeBoxSelected.Add<&CakesController::BoxSelected>(this);
  }
}

void CakesController::OnDisable() {
  SceneController::OnDisable();
  if (EventManager* hub = EventManager::current.get()) {
    hub->cakeBaseSelected.Remove<&CakesController::BaseSelected>(this);
    hub->cakeColorSelected.Remove<&CakesController::ColorSelected>(this);
    hub->cakeDecorationSelected.Remove<&CakesController::DecorationSelected>(this);
    hub->cakeBoxSelected.Remove<&CakesController::BoxSelected>(this);
  }
}

void CakesController::Start() {
  SceneController::Start();
  ChangeState(State::Base);
}

void CakesController::ChangeState() {
  // End is final: going on would cast to a value past the last state and hand the cake over twice.
  if (currentState == State::End) return;
  // Relies on the State values following one another in playing order, with End last.
  ChangeState(static_cast<State>(static_cast<int>(currentState) + 1));
}

// How many options exist for a step, before the number of slots limits them. Colour and decoration
// depend on the chosen cake, so without one both count as empty: if no cakes load, Base, Color and
// Decoration are all passed over and the shop opens at Box.
std::size_t CakesController::OptionCount(State state) const {
  switch (state) {
    case State::Base: return engine::Resources::LoadAll<SO_Cake>(SO_Cake::kFolder).size();
    case State::Color: return _currentCake && PipingBag() ? _currentCake->colorSets.size() : 0;
    case State::Decoration: return _currentCake ? _currentCake->decorations.size() : 0;
    case State::Box: return engine::Resources::LoadAll<SO_ColorableSprites>(kBoxesFolder).size();
    case State::End: return 0;
  }
  return 0;
}

void CakesController::ChangeState(State next) {
  // Skipped rather than shown empty: with nothing to choose the confirm
  // button would never come and the child would be stuck.
  while (next != State::End && OptionCount(next) == 0) {
    engine::Log::Warning("Cake shop: nothing to choose in the {} step; skipping it", StateName(next));
    next = static_cast<State>(static_cast<int>(next) + 1);
  }
  // Set before any icon is made, because CakeOptionImage::Init looks at it to decide whether to
  // show the cake's base.
  currentState = next;
  for (auto& slot : cakeOptionsPlaceholders) {
    if (!slot) continue;
    for (int i = 0; i < slot->childCount(); ++i) engine::Object::Destroy(slot->GetChild(i)->gameObject());
  }
  // Hidden until Chosen shows it again, so a step cannot be confirmed before something is picked.
  if (ConfirmSelection) ConfirmSelection->SetActive(false);

  if (next == State::End) {
    if (GameManager* gm = GameManager::current.get()) {
      // The placeholder carries the base, decoration and box as its children, so this one object
      // is the whole cake. It is handed over before EndScene asks for the next scene.
      if (CakePlaceholder) gm->AddItemToCheckOut(CakePlaceholder.get(), Stands::cakes);
      gm->lastStandPurchased = Stands::cakes;
    }
    EndScene();
    return;
  }

  // With 7 options and 5 slots only the first 5 are shown. The limit also keeps the index valid
  // for the slots and for the option lists below.
  const std::size_t count = std::min(OptionCount(next), cakeOptionsPlaceholders.size());
  const SO_ColorableSprites* pipingBag = next == State::Color ? PipingBag() : nullptr;
  if (pipingBag) engine::Log::Info("Cake shop: piping bag {}", pipingBag->name);
  const auto cakes = next == State::Base ? engine::Resources::LoadAll<SO_Cake>(SO_Cake::kFolder) : std::vector<const SO_Cake*>{};
  const auto boxes = next == State::Box ? engine::Resources::LoadAll<SO_ColorableSprites>(kBoxesFolder)
                                        : std::vector<const SO_ColorableSprites*>{};
  for (std::size_t i = 0; i < count; ++i) {
    engine::GameObject* icon = PlaceIcon(i, next);
    auto* option = icon ? icon->GetComponent<CakeOptionImage>() : nullptr;
    // An empty slot still uses up its index, so the option with that number is not shown.
    if (!option) continue;
    switch (next) {
      case State::Base: option->Init(cakes[i]); break;
      // _currentCake cannot be null here or in the next case: OptionCount would have been 0 and
      // the step skipped.
      case State::Color: option->Init(pipingBag, _currentCake->colorSets[i]); break;
      case State::Decoration: option->Init(_currentCake->decorations[i]); break;
      case State::Box: option->Init(boxes[i]); break;
      case State::End: break;
    }
  }
}

// The caller keeps slot below the number of placeholders; only a null entry is checked here.
engine::GameObject* CakesController::PlaceIcon(std::size_t slot, State state) {
  if (!cakeOptionImage || !cakeOptionsPlaceholders[slot]) return nullptr;
  engine::GameObject* icon = engine::Instantiate(cakeOptionImage.get(), cakeOptionsPlaceholders[slot].get());
  icon->SetActive(true);
  const float grow = state == State::Base ? 2.5f : 3.0f;
  // The amount is added to the prefab's scale, not multiplied: a scale of 1 becomes 3.5 for a base
  // and 4 in the other steps.
  icon->transform()->SetLocalScale(icon->transform()->localScale() + engine::Vec3{grow, grow, grow});
  return icon;
}

// slot is the controller's own field for this kind of piece (currentBase, currentDecoration or
// currentBox) and is updated in place. The earlier choice is destroyed, unless the same piece
// comes again.
void CakesController::PutOnCake(engine::GameObject* piece, engine::Ref<engine::GameObject>& slot, int orderRaise) {
  if (slot && slot.get() != piece) engine::Object::Destroy(slot.get());
  slot = piece;
  if (!piece || !CakePlaceholder) return;
  piece->transform()->SetPosition(CakePlaceholder->transform()->position());
  piece->transform()->SetParent(CakePlaceholder->transform(), true);
  // Every renderer is raised by the same amount, so the piece keeps its own layering: with a raise
  // of 20, orders 1 and 3 become 21 and 23.
  if (orderRaise != 0)
    for (auto* r : piece->GetComponentsInChildren<engine::SpriteRenderer>(true))
      r->SetSortingOrder(r->sortingOrder() + orderRaise);
}

// Called after a choice has been applied. The smoke is optional, and a new one is made for each
// choice, changes of mind included.
void CakesController::Chosen() {
  if (ConfirmSelection) ConfirmSelection->SetActive(true);
  if (smokeParticle && particlesPlaceholder)
    engine::Instantiate(smokeParticle.get(), particlesPlaceholder.get())->SetActive(true);
}

void CakesController::BaseSelected(CakeOption* piece) {
  // A null piece leaves the earlier choice and the confirm button as they were.
  if (!piece) return;
  // Must be set in this step, since the next two take their colour sets and decorations from it.
  _currentCake = piece->_cake;
  PutOnCake(piece->gameObject(), currentBase, 0);
  Chosen();
}

void CakesController::ColorSelected(const SO_CakeColorSet* set) {
  _currentColor = set;
  // The first child is taken to be the base, which is parented in an earlier step than the
  // decoration and the box. With no set or no child nothing is painted, but the step can still be
  // confirmed.
  if (set && CakePlaceholder && CakePlaceholder->transform()->childCount() > 0)
    if (auto* colour = CakePlaceholder->transform()->GetChild(0)->gameObject()->GetComponent<ColorObject>())
      colour->PaintLayers(set->colors);
  Chosen();
}

void CakesController::DecorationSelected(CakeOption* piece) {
  if (!piece) return;
  PutOnCake(piece->gameObject(), currentDecoration, 20);
  Chosen();
}

void CakesController::BoxSelected(CakeOption* piece) {
  if (!piece) return;
  // The raise of 40 puts the box over the decoration's 20. It has to come before the back layer's
  // order is set below: done afterwards, it would lift that -20 to 20.
  PutOnCake(piece->gameObject(), currentBox, 40);
  // The box's back goes behind the cake.
  engine::Transform* box = piece->transform();
  // The back is the second child from the end, index 1 of 3, so fewer than two children would give
  // a negative index.
  if (box->childCount() < 2) {
    engine::Log::Warning("Cake shop: box '{}' has no back layer to put behind the cake", piece->gameObject()->name());
  } else if (auto* back = box->GetChild(box->childCount() - 2)->gameObject()->GetComponent<engine::SpriteRenderer>()) {
    back->SetSortingOrder(-20);
  }
  Chosen();
}

// With no hub or no listener the shop just stays in End, where ChangeState() does nothing more.
void CakesController::EndScene() {
  _celebration = true;
  if (EventManager* hub = EventManager::current.get(); hub && hub->GoToScene.HasHandlers())
    hub->GoToScene(Scenes::supermarket, engine::Vec3::Zero(), nullptr);
}

}  // namespace Supermarket_Game
