/*
 * Turns manifest entries, in-memory images and single SVG files into named sprites held in one
 * process-wide registry. Each route in ends at Keep, which stores the sprite and points its name
 * at it. Loading goes from folder to manifest to entry: an entry is checked first, then its size
 * is found, and art that cannot be used still becomes a sprite, showing a checker. Look-ups go by
 * name, and Find loads the default art itself unless a load has already been tried.
 */
#include "engine/render/Sprites.hpp"

#include <algorithm>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/log/Log.hpp"
#include "engine/render/Svg.hpp"
#include "engine/resources/AssetsDir.hpp"
#include "engine/resources/Json.hpp"
#include "engine/resources/OutsideFile.hpp"

namespace engine {
namespace {

struct Registry {
  std::vector<std::unique_ptr<Sprite>> owned;  // never shrinks: pointers stay valid
  // The transparent comparator lets TryFind search with a string_view without building a string. A
  // replaced name points at its newest sprite; the older one lives on in owned.
  std::map<std::string, const Sprite*, std::less<>> byName;
  std::set<std::string, std::less<>> reportedUnknown;
  // Set at the start of a load, even one that finds nothing, so Find does not go back to the disk
  // after a failure. Add and AddSvg leave it alone: the first Find after them still loads the art.
  bool loaded = false;
};

Registry& registry() {
  static Registry r;
  return r;
}

// One image shared by the placeholders made here, built at first use. It is const because a change
// would show in all of them.
std::shared_ptr<const Image> CheckerPixels() {
  static const auto pixels = std::make_shared<const Image>(Image::Checker(64, 64, 8));
  return pixels;
}

}  // namespace

const Sprite* Sprites::Keep(Sprite::Desc desc, bool placeholder) {
  auto& r = registry();
  // Growing the vector moves only the unique_ptrs; the sprites keep their heap addresses, so
  // pointers handed out earlier still hold.
  r.owned.push_back(std::make_unique<Sprite>(std::move(desc)));
  Sprite* s = r.owned.back().get();
  s->placeholder_ = placeholder;
  // The name is read from the sprite because desc has been moved from. An earlier sprite of that
  // name is replaced here; ReadEntry refuses taken names beforehand, so only Add and AddSvg get
  // that effect.
  r.byName[s->name()] = s;
  r.reportedUnknown.erase(s->name());
  return s;
}

namespace {

// Manifest paths stay inside the manifest's folder.
bool SafeRelative(const std::filesystem::path& p) {
  // has_root_name catches a Windows path such as "C:art", which has a drive but does not count as
  // absolute.
  if (p.empty() || p.is_absolute() || p.has_root_name()) return false;
  // A ".." part is refused even where the path would stay inside, as in "a/../b.svg"; "a..b.svg"
  // is a single part and passes.
  return std::none_of(p.begin(), p.end(), [](const auto& part) { return part == ".."; });
}

// One manifest entry into `d` (its file still relative to the manifest);
// false, with one error line, when it cannot be used. Bad options warn and
// keep their defaults.
bool ReadEntry(const nlohmann::json& entry, const std::filesystem::path& manifest, int index, Sprite::Desc& d) {
  // The order matters: operator[] on a const json object must not be given a missing key, so
  // contains is asked first.
  if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string() || !entry.contains("file") ||
      !entry["file"].is_string()) {
    Log::Error("Sprites: {} entry {} needs a \"name\" and a \"file\"; skipped", manifest.string(), index);
    return false;
  }
  d.name = entry["name"].get<std::string>();
  const std::filesystem::path relative = entry["file"].get<std::string>();
  if (d.name.empty() || !SafeRelative(relative)) {
    Log::Error("Sprites: {} entry {}: empty name or a file outside the folder ('{}'); skipped", manifest.string(), index,
               relative.string());
    return false;
  }
  // The first user of a name keeps it, whether it came from this manifest, an earlier one or Add.
  // Loading an unchanged manifest again without Clear therefore adds nothing and logs an error for
  // each name.
  if (registry().byName.count(d.name)) {
    Log::Error("Sprites: {}: sprite name '{}' is already taken; skipped", manifest.string(), d.name);
    return false;
  }
  d.file = relative;
  if (entry.contains("element")) {
    if (entry["element"].is_string()) d.element = entry["element"].get<std::string>();
    else Log::Warning("Sprites: '{}': \"element\" is not a string; using the whole document", d.name);
  }
  if (entry.contains("pivot")) {
    const auto& p = entry["pivot"];
    if (p.is_array() && p.size() == 2 && p[0].is_number() && p[1].is_number())
      d.pivot = {p[0].get<float>(), p[1].get<float>()};
    else
      Log::Warning("Sprites: '{}': \"pivot\" is not [x, y]; using [0.5, 0.5]", d.name);
  }
  if (entry.contains("pixelsPerUnit")) {
    const auto& ppu = entry["pixelsPerUnit"];
    if (ppu.is_number() && ppu.get<float>() > 0) d.pixelsPerUnit = ppu.get<float>();
    else Log::Warning("Sprites: '{}': \"pixelsPerUnit\" must be a positive number; using 100", d.name);
  }
  return true;
}

// The sprite's size from its SVG document; false, with one error line, when
// the sprite must be a placeholder. A plainly written document only has its
// size read: the full parse (and the element check) waits for the first
// raster, so start-up does not parse every picture. Other documents are
// parsed here, once per file.
bool SizeFromDocument(Sprite::Desc& d, std::map<std::string, std::optional<Vec2>>& sizes,
                      std::map<std::string, std::optional<SvgDocument>>& documents, std::map<std::string, std::string>& errors) {
  const std::string key = d.file.string();
  // A nullopt is stored as well, so a file that the quick read cannot judge is tried only once.
  if (!sizes.count(key)) sizes[key] = SvgDocument::ReadSize(d.file);
  if (const auto& size = sizes[key]) {
    d.size = *size;
    return true;
  }
  // Load fills errors[key] on failure. The text is kept beside the empty document, so later
  // sprites of the same broken file log the same reason without another parse.
  if (!documents.count(key)) documents[key] = SvgDocument::Load(d.file, errors[key]);
  const auto& doc = documents[key];
  if (!doc) {
    Log::Error("Sprites: '{}': cannot use {}: {}; showing a placeholder", d.name, key, errors[key]);
    return false;
  }
  // Set before the element check, so a placeholder for a missing element still has the size of its
  // document.
  d.size = doc->size();
  if (!doc->HasElement(d.element)) {
    Log::Error("Sprites: '{}': {} has no element with id '{}'; showing a placeholder", d.name, key, d.element);
    return false;
  }
  return true;
}

}  // namespace

int Sprites::LoadAll() { return LoadAll(AssetsDir::Path() / "art"); }

int Sprites::LoadAll(const std::filesystem::path& artRoot) {
  registry().loaded = true;
  std::error_code ec;
  if (!std::filesystem::is_directory(artRoot, ec)) {
    Log::Error("Sprites: art folder {} not found; every sprite will be a placeholder", artRoot.string());
    return 0;
  }
  std::vector<std::filesystem::path> manifests;
  // The error_code forms report an unreadable folder without throwing. The first error ends the
  // walk, and the manifests found up to then are still loaded.
  for (auto it = std::filesystem::recursive_directory_iterator(artRoot, ec); !ec && it != std::filesystem::recursive_directory_iterator();
       it.increment(ec))
    if (it->path().filename() == "sprites.json") manifests.push_back(it->path());
  // The order decides who wins a name clash, since the first manifest to use a name keeps it, and
  // a directory walk promises no order.
  std::sort(manifests.begin(), manifests.end());  // the same order on every machine
  int added = 0;
  for (const auto& m : manifests) added += LoadManifest(m);
  Log::Info("Sprites: {} sprites from {} manifests", added, manifests.size());
  return added;
}

int Sprites::LoadManifest(const std::filesystem::path& manifest) {
  auto& r = registry();
  // Set here too, so a caller that loads one manifest by hand does not get the default art on top
  // at the next Find.
  r.loaded = true;
  // A manifest lists a few hundred sprites.
  const auto file = ReadOutsideFile(manifest, 4u << 20);
  if (!file.Ok()) {
    Log::Error("Sprites: {} {}; skipped", manifest.string(), file.problem);
    return 0;
  }
  std::string problem;
  auto parsed = Json::TryParse(file.text, problem);
  // A failed parse leaves a null json, which fails the is_object test below, so bad syntax and a
  // wrong shape share one message.
  nlohmann::json json = parsed ? std::move(*parsed) : nlohmann::json();
  if (!json.is_object() || !json.contains("sprites") || !json["sprites"].is_array()) {
    Log::Error("Sprites: {} is not a sprite manifest ({{\"sprites\": [...]}}){}; skipped", manifest.string(),
               problem.empty() ? "" : " (" + problem + ")");
    return 0;
  }
  const auto folder = manifest.parent_path();
  std::map<std::string, std::optional<Vec2>> sizes;  // one read per file
  std::map<std::string, std::optional<SvgDocument>> documents;  // one parse per file
  std::map<std::string, std::string> documentErrors;
  int added = 0;
  int index = -1;
  for (const auto& entry : json["sprites"]) {
    // Raised before the checks, so skipped entries count and the logged index is the zero-based
    // position in the array.
    ++index;
    Sprite::Desc d;
    if (!ReadEntry(entry, manifest, index, d)) continue;
    d.file = folder / d.file;
    const bool placeholder = !SizeFromDocument(d, sizes, documents, documentErrors);
    if (placeholder) {
      // A missing element in a 200x100 document leaves a 200x100 placeholder. A document that did
      // not load never set the size, and 64x64 stands in when that is not positive.
      if (d.size.x <= 0 || d.size.y <= 0) d.size = {64, 64};
      d.pixels = CheckerPixels();
    }
    Keep(std::move(d), placeholder);
    // Placeholders count as added; only entries refused by ReadEntry do not.
    ++added;
  }
  return added;
}

// Never starts a load, so before the first one it knows only sprites put in by Add or AddSvg.
const Sprite* Sprites::TryFind(std::string_view name) {
  auto& r = registry();
  auto it = r.byName.find(name);
  return it == r.byName.end() ? nullptr : it->second;
}

const Sprite* Sprites::Find(std::string_view name) {
  auto& r = registry();
  if (!r.loaded) LoadAll();
  if (const Sprite* s = TryFind(name)) return s;
  // insert reports true only for a name not yet in the set, which limits the log to one line per
  // name until Clear.
  if (r.reportedUnknown.insert(std::string(name)).second) Log::Error("Sprites: unknown sprite '{}'; showing a placeholder", name);
  return Placeholder();
}

// Lives outside the registry: All does not list it, Clear does not touch it, and another sprite
// may take the name "placeholder".
const Sprite* Sprites::Placeholder() {
  static const Sprite placeholder = [] {
    Sprite::Desc d;
    d.name = "placeholder";
    d.size = {64, 64};
    d.pixels = CheckerPixels();
    Sprite s(std::move(d));
    s.placeholder_ = true;
    return s;
  }();
  return &placeholder;
}

const Sprite* Sprites::Add(std::string name, Image pixels, Vec2 pivot, float pixelsPerUnit) {
  Sprite::Desc d;
  d.name = std::move(name);
  // Read before pixels is moved from further down.
  d.size = {static_cast<float>(pixels.width), static_cast<float>(pixels.height)};
  d.pivot = pivot;
  // Zero, negative and NaN all fail the comparison and give 100.
  d.pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
  const bool broken = pixels.empty();
  if (broken) {
    Log::Error("Sprites: '{}' has no pixels; showing a placeholder", d.name);
    d.size = {64, 64};
    d.pixels = CheckerPixels();
  } else {
    d.pixels = std::make_shared<const Image>(std::move(pixels));
  }
  return Keep(std::move(d), broken);
}

// Finds the size as a manifest entry does, but with tables that last for this call only, so each
// call reads the file anew. The path is used as given and may be absolute.
const Sprite* Sprites::AddSvg(std::string name, const std::filesystem::path& file, std::string element, Vec2 pivot,
                              float pixelsPerUnit) {
  Sprite::Desc d;
  d.name = std::move(name);
  d.file = file;
  d.element = std::move(element);
  d.pivot = pivot;
  d.pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
  std::map<std::string, std::optional<Vec2>> sizes;
  std::map<std::string, std::optional<SvgDocument>> documents;
  std::map<std::string, std::string> errors;
  const bool placeholder = !SizeFromDocument(d, sizes, documents, errors);
  if (placeholder) {
    if (d.size.x <= 0 || d.size.y <= 0) d.size = {64, 64};
    d.pixels = CheckerPixels();
  }
  return Keep(std::move(d), placeholder);
}

// Sorted by name, as the map is; sprites whose name was replaced are left out.
std::vector<const Sprite*> Sprites::All() {
  std::vector<const Sprite*> all;
  for (const auto& [name, s] : registry().byName) all.push_back(s);
  return all;
}

// Leaves owned alone, which is what keeps old pointers valid. With loaded reset, the next Find
// loads the default art again.
void Sprites::Clear() {
  auto& r = registry();
  r.byName.clear();
  r.reportedUnknown.clear();
  r.loaded = false;
}

}  // namespace engine
