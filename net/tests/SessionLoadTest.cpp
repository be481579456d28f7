// A bounded load on one session: 1,000 achievement records over 100 frames with replies held 0 to 20 frames
// and released out of order, 200 pushes in between and one dropped connection in the middle.

#include <gtest/gtest.h>

#include "testsupport/SessionLoad.h"

namespace {

TEST(SessionLoadTest, EveryCommandIsAnsweredOnceAcrossADropAndNothingIsLeftBehind) {
    const testsupport::SessionLoadResult result = testsupport::RunSessionLoad({});
    EXPECT_TRUE(result.settled);
    EXPECT_EQ(result.callbacksOnce, 1000u);
    EXPECT_EQ(result.callbacksTwice, 0u);
    EXPECT_EQ(result.reconnections, 1) << "the drop was survived by one re-login";
    EXPECT_EQ(result.unreadBattleLogs, 200);
    EXPECT_EQ(result.achievements, 1000u);
    EXPECT_EQ(result.pending, 0u);
    EXPECT_FALSE(result.stashLeft);
}

}  // namespace
