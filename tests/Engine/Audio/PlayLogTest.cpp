/*
 * Fills a play log past its capacity and checks that old entries drop out while the totals and the
 * counts for each sound keep growing until a reset.
 */
#include "Engine/Audio/PlayLog.h"

#include <gtest/gtest.h>

namespace Engine::Audio {
namespace {

TEST(PlayLogTest, KeepsTheLatestRequestsInOrderAndCountsEverySoundSinceReset) {
    PlayLog log;
    log.Reset(3);
    const int requests = PlayLog::kCapacity + 40;
    for (int i = 0; i < requests; ++i)
        log.Record({i % 3, PlayLog::Request::Play, true, i, 10 * i});
    EXPECT_EQ(log.Total(), requests);
    ASSERT_EQ(log.Size(), PlayLog::kCapacity);
    // The 40 requests beyond capacity pushed out the oldest ones, so entry 0 is request 40.
    for (int i = 0; i < log.Size(); ++i)
        ASSERT_EQ(log.At(i).gameFrame, 40 + i) << "entry " << i;
    EXPECT_EQ(log.CountOf(0) + log.CountOf(1) + log.CountOf(2), requests);
    // Sound 1 gets requests 1, 4, 7 and so on: of 5 requests that is (5 + 1) / 3 = 2.
    EXPECT_EQ(log.CountOf(1), (requests + 1) / 3);
    EXPECT_EQ(log.CountOf(3), 0);  // no such sound
    // An id outside the table counts towards the total but towards no sound.
    log.Record({-1, PlayLog::Request::Play, false, 0, 0});
    EXPECT_EQ(log.Total(), requests + 1);
    log.Reset(2);
    EXPECT_EQ(log.Size(), 0);
    EXPECT_EQ(log.CountOf(0), 0);
}

}  // namespace
}  // namespace Engine::Audio
