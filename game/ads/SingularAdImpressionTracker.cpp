/*
 * Listens to the manager's two paid-event slots and turns each event into a revenue report for the
 * attribution service. Awake claims the single instance and subscribes; OnDestroy undoes the
 * subscription. Each handler builds its report with a static function that touches no shared
 * state, then sends it if the service exists.
 */
#include "game/ads/SingularAdImpressionTracker.hpp"

#include "game/ads/AdsManager.hpp"

namespace Zelquin {

namespace attribution = sdk::attribution;

void SingularAdImpressionTracker::Awake() {
  if (Instance) {
    engine::Object::Destroy(this);
    return;
  }
  Instance = this;
  AdsManager::OnPaidEvent_Admob.Add<&SingularAdImpressionTracker::AdmobOnPaidEvent>(this);
  AdsManager::OnPaidEvent_LevelPlay.Add<&SingularAdImpressionTracker::LevelPlayOnPaidEvent>(this);
  // Set only on the tracker that subscribed. A duplicate leaves Awake earlier with the flag false,
  // so its OnDestroy removes nothing.
  subscribed_ = true;
}

void SingularAdImpressionTracker::OnDestroy() {
  if (!subscribed_) return;
  subscribed_ = false;
  AdsManager::OnPaidEvent_Admob.Remove<&SingularAdImpressionTracker::AdmobOnPaidEvent>(this);
  AdsManager::OnPaidEvent_LevelPlay.Remove<&SingularAdImpressionTracker::LevelPlayOnPaidEvent>(this);
}

attribution::AdRevenue SingularAdImpressionTracker::AdmobReport(const sdk::mobileads::AdValue& value,
                                                               const std::string& adapter) {
  // Single precision on purpose: the figure reported is the one the
  // attribution service has always received for this network.
  const float revenue = static_cast<float>(value.valueMicros) / 1000000.0f;
  // The amount arrives in millionths of the currency unit: 1500000 micros are reported as 1.5, in
  // the currency the event names.
  attribution::AdRevenue report{"Admob", value.currencyCode, static_cast<double>(revenue)};
  report.networkName = adapter;
  return report;
}

attribution::AdRevenue SingularAdImpressionTracker::LevelPlayReport(const sdk::mediation::ImpressionData& impression) {
  // The currency is fixed to USD here, as no currency is read from the impression. One without a
  // revenue figure is still reported, with 0.0.
  attribution::AdRevenue report{"IronSource", "USD", impression.revenue.value_or(0.0)};
  report.adUnitId = impression.instanceId;
  report.adUnitName = impression.instanceName;
  report.impressionId = impression.auctionId;
  report.networkName = impression.adNetwork;
  report.placementName = impression.placement;
  report.adType = impression.adUnit;
  return report;
}

void SingularAdImpressionTracker::AdmobOnPaidEvent(sdk::mobileads::AdValue adValue,
                                                   std::string mediationAdapterClassName) {
  // With no attribution service running the event is dropped, not kept for later.
  if (auto* service = attribution::Attribution::Instance())
    service->AdRevenue(AdmobReport(adValue, mediationAdapterClassName));
}

void SingularAdImpressionTracker::LevelPlayOnPaidEvent(sdk::mediation::ImpressionData impressionData) {
  if (auto* service = attribution::Attribution::Instance()) service->AdRevenue(LevelPlayReport(impressionData));
}

}  // namespace Zelquin
