#pragma once
// The walking characters: a small skeleton of SVG parts (back leg, front
// leg, body, arm) that plays named animations on tracks, in the manner of a
// skeletal 2D runtime. A skin names the art: skin "Dizaz" draws
// walker_dizaz_body, walker_dizaz_leg_front, walker_dizaz_leg_back and
// walker_dizaz_arm.
//
//   auto* walker = go->AddComponent<engine::SkeletonAnimation>();
//   walker->SetSkin("Rudo");
//   walker->SetAnimation(0, "carro_walk", true);   // again: keeps running
//   walker->SetTimeScale(2);                        // twice as fast
//   walker->SetInitialFlipX(true);
//   walker->Initialize(true);                       // faces left, default animation
//
// Animations: "carro_walk", "carro_stop", "idle", "happy", and any added with
// AddAnimation (clips whose paths name the parts: "leg_back", "leg_front",
// "body", "body/arm", "" for the whole skeleton). Parts are children of a
// "Skeleton" object under this one and draw on this component's sorting
// layer and order, back to front. Owned by its game object; the parts live
// as long as it does.

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.hpp"
#include "engine/core/Component.hpp"

namespace engine {

class Sprite;
class SpriteRenderer;

class SkeletonAnimation final : public Component {
 public:
  static constexpr int kTracks = 4;
  // In draw order, back to front.
  static constexpr std::array<std::string_view, 4> kParts{"leg_back", "leg_front", "body", "arm"};

  // Swaps the parts' sprites now and keeps the skin through Initialize. An
  // unknown skin (some part's sprite missing) logs a warning and keeps the
  // current one.
  bool SetSkin(std::string_view skin);
  const std::string& skin() const { return skin_; }
  static bool HasSkin(std::string_view skin);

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
  // What Initialize starts on track 0, looping ("idle" unless set).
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

  // "Skeleton" or one of kParts; null before Initialize.
  Transform* part(std::string_view name) const;
  // The renderer of one of kParts.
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

  std::string skin_ = "Dizaz";
  std::string defaultAnimation_ = "idle";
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
  std::array<Ref<Transform>, 4> parts_;
  std::array<Ref<SpriteRenderer>, 4> renderers_;
};

}  // namespace engine
