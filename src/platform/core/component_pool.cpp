/*
 * Hands out component memory from 64 KiB blocks, with one size class for each multiple of kGrain.
 * Allocate prefers the place freed last, then carves the next one from the class's newest block,
 * and takes a new block when that is used up. Release links the place into the free list of its
 * class. One mutex guards all classes and counters, and sizes above kLargest go to the heap in
 * both directions.
 */
#include "platform/core/component_pool.h"

#include "platform/core/component.h"

#include <array>
#include <mutex>
#include <new>
#include <vector>

namespace component_pool {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

// Sizes are rounded up to a multiple of kGrain; larger components come from the heap.
constexpr std::size_t kGrain = alignof(std::max_align_t);
constexpr std::size_t kLargest = 2048;
constexpr std::size_t kClasses = kLargest / kGrain;
constexpr std::size_t kBlockBytes = 64 * 1024;

// Written into the freed place itself, so the free list needs no memory of its own.
struct FreePlace {
    FreePlace* next;
};

struct SizeClass {
    FreePlace* free = nullptr;
    char* cursor = nullptr;  // the unused rest of the newest block
    char* end = nullptr;
    std::size_t inUse = 0;
    std::size_t freeCount = 0;
};

struct Pool {
    std::mutex mutex;
    std::array<SizeClass, kClasses> classes{};
    std::vector<char*> blocks;
};

// Never destroyed: components torn down by static destructors at exit still give their place back.
Pool& TheOne() {
    static Pool* pool = new Pool();
    return *pool;
}

// With a grain of 16, sizes 1 to 16 give class 0 and 17 gives class 1, whose places are 32 bytes.
std::size_t ClassOf(std::size_t size) { return (size + kGrain - 1) / kGrain - 1; }

}  // namespace

void* Allocate(std::size_t size) {
    if (!kPooled || size == 0 || size > kLargest) return ::operator new(size);
    const std::size_t k = ClassOf(size);
    const std::size_t placeBytes = (k + 1) * kGrain;
    Pool& pool = TheOne();
    std::lock_guard lock(pool.mutex);
    SizeClass& c = pool.classes[k];
    ++c.inUse;
    if (FreePlace* p = c.free) {
        c.free = p->next;
        --c.freeCount;
        return p;
    }
    // A class without a block has both pointers null, so the difference is 0 and its first
    // allocation lands here too.
    if (static_cast<std::size_t>(c.end - c.cursor) < placeBytes) {
        char* block = static_cast<char*>(::operator new(kBlockBytes));
        pool.blocks.push_back(block);
        c.cursor = block;
        // The end is cut to a whole number of places: for 48 bytes, 65520 of the 65536 are used,
        // giving 1365 places. The cursor then meets the end exactly.
        c.end = block + kBlockBytes - kBlockBytes % placeBytes;
    }
    void* p = c.cursor;
    c.cursor += placeBytes;
    return p;
}

// The size must be the one given to Allocate, as it alone picks heap or pool and the class.
// Component's virtual destructor makes delete through a base pointer pass the real class's size.
void Release(void* p, std::size_t size) noexcept {
    if (!p) return;
    if (!kPooled || size == 0 || size > kLargest) return ::operator delete(p);
    Pool& pool = TheOne();
    std::lock_guard lock(pool.mutex);
    SizeClass& c = pool.classes[ClassOf(size)];
    --c.inUse;
    ++c.freeCount;
    c.free = new (p) FreePlace{c.free};
}

bool Pooled() { return kPooled; }

// Covers pooled places only. The uncarved rest of a block counts as neither in use nor free.
Usage CurrentUsage() {
    Pool& pool = TheOne();
    std::lock_guard lock(pool.mutex);
    Usage u;
    for (const SizeClass& c : pool.classes) {
        u.inUse += c.inUse;
        u.free += c.freeCount;
    }
    return u;
}

Usage UsageOf(std::size_t size) {
    if (!kPooled || size == 0 || size > kLargest) return {};
    Pool& pool = TheOne();
    std::lock_guard lock(pool.mutex);
    const SizeClass& c = pool.classes[ClassOf(size)];
    return {c.inUse, c.freeCount};
}

}  // namespace component_pool

// Component's own allocation functions: every component class takes its place from the pool.
void* Component::operator new(std::size_t size) { return component_pool::Allocate(size); }
void Component::operator delete(void* p, std::size_t size) noexcept { component_pool::Release(p, size); }
