#pragma once
// Everything a run of the game holds besides the frame loop: the outside
// services, the drawing and input systems, the game's scenes, and the
// optional script or bot. Windowed and headless runs share it, so both play
// the same game.

#include <memory>

#include "app/Options.hpp"
#include "engine/core/Runtime.hpp"

namespace app {

class Session {
 public:
  // The services come first and go last: game objects reach them.
  explicit Session(const Options& options);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  engine::Runtime& runtime() { return *runtime_; }
  // Loads the start scene. False, with one line, when the name is unknown.
  bool Start(const Options& options);
  bool scriptFinished() const;

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
  engine::Runtime* runtime_ = nullptr;
};

}  // namespace app
