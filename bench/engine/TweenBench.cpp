// The tween step against a hand-written loop and tweeny doing the same work:
// OutQuad moves of N transforms, written into their world positions. Game
// code keeps objects across frames as Refs, so the hand loop and tweeny check
// that each mover still lives before writing to it, as the tween step does.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "CountingAllocator.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/core/Transform.hpp"
#include "engine/tween/Tween.hpp"
#include "engine/tween/TweenSystem.hpp"

#include <tweeny.h>

namespace {

constexpr float kFrame = 1 / 60.0f;
// Long enough that nothing finishes while measured.
constexpr float kDuration = 1e6f;

struct Field {
  std::vector<engine::Transform*> transforms;
  std::vector<engine::Ref<engine::Transform>> movers;  // what game code would keep
  std::vector<engine::Vec3> from, to;

  explicit Field(int n) {
    for (int i = 0; i < n; ++i) {
      engine::Transform* t = engine::GameObject::Create("mover")->transform();
      const auto f = static_cast<float>(i);
      t->SetPosition({f, 0, 0});
      transforms.push_back(t);
      movers.emplace_back(t);
      from.push_back({f, 0, 0});
      to.push_back({f + 10, 5, 0});
    }
  }
};

void BM_TweenStep(benchmark::State& state) {
  engine::Runtime runtime;
  Field field(static_cast<int>(state.range(0)));
  for (std::size_t i = 0; i < field.transforms.size(); ++i)
    engine::Tween::Move(field.transforms[i], field.to[i], kDuration);
  // The first frame starts them; every later one only steps.
  runtime.Step(kFrame);
  engine::TweenSystem::Update(kFrame, kFrame);
  const std::uint64_t before = bench::Allocations();
  for (auto _ : state) engine::TweenSystem::Update(kFrame, kFrame);
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations());
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TweenStep)->Arg(1000)->Arg(10000);

// `checked`: through Refs, writing only to movers still alive. Unchecked:
// through raw pointers, the floor no system that must survive destroyed
// targets can reach.
void HandLoop(benchmark::State& state, bool checked) {
  engine::Runtime runtime;
  Field field(static_cast<int>(state.range(0)));
  // Each move keeps its own clock, as independent moves must.
  std::vector<float> elapsed(field.transforms.size(), 0), duration(field.transforms.size(), kDuration);
  for (auto _ : state) {
    for (std::size_t i = 0; i < field.transforms.size(); ++i) {
      elapsed[i] += kFrame;
      const float t = elapsed[i] < duration[i] ? elapsed[i] / duration[i] : 1;
      const float e = 1 - (1 - t) * (1 - t);
      engine::Transform* mover = checked ? field.movers[i].get() : field.transforms[i];
      if (mover) mover->SetPosition(field.from[i] + (field.to[i] - field.from[i]) * e);
    }
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
void BM_HandLoop(benchmark::State& state) { HandLoop(state, true); }
void BM_HandLoopUnchecked(benchmark::State& state) { HandLoop(state, false); }
BENCHMARK(BM_HandLoop)->Arg(1000)->Arg(10000);
BENCHMARK(BM_HandLoopUnchecked)->Arg(10000);

void BM_TweenyStep(benchmark::State& state) {
  engine::Runtime runtime;
  Field field(static_cast<int>(state.range(0)));
  using Move = tweeny::tween<float, float, float>;
  std::vector<Move> tweens;
  tweens.reserve(field.transforms.size());
  for (std::size_t i = 0; i < field.transforms.size(); ++i) {
    const engine::Vec3 a = field.from[i], b = field.to[i];
    tweens.push_back(tweeny::from(a.x, a.y, a.z)
                         .to(b.x, b.y, b.z)
                         .during(static_cast<std::uint32_t>(kDuration * 1000))
                         .via(tweeny::easing::quadraticOut));
  }
  const auto frameMs = static_cast<std::int32_t>(kFrame * 1000);
  for (auto _ : state) {
    for (std::size_t i = 0; i < tweens.size(); ++i) {
      const auto& v = tweens[i].step(frameMs);
      if (engine::Transform* mover = field.movers[i].get())
        mover->SetPosition({std::get<0>(v), std::get<1>(v), std::get<2>(v)});
    }
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TweenyStep)->Arg(10000);

// Starting and finishing: a move, and a sequence of three moves.
void BM_TweenStart(benchmark::State& state) {
  engine::Runtime runtime;
  engine::Transform* t = engine::GameObject::Create("mover")->transform();
  auto once = [t] {
    engine::Tween::Move(t, {1, 2, 0}, 1).Complete();
    engine::Sequence s = engine::Tween::Sequence();
    s.Append(engine::Tween::Move(t, {2, 0, 0}, 0.5f))
        .Append(engine::Tween::MoveY(t, 3, 0.5f))
        .Append(engine::Tween::Scale(t, 2.0f, 0.5f));
    s.Complete();
  };
  for (int i = 0; i < 64; ++i) once();  // warm-up: pools reach their size
  const std::uint64_t before = bench::Allocations();
  for (auto _ : state) once();
  state.counters["allocs_per_iter"] =
      static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TweenStart);

}  // namespace
