#pragma once
// Asks the store for its in-app rating dialog, and opens the store's page
// for the game instead when the flow fails or the dialog never comes up.
//
//   RateNativo::Instance->Rate();
//
// The first one made becomes Instance and makes the review manager; a later
// one removes itself when it starts. A dialog that comes up takes the
// window's focus: losing focus during the flow means the store showed it.

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Component.hpp"
#include "engine/core/Coroutine.hpp"
#include "engine/core/Ref.hpp"

namespace sdk {
class ReviewManager;
}

namespace Supermarket_Game {

class RateNativo : public engine::Component {
 public:
  static inline engine::Ref<RateNativo> Instance;

  RateNativo();
  RateNativo(const RateNativo& other);
  ~RateNativo() override;

  std::string androidRateUrl;
  // How the simulated review flow answers; empty: <assets>/sdk/review.json.
  std::filesystem::path profile;
  bool androidRateRequested = false;
  bool abrirUrl = false;

  void Rate();
  // The store's page for the game (androidRateUrl and the identifier).
  void OpenStorePage();

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void OnFocus(bool focused);
  engine::Coroutine InitAndroidRateFlowRequestOperation();

  std::unique_ptr<sdk::ReviewManager> manager_;
};

}  // namespace Supermarket_Game
