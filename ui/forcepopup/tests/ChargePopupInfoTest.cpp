// The purchase reward entry of the forced pop-up queue: its place in the queue and what it opens.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testsupport/EngineHarness.h"
#include "testsupport/UiFixture.h"
#include "ui/forcepopup/ChargePopupInfo.h"
#include "ui/framework/ScreenRegistry.h"

namespace {

using Trace = std::vector<std::string>;

// ui is built on h, so h must stay declared before it; destruction then runs in the reverse order.
struct ChargePopupInfoTest : ::testing::Test {
    testsupport::EngineHarness h;
    testsupport::UiFixture ui{h};
    void SetUp() override { h.Step(); }
};

TEST_F(ChargePopupInfoTest, QueuesForTheCityAndOpensTheReceivePopupOnlyWithItems) {
    ui.AddScreenTemplate("CommonReceivePopupView");
    ChargePopupInfo empty{YieldResult()};
    EXPECT_EQ(empty.Order(), 0);
    EXPECT_EQ(empty.ForcedPopupType(), GdsEnumForcedPopupType::BindAccountReminder);
    EXPECT_EQ(static_cast<int>(empty.ForcedPopupType()), 1);
    EXPECT_EQ(empty.PopScene(), SceneEnum::City);
    EXPECT_EQ(empty.GetPopupTemplatePath(), "Common/Templates/CommonReceivePopupView");
    // The literal path above and the registry entry must name the same template, so a change to
    // only one of them fails here.
    EXPECT_EQ(empty.GetPopupTemplatePath(), std::string(ScreenRegistry::Find("CommonReceivePopupView")->path));

    Trace calls;
    auto record = [&](engine::Node* node) { calls.push_back(node ? node->Name() : "null"); };
    // With no items the callback runs inside DoPop, which is why the trace is checked without
    // stepping a frame.
    empty.DoPop(record);
    EXPECT_EQ(calls, Trace{"null"}) << "at once, without a screen";
    EXPECT_FALSE(ui.Manager().CheckUiExistInStack("CommonReceivePopupView"));

    ChargePopupInfo rewards{YieldResult(Yield("1001", 7))};
    // The null left from the empty entry would end the wait below at once.
    calls.clear();
    rewards.DoPop(record);
    EXPECT_TRUE(calls.empty()) << "waits for the screen";
    // The node's name proves that the callback received the opened screen and not null.
    ASSERT_TRUE(h.RunUntil([&] { return !calls.empty(); }, 30));
    EXPECT_EQ(calls, Trace{"CommonReceivePopupView"});
}

}  // namespace
