/*
 * Once a frame OnFrame looks up the player registered for the active scene and lets it decide;
 * what the player calls, such as Tap, Drag or Wait, is only appended to player_, which carries it
 * out later. Nothing new is decided until that queue has run dry, so a player can queue a whole
 * sequence in one go. The table of players and the pointer to the current bot are static and
 * shared between instances, while the queue and the random draws belong to one bot.
 */
#include "game/bot/Autoplay.hpp"

#include "engine/core/Scene.hpp"
#include "engine/input/ScreenLocator.hpp"
#include "engine/log/Log.hpp"
#include "engine/ui/Text.hpp"
#include "game/ads/TestAdScreen.hpp"

namespace Supermarket_Game::bot {
namespace {

// A static inside the function is built on first use, so players can be registered before a bot
// exists.
std::map<Scenes, Autoplay::Player>& Players() {
  static std::map<Scenes, Autoplay::Player> players;
  return players;
}

Autoplay*& CurrentBot() {
  static Autoplay* bot = nullptr;
  return bot;
}

engine::ScriptAction Action(engine::ScriptAction::Kind kind) {
  engine::ScriptAction a;
  a.kind = kind;
  return a;
}

}  // namespace

// Mixing a constant into the seed keeps the bot's draws from running in step with an mt19937
// seeded with the plain number. The generator takes only the low 32 bits, so seeds that differ
// higher up give the same run.
Autoplay::Autoplay(std::uint64_t seed)
    : player_(engine::InputScript::Parse("", "autoplay")),
      random_(static_cast<std::mt19937::result_type>(seed ^ 0x5eedULL)) {
  // The bot made last is the current one. The hook below holds this pointer, so the object has to
  // stay where it is until the destructor removes the hook.
  CurrentBot() = this;
  // After the input system has dispatched this frame's events: what the bot
  // decides now is pressed from the next frame on.
  hook_ = engine::Runtime::Current().AddHook(engine::FramePhase::Update, [this] { OnFrame(); });
}

Autoplay::~Autoplay() {
  // The runtime may already be gone, and its hooks with it.
  if (engine::Runtime::HasCurrent()) engine::Runtime::Current().RemoveHook(hook_);
  // A newer bot may have taken the place; it must stay current.
  if (CurrentBot() == this) CurrentBot() = nullptr;
}

// Registering a scene a second time replaces its earlier player.
void Autoplay::RegisterPlayer(Scenes scene, Player player) { Players()[scene] = std::move(player); }

Autoplay* Autoplay::Current() { return CurrentBot(); }

void Autoplay::OnFrame() {
  engine::Scene* scene = engine::SceneManager::GetActiveScene();
  if (!scene || scene->buildIndex() < 0) return;
  if (!Idle()) return;
  if (HandleTestAd()) return;
  auto it = Players().find(static_cast<Scenes>(scene->buildIndex()));
  if (it != Players().end()) it->second(*this);
}

// A test ad in the window covers the scene: close it first, like a child
// would. A rewarded ad is mostly watched until it says the reward is earned,
// and now and then closed as soon as it can be.
bool Autoplay::HandleTestAd() {
  engine::GameObject* cover = engine::GameObject::Find("TestAdCover");
  if (!cover) return false;
  engine::GameObject* close = engine::GameObject::Find(Zelquin::TestAdScreen::kCloseButtonName);
  // Until its close button shows, the child waits for the ad.
  if (!close) {
    Wait(0.3f);
    return true;
  }
  // Drawn once for each cover, remembered by its id. Drawn anew on every half-second look, the 0.2
  // chance would add up: after three looks about half of the ads would be closed early (1 - 0.8 *
  // 0.8 * 0.8 = 0.49).
  if (cover->id() != adSeen_) {
    adSeen_ = cover->id();
    adWatchToEnd_ = !Chance(0.2f);
  }
  auto* countdown = engine::GameObject::Find("TestAdCountdown");
  auto* text = countdown ? countdown->GetComponent<engine::ui::Text>() : nullptr;
  // An ad counts as rewarded when its countdown has text; with no countdown, or an empty one, it
  // is closed at once.
  const bool rewarded = text && !text->text().empty();
  if (rewarded && adWatchToEnd_ && text->text() != "Reward earned!") {
    Wait(0.5f);
    return true;
  }
  TapObject(close);
  Wait(0.3f);
  return true;
}

void Autoplay::Tap(engine::Vec2 screen) {
  auto a = Action(engine::ScriptAction::Kind::TapScreen);
  a.from = screen;
  player_.Append(a);
}

void Autoplay::TapWorld(engine::Vec3 world) {
  auto a = Action(engine::ScriptAction::Kind::TapWorld);
  a.from = world.xy();
  player_.Append(a);
}

void Autoplay::TapObject(engine::GameObject* object) {
  // An object with no place on screen queues nothing, so a player that does only this is asked
  // again on the next frame.
  if (auto at = ScreenOf(object)) Tap(*at);
}

void Autoplay::Drag(engine::Vec2 from, engine::Vec2 to, float seconds) {
  auto a = Action(engine::ScriptAction::Kind::DragScreen);
  a.from = from;
  a.to = to;
  a.seconds = seconds;
  player_.Append(a);
}

void Autoplay::DragWorld(engine::Vec3 from, engine::Vec3 to, float seconds) {
  auto a = Action(engine::ScriptAction::Kind::DragWorld);
  a.from = from.xy();
  a.to = to.xy();
  a.seconds = seconds;
  player_.Append(a);
}

void Autoplay::Focus(bool focused) {
  auto a = Action(engine::ScriptAction::Kind::Focus);
  a.focused = focused;
  player_.Append(a);
}

void Autoplay::Wait(float seconds) {
  auto a = Action(engine::ScriptAction::Kind::Wait);
  a.seconds = seconds;
  player_.Append(a);
}

void Autoplay::Key(engine::Key key) {
  auto a = Action(engine::ScriptAction::Kind::Key);
  a.key = key;
  player_.Append(a);
}

std::optional<engine::Vec2> Autoplay::ScreenOf(const engine::GameObject* object) {
  if (!object) return std::nullopt;
  return engine::ScreenCenterOf(*object);
}

// The upper end is left out: Range(0, 4) gives 0 to 3. An empty range returns min without a draw,
// because the distribution must not be given a maximum below its minimum.
int Autoplay::Range(int min, int max) {
  if (max <= min) return min;
  return std::uniform_int_distribution<int>(min, max - 1)(random_);
}

float Autoplay::Value() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(random_); }

}  // namespace Supermarket_Game::bot
