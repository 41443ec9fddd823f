/*
 * Copies the arguments, appends a JSON format flag when none of them starts with
 * --benchmark_format, then lets Google Benchmark parse the list and run what is registered.
 */
#include "JsonMain.hpp"

#include <benchmark/benchmark.h>

#include <string_view>
#include <vector>

namespace bench {

int RunBenchmarksAsJson(int argc, char** argv) {
  std::vector<char*> args(argv, argv + argc);
  bool hasFormat = false;
  for (int i = 1; i < argc; ++i) hasFormat = hasFormat || std::string_view(argv[i]).starts_with("--benchmark_format");
  // A writable array, because the argument list holds plain char pointers.
  static char json[] = "--benchmark_format=json";
  if (!hasFormat) args.push_back(json);
  int count = static_cast<int>(args.size());
  benchmark::Initialize(&count, args.data());
  if (benchmark::ReportUnrecognizedArguments(count, args.data())) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace bench
