#pragma once
// A small skeleton of sprite parts that plays named animations on tracks, in
// the manner of a skeletal 2D runtime. The rig (given at construction) names
// the parts, their parents and rest pose, where each skin's art is found,
// and the built-in animations; the engine ships none.
//
//   auto* walker = go->AddComponent<engine::SkeletonAnimation>(rig);
//   walker->SetSkin("Blue");
//   walker->SetAnimation(0, "walk", true);          // again: keeps running
//   walker->SetTimeScale(2);                        // twice as fast
//   walker->SetInitialFlipX(true);
//   walker->Initialize(true);                       // faces left, default animation
//
// Animations: the rig's, and any added with AddAnimation (clips whose paths
// name the parts as they hang, "body/arm" for a part below another, "" for
// the whole skeleton). Parts are children of a "Skeleton" object under this
// one and draw on this component's sorting layer and order, back to front.
// Owned by its game object; the parts live as long as it does.

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.hpp"
#include "engine/core/Component.hpp"
#include "engine/math/Vector.hpp"

namespace engine {

class Sprite;
class SpriteRenderer;

struct SkeletonPart {
  std::string name;
  int parent = -1;  // index of an earlier part; -1 hangs it from the skeleton
  Vec3 rest{};      // set-up position under its parent
};

struct SkeletonRig {
  // In draw order, back to front.
  std::vector<SkeletonPart> parts;
  // Skin S draws part P with the sprite spritePrefix + lower-case S + "_" + P.
  std::string spritePrefix;
  std::string defaultSkin;
  std::string defaultAnimation;
  std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> animations;

  std::string SpriteName(std::string_view skin, std::string_view part) const;
  // Every part's sprite is there.
  bool HasSkin(std::string_view skin) const;
};

class SkeletonAnimation final : public Component {
 public:
  static constexpr int kTracks = 4;

  // Without a rig there are no parts and no animations.
  SkeletonAnimation() = default;
  explicit SkeletonAnimation(std::shared_ptr<const SkeletonRig> rig);
  const SkeletonRig& rig() const { return *rig_; }

  // Swaps the parts' sprites now and keeps the skin through Initialize. An
  // unknown skin (some part's sprite missing) logs a warning and keeps the
  // current one.
  bool SetSkin(std::string_view skin);
  const std::string& skin() const { return skin_; }
  bool HasSkin(std::string_view skin) const { return rig_->HasSkin(skin); }

  // Starts `animation` on `track` from its beginning, unless it is the one
  // running there: then it carries on and only `loop` changes. An unknown
  // name logs a warning and changes nothing.
  bool SetAnimation(int track, std::string_view animation, bool loop);
  void ClearTrack(int track);
  // "" when the track is empty.
  std::string_view animationName(int track = 0) const;
  // Seconds the track's animation has run, growing across loops.
  float trackTime(int track = 0) const;
  void AddAnimation(std::shared_ptr<const AnimationClip> clip);
  // What Initialize starts on track 0, looping (the rig's unless set).
  void SetDefaultAnimation(std::string animation) { defaultAnimation_ = std::move(animation); }

  // Animation speed: 1 is authored speed, 0 holds the pose.
  float timeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
  // Facing used by Initialize: true mirrors the skeleton (faces left).
  bool initialFlipX() const { return initialFlipX_; }
  void SetInitialFlipX(bool flip) { initialFlipX_ = flip; }
  // The skeleton's horizontal scale now; -1 mirrors it.
  float scaleX() const { return scaleX_; }
  void SetScaleX(float scale);

  void SetSortingLayerName(std::string layer);
  void SetSortingOrder(int order);

  // With `overwrite`, or when never initialised: the parts are set up again
  // from the skin (missing ones made anew), the pose and facing reset, every
  // track cleared and the default animation started.
  void Initialize(bool overwrite = true);

  // "Skeleton" or one of the rig's parts; null before Initialize.
  Transform* part(std::string_view name) const;
  // The renderer of one of the rig's parts.
  SpriteRenderer* renderer(std::string_view name) const;

  // Runs the tracks for `seconds` of animation time (already scaled) now;
  // LateUpdate does this with the frame's time times timeScale.
  void Advance(float seconds);

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  struct Track {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;
    bool loop = true;
    float time = 0;
  };
  std::shared_ptr<const AnimationClip> FindAnimation(std::string_view name) const;
  void BuildParts();
  void ApplySkin();
  void ApplySorting();
  void Pose();

  std::shared_ptr<const SkeletonRig> rig_ = std::make_shared<const SkeletonRig>();
  std::string skin_;
  std::string defaultAnimation_;
  float timeScale_ = 1;
  bool initialFlipX_ = false;
  float scaleX_ = 1;
  std::string sortingLayer_ = "Default";
  int sortingOrder_ = 0;
  bool initialised_ = false;

  std::array<Track, kTracks> tracks_;
  std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> extra_;
  std::map<std::string, std::vector<TrackTarget>, std::less<>> bindings_;
  Ref<Transform> root_;
  std::vector<Ref<Transform>> parts_;
  std::vector<Ref<SpriteRenderer>> renderers_;
};

}  // namespace engine
