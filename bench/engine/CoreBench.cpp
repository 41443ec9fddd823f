// Engine core paths that scenes lean on: copying object templates and
// raising events.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "CountingAllocator.hpp"
#include "engine/core/Event.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Templates.hpp"
#include "engine/core/Transform.hpp"

namespace {

class Marker : public engine::Component {
 public:
  int value = 0;
};

// A 20-object template: a root, four branches of four leaves, and a marker
// component on every leaf.
void BuildTemplate(engine::GameObject& root) {
  for (int b = 0; b < 4; ++b) {
    engine::GameObject* branch = engine::GameObject::Create("branch", root.transform());
    branch->transform()->SetLocalPosition({static_cast<float>(b), 0, 0});
    for (int l = 0; l < 4; ++l) {
      engine::GameObject* leaf = engine::GameObject::Create("leaf", branch->transform());
      leaf->AddComponent<Marker>()->value = l;
    }
  }
  engine::GameObject::Create("tail", root.transform());
  engine::GameObject::Create("tail", root.transform());
  engine::GameObject::Create("tail", root.transform());
}

void BM_InstantiateDestroy(benchmark::State& state) {
  engine::Runtime runtime;
  engine::Templates::Register("Bench/Twenty", BuildTemplate);
  const engine::GameObject* original = engine::Templates::Load("Bench/Twenty");
  // Read after the template is built, so its set-up is left out of the count.
  const std::uint64_t before = bench::Allocations();
  for (auto _ : state) {
    engine::GameObject* copy = engine::Instantiate(original);
    // Keeps the optimiser from dropping the copy as unused.
    benchmark::DoNotOptimize(copy);
    // The copy goes within the same iteration, so copies do not pile up and each pass measures one
    // create and destroy pair.
    engine::Object::DestroyImmediate(copy);
  }
  state.counters["allocs_per_iter"] =
      static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations());
  // Runs while the runtime is still alive, since that local is destroyed only when the function
  // returns.
  engine::Templates::Clear();
}
BENCHMARK(BM_InstantiateDestroy);

void BM_EventRaise(benchmark::State& state) {
  engine::Event<int> event;
  std::int64_t sum = 0;
  // Only the addresses are used, as a distinct key for each handler, so the values stay unset. The
  // array limits the benchmark argument to 64.
  int keys[64];
  // With ten handlers, Raise(1) adds 1 + i for i from 0 to 9, so sum grows by 55 each iteration.
  for (int i = 0; i < state.range(0); ++i) event.Add(&keys[i], [&sum, i](int v) { sum += v + i; });
  for (auto _ : state) {
    event.Raise(1);
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_EventRaise)->Arg(10);

}  // namespace

BENCHMARK_MAIN();
