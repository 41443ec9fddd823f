#pragma once
// The ads manager's scene data as the game ships it: the audience is
// children, every format is in use, and the ad units are the simulated
// networks' test ids.
//
//   ApplyShippedAdsSettings(object->AddComponent<Zelquin::AdsManager>());

namespace Zelquin {

class AdsManager;

void ApplyShippedAdsSettings(AdsManager* manager);

// The run's developer switch (--ads-debugger): the shipped settings then
// turn the debug overlay on.
void SetAdsDebuggerForRun(bool on);

}  // namespace Zelquin
