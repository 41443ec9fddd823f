#pragma once
// The autoplay bot: plays the game the way a child would, through the real
// input path (taps and drags become pointer events, like a finger's). Each
// scene has a player that looks at the scene and decides the next gestures
// whenever the finger is idle.
//
//   bot::Autoplay bot(seed);              // for the length of a headless run
//   bot::Autoplay::RegisterPlayer(Scenes::menu, [](bot::Autoplay& b) { b.TapObject("Play"); });

#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <string>

#include "engine/core/GameObject.hpp"
#include "engine/input/InputScript.hpp"
#include "engine/math/Vector.hpp"
#include "game/framework/GlobalConstants.hpp"

namespace Supermarket_Game::bot {

class Autoplay {
 public:
  using Player = std::function<void(Autoplay&)>;

  explicit Autoplay(std::uint64_t seed);
  ~Autoplay();
  Autoplay(const Autoplay&) = delete;
  Autoplay& operator=(const Autoplay&) = delete;

  static void RegisterPlayer(Scenes scene, Player player);
  static Autoplay* Current();

  // Gestures, queued one after the other.
  void Tap(engine::Vec2 screen);
  void TapWorld(engine::Vec3 world);
  void TapObject(engine::GameObject* object);
  void Drag(engine::Vec2 from, engine::Vec2 to, float seconds);
  void DragWorld(engine::Vec3 from, engine::Vec3 to, float seconds);
  void Wait(float seconds);
  void Key(engine::Key key);
  // The window loses (false) or regains (true) focus.
  void Focus(bool focused);
  bool Idle() const { return player_.finished(); }

  // Where an object shows on screen (UI or world), if it does.
  static std::optional<engine::Vec2> ScreenOf(const engine::GameObject* object);

  // The bot's own draws, apart from the game's, so a bot run draws the same
  // shopping lists as a child's run with the same seed.
  int Range(int min, int max);
  float Value();
  bool Chance(float p) { return Value() < p; }


 private:
  void OnFrame();
  bool HandleTestAd();
  engine::ObjectId adSeen_{};
  bool adWatchToEnd_ = true;
  engine::InputScriptPlayer player_;
  std::mt19937 random_;
  engine::Runtime::HookId hook_;
};

}  // namespace Supermarket_Game::bot
