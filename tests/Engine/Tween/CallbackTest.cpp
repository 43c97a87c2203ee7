/*
 * Checks how a Callback owns its callable by watching the use count of a shared_ptr captured in
 * it, while the callback is moved, reset, reassigned and destroyed.
 */
#include "Engine/Tween/Callback.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace Engine::Tween {
namespace {

TEST(CallbackTest, KeepsItsCallableInPlaceThroughMovesAndReleasesItOnce) {
    auto shared = std::make_shared<int>(0);
    {
        std::vector<Callback> callbacks;
        // Room for one element only, so the callbacks added below force a reallocation that has to
        // move this one.
        callbacks.reserve(1);
        callbacks.emplace_back([shared] { ++*shared; });
        EXPECT_EQ(shared.use_count(), 2);
        for (int i = 0; i < 5; ++i)
            callbacks.emplace_back([] {});  // the vector grows: the first one moves
        EXPECT_EQ(shared.use_count(), 2);
        callbacks[0]();
        callbacks[0]();
        EXPECT_EQ(*shared, 2);
        Callback moved = std::move(callbacks[0]);
        EXPECT_FALSE(callbacks[0]);
        EXPECT_TRUE(moved);
        moved();
        EXPECT_EQ(*shared, 3);
        // Still two owners, the local pointer and the capture: the move left no second copy
        // behind.
        EXPECT_EQ(shared.use_count(), 2);
        moved.Reset();
        EXPECT_FALSE(moved);
        EXPECT_EQ(shared.use_count(), 1);
        // This callable is never invoked, so the value is still 3 at the end.
        moved = [shared] { *shared = 10; };
        EXPECT_EQ(shared.use_count(), 2);
    }
    EXPECT_EQ(shared.use_count(), 1);  // gone with the vector and `moved`
    EXPECT_EQ(*shared, 3);
}

TEST(CallbackTest, AnEmptyCallbackReadsAsFalse) {
    Callback none;
    EXPECT_FALSE(none);
    Callback other = std::move(none);
    EXPECT_FALSE(other);
    int calls = 0;
    other = [&calls] { ++calls; };
    other();
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace Engine::Tween
