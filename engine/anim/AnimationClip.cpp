/*
 * Turns keyframe tracks into values written on transforms and sprite tints. A clip is filled by
 * FromJson or by AddTrack, Key and AddEvent, which keep keys and events sorted by time. Bind then
 * resolves each track's path to a target, and Apply samples each track and writes through the
 * target at the same index. Tracks added after a Bind are therefore not applied until the clip is
 * bound again. Events are only stored in order here; Apply does not fire them.
 */
#include "engine/anim/AnimationClip.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/log/Log.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace engine {
namespace {

// This table and the next are indexed by the enum's value, so their order must follow
// AnimProperty. A new property left out of them would compile, with an empty name and a count of
// zero.
constexpr std::array<std::string_view, static_cast<std::size_t>(AnimProperty::Count)> kNames{
    "position", "positionX", "positionY", "rotation", "scale", "scaleX", "scaleY", "color", "alpha"};
constexpr std::array<int, static_cast<std::size_t>(AnimProperty::Count)> kCounts{3, 1, 1, 1, 3, 1, 1, 4, 1};

bool NeedsRenderer(AnimProperty p) { return p == AnimProperty::Color || p == AnimProperty::Alpha; }

// Goes down one path segment per turn: "a/b" finds "a" under the root, then "b" under that. An
// empty path gives the root itself, and a missing child ends the walk with null.
Transform* FindPath(Transform* root, std::string_view path) {
  Transform* at = root;
  while (at && !path.empty()) {
    const std::size_t slash = path.find('/');
    at = at->Find(path.substr(0, slash));
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return at;
}

}  // namespace

int ValueCount(AnimProperty property) { return kCounts[static_cast<std::size_t>(property)]; }

std::string_view PropertyName(AnimProperty property) { return kNames[static_cast<std::size_t>(property)]; }

std::optional<AnimProperty> PropertyFromName(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return static_cast<AnimProperty>(i);
  return std::nullopt;
}

// The search finds the first key not earlier than the new one, so an equal time is overwritten and
// others are inserted in place. Times stay distinct, which keeps the division in Sample from being
// by zero.
AnimationClip::Track& AnimationClip::Track::Key(Keyframe key) {
  auto at = std::lower_bound(keys.begin(), keys.end(), key.time, [](const Keyframe& k, float t) { return k.time < t; });
  if (at != keys.end() && at->time == key.time) *at = key;
  else keys.insert(at, key);
  return *this;
}

// The number fills all four slots, so on a Scale track it scales x, y and z alike.
AnimationClip::Track& AnimationClip::Track::Key(float time, float value, Ease ease) {
  return Key(Keyframe{time, {value, value, value, value}, ease});
}

// The fourth slot is 1, so a vector keyed on a Color track comes out opaque.
AnimationClip::Track& AnimationClip::Track::Key(float time, Vec3 value, Ease ease) {
  return Key(Keyframe{time, {value.x, value.y, value.z, 1}, ease});
}

AnimationClip::Track& AnimationClip::Track::Key(float time, Color value, Ease ease) {
  return Key(Keyframe{time, {value.r, value.g, value.b, value.a}, ease});
}

// Holds the first value before the first key and the last value after the last key. Without keys
// the result is all zeros, which is why Apply skips empty tracks.
AnimValue AnimationClip::Track::Sample(float time) const {
  if (keys.empty()) return {};
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // The time is now strictly between the first and last keys, so a key exists on both sides of it.
  auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& b = *next;
  const Keyframe& a = *(next - 1);
  // The later key's ease shapes the segment. With linear keys of 0 at 0 s and 1.1 at 0.3 s, time
  // 0.15 gives u = 0.5 and a value of 0.55. The blend is not clamped, so an ease going above 1
  // overshoots the key.
  const float u = EaseValue(b.ease, (time - a.time) / (b.time - a.time));
  AnimValue out{};
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = a.value[i] + (b.value[i] - a.value[i]) * u;
  return out;
}

// Recomputed on each call. A set length of 0.5 with a last key at 0.45 and an event at 0.6 gives
// 0.6.
float AnimationClip::length() const {
  float end = length_;
  for (const Track& t : tracks_)
    if (!t.keys.empty()) end = std::max(end, t.keys.back().time);
  for (const Event& e : events_) end = std::max(end, e.time);
  return end;
}

AnimationClip::Track& AnimationClip::AddTrack(std::string path, AnimProperty property) {
  tracks_.push_back(Track{std::move(path), property, {}});
  return tracks_.back();
}

// Negative times become zero. Searching for the upper bound puts an event after those already at
// its time, so ties keep the order they were added in.
void AnimationClip::AddEvent(float time, std::string function) {
  Event e{time < 0 ? 0 : time, std::move(function)};
  auto at = std::upper_bound(events_.begin(), events_.end(), e.time, [](float t, const Event& x) { return t < x.time; });
  events_.insert(at, std::move(e));
}

std::vector<TrackTarget> AnimationClip::Bind(Transform* root, std::string_view owner) const {
  std::vector<TrackTarget> targets;
  targets.reserve(tracks_.size());
  for (const Track& track : tracks_) {
    TrackTarget target;
    Transform* t = root ? FindPath(root, track.path) : nullptr;
    if (!t) {
      Log::Warning("Animation '{}' on '{}': no child '{}'; its {} track is skipped", name_, owner, track.path,
                   PropertyName(track.property));
    } else {
      target.transform = t;
      // Only tint tracks look up a renderer. If there is none, the target keeps its transform and
      // Apply leaves the tint alone.
      if (NeedsRenderer(track.property)) {
        target.renderer = t->gameObject()->GetComponent<SpriteRenderer>();
        if (!target.renderer)
          Log::Warning("Animation '{}' on '{}': '{}' has no SpriteRenderer for its {} track", name_, owner,
                       t->gameObject()->name(), PropertyName(track.property));
      }
    }
    // Pushed even when nothing was found, because Apply matches targets to tracks by index.
    targets.push_back(target);
  }
  return targets;
}

void AnimationClip::Apply(const std::vector<TrackTarget>& targets, float time) const {
  // The smaller size guards against a target list bound before more tracks were added. Tracks are
  // written in order, so the later of two on the same property wins.
  const std::size_t n = std::min(targets.size(), tracks_.size());
  for (std::size_t i = 0; i < n; ++i) {
    const Track& track = tracks_[i];
    if (track.keys.empty()) continue;
    Transform* t = targets[i].transform.get();
    if (!t) continue;
    const AnimValue v = track.Sample(time);
    switch (track.property) {
      case AnimProperty::Position: t->SetLocalPosition({v[0], v[1], v[2]}); break;
      // Single-axis tracks read the current vector and replace one component, so separate X and Y
      // tracks can run together and z is kept.
      case AnimProperty::PositionX: { Vec3 p = t->localPosition(); p.x = v[0]; t->SetLocalPosition(p); break; }
      case AnimProperty::PositionY: { Vec3 p = t->localPosition(); p.y = v[0]; t->SetLocalPosition(p); break; }
      case AnimProperty::Rotation: t->SetLocalRotation(v[0]); break;
      case AnimProperty::Scale: t->SetLocalScale({v[0], v[1], v[2]}); break;
      case AnimProperty::ScaleX: { Vec3 s = t->localScale(); s.x = v[0]; t->SetLocalScale(s); break; }
      case AnimProperty::ScaleY: { Vec3 s = t->localScale(); s.y = v[0]; t->SetLocalScale(s); break; }
      case AnimProperty::Color:
        if (SpriteRenderer* r = targets[i].renderer.get()) r->SetColor({v[0], v[1], v[2], v[3]});
        break;
      case AnimProperty::Alpha:
        // Only alpha changes, so a tint set elsewhere or by an earlier Color track survives.
        if (SpriteRenderer* r = targets[i].renderer.get()) {
          Color c = r->color();
          c.a = v[0];
          r->SetColor(c);
        }
        break;
      case AnimProperty::Count: break;
    }
  }
}

namespace {

// Leaves the output untouched when the value is not a number; numeric strings are refused.
bool ReadNumber(const nlohmann::json& j, float& out) {
  if (!j.is_number()) return false;
  out = j.get<float>();
  return true;
}

bool ReadValue(const nlohmann::json& j, AnimProperty property, AnimValue& out) {
  const int count = ValueCount(property);
  float x = 0;
  if (ReadNumber(j, x)) {
    // For a scale, 2 becomes {2, 2, 2, 2}. A lone number for a position or colour is still refused
    // by the return below.
    out = {x, x, x, property == AnimProperty::Color ? 1.0f : x};
    return count == 1 || property == AnimProperty::Scale;  // a lone number scales uniformly
  }
  if (!j.is_array()) return false;
  // Colours may leave out alpha; vectors may leave out z.
  const std::size_t minimum = count == 1 ? 1 : static_cast<std::size_t>(count - 1);
  // A position takes 2 or 3 numbers, a colour 3 or 4, and a single-value property exactly 1.
  if (j.size() < minimum || j.size() > static_cast<std::size_t>(count)) return false;
  // Defaults for what the array leaves out: z is 1 for a scale and 0 otherwise, and alpha is 1.
  // The scale [2, 3] thus reads as x 2, y 3, z 1.
  out = {0, 0, property == AnimProperty::Scale ? 1.0f : 0.0f, 1};
  for (std::size_t i = 0; i < j.size(); ++i)
    if (!ReadNumber(j[i], out[i])) return false;
  return true;
}

// Adds the track before reading its keys, so a bad key leaves a partial track in the clip. The
// caller must drop the clip on false, as FromJson does.
bool ReadTrack(const nlohmann::json& j, AnimationClip& clip, std::string& error) {
  auto bad = [&](std::string why) {
    error = std::move(why);
    return false;
  };
  if (!j.is_object()) return bad("a track is not an object");
  std::string path;
  // Each field is checked with contains first, since indexing a const JSON object by a missing key
  // is undefined.
  if (j.contains("path")) {
    if (!j["path"].is_string()) return bad("a track's \"path\" is not a string");
    path = j["path"].get<std::string>();
  }
  if (!j.contains("property") || !j["property"].is_string()) return bad("a track has no \"property\"");
  const auto property = PropertyFromName(j["property"].get<std::string>());
  if (!property) return bad("unknown property '" + j["property"].get<std::string>() + "'");
  if (!j.contains("keys") || !j["keys"].is_array() || j["keys"].empty())
    return bad("track '" + path + "' has no \"keys\"");
  AnimationClip::Track& track = clip.AddTrack(path, *property);
  for (const auto& k : j["keys"]) {
    Keyframe key;
    if (!k.is_object() || !k.contains("time") || !ReadNumber(k["time"], key.time) || key.time < 0)
      return bad("a key of track '" + path + "' has no \"time\" of zero or more");
    if (!k.contains("value") || !ReadValue(k["value"], *property, key.value))
      return bad("a key of track '" + path + "' has no \"value\" fitting " + std::string(PropertyName(*property)));
    // Without an "ease" the key stays linear; an unknown name or a non-string rejects the track.
    if (k.contains("ease")) {
      const auto ease = k["ease"].is_string() ? EaseFromName(k["ease"].get<std::string>()) : std::nullopt;
      if (!ease) return bad("a key of track '" + path + "' names an unknown \"ease\"");
      key.ease = *ease;
    }
    track.Key(key);
  }
  return true;
}

}  // namespace

// All or nothing: one bad field, track or event discards the whole clip.
std::optional<AnimationClip> AnimationClip::FromJson(const nlohmann::json& json, std::string_view what) {
  std::string name = "?";
  // Captures the name by reference, so errors show "?" until the name is read and the real one
  // afterwards.
  auto fail = [&](std::string_view why) -> std::optional<AnimationClip> {
    Log::Error("{}: animation '{}' skipped: {}", what, name, why);
    return std::nullopt;
  };
  if (!json.is_object() || !json.contains("name") || !json["name"].is_string() || json["name"].get<std::string>().empty())
    return fail("it needs an object with a \"name\"");
  name = json["name"].get<std::string>();
  AnimationClip clip(name);
  if (json.contains("loop")) {
    if (!json["loop"].is_boolean()) return fail("\"loop\" is not true or false");
    clip.SetLoop(json["loop"].get<bool>());
  }
  // Can only extend the clip: a "length" of 0.2 with a last key at 0.45 still plays for 0.45.
  if (json.contains("length")) {
    float length = 0;
    if (!ReadNumber(json["length"], length) || length < 0) return fail("\"length\" is not a number of zero or more");
    clip.SetLength(length);
  }
  if (json.contains("tracks")) {
    if (!json["tracks"].is_array()) return fail("\"tracks\" is not a list");
    std::string error;
    for (const auto& t : json["tracks"])
      if (!ReadTrack(t, clip, error)) return fail(error);
  }
  if (json.contains("events")) {
    if (!json["events"].is_array()) return fail("\"events\" is not a list");
    for (const auto& e : json["events"]) {
      float time = 0;
      // The order of the tests matters: ReadNumber fills the time before it is compared with zero.
      if (!e.is_object() || !e.contains("time") || !ReadNumber(e["time"], time) || time < 0 || !e.contains("function") ||
          !e["function"].is_string() || e["function"].get<std::string>().empty())
        return fail("an event needs a \"time\" of zero or more and a \"function\" name");
      clip.AddEvent(time, e["function"].get<std::string>());
    }
  }
  return clip;
}

}  // namespace engine
