#pragma once
// Request and fill counters of one ad format. After every update the request
// count is at least fills plus no-fills.

#include <array>
#include <cstdint>

namespace Zelquin {

class Metrics {
 public:
  enum class AdMetric : std::int32_t { REQUEST = 0, FILL = 1, NOFILL = 2 };

  std::array<std::int32_t, 3> m_values{0, 0, 0};

  void AddMetric(AdMetric metric) {
    m_values[static_cast<std::size_t>(metric)] += 1;
    BalanceRequests();
  }
  void BalanceRequests() {
    const std::int32_t answered = m_values[1] + m_values[2];
    if (m_values[0] < answered) m_values[0] = answered;
  }
  std::int32_t GetValue(AdMetric metric) const { return m_values[static_cast<std::size_t>(metric)]; }
};

}  // namespace Zelquin
