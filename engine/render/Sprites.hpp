#pragma once
// The registry of every sprite of the game, read from the art manifests
// (assets/art/<theme>/sprites.json) without rasterising anything: sizes come
// from the SVG documents themselves, read without parsing them where the
// document is plainly written (the parse waits for the first raster).
//
//   engine::Sprites::LoadAll();                       // at start-up
//   const engine::Sprite* s = engine::Sprites::Find("balloon_top");
//
// Sprites are never freed: pointers stay valid for the whole run, even
// across Clear(). Main thread only.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Sprite.hpp"

namespace engine {

class Sprites {
 public:
  // Every sprites.json under `artRoot` (default: <assets>/art). Returns the
  // number of sprites added. Bad files and entries are logged and skipped.
  static int LoadAll();
  static int LoadAll(const std::filesystem::path& artRoot);
  static int LoadManifest(const std::filesystem::path& manifest);

  // The named sprite; an unknown name logs one error (once per name) and
  // gives the placeholder. Loads the game's art first if nothing is loaded.
  static const Sprite* Find(std::string_view name);
  // Null when unknown; no log.
  static const Sprite* TryFind(std::string_view name);
  // The magenta checker, 64x64 pixels.
  static const Sprite* Placeholder();

  // A sprite of in-memory pixels (downloaded pictures, tests). A name in use
  // is replaced for later look-ups; the old sprite stays valid.
  static const Sprite* Add(std::string name, Image pixels, Vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100);
  // A sprite whose art is an SVG document (tests, tools).
  static const Sprite* AddSvg(std::string name, const std::filesystem::path& file, std::string element = {},
                              Vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100);

  static std::vector<const Sprite*> All();
  // Forgets every name (tests). Existing pointers stay valid.
  static void Clear();

 private:
  static const Sprite* Keep(Sprite::Desc desc, bool placeholder);
};

}  // namespace engine
