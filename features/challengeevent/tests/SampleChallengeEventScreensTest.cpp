// The sample templates of the challenge event on the engine harness against the loopback game server: the
// event screen with its stage rows and the sample banner, the leaderboard and rewards pop-ups it opens, the
// preview pop-up with the sample content and the quest-map entry, as the running client loads them.

#include <chrono>
#include <memory>
#include <string>

#include "features/challengeevent/ChallengeEventEntryView.h"
#include "features/challengeevent/ChallengeEventView.h"
#include "features/eventtower/tests/EventTowerScreenFixture.h"
#include "foundation/ui/Clickable.h"
#include "testsupport/CampaignRows.h"
#include "testsupport/TestData.h"
#include "ui/widgets/RankingRewardsCardView.h"

namespace sample_challenge_event_screens_test {

namespace {

using namespace event_tower_test;

constexpr const char* kTemplates = "ChallengeEventCommon/Templates/";
constexpr int64_t kNow = 1'800'000'000;

// Loads the sample templates, one event with two modes and a player inside the fight window, so
// that the tests can drive the screens by tapping nodes and reading their texts.
class SampleChallengeEventScreensTest : public EventTowerScreenFixture {
protected:
    static_assert(kNow == Now);

    void SetUp() override {
        EventTowerScreenFixture::SetUp();
        RegisterChallengeEventScreens();
        // The loop asks for each screen's registered path, so the screens have to be registered
        // before it runs.
        for (const char* screen : {"ChallengeEventView", "ChallengeEventPreviewPopup", "ChallengeEventRankingPopupView",
                                   "ChallengeEventRewardsPopupView", "ChallengeEventRulePopupView"})
            Sample(RegisteredViewPath(screen));
        Sample(RankingRewardsCardView::Path);
        for (const char* asset : {"SampleEventEntry", "SampleEventBanner", "SampleEventPreview"})
            Sample(std::string(kTemplates) + asset);
        ui->AddScreenTemplate("PveListView");
        // Each key translates to itself, which lets the tests compare shown texts with keys
        // instead of wording.
        for (const char* key : {"ce_name", "ce_ongoing", "ce_popup_open", "ce_epic_rewards"})
            I18N::Dictionary()[key] = key;
        // Builds a mode for one province with two adjoining rank bands, 0 to 1 and 1 to 5. The
        // rewards pop-up therefore needs a second card, Card1, which the first test looks for.
        auto mode = [](const std::string& province) {
            return Json{{"province", province},
                        {"ranking_reward",
                         Json::array({Json{{"ranking_begin", 0}, {"ranking_end", 1}, {"rewards", Json::array()}},
                                      Json{{"ranking_begin", 1}, {"ranking_end", 5}, {"rewards", Json::array()}}})},
                        {"hero_constraint", Json::array()},
                        {"troop_constraint", Json::array()},
                        {"item_constraint", Json::array()}};
        };
        // The entry, preview and banner addresses must equal those given to Sample above, since
        // the event row is what names the prefabs to load. The first mode has stages s1 and s2,
        // the second only s3.
        data.Add("ChallengeEvent", Json{{"id", "ce1"},
                                        {"name", "ce1"},
                                        {"display_name", "ce_name"},
                                        {"entry_prefab", std::string(kTemplates) + "SampleEventEntry"},
                                        {"popup_prefab", std::string(kTemplates) + "SampleEventPreview"},
                                        {"main_banner_prefab", std::string(kTemplates) + "SampleEventBanner"},
                                        {"op_area", Json::array()},
                                        {"challenge_modes", Json::array({mode("pr0"), mode("pr1")})}});
        data.Add("Province", testsupport::ProvinceRow("pr0", {"s1", "s2"}));
        Json epic = testsupport::ProvinceRow("pr1", {"s3"});
        epic["first_finish_yield_province"] = Json::parse(R"([[0, 0, ["u", ["p-gem", 30]]]])");
        data.Add("Province", epic);
        for (const char* stage : {"s1", "s2", "s3"}) AddBossStage(stage);
        Connect();
        // Now lies between the fight's start (Now - 50) and its end (Now + 50), inside the wider
        // viewing window of 100 seconds either side. Moving either fight bound past Now would
        // change the status texts the second test expects.
        Player(R"("challenge_events": {"ce1": {"view_start_time": )" + std::to_string(Now - 100) +
                   R"(, "fight_start_time": )" + std::to_string(Now - 50) + R"(, "fight_end_time": )" +
                   std::to_string(Now + 50) + R"(, "view_end_time": )" + std::to_string(Now + 100) + "}}",
               Now);
    }
    void TearDown() override {
        Clickable::ResetStaticFields();
        ChallengeEventView::ResetStaticFields();
        RankingRewardsCardView::ResetStaticFields();
        EventTowerScreenFixture::TearDown();
    }
    // Serves a catalogue file under its own address: kTemplates + "SampleEventEntry" is read from
    // content/sample/catalogue/ChallengeEventCommon/Templates/SampleEventEntry.json.
    void Sample(const std::string& address) {
        h.Content().Put(address, testsupport::ReadTestFile("content/sample/catalogue/" + address + ".json"));
    }
    engine::Node* Screen(UiLayerEnum layer, const std::string& name, const std::string& path = "") {
        return Under(layer, name, path);
    }
};

}  // namespace

TEST_F(SampleChallengeEventScreensTest, TheSampleEventScreenListsTheStagesUnderItsBannerAndOpensItsPopups) {
    // The reply is prepared before the screen opens, because opening it sends the request that
    // UntilAnswered(1) waits for. Ranks on the wire count from zero, so 2 is shown as "3".
    server.Reply("get_challenge_event_self_info", Json{{"rank", 2}, {"score", 75}});
    ui->Manager().ShowUi("ChallengeEventView", std::string("ce1"));
    UntilAnswered(1);
    h.StepFrames(4);
    // Looks the node up afresh at each call, so a check made after more frames sees the current
    // tree.
    auto view = [&](const std::string& path) { return Screen(UiLayerEnum::Normal, "ChallengeEventView", path); };
    ASSERT_NE(view(""), nullptr);
    EXPECT_EQ(TextOf(view("Mine/Rank")), "3");
    EXPECT_EQ(TextOf(view("Mine/Score")), "75");
    engine::Node* first = ShownRow(view("Stages/Content"), "0");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(TextOf(first->Find("Index")), "1");
    EXPECT_TRUE(Shown(first->Find("CanChallenge")));
    // No stage is finished in the player's data, so only the first row can be challenged and the
    // second is still locked.
    EXPECT_TRUE(Shown(ShownRow(view("Stages/Content"), "1")->Find("Locked")));
    ASSERT_NE(view("Banner/SampleEventBanner"), nullptr);
    EXPECT_EQ(TextOf(view("Banner/SampleEventBanner/Title")), "ce_name");

    server.Reply(
        "get_challenge_event_leaderboard",
        Json{{"my_rank", 0},
             {"my_score", 75},
             {"player_list",
              Json::array({Json{
                  {"player_id", "p1"}, {"name", "Me"}, {"level", 5}, {"avatar", ""}, {"score", 75}, {"rank", 0}}})}});
    // Taken before the tap, so the later waits are relative to it: before + 1 is the leaderboard
    // request, before + 2 the one sent on switching to the epic mode.
    const size_t before = server.Requests().size();
    TapNode(view("Rank"));
    h.StepFrames(2);
    UntilAnswered(before + 1);
    h.StepFrames(3);
    auto ranking = [&](const std::string& path) {
        return Screen(UiLayerEnum::Popup, "ChallengeEventRankingPopupView", path);
    };
    EXPECT_EQ(TextOf(ranking("Mine/Rank")), "1");
    engine::Node* row = ShownRow(ranking("List/Content"), "0");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(TextOf(row->Find("Name")), "Me");
    TapNode(ranking("Close"));
    h.StepFrames(2);

    // The epic mode's rewards: one card per rank band.
    server.Reply("get_challenge_event_self_info", Json{{"rank", 0}, {"score", 1}});
    // Switching the mode asks for the player's standing again. That answer is awaited before the
    // rewards are opened, and the pop-up's title then shows that it follows the chosen mode.
    TapNode(view("Epic"));
    h.StepFrames(2);
    UntilAnswered(before + 2);
    h.StepFrames(3);
    TapNode(view("Rewards"));
    h.StepFrames(4);
    auto rewards = [&](const std::string& path) {
        return Screen(UiLayerEnum::Popup, "ChallengeEventRewardsPopupView", path);
    };
    EXPECT_EQ(TextOf(rewards("Title")), "ce_epic_rewards");
    ASSERT_NE(rewards("Bands/Card1"), nullptr);
    EXPECT_TRUE(Shown(rewards("Bands/Card1")));
}

TEST_F(SampleChallengeEventScreensTest, TheSamplePreviewAndEntryShowTheRunningFightWindow) {
    // Unlike the event screen, the preview is opened without a scripted reply; its texts come from
    // the event row and the player's time window.
    ui->Manager().ShowUi("ChallengeEventPreviewPopup", std::string("ce1"));
    h.StepFrames(4);
    auto preview = [&](const std::string& path) {
        return Screen(UiLayerEnum::Popup, "ChallengeEventPreviewPopup", path);
    };
    EXPECT_EQ(TextOf(preview("Content/Content")), "ce_ongoing");
    EXPECT_EQ(TextOf(preview("Content/Status")), "ce_popup_open");
    TapNode(preview("Content/Close"));
    h.StepFrames(2);
    EXPECT_FALSE(Shown(preview("")));

    // A bare root node takes the place of the quest map as the entry's parent.
    engine::Node* map = h.Engine().ActiveScene()->CreateRoot("Map");
    AssetBundleManager::LoadAsync<engine::Template>(
        std::string(kTemplates) + "SampleEventEntry",
        [map](const std::string&, AssetBundleManager::AssetPtr<engine::Template> asset) {
            // A failed load only returns here; the test then fails at the check that "Entry"
            // exists.
            if (!asset) return;
            // The instance name given here is what the lookup under the map uses later.
            engine::Node* node = engine::Engine::Current()->Instantiate(*asset, map, "Entry");
            node->GetComponent<ChallengeEventEntryView>()->SetData("ce1");
        },
        map);
    // The frames give the load and the entry's own content time to finish before anything is
    // looked up.
    h.StepFrames(4);
    engine::Node* entry = map->Find("Entry");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(TextOf(entry->Find("Content/Name")), "ce_name");
    // Now is past the fight's start, so the entry shows its opening state and not the one for an
    // event still to come.
    EXPECT_TRUE(Shown(entry->Find("Content/Opening")));
    EXPECT_FALSE(Shown(entry->Find("Content/Soon")));
}

}  // namespace sample_challenge_event_screens_test
