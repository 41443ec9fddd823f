#pragma once
// Sprite particles: short-lived child objects with SpriteRenderers that fly,
// spin, grow and fade. Particle objects are pooled: a dead particle's object
// is hidden and reused, never destroyed while the system lives.
//
//   ParticleSystem::Settings s;
//   s.bursts = {{0, 12}};
//   s.sprites = {{engine::Sprites::Find("fx_smoke")}};
//   auto* fx = go->AddComponent<engine::ParticleSystem>(s);   // plays on enable
//
// Pass the settings to AddComponent: `playOnAwake` starts the system as soon
// as it is enabled. Particles live in the system's own space (children of its
// object). Draws come from engine::Random, so a seeded run repeats exactly.
// Owned by its game object; the particle objects are its children.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/math/Color.hpp"
#include "engine/math/Vector.hpp"
#include "engine/tween/Ease.hpp"

namespace engine {

class GameObject;
class Sprite;
class SpriteRenderer;

// A value drawn uniformly between min and max (both included).
struct FloatRange {
  float min = 0, max = 0;
  FloatRange() = default;
  FloatRange(float value) : min(value), max(value) {}
  FloatRange(float lo, float hi) : min(lo), max(hi) {}
  float Draw() const;
};

class ParticleSystem final : public Component {
 public:
  struct Burst {
    float time = 0;  // seconds into each cycle
    int count = 0;
  };
  struct ColorKey {
    float time = 0;  // 0..1 of the particle's life
    Color color;
  };
  // A sprite a particle may take, and the tints it may take with it (none:
  // `startColor`).
  struct SpriteChoice {
    const Sprite* sprite = nullptr;
    std::vector<Color> palette;
  };
  enum class StopAction : std::uint8_t { None, Disable, Destroy };

  struct Settings {
    float duration = 1;  // one emission cycle, seconds
    bool loop = false;
    bool playOnAwake = true;
    bool unscaledTime = false;

    float rate = 0;  // particles per second over the cycle
    std::vector<Burst> bursts;
    int maxParticles = 200;

    Vec2 emitBox;           // half extents of the box particles start in
    float emitRadius = 0;   // or of the circle; both zero: a point
    float direction = 90;   // degrees, 0 = +x, 90 = up
    float spread = 360;     // the whole angle around `direction`

    FloatRange lifetime{1};
    FloatRange speed{1};
    FloatRange size{1};           // uniform scale at birth
    FloatRange rotation{0};       // degrees at birth
    FloatRange rotationSpeed{0};  // degrees per second
    Vec2 gravity;                 // units per second squared
    float drag = 0;               // fraction of speed lost per second

    float endSize = 1;  // multiplies the birth size at the end of life
    Ease sizeEase = Ease::Linear;
    Color startColor = Color::White();
    // Multiplies the start colour over the life; empty: unchanged.
    std::vector<ColorKey> colorOverLifetime;

    std::vector<SpriteChoice> sprites;
    std::string sortingLayer = "Default";
    int sortingOrder = 0;
    StopAction stopAction = StopAction::None;  // once a non-looping system ends
  };

  ParticleSystem() = default;
  explicit ParticleSystem(Settings settings) : settings_(std::move(settings)) {}

  // Changes apply to particles born afterwards.
  Settings& settings() { return settings_; }
  const Settings& settings() const { return settings_; }

  // From the start of the cycle; living particles carry on.
  void Play();
  // Emission ends; living particles finish their lives unless `clear`.
  void Stop(bool clear = false);
  void Clear();
  // Emits `count` particles now, playing or not.
  void Emit(int count);

  // Playing until Stop, or until a non-looping cycle has ended and its last
  // particle died.
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return emitting_; }
  int particleCount() const;
  // Particle objects made so far, living or waiting for reuse.
  int pooledCount() const { return static_cast<int>(pool_.size()); }
  float time() const { return time_; }

  // Runs the system for `seconds` now; Update does this with the frame's time.
  void Simulate(float seconds);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  struct Particle {
    Ref<GameObject> object;
    Ref<SpriteRenderer> renderer;
    bool alive = false;
    Vec2 position, velocity;
    float age = 0, lifetime = 1;
    float rotation = 0, spin = 0, size = 1;
    Color color;
  };
  void EmitOne();
  Particle* FreeSlot();
  void Pose(Particle& p) const;
  Color ColorAt(float life) const;
  void Finish();

  Settings settings_;
  std::vector<Particle> pool_;
  bool playing_ = false;
  bool emitting_ = false;
  bool ending_ = false;  // emission is over; finishes when the last particle dies
  float time_ = 0;        // into the current cycle
  float rateDebt_ = 0;    // fractional particles owed by the rate
  std::size_t nextBurst_ = 0;
};

}  // namespace engine
