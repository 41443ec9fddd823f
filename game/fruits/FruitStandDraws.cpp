/*
 * Makes the random choices for both fruit scenes without touching a scene object. DrawFruitStand
 * moves kinds out of the caller's pool into the boxes, then picks list lines from a copy of the
 * boxed kinds, so a list never asks for a fruit that no box was given. DrawButtonKinds places the
 * picked kinds first and fills the remaining buttons with kinds not yet shown.
 */
#include "game/fruits/FruitStandDraws.hpp"

#include <algorithm>

#include "engine/core/Random.hpp"
#include "engine/log/Log.hpp"

namespace Supermarket_Game {
namespace {

bool Holds(const FruitKinds& kinds, const SO_ColorableSprites* kind) {
  return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

// The index must be inside the vector; the element is copied out before erase shifts the rest
// down.
template <class T>
T TakeAt(std::vector<T>& from, int index) {
  T taken = from[static_cast<std::size_t>(index)];
  from.erase(from.begin() + index);
  return taken;
}

}  // namespace

FruitStandDraw DrawFruitStand(int boxCount, FruitKinds& kinds) {
  FruitStandDraw draw;
  boxCount = std::max(boxCount, 0);
  if (boxCount < kFruitListLines || static_cast<int>(kinds.size()) < boxCount)
    engine::Log::Error("Fruit stand: {} boxes and {} fruit kinds (needs at least three boxes and a kind for each); "
                       "filling what the content allows",
                       boxCount, kinds.size());
  for (int box = 0; box < boxCount && !kinds.empty(); ++box)
    draw.boxed.push_back(TakeAt(kinds, engine::Random::Range(0, static_cast<int>(kinds.size()))));
  FruitKinds choosable = draw.boxed;
  for (int line = 0; line < kFruitListLines && !choosable.empty(); ++line) {
    const SO_ColorableSprites* kind = TakeAt(choosable, engine::Random::Range(0, static_cast<int>(choosable.size())));
    // The upper bound is exclusive, so this gives 1, 2 or 3.
    draw.lines.push_back({kind, engine::Random::Range(1, 4)});
  }
  return draw;
}

FruitKinds DrawButtonKinds(int buttonCount, const FruitKinds& picked, const FruitKinds& all) {
  buttonCount = std::max(buttonCount, 0);
  FruitKinds buttons(static_cast<std::size_t>(buttonCount), nullptr);
  if (static_cast<int>(picked.size()) > buttonCount)
    engine::Log::Error("Fruit scale: {} picked kinds and only {} buttons; the kinds without a button get no bag",
                       picked.size(), buttonCount);
  int placed = 0;
  for (const SO_ColorableSprites* kind : picked) {
    if (placed >= buttonCount) break;
    if (!kind || Holds(buttons, kind)) continue;
    // Drawing again until a free button turns up must end, because placed < buttonCount leaves at
    // least one null.
    int at = engine::Random::Range(0, buttonCount);
    while (buttons[static_cast<std::size_t>(at)]) at = engine::Random::Range(0, buttonCount);
    buttons[static_cast<std::size_t>(at)] = kind;
    ++placed;
  }
  // The draw below only ends when an unused kind is left, so count first.
  FruitKinds unused;
  for (const SO_ColorableSprites* kind : all)
    if (kind && !Holds(buttons, kind) && !Holds(unused, kind)) unused.push_back(kind);
  int empty = 0;
  for (const SO_ColorableSprites* b : buttons) empty += b ? 0 : 1;
  if (static_cast<int>(unused.size()) < empty)
    engine::Log::Error("Fruit scale: {} buttons and only {} other fruit kinds to show; {} buttons stay empty", buttonCount,
                       unused.size(), empty - static_cast<int>(unused.size()));
  for (auto& button : buttons) {
    if (button) continue;
    if (unused.empty()) break;
    const SO_ColorableSprites* kind = nullptr;
    // Six buttons with three picked kinds leave three to fill. The draw is repeated until it hits
    // a kind on no button; a non-empty unused proves that one exists, and erasing the placed kind
    // keeps that proof true for the next button.
    do {
      kind = all[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(all.size())))];
    } while (!kind || Holds(buttons, kind));
    button = kind;
    unused.erase(std::find(unused.begin(), unused.end(), kind));
  }
  return buttons;
}

}  // namespace Supermarket_Game
