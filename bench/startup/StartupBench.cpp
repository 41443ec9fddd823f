// BM_StartGame: the game started in a window for one frame and closed, as a
// process (spawn to exit). BM_StartMinimalSdl: the same for the least SDL
// program (SdlMinimal.cpp). Their ratio is the start-up cost the game adds.
// Output is JSON unless another --benchmark_format is given. Run with
// SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy (or on a display);
// SM_GAME_BINARY=path times another build of the game, for a side-by-side run.

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "JsonMain.hpp"

extern char** environ;

namespace {

void RunOnce(benchmark::State& state, std::vector<std::string> argv) {
  std::vector<char*> args;
  for (auto& a : argv) args.push_back(a.data());
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", 0, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", 0, 0);
  pid_t pid = 0;
  const int error = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  if (error != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    state.SkipWithError(("cannot run " + argv[0]).c_str());
}

void BM_StartGame(benchmark::State& state) {
  const char* other = std::getenv("SM_GAME_BINARY");
  const std::string game = other && *other ? other : SM_GAME_BINARY;
  const std::string data = (std::filesystem::temp_directory_path() / "supermarket-startup-bench").string();
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove_all(data);
    state.ResumeTiming();
    RunOnce(state, {game, "--frames", "1", "--data-dir", data});
  }
  std::filesystem::remove_all(data);
}

void BM_StartMinimalSdl(benchmark::State& state) {
  for (auto _ : state) RunOnce(state, {SM_MINIMAL_BINARY});
}

}  // namespace

BENCHMARK(BM_StartGame)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_StartMinimalSdl)->Unit(benchmark::kMillisecond)->Iterations(10);

int main(int argc, char** argv) { return bench::RunBenchmarksAsJson(argc, argv); }
