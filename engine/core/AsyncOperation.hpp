#pragma once
// Progress of work that spans frames, such as a background scene load.
// Shared between its producer and whoever waits on it.

namespace engine {

class AsyncOperation {
 public:
  virtual ~AsyncOperation() = default;
  float progress() const { return progress_; }
  bool isDone() const { return done_; }

  // For scene loads: while false, the load stops at 0.9 and the switch waits.
  bool allowSceneActivation = true;

  void SetProgress(float p) { progress_ = p; }
  void Finish() {
    progress_ = 1.0f;
    done_ = true;
  }

 private:
  float progress_ = 0;
  bool done_ = false;
};

}  // namespace engine
