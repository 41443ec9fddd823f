#pragma once
// Forwards the revenue of every paid ad impression, of either network, to the
// attribution service as one ad-revenue report.
//
//   root->AddComponent<Zelquin::SingularAdImpressionTracker>();   // once, on an object that survives loads
//
// The first tracker stays in charge: a later one removes itself at once, so
// each paid event is reported once. Main thread.

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "sdk/attribution/Attribution.hpp"
#include "sdk/mediation/MediationTypes.hpp"
#include "sdk/mobileads/MobileAdsTypes.hpp"

namespace Zelquin {

class SingularAdImpressionTracker : public engine::Component {
 public:
  static inline engine::Ref<SingularAdImpressionTracker> Instance;

  // The reports, as sent; kept apart from sending so they can be checked.
  static sdk::attribution::AdRevenue AdmobReport(const sdk::mobileads::AdValue& value, const std::string& adapter);
  static sdk::attribution::AdRevenue LevelPlayReport(const sdk::mediation::ImpressionData& impression);

  void AdmobOnPaidEvent(sdk::mobileads::AdValue adValue, std::string mediationAdapterClassName);
  void LevelPlayOnPaidEvent(sdk::mediation::ImpressionData impressionData);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  bool subscribed_ = false;
};

}  // namespace Zelquin
