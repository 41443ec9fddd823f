#include "game/framework/LoadingScreen.hpp"

#include <cmath>
#include <vector>

#include "engine/core/Time.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/ads/AppOpenAdLoading.hpp"
#include "game/framework/SceneKit.hpp"
#include "game/framework/Splash.hpp"

namespace Supermarket_Game {
namespace {

// Above the splash, under the ads: an app-open ad shows over it.
constexpr int kLoadingOrder = 4000;

// The fruits hop one after the other, by real time: the screen keeps moving
// whatever the time scale.
class FruitHop : public engine::Component {
 public:
  std::vector<engine::Ref<engine::ui::RectTransform>> fruits;
  float baseY = 0;

 protected:
  void Update() override {
    const double t = engine::Time::unscaledTime();
    for (std::size_t i = 0; i < fruits.size(); ++i) {
      if (!fruits[i]) continue;
      const double phase = t * 5.0 - static_cast<double>(i) * 0.9;
      const float hop = static_cast<float>(std::abs(std::sin(phase)));
      auto position = fruits[i]->anchoredPosition();
      position.y = baseY + hop * 46.0f;
      fruits[i]->SetAnchoredPosition(position);
    }
  }
};

}  // namespace

Zelquin::AppOpenAdLoading* BuildAppOpenLoading() {
  engine::Transform* canvas = kit::MakeCanvas("AppOpenLoading", kLoadingOrder);
  // The background swallows taps meant for the splash below.
  kit::MakeImage(canvas, "Background", "loading_background", kit::kCenter, {0, 0}, {1400, 788})->SetPreserveAspect(false);
  kit::MakeImage(canvas, "Logo", "logo_supermarket", kit::kCenter, {0, 110}, {520, 291});
  auto* hop = canvas->gameObject()->AddComponent<FruitHop>();
  hop->baseY = -150;
  const char* fruits[] = {"loading_apple", "loading_orange", "loading_pear"};
  for (int i = 0; i < 3; ++i) {
    auto* fruit = kit::MakeImage(canvas, fruits[i], fruits[i], kit::kCenter, {(i - 1) * 130.0f, hop->baseY}, {96, 104});
    hop->fruits.emplace_back(fruit->gameObject()->GetComponent<engine::ui::RectTransform>());
  }

  auto* loading = engine::GameObject::Create("AppOpenAdLoading")->AddComponent<Zelquin::AppOpenAdLoading>();
  loading->m_loadingScreen = canvas->gameObject();
  // The network is ready about a second and a half in and its app-open ad
  // loads after the full-screen formats asked for first: wait long enough
  // for it, not much longer than the splash itself takes.
  loading->m_maxTimeInSeconds = 3;
  loading->m_StopApp = {[] { StartupHold::Hold(); }};
  loading->m_InitApp = {[] { StartupHold::Release(); }};
  return loading;
}

}  // namespace Supermarket_Game
