#pragma once
// Counts heap allocations of the whole benchmark binary: the global
// operator new is replaced in CountingAllocator.cpp.
//
//   const auto before = bench::Allocations();  ...  bench::Allocations() - before

#include <cstdint>

namespace bench {

std::uint64_t Allocations();

}  // namespace bench
