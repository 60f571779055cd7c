#pragma once
// Where components live in memory. Components of one size are carved out of shared blocks, so the
// components of one class sit side by side: a frame that calls the same hook on thousands of them
// walks memory in order instead of jumping between objects, transforms and names. A freed place
// is reused by the next component of its size; blocks are kept for the whole run.
//
// Builds with AddressSanitizer take every component from the ordinary heap instead, so a use of a
// destroyed component is still reported there.
#include <cstddef>

namespace component_pool {

void* Allocate(std::size_t size);
void Release(void* p, std::size_t size) noexcept;

// False in builds with AddressSanitizer, where every component comes from the ordinary heap.
bool Pooled();

// What the pool holds now (for tests and benchmarks): places handed out and places free.
struct Usage {
    std::size_t inUse = 0;
    std::size_t free = 0;
};
Usage CurrentUsage();
// The same for the places of one size (those a component of `size` bytes takes).
Usage UsageOf(std::size_t size);

}  // namespace component_pool
