/*
 * Emits sprite particles in timed cycles and moves them by hand each frame. Update calls Simulate,
 * which ages and moves the living particles first, then emits what bursts and rate owe for the
 * step, and at last checks whether the system is over. EmitOne takes a slot from the pool, draws
 * its values and lets Pose write them to the child object. Finish runs the stop action once
 * emission has ended and no particle lives, either from Simulate or directly from Stop.
 */
#include "engine/anim/ParticleSystem.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/log/Log.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace engine {

// Equal bounds use up no random number, so fixed settings leave the random sequence untouched.
float FloatRange::Draw() const { return min == max ? min : Random::Range(min, max); }

void ParticleSystem::Play() {
  auto& s = settings_;
  if (s.loop && s.duration <= 0) {
    Log::Warning("ParticleSystem on '{}': a looping cycle needs a duration above zero; playing once", name());
    s.loop = false;
  }
  // Simulate walks the bursts with one rising index and would hold back an early burst listed
  // behind a later one.
  std::stable_sort(s.bursts.begin(), s.bursts.end(), [](const Burst& a, const Burst& b) { return a.time < b.time; });
  playing_ = emitting_ = true;
  time_ = rateDebt_ = 0;
  nextBurst_ = 0;
}

void ParticleSystem::Stop(bool clear) {
  emitting_ = false;
  playing_ = false;
  if (clear) Clear();
  // With no particle alive the stop action runs inside this call; otherwise Simulate runs it when
  // the last one dies.
  if (particleCount() == 0) Finish();
  else ending_ = true;
}

void ParticleSystem::Clear() {
  for (Particle& p : pool_) {
    p.alive = false;
    if (p.object) p.object->SetActive(false);
  }
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) EmitOne();
}

int ParticleSystem::particleCount() const {
  return static_cast<int>(std::count_if(pool_.begin(), pool_.end(), [](const Particle& p) { return p.alive && p.object; }));
}

// Returns null when the pool is full and no slot is free. The pointer holds only until the pool
// changes again, since adding or erasing entries may move them.
ParticleSystem::Particle* ParticleSystem::FreeSlot() {
  std::erase_if(pool_, [](const Particle& p) { return !p.object; });  // someone destroyed it
  for (Particle& p : pool_)
    if (!p.alive) return &p;
  if (static_cast<int>(pool_.size()) >= settings_.maxParticles) return nullptr;
  Particle p;
  GameObject* go = GameObject::Create("Particle", transform());
  p.object = go;
  p.renderer = go->AddComponent<SpriteRenderer>();
  pool_.push_back(p);
  return &pool_.back();
}

void ParticleSystem::EmitOne() {
  Particle* p = FreeSlot();
  if (!p) return;
  const auto& s = settings_;
  const SpriteChoice* choice = nullptr;
  if (!s.sprites.empty()) choice = &s.sprites[static_cast<std::size_t>(Random::Range(0, static_cast<int>(s.sprites.size())))];
  p->color = s.startColor;
  if (choice && !choice->palette.empty())
    p->color = choice->palette[static_cast<std::size_t>(Random::Range(0, static_cast<int>(choice->palette.size())))] * s.startColor;

  p->position = {};
  // A radius above zero takes precedence over the box.
  if (s.emitRadius > 0) p->position = Random::insideUnitCircle() * s.emitRadius;
  else if (s.emitBox.x > 0 || s.emitBox.y > 0) p->position = {Random::Range(-s.emitBox.x, s.emitBox.x), Random::Range(-s.emitBox.y, s.emitBox.y)};
  // Half the spread lies on each side: direction 90 with spread 70 gives angles from 55 to 125
  // degrees.
  const float angle = (s.direction + Random::Range(-0.5f, 0.5f) * s.spread) * kDegToRad;
  const float speed = s.speed.Draw();
  p->velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
  // The floor keeps Pose from dividing by a zero lifetime.
  p->lifetime = std::max(s.lifetime.Draw(), 1e-3f);
  p->size = s.size.Draw();
  p->rotation = s.rotation.Draw();
  p->spin = s.rotationSpeed.Draw();
  p->age = 0;
  p->alive = true;

  SpriteRenderer* r = p->renderer.get();
  if (r) {
    r->SetSprite(choice ? choice->sprite : nullptr);
    r->SetSortingLayerName(s.sortingLayer);
    r->SetSortingOrder(s.sortingOrder);
  }
  p->object->SetActive(true);
  Pose(*p);
}

// Keys must be in rising time order. Between alpha 0.7 at 0.5 and alpha 0 at 1, a life of 0.75 is
// halfway and gives 0.35; outside the keys the nearest end colour holds.
Color ParticleSystem::ColorAt(float life) const {
  const auto& keys = settings_.colorOverLifetime;
  if (keys.empty()) return Color::White();
  if (life <= keys.front().time) return keys.front().color;
  for (std::size_t i = 1; i < keys.size(); ++i) {
    if (life > keys[i].time) continue;
    const float span = keys[i].time - keys[i - 1].time;
    return Color::Lerp(keys[i - 1].color, keys[i].color, span > 0 ? (life - keys[i - 1].time) / span : 1);
  }
  return keys.back().color;
}

void ParticleSystem::Pose(Particle& p) const {
  const float life = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
  // Runs from 1 at birth to endSize: with endSize 1.9, an eased value of 0.5 gives 1.45 times the
  // birth size.
  const float grow = 1 + (settings_.endSize - 1) * EaseValue(settings_.sizeEase, life);
  const float scale = p.size * grow;
  GameObject* go = p.object.get();
  if (!go) return;
  Transform* t = go->transform();
  t->SetLocalPosition({p.position.x, p.position.y, 0});
  t->SetLocalRotation(p.rotation);
  t->SetLocalScale({scale, scale, 1});
  if (SpriteRenderer* r = p.renderer.get()) r->SetColor(p.color * ColorAt(life));
}

void ParticleSystem::Simulate(float seconds) {
  if (seconds <= 0) return;
  const auto& s = settings_;
  for (Particle& p : pool_) {
    if (!p.alive || !p.object) continue;
    p.age += seconds;
    if (p.age >= p.lifetime) {
      p.alive = false;
      p.object->SetActive(false);
      continue;
    }
    p.velocity += s.gravity * seconds;
    // Clamped at zero, because a long step would otherwise turn the particle round: drag 2.5 over
    // 0.5 s gives 1 - 1.25.
    if (s.drag > 0) p.velocity = p.velocity * std::max(0.0f, 1 - s.drag * seconds);
    p.position += p.velocity * seconds;
    p.rotation += p.spin * seconds;
    Pose(p);
  }

  if (emitting_) {
    float from = time_;
    float to = time_ + seconds;
    // A step longer than a cycle emits at most two cycles' worth.
    if (s.loop && to >= 2 * s.duration) to = s.duration + std::fmod(to, s.duration);
    for (;;) {
      const float until = std::min(to, s.duration);
      while (nextBurst_ < s.bursts.size() && s.bursts[nextBurst_].time <= until) Emit(s.bursts[nextBurst_++].count);
      // Fractions carry over between steps. At 40 per second a 0.016 s step owes 0.64 and emits
      // nothing; the next reaches 1.28, emits one and keeps 0.28.
      rateDebt_ += s.rate * std::max(0.0f, until - from);
      const auto owed = static_cast<int>(rateDebt_);
      rateDebt_ -= static_cast<float>(owed);
      Emit(owed);
      if (to < s.duration) {
        time_ = to;
        break;
      }
      if (!s.loop) {
        time_ = s.duration;
        emitting_ = false;
        ending_ = true;
        break;
      }
      // The remainder runs as a new cycle from zero, with its bursts due again.
      to -= s.duration;
      from = 0;
      nextBurst_ = 0;
    }
  }
  if (ending_ && !emitting_ && particleCount() == 0) Finish();
}

void ParticleSystem::Finish() {
  ending_ = false;
  playing_ = false;
  switch (settings_.stopAction) {
    case StopAction::None: break;
    case StopAction::Disable: gameObject()->SetActive(false); break;
    case StopAction::Destroy: Object::Destroy(gameObject()); break;
  }
}

void ParticleSystem::OnEnable() {
  if (settings_.playOnAwake) Play();
}

// Goes past Finish, so disabling the object from outside does not set off the stop action.
void ParticleSystem::OnDisable() {
  Clear();
  playing_ = emitting_ = ending_ = false;
}

void ParticleSystem::Update() {
  Simulate(settings_.unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

}  // namespace engine
