#pragma once
// One ad-unit id per pacing phase for one ad format; copied by value.

#include <string>

namespace Zelquin {

struct PhasesAdId {
  std::string m_highCPM;
  std::string m_mediumCPM;
  std::string m_normalCPM;  // every other case: NORMAL_CPM, NO_ADS, or no phase
};

}  // namespace Zelquin
