#include <gtest/gtest.h>

#include "gamedata/readers/MessagePackSerializer.h"
#include "gamedata/readers/RuleValueLayouts.h"
#include "gamedata/rules/tests/FakePlayer.h"

TEST(UnifiedAttrTest, Smoke) {
    auto attr = UnifiedAttr::Create("p-a-b");
    ASSERT_NE(attr, nullptr);
    EXPECT_EQ(attr->UnifiedKey, "p-a");
}
