// Until the game's own scenes exist, a small demo shows the frame loop, a
// timed sequence and a tween at work.
#include "app/Scenes.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Time.hpp"
#include "engine/log/Log.hpp"

namespace app {
namespace {

class DemoTicker : public engine::Component {
 protected:
  void Start() override { StartCoroutine(Tick()); }

 private:
  engine::Coroutine Tick() {
    for (int i = 1; i <= 3; ++i) {
      co_await engine::WaitForSeconds{1.0f};
      engine::Log::Info("demo: {} second(s) of game time", i);
    }
    engine::SceneManager::LoadScene("demo_end");
  }
};

}  // namespace

void RegisterScenes() {
  engine::SceneManager::AddToBuild("demo", [](engine::Scene&) {
    engine::GameObject::Create("Ticker")->AddComponent<DemoTicker>();
  });
  engine::SceneManager::AddToBuild("demo_end", [](engine::Scene&) { engine::Log::Info("demo: done"); });
}

}  // namespace app
