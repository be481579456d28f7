/*
 * Checks that a change info gives back the stored record when it is asked for the record's own
 * type or its base, and null for other types. An empty pointer makes an info without a value.
 */
#include "net/CommandChangeInfo.h"

#include <gtest/gtest.h>

#include "net/AbstractCommand.h"

TEST(CommandChangeInfoTest, ARecordTravelsAsItsFamilyBaseAndIsFoundByATypeTest) {
    auto result = std::make_shared<YieldResult>();
    CommandChangeInfo info(result);
    // A YieldResult answers a test for Yield and for itself.
    EXPECT_EQ(info.As<Yield>(), result);
    EXPECT_EQ(info.As<YieldResult>(), result);
    EXPECT_EQ(info.As<CommonFightBeginResponseData>(), nullptr);

    // A plain Yield is no YieldResult.
    CommandChangeInfo plain(std::make_shared<Yield>());
    EXPECT_NE(plain.As<Yield>(), nullptr);
    EXPECT_EQ(plain.As<YieldResult>(), nullptr);

    auto begin = std::make_shared<CommonFightBeginResponseData>();
    begin->Seed = -1;
    CommandChangeInfo fight(begin);
    ASSERT_NE(fight.As<CommonFightBeginResponseData>(), nullptr);
    EXPECT_EQ(fight.As<CommonFightBeginResponseData>()->Seed, -1);
    EXPECT_EQ(fight.As<Yield>(), nullptr);

    // The pointer has a type but no object; HasValue follows the object, so this counts as empty.
    CommandChangeInfo none(std::shared_ptr<Yield>{});
    EXPECT_FALSE(none.HasValue());
    EXPECT_EQ(none.As<Yield>(), nullptr);
}
