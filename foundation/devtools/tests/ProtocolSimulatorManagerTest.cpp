/*
 * Drives the simulator panel as a user would: fill the fields, tap the button, advance game time,
 * then look at the caption and at the commands collected by a fake send hook. The fixture installs
 * the static hooks before each test and clears them afterwards. Expected counts follow from the
 * first send going out in the click's frame and each later one after a full interval.
 */
#include "foundation/devtools/ProtocolSimulatorManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "testsupport/EngineHarness.h"
#include "testsupport/LogCapture.h"
#include "testsupport/ProtocolSimulatorPanel.h"

namespace {

using Json = nlohmann::ordered_json;
using Hooks = ProtocolSimulatorManager::Hooks;

// The panel with a send function that records what it was handed and when (game seconds).
class ProtocolSimulatorManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Hooks::Send = [this](const Json& command) {
            sent.push_back(command);
            at.push_back(h.Engine().Time());
        };
        Hooks::PlayerId = [] { return std::string("p1"); };
        Hooks::ServerTime = [] { return int64_t{5000}; };
    }
    // The hooks are static and outlive the fixture, and Send captures this, so leaving it set
    // would leave a dangling pointer.
    void TearDown() override {
        Hooks::Send = nullptr;
        Hooks::PlayerId = nullptr;
        Hooks::ServerTime = nullptr;
    }

    // A tap on the button, taken by the next frame.
    void Click() {
        h.Tap("Panel/Go");
        h.Step();
    }

    testsupport::EngineHarness h;
    // Declared after h because it is built from h's engine; members are also destroyed in reverse
    // order, so the panel goes first.
    testsupport::ProtocolSimulatorPanel panel{h.Engine(), 3};
    std::vector<Json> sent;
    std::vector<double> at;
};

TEST_F(ProtocolSimulatorManagerTest, TheCommandCarriesThePlayerTheWellFormedPairsAndTheClock) {
    EXPECT_EQ(panel.Caption(), "Go");
    // Of the three data fields only the first has exactly one colon, so it alone reaches the
    // command.
    panel.Fill("get_info", {"stage_id:s3", "no pair", "a:b:c"}, "1", "1");
    Click();
    EXPECT_EQ(panel.Caption(), "Sending");
    ASSERT_EQ(sent.size(), 1u) << "the first send goes out at once";
    EXPECT_EQ(sent[0].dump(), R"(["get_info",{"player_id":"p1","stage_id":"s3","time":5000}])");
    // The caption returns only after the wait that follows the last send, hence a step just beyond
    // the interval of 1.
    h.StepSeconds(1.1);
    EXPECT_EQ(panel.Caption(), "Go");
    EXPECT_FALSE(panel.Manager->IsSending());

    // A pair that sets "time" replaces the clock.
    panel.Fill("get_info", {"time:7", "", "id:"}, "1", "1");
    Click();
    ASSERT_EQ(sent.size(), 2u);
    // The pair's time keeps its field position and stays the text "7", while the clock's is a
    // number. "id:" has a key, so its empty value is sent.
    EXPECT_EQ(sent[1].dump(), R"(["get_info",{"player_id":"p1","time":"7","id":""}])");
}

TEST_F(ProtocolSimulatorManagerTest, ASmallIntervalAndCountAreRaisedAndShown) {
    panel.Fill("ping", {}, "0", "0");
    Click();
    EXPECT_EQ(panel.Interval->GetText(), "0.1");
    EXPECT_EQ(panel.Times->GetText(), "1");
    // At the raised interval of 0.1 a whole second would leave room for more sends, so a single
    // one proves the count.
    h.StepSeconds(1.0);
    EXPECT_EQ(sent.size(), 1u) << "sent once";
    EXPECT_EQ(panel.Caption(), "Go");
}

TEST_F(ProtocolSimulatorManagerTest, AClickWhileSendingStopsAndDisablingDropsTheButtonsHandlers) {
    panel.Fill("ping", {}, "0.5", "10");
    Click();
    // Covers one interval of 0.5: the sends fall at 0 and 0.5.
    h.StepSeconds(0.6);
    EXPECT_EQ(sent.size(), 2u);
    Click();
    EXPECT_EQ(panel.Caption(), "Go");
    h.StepSeconds(2);
    EXPECT_EQ(sent.size(), 2u) << "stopped";

    Click();
    EXPECT_EQ(sent.size(), 3u);
    panel.Root->SetActive(false);
    h.StepSeconds(2);
    EXPECT_EQ(sent.size(), 3u) << "the routine stops with the panel";
    // Fires the event directly, since this checks the listener and not whether an inactive button
    // can be tapped.
    panel.Manager->Button->onClick.Invoke();
    EXPECT_EQ(sent.size(), 3u) << "the button no longer reaches the panel";
    panel.Root->SetActive(true);
    EXPECT_EQ(panel.Caption(), "Go");
    EXPECT_FALSE(panel.Manager->IsSending());
}

TEST_F(ProtocolSimulatorManagerTest, AnEntryThatIsNotANumberIsReportedAndNothingStarts) {
    struct Case {
        const char* interval;
        const char* times;
        const char* reported;
    };
    // 99999999999 is made of digits only but exceeds the int32_t maximum of 2147483647, so it is
    // reported like text.
    for (const Case& c : {Case{"fast", "3", "the interval \"fast\""}, Case{"0.5", "3x", "the number of sends \"3x\""},
                          Case{"", "3", "the interval \"\""}, Case{"inf", "3", "the interval \"inf\""},
                          Case{"1", "99999999999", "the number of sends \"99999999999\""}}) {
        // A new capture for each case, so a message from an earlier one cannot satisfy the check.
        testsupport::LogCapture log;
        panel.Fill("ping", {}, c.interval, c.times);
        Click();
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.reported)) << c.interval << " " << c.times;
        EXPECT_EQ(panel.Caption(), "Go");
        EXPECT_FALSE(panel.Manager->IsSending());
    }
    EXPECT_TRUE(sent.empty());
    // Blanks around a number are accepted.
    panel.Fill("ping", {}, " 0.25 ", " 2 ");
    Click();
    h.StepSeconds(0.3);
    EXPECT_EQ(sent.size(), 2u);
}

}  // namespace
