#pragma once
// The benchmarks' shared main body: JSON output unless the command line asks
// for another format, so runs compare side by side without extra flags.

namespace bench {

// Runs every registered benchmark; 1 when an argument is not understood.
int RunBenchmarksAsJson(int argc, char** argv);

}  // namespace bench
