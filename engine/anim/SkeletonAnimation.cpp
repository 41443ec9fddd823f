/*
 * Builds a tree of sprite parts from a shared rig and poses it from clips on several tracks.
 * Initialize creates the parts, dresses them in the skin, sets sorting and starts the default
 * animation; LateUpdate then advances the track times and calls Pose. Pose starts from the rest
 * position each time and lays the tracks over it, so the result depends only on the current track
 * times, never on the previous frame. parts_ and renderers_ run parallel to the rig's part list,
 * and one index serves all three.
 */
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

const Sprite* LookUp(const std::string& name) {
  if (const Sprite* s = Sprites::TryFind(name)) return s;
  // Nothing loaded yet: load the art once, then look again.
  if (Sprites::All().empty()) {
    Sprites::LoadAll();
    return Sprites::TryFind(name);
  }
  return nullptr;
}

}  // namespace

// Only the skin is lowered; prefix and part keep their case. Prefix "cat_", skin "Red" and part
// "Tail" give "cat_red_Tail".
std::string SkeletonRig::SpriteName(std::string_view skin, std::string_view part) const {
  std::string lower(skin);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return spritePrefix + lower + "_" + std::string(part);
}

// One part without a sprite rules the skin out. A rig with no parts accepts any name that is not
// empty.
bool SkeletonRig::HasSkin(std::string_view skin) const {
  if (skin.empty()) return false;
  return std::all_of(parts.begin(), parts.end(), [&](const SkeletonPart& part) { return LookUp(SpriteName(skin, part.name)) != nullptr; });
}

// A null rig becomes an empty one, so the other methods use rig_ without checking it. The members
// after it read rig_, which must therefore be declared ahead of them in the class.
SkeletonAnimation::SkeletonAnimation(std::shared_ptr<const SkeletonRig> rig)
    : rig_(rig ? std::move(rig) : std::make_shared<const SkeletonRig>()),
      skin_(rig_->defaultSkin),
      defaultAnimation_(rig_->defaultAnimation),
      parts_(rig_->parts.size()),
      renderers_(rig_->parts.size()) {}

bool SkeletonAnimation::SetSkin(std::string_view skin) {
  if (!rig_->HasSkin(skin)) {
    Log::Warning("SkeletonAnimation on '{}': unknown skin '{}'; keeping '{}'", name(), skin, skin_);
    return false;
  }
  skin_ = skin;
  ApplySkin();
  return true;
}

std::shared_ptr<const AnimationClip> SkeletonAnimation::FindAnimation(std::string_view animation) const {
  // Animations added to this component come first and hide a rig animation of the same name.
  if (auto it = extra_.find(animation); it != extra_.end()) return it->second;
  if (auto it = rig_->animations.find(animation); it != rig_->animations.end()) return it->second;
  return nullptr;
}

void SkeletonAnimation::AddAnimation(std::shared_ptr<const AnimationClip> clip) {
  if (!clip) return;
  // The name now stands for another clip, whose tracks need their own targets.
  bindings_.erase(clip->name());
  extra_.insert_or_assign(clip->name(), std::move(clip));
}

bool SkeletonAnimation::SetAnimation(int track, std::string_view animation, bool loop) {
  if (track < 0 || track >= kTracks) {
    Log::Warning("SkeletonAnimation on '{}': no track {} (0 to {})", name(), track, kTracks - 1);
    return false;
  }
  Track& t = tracks_[static_cast<std::size_t>(track)];
  // Asking for the animation already on the track changes only its loop flag and keeps its time,
  // so callers may repeat the request each frame without restarting it.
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

// The view points into the track's own name and is good only until that track is set or cleared.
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
  for (std::size_t i = 0; i < rig_->parts.size(); ++i)
    if (rig_->parts[i].name == partName) return renderers_[i].get();
  return nullptr;
}

Transform* SkeletonAnimation::part(std::string_view partName) const {
  if (partName == "Skeleton") return root_.get();
  for (std::size_t i = 0; i < rig_->parts.size(); ++i)
    if (rig_->parts[i].name == partName) return parts_[i].get();
  return nullptr;
}

void SkeletonAnimation::BuildParts() {
  if (!root_) root_ = GameObject::Create("Skeleton", transform())->transform();
  for (std::size_t i = 0; i < rig_->parts.size(); ++i) {
    // Parts that still exist are kept, so a repeated call makes only what is absent.
    if (parts_[i] && renderers_[i]) continue;
    // A negative index hangs the part on the root. A parent must stand before its children in the
    // rig's list, because its object has to exist when they are created.
    const int up = rig_->parts[i].parent;
    Transform* parent = up >= 0 ? parts_[static_cast<std::size_t>(up)].get() : root_.get();
    GameObject* go = GameObject::Create(rig_->parts[i].name, parent);
    renderers_[i] = go->AddComponent<SpriteRenderer>();
    parts_[i] = go->transform();
  }
  bindings_.clear();  // parts may be new objects
}

void SkeletonAnimation::ApplySkin() {
  bool missing = false;
  for (std::size_t i = 0; i < rig_->parts.size(); ++i) {
    const Sprite* sprite = LookUp(rig_->SpriteName(skin_, rig_->parts[i].name));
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

// Without `overwrite` an existing skeleton is left alone. With it, flip and tracks return to their
// starting values, while the chosen skin and sorting are applied again.
void SkeletonAnimation::Initialize(bool overwrite) {
  if (initialised_ && !overwrite && root_) return;
  initialised_ = true;
  // A part destroyed from outside breaks the skeleton: start it over.
  const bool broken = !root_ || std::any_of(parts_.begin(), parts_.end(), [](const Ref<Transform>& p) { return !p; }) ||
                      std::any_of(renderers_.begin(), renderers_.end(), [](const Ref<SpriteRenderer>& r) { return !r; });
  if (broken) {
    if (Transform* root = root_.get()) Object::DestroyImmediate(root->gameObject());
    root_ = nullptr;
    // All references are emptied, not just the broken ones, so that BuildParts makes each part
    // anew under the new root.
    parts_.assign(rig_->parts.size(), Ref<Transform>{});
    renderers_.assign(rig_->parts.size(), Ref<SpriteRenderer>{});
  }
  BuildParts();
  ApplySkin();
  ApplySorting();
  scaleX_ = initialFlipX_ ? -1.0f : 1.0f;
  // Cleared before the default starts; SetAnimation would otherwise find the same name on track 0
  // and carry on from its old time.
  tracks_ = {};
  if (!defaultAnimation_.empty()) SetAnimation(0, defaultAnimation_, true);
  // Needed when there is no default animation or it is not found, as SetAnimation has then not
  // posed anything.
  Pose();
}

void SkeletonAnimation::Pose() {
  Transform* root = root_.get();
  if (!root) return;
  // Clips touch only what they have tracks for, so everything goes back to rest first. Without
  // this, a cleared track would leave its last pose behind and the flip below would multiply up
  // from frame to frame.
  root->SetLocalPosition({0, 0, 0});
  root->SetLocalRotation(0);
  root->SetLocalScale({1, 1, 1});
  for (std::size_t i = 0; i < rig_->parts.size(); ++i) {
    if (Transform* p = parts_[i].get()) {
      p->SetLocalPosition(rig_->parts[i].rest);
      p->SetLocalRotation(0);
      p->SetLocalScale({1, 1, 1});
    }
  }
  // Tracks apply in index order, so where two clips set the same property the higher track has the
  // last word.
  for (const Track& t : tracks_) {
    if (!t.clip) continue;
    std::vector<TrackTarget>& targets = bindings_[t.name];
    if (targets.size() != t.clip->tracks().size()) targets = t.clip->Bind(root, name());
    const float length = t.clip->length();
    // At 5 s into a 2 s clip, a looping track shows 1 s and any other holds the end at 2 s. The
    // length test keeps fmod from a zero divisor.
    float at = std::min(t.time, length);
    if (t.loop && length > 0) at = std::fmod(t.time, length);
    t.clip->Apply(targets, at);
  }
  // Animations move the whole skeleton but never turn it.
  Vec3 s = root->localScale();
  // Multiplied rather than set, to keep the clip's own scaling: 1.2 with a flip of -1 gives -1.2.
  s.x *= scaleX_;
  root->SetLocalScale(s);
}

// Poses even when no time passes, so parts moved by other code are put back while the animation
// stands still.
void SkeletonAnimation::Advance(float seconds) {
  if (seconds > 0)
    for (Track& t : tracks_)
      if (t.clip) t.time += seconds;
  Pose();
}

void SkeletonAnimation::Awake() { Initialize(false); }

void SkeletonAnimation::LateUpdate() { Advance(Time::deltaTime() * timeScale_); }

}  // namespace engine
