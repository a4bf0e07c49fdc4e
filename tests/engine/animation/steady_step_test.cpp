// A steady animation step takes nothing from the heap: the animator keeps its working poses, the
// players' snapshot and the shape keys' samples keep their storage from frame to frame.
#include "animation_fixtures.h"

#include <atomic>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define NUPPI_COUNTS_ALLOCATIONS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) ||                         \
    __has_feature(memory_sanitizer)
#define NUPPI_COUNTS_ALLOCATIONS 0
#endif
#endif
#ifndef NUPPI_COUNTS_ALLOCATIONS
#define NUPPI_COUNTS_ALLOCATIONS 1
#endif

#if NUPPI_COUNTS_ALLOCATIONS
namespace {
std::atomic<long> g_allocations{0};
} // namespace

// Every allocation of this test program is counted (the sanitizers keep their own). The compiler
// cannot see that this new and delete are a pair once they are inlined into callers.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) {
        return p;
    }
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
#endif

namespace nuppi::test {
namespace {

TEST_F(AnimationTest, ASteadyStepAllocatesNothing) {
#if !NUPPI_COUNTS_ALLOCATIONS
    GTEST_SKIP() << "the sanitizers count allocations themselves";
#else
    // Two layers, one masked at half weight, a long cross-fade under way and shape keys.
    Animator& a = Animate(R"(
layers:
  - name: Base
    states:
      - { name: Low, clip: "Models/Rig#Low", loop: true }
      - { name: Ramp, clip: "Models/Rig#Ramp", loop: true }
  - name: Face
    mask: [Face]
    weight: 0.5
    states: [{ name: Smile, clip: "Models/Rig#Smile", loop: true }]
)");
    Run(0.1f);
    a.CrossFade("Ramp", 5.f);
    Run(0.1f);
    ASSERT_TRUE(a.IsInTransition(0));
    float before = body->localPosition().y;
    long start = g_allocations.load();
    for (int i = 0; i < 30; ++i) {
        AnimationSystem::Step(world);
    }
    EXPECT_EQ(g_allocations.load() - start, 0);
    EXPECT_GT(body->localPosition().y, before) << "the steps moved the rig";
    EXPECT_GT(shapes->shapeWeights[0], 0.f);
#endif
}

} // namespace
} // namespace nuppi::test
