#include "engine/anim/SkeletonAnimation.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/log/Log.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/Sprites.hpp"

namespace engine {
namespace {

constexpr std::size_t kBody = 2, kArm = 3;

// Set-up pose: every part hangs at the hip. The small depths keep the draw
// order back leg, front leg, body, arm on one sorting layer and order.
constexpr std::array<Vec3, 4> kRest{Vec3{0, 0, 0.003f}, Vec3{0, 0, 0.002f}, Vec3{0, 0, 0.001f},
                                    Vec3{-0.02f, 0.68f, -0.001f}};  // the arm at the shoulder, on the body

std::string SpriteName(std::string_view skin, std::string_view part) {
  std::string lower(skin);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return "walker_" + lower + "_" + std::string(part);
}

const Sprite* LookUp(const std::string& name) {
  if (const Sprite* s = Sprites::TryFind(name)) return s;
  // Nothing loaded yet: load the game's art once, then look again.
  if (Sprites::All().empty()) {
    Sprites::LoadAll();
    return Sprites::TryFind(name);
  }
  return nullptr;
}

using Clip = std::shared_ptr<const AnimationClip>;

Clip Walk() {
  auto c = std::make_shared<AnimationClip>("carro_walk", true);
  c->AddTrack("leg_front", AnimProperty::Rotation).Key(0, 25).Key(0.4f, -25, Ease::InOutSine).Key(0.8f, 25, Ease::InOutSine);
  c->AddTrack("leg_back", AnimProperty::Rotation).Key(0, -25).Key(0.4f, 25, Ease::InOutSine).Key(0.8f, -25, Ease::InOutSine);
  c->AddTrack("body", AnimProperty::PositionY)
      .Key(0, 0)
      .Key(0.2f, 0.04f, Ease::OutSine)
      .Key(0.4f, 0, Ease::InSine)
      .Key(0.6f, 0.04f, Ease::OutSine)
      .Key(0.8f, 0, Ease::InSine);
  c->AddTrack("body/arm", AnimProperty::Rotation).Key(0, 0).Key(0.8f, 0);  // hands stay on the cart
  return c;
}

Clip Breathing(const char* name, float armRest, float armSway) {
  auto c = std::make_shared<AnimationClip>(name, true);
  c->AddTrack("body", AnimProperty::ScaleY).Key(0, 1).Key(1.2f, 1.015f, Ease::InOutSine).Key(2.4f, 1, Ease::InOutSine);
  c->AddTrack("body/arm", AnimProperty::Rotation)
      .Key(0, armRest)
      .Key(1.2f, armRest + armSway, Ease::InOutSine)
      .Key(2.4f, armRest, Ease::InOutSine);
  return c;
}

Clip Happy() {
  auto c = std::make_shared<AnimationClip>("happy", true);
  c->AddTrack("", AnimProperty::PositionY).Key(0, 0).Key(0.35f, 0.45f, Ease::OutQuad).Key(0.7f, 0, Ease::InQuad);
  c->AddTrack("body/arm", AnimProperty::Rotation).Key(0, 120).Key(0.35f, 140, Ease::OutQuad).Key(0.7f, 120, Ease::InQuad);
  c->AddTrack("leg_front", AnimProperty::Rotation).Key(0, 0).Key(0.35f, 12, Ease::OutQuad).Key(0.7f, 0, Ease::InQuad);
  c->AddTrack("leg_back", AnimProperty::Rotation).Key(0, 0).Key(0.35f, -12, Ease::OutQuad).Key(0.7f, 0, Ease::InQuad);
  c->AddTrack("body", AnimProperty::ScaleY)
      .Key(0, 0.94f)
      .Key(0.12f, 1.04f, Ease::OutQuad)
      .Key(0.35f, 1)
      .Key(0.6f, 1)
      .Key(0.7f, 0.94f, Ease::InQuad);
  return c;
}

const std::map<std::string, Clip, std::less<>>& BuiltIn() {
  static const std::map<std::string, Clip, std::less<>> clips = [] {
    std::map<std::string, Clip, std::less<>> m;
    for (Clip c : {Walk(), Breathing("carro_stop", 0, -1.5f), Breathing("idle", -40, -3), Happy()}) m.emplace(c->name(), c);
    return m;
  }();
  return clips;
}

}  // namespace

bool SkeletonAnimation::HasSkin(std::string_view skin) {
  if (skin.empty()) return false;
  return std::all_of(kParts.begin(), kParts.end(), [&](std::string_view part) { return LookUp(SpriteName(skin, part)) != nullptr; });
}

bool SkeletonAnimation::SetSkin(std::string_view skin) {
  if (!HasSkin(skin)) {
    Log::Warning("SkeletonAnimation on '{}': unknown skin '{}'; keeping '{}'", name(), skin, skin_);
    return false;
  }
  skin_ = skin;
  ApplySkin();
  return true;
}

std::shared_ptr<const AnimationClip> SkeletonAnimation::FindAnimation(std::string_view animation) const {
  if (auto it = extra_.find(animation); it != extra_.end()) return it->second;
  if (auto it = BuiltIn().find(animation); it != BuiltIn().end()) return it->second;
  return nullptr;
}

void SkeletonAnimation::AddAnimation(std::shared_ptr<const AnimationClip> clip) {
  if (!clip) return;
  bindings_.erase(clip->name());
  extra_.insert_or_assign(clip->name(), std::move(clip));
}

bool SkeletonAnimation::SetAnimation(int track, std::string_view animation, bool loop) {
  if (track < 0 || track >= kTracks) {
    Log::Warning("SkeletonAnimation on '{}': no track {} (0 to {})", name(), track, kTracks - 1);
    return false;
  }
  Track& t = tracks_[static_cast<std::size_t>(track)];
  if (t.clip && t.name == animation) {
    t.loop = loop;
    return true;
  }
  auto clip = FindAnimation(animation);
  if (!clip) {
    Log::Warning("SkeletonAnimation on '{}': no animation '{}'", name(), animation);
    return false;
  }
  t = Track{std::string(animation), std::move(clip), loop, 0};
  Pose();
  return true;
}

void SkeletonAnimation::ClearTrack(int track) {
  if (track < 0 || track >= kTracks) return;
  tracks_[static_cast<std::size_t>(track)] = Track{};
  Pose();
}

std::string_view SkeletonAnimation::animationName(int track) const {
  if (track < 0 || track >= kTracks) return {};
  return tracks_[static_cast<std::size_t>(track)].name;
}

float SkeletonAnimation::trackTime(int track) const {
  if (track < 0 || track >= kTracks) return 0;
  return tracks_[static_cast<std::size_t>(track)].time;
}

void SkeletonAnimation::SetScaleX(float scale) {
  scaleX_ = scale;
  Pose();
}

void SkeletonAnimation::SetSortingLayerName(std::string layer) {
  sortingLayer_ = std::move(layer);
  ApplySorting();
}

void SkeletonAnimation::SetSortingOrder(int order) {
  sortingOrder_ = order;
  ApplySorting();
}

SpriteRenderer* SkeletonAnimation::renderer(std::string_view partName) const {
  for (std::size_t i = 0; i < kParts.size(); ++i)
    if (kParts[i] == partName) return renderers_[i].get();
  return nullptr;
}

Transform* SkeletonAnimation::part(std::string_view partName) const {
  if (partName == "Skeleton") return root_.get();
  for (std::size_t i = 0; i < kParts.size(); ++i)
    if (kParts[i] == partName) return parts_[i].get();
  return nullptr;
}

void SkeletonAnimation::BuildParts() {
  if (!root_) root_ = GameObject::Create("Skeleton", transform())->transform();
  for (std::size_t i = 0; i < kParts.size(); ++i) {
    if (parts_[i] && renderers_[i]) continue;
    Transform* parent = i == kArm ? parts_[kBody].get() : root_.get();
    GameObject* go = GameObject::Create(std::string(kParts[i]), parent);
    renderers_[i] = go->AddComponent<SpriteRenderer>();
    parts_[i] = go->transform();
  }
  bindings_.clear();  // parts may be new objects
}

void SkeletonAnimation::ApplySkin() {
  bool missing = false;
  for (std::size_t i = 0; i < kParts.size(); ++i) {
    const Sprite* sprite = LookUp(SpriteName(skin_, kParts[i]));
    missing = missing || !sprite;
    if (SpriteRenderer* r = renderers_[i].get()) r->SetSprite(sprite);
  }
  if (missing) Log::Warning("SkeletonAnimation on '{}': the art of skin '{}' is incomplete", name(), skin_);
}

void SkeletonAnimation::ApplySorting() {
  for (const Ref<SpriteRenderer>& ref : renderers_) {
    if (SpriteRenderer* r = ref.get()) {
      r->SetSortingLayerName(sortingLayer_);
      r->SetSortingOrder(sortingOrder_);
    }
  }
}

void SkeletonAnimation::Initialize(bool overwrite) {
  if (initialised_ && !overwrite && root_) return;
  initialised_ = true;
  // A part destroyed from outside breaks the skeleton: start it over.
  const bool broken = !root_ || std::any_of(parts_.begin(), parts_.end(), [](const Ref<Transform>& p) { return !p; }) ||
                      std::any_of(renderers_.begin(), renderers_.end(), [](const Ref<SpriteRenderer>& r) { return !r; });
  if (broken) {
    if (Transform* root = root_.get()) Object::DestroyImmediate(root->gameObject());
    root_ = nullptr;
    parts_ = {};
    renderers_ = {};
  }
  BuildParts();
  ApplySkin();
  ApplySorting();
  scaleX_ = initialFlipX_ ? -1.0f : 1.0f;
  tracks_ = {};
  if (!defaultAnimation_.empty()) SetAnimation(0, defaultAnimation_, true);
  Pose();
}

void SkeletonAnimation::Pose() {
  Transform* root = root_.get();
  if (!root) return;
  root->SetLocalPosition({0, 0, 0});
  root->SetLocalRotation(0);
  root->SetLocalScale({1, 1, 1});
  for (std::size_t i = 0; i < kParts.size(); ++i) {
    if (Transform* p = parts_[i].get()) {
      p->SetLocalPosition(kRest[i]);
      p->SetLocalRotation(0);
      p->SetLocalScale({1, 1, 1});
    }
  }
  for (const Track& t : tracks_) {
    if (!t.clip) continue;
    std::vector<TrackTarget>& targets = bindings_[t.name];
    if (targets.size() != t.clip->tracks().size()) targets = t.clip->Bind(root, name());
    const float length = t.clip->length();
    float at = std::min(t.time, length);
    if (t.loop && length > 0) at = std::fmod(t.time, length);
    t.clip->Apply(targets, at);
  }
  // Animations move the whole skeleton but never turn it.
  Vec3 s = root->localScale();
  s.x *= scaleX_;
  root->SetLocalScale(s);
}

void SkeletonAnimation::Advance(float seconds) {
  if (seconds > 0)
    for (Track& t : tracks_)
      if (t.clip) t.time += seconds;
  Pose();
}

void SkeletonAnimation::Awake() { Initialize(false); }

void SkeletonAnimation::LateUpdate() { Advance(Time::deltaTime() * timeScale_); }

}  // namespace engine
