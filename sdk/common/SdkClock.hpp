#pragma once
// The clock the simulated services keep their delays by. Windowed runs use
// real time. Headless runs step it with the frame loop: a delay of 200 ms is
// 200 ms of the run's own time, and each step waits until every answer due by
// then has been given, so a run with the same seed receives every answer on
// the same frame.
//
//   sdk::SdkClock::UseSteppedTime(true);    // headless runs, before any service exists
//   sdk::SdkClock::Advance(dt);             // once a frame, main thread

#include <cstdint>

namespace sdk {

class Worker;

class SdkClock {
 public:
  static void UseSteppedTime(bool stepped);
  static bool stepped();
  // Seconds on this clock.
  static double Now();
  // Stepped time only: moves the clock on and waits until every worker has
  // run what was due.
  static void Advance(double seconds);

 private:
  friend class Worker;
  static void Register(Worker* worker);
  static void Unregister(Worker* worker);
};

}  // namespace sdk
