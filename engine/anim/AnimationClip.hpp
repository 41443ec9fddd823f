#pragma once
// A small authored animation: keyframe tracks of local position, rotation,
// scale and sprite colour on an object or on its named children, plus timed
// events that call a named callback on the animated object.
//
//   auto clip = std::make_shared<engine::AnimationClip>("Show");
//   clip->AddTrack("Panel", engine::AnimProperty::Scale)
//       .Key(0, engine::Vec3{0, 0, 1})
//       .Key(0.3f, engine::Vec3{1.1f, 1.1f, 1}, engine::Ease::OutBack)
//       .Key(0.45f, engine::Vec3{1, 1, 1});
//   clip->AddEvent(0.2f, "PlaySoundFromAnimation");
//
// A clip is plain data and knows no object: players bind it to a root
// transform (Bind) and sample it (Apply). Share finished clips as
// `std::shared_ptr<const AnimationClip>`; a reference returned by AddTrack is
// valid until the clip is destroyed.

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Transform.hpp"
#include "engine/math/Color.hpp"
#include "engine/math/Vector.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/tween/Ease.hpp"

namespace engine {

enum class AnimProperty : std::uint8_t {
  Position,   // local, x y z
  PositionX,
  PositionY,
  Rotation,   // local, degrees about z
  Scale,      // local, x y z
  ScaleX,
  ScaleY,
  Color,      // the SpriteRenderer's tint, r g b a
  Alpha,      // the tint's alpha alone
  Count
};

// How many numbers one value of the property has.
int ValueCount(AnimProperty property);
std::string_view PropertyName(AnimProperty property);
std::optional<AnimProperty> PropertyFromName(std::string_view name);

using AnimValue = std::array<float, 4>;

struct Keyframe {
  float time = 0;
  AnimValue value{};
  Ease ease = Ease::Linear;  // the curve from the previous key to this one
};

// Where a track writes; gone targets are skipped.
struct TrackTarget {
  Ref<Transform> transform;
  Ref<SpriteRenderer> renderer;
};

class AnimationClip {
 public:
  struct Track {
    std::string path;  // "" the root itself, "a/b" a grandchild
    AnimProperty property = AnimProperty::Position;
    std::vector<Keyframe> keys;  // sorted by time

    // Keys may be added in any order; one at the same time replaces it.
    Track& Key(float time, float value, Ease ease = Ease::Linear);
    Track& Key(float time, Vec3 value, Ease ease = Ease::Linear);
    Track& Key(float time, Color value, Ease ease = Ease::Linear);
    Track& Key(Keyframe key);

    AnimValue Sample(float time) const;
  };
  struct Event {
    float time = 0;
    std::string function;
  };

  explicit AnimationClip(std::string name, bool loop = false) : name_(std::move(name)), loop_(loop) {}

  const std::string& name() const { return name_; }
  bool loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  // The last key or event, or the length set here when that is longer.
  float length() const;
  void SetLength(float seconds) { length_ = seconds < 0 ? 0 : seconds; }

  Track& AddTrack(std::string path, AnimProperty property);
  void AddEvent(float time, std::string function);
  const std::deque<Track>& tracks() const { return tracks_; }
  // In time order. Players fire those with from < time <= to as the clip
  // runs, taking `from` below zero at the start so events at zero fire too.
  const std::vector<Event>& events() const { return events_; }

  // One target per track, found under `root`. Missing children and missing
  // renderers are logged once per call, naming `owner`.
  std::vector<TrackTarget> Bind(Transform* root, std::string_view owner) const;
  // Writes every track's value at `time` into the bound targets.
  void Apply(const std::vector<TrackTarget>& targets, float time) const;

  // A clip from JSON:
  //   {"name": "Show", "loop": false, "length": 0.5,
  //    "tracks": [{"path": "Panel", "property": "scale",
  //                "keys": [{"time": 0, "value": [0, 0, 1]},
  //                         {"time": 0.3, "value": [1, 1, 1], "ease": "OutBack"}]}],
  //    "events": [{"time": 0.2, "function": "PlaySoundFromAnimation"}]}
  // A value is a number or an array of as many numbers as the property has.
  // Bad input logs one error line naming `what` and gives nothing.
  static std::optional<AnimationClip> FromJson(const nlohmann::json& json, std::string_view what);

 private:
  std::string name_;
  bool loop_ = false;
  float length_ = 0;
  std::deque<Track> tracks_;  // a deque, so AddTrack's references stay valid
  std::vector<Event> events_;
};

}  // namespace engine
