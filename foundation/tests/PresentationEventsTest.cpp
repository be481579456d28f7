#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "foundation/Coordinate.h"
#include "foundation/EventsPoster.h"
#include "foundation/MillisecondsStopWatch.h"
#include "foundation/game/FoundationComponentTypes.h"
#include "platform/engine/Widgets.h"
#include "testsupport/EngineHarness.h"

namespace {

using Posted = std::vector<std::tuple<EventEnum, std::string, int64_t>>;  // event, parameters, frame

class EventsPosterTest : public ::testing::Test {
protected:
    void SetUp() override {
        EventsPoster::ResetStaticFields();
        EventsPoster::Event.Add([this](EventsPoster* p, EventEnum e, const std::string& params) {
            EXPECT_EQ(p, poster);
            posted.emplace_back(e, params, h.Engine().FrameCount());
        });
        node = h.Engine().CreateScene("Battle")->CreateRoot("Effect");
        node->SetActive(false);
        poster = node->AddComponent<EventsPoster>();
    }
    void TearDown() override { EventsPoster::ResetStaticFields(); }

    testsupport::EngineHarness h;
    engine::Node* node = nullptr;
    EventsPoster* poster = nullptr;
    Posted posted;
};

TEST_F(EventsPosterTest, TimedEntriesPostInTimeOrderOnceEachPerEnabling) {
    poster->EventInfos = {{EventEnum::DeleteSelf, "late", 0.5f},
                          {EventEnum::Shake1, "early", 0.2f},
                          {EventEnum::Shake1, "early", 0.2f}};  // an equal entry is an event of its own
    node->SetActive(true);
    h.StepFrames(10, 0.1);  // frames at 0.1 .. 1.0 s after enabling
    EXPECT_EQ(
        posted,
        (Posted{{EventEnum::Shake1, "early", 2}, {EventEnum::Shake1, "early", 2}, {EventEnum::DeleteSelf, "late", 5}}));

    // Re-enabling restarts the timeline; a jump past both times posts both in one frame, in order.
    posted.clear();
    node->SetActive(false);
    node->SetActive(true);
    h.Engine().SetMaximumDeltaTime(1.0);
    h.Step(0.6);
    EXPECT_EQ(posted, (Posted{{EventEnum::Shake1, "early", 11},
                              {EventEnum::Shake1, "early", 11},
                              {EventEnum::DeleteSelf, "late", 11}}));
}

TEST_F(EventsPosterTest, AnimationKeysPostAtOnceAndResetDropsTheListeners) {
    node->SetActive(true);
    poster->AnimationEventTrigger(EventEnum::PlayNextPhase, "phase 2");
    EXPECT_EQ(posted, (Posted{{EventEnum::PlayNextPhase, "phase 2", 0}}));
    EventsPoster::ResetStaticFields();
    EXPECT_EQ(EventsPoster::Event.Count(), 0u);
    poster->AnimationEventTrigger(EventEnum::End, "");
    EXPECT_EQ(posted.size(), 1u);
}

TEST(EventsPosterTemplate, EntriesComeFromTheEffectTemplate) {
    testsupport::EngineHarness h;
    RegisterFoundationComponentTypes();
    EventsPoster::ResetStaticFields();
    h.Content().Put("Effects/Hit", R"({"format": "template/1", "roots": [{"name": "Hit", "components": [
        {"type": "EventsPoster", "fields": {"EventInfos": [
            {"EventEnum": 10, "EventParams": "big", "Time": 0.25},
            {"EventEnum": 3, "EventParams": "", "Time": 0.0}]}}]}]})");
    std::vector<EventEnum> posted;
    EventsPoster::Event.Add([&](EventsPoster*, EventEnum e, const std::string&) { posted.push_back(e); });
    auto handle = h.Assets().Load("Effects/Hit", engine::AssetKind::Template);
    h.Engine().CreateScene("Battle");
    h.Step();
    h.Engine().Instantiate(handle.GetTemplate());
    h.StepFrames(20);
    EXPECT_EQ(posted, (std::vector<EventEnum>{EventEnum::DeleteSelf, EventEnum::Shake2}));
    h.Assets().Release(handle);
    EventsPoster::ResetStaticFields();
}

TEST(MillisecondsStopWatch, ShowsMinutesSecondsAndMillisecondsAndZeroesAfterAStoppedFrame) {
    testsupport::EngineHarness h;
    engine::Node* hud = h.Engine().CreateScene("Battle")->CreateRoot("Hud");
    auto* label = hud->AddComponent<engine::Text>();
    auto* watch = hud->AddComponent<MillisecondsStopWatch>();
    watch->TimeCount = label;
    watch->StartCount();
    h.StepFrames(245, 0.25);  // 61.25 s
    EXPECT_EQ(label->text, "01:01:250");
    h.StepFrames(14155, 0.25);  // 3600 s: hours are not shown
    EXPECT_EQ(label->text, "00:00:000");

    // Stopped and started in the same frame: it goes on counting.
    watch->StopCount();
    watch->StartCount();
    h.Step(0.25);
    EXPECT_EQ(label->text, "00:00:250");
    // A frame passes while stopped: it starts from zero, and the label keeps its text until cleared.
    watch->StopCount();
    h.Step(0.25);
    EXPECT_EQ(watch->TimeSpend(), 0.0f);
    EXPECT_EQ(label->text, "00:00:250");
    watch->ClearText();
    EXPECT_EQ(label->text, "");
    watch->StartCount();
    h.Step(0.25);
    EXPECT_EQ(label->text, "00:00:250");
}

TEST(Coordinate, BoardIndexIsColumnThenRow) {
    struct Case {
        int32_t index, x, y;
    };
    for (const Case& c : {Case{0, 0, 0}, Case{6, 6, 0}, Case{7, 0, 1}, Case{34, 6, 4}}) {
        EXPECT_EQ(Coordinate::FromIndex(c.index), Coordinate(c.x, c.y)) << c.index;
        EXPECT_EQ(Coordinate(c.x, c.y).ToIndex(), c.index);
    }
}

}  // namespace
