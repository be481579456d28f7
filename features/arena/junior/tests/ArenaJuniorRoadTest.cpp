// The junior arena's main road on the engine harness against the loopback game server, every step a tap by
// path: the HUD's arena entry, the junior card, the challenge button, an opponent's challenge button and the
// fight button into the battle, whose end the battle flow raises; then the result screen waiting for the fight
// end's reply, its outcome, and the way back to the junior arena with or without the opponent search.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/board/GateView.h"
#include "battle/flow/ArenaFightCommands.h"
#include "battle/model/commands/AbstractBattleCommand.h"
#include "battle/presentation/BattleViewEventListener.h"
#include "battle/scene/BattleEndType.h"
#include "features/arena/junior/ArenaListView.h"
#include "features/arena/junior/ArenaResultView.h"
#include "features/arena/junior/ArenaView.h"
#include "features/arena/junior/tests/ArenaJuniorFixture.h"
#include "features/arena/match/ArenaMatchOpponentPopView.h"
#include "features/arena/match/ArenaPlayerBriefInfoItem.h"
#include "features/hud/HudView.h"
#include "platform/engine/ui/RectTransformUtility.h"
#include "startup/boot/SceneController.h"
#include "startup/loading/VersionCheckLoadingItem.h"

namespace arena_junior_test {
namespace {

// A HUD of only its arena entry, the red-point button "Pvp".
std::string HudWithArenaEntry() {
    return Json{{"format", "template/1"},
                {"root",
                 {{"name", "Hud"},
                  {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}},
                  {"components",
                   Json::array({{{"type", "HudView"}, {"fields", {{"PvpBtn", {{"ref", "Pvp#RedPointButton"}}}}}}})},
                  {"children", Json::array({{{"name", "Pvp"},
                                             {"rect", {{"anchoredPosition", {-300, -800}}, {"sizeDelta", {160, 160}}}},
                                             {"components", Json::array({{{"type", "engine::Image"}},
                                                                         {{"type", "engine::Button"}},
                                                                         {{"type", "RedPointButton"},
                                                                          {"fields",
                                                                           {{"Btn", {{"ref", "Pvp#engine::Button"}}},
                                                                            {"RedPoint", {{"ref", "Pvp/Dot"}}}}}}})},
                                             {"children", Json::array({{{"name", "Dot"},
                                                                        {"rect", {{"sizeDelta", {20, 20}}}},
                                                                        {"components", Json::array()},
                                                                        {"children", Json::array()},
                                                                        {"active", false}}})}}})}}}}
        .dump();
}

Json OfferOfOne() {
    return Json{
        {"challenge_list",
         Json::array({Json{
             {"player_id", "o1"}, {"name", "Them"}, {"level", 9}, {"power", 300}, {"laurel", 640}, {"rank", 4}}})},
        {"win_changes", Json::array({15})},
        {"lose_changes", Json::array({-10})}};
}

Json TargetOfO1() {
    Json detail = Json::parse(R"({"brief_info": {"player_id": "o1", "name": "Them", "level": 9, "avatar": "",
        "power": 777, "laurel": 640, "rank": 4}, "alliance_name": "Others",
        "teams": {"0": {"id": "0", "heroes": {"0": {"id": "oh1", "base_id": "red", "level": 7,
                   "ascension_level": 1, "skill_level": 1, "grow_star": 42}}}}})");
    return Json{{"detail_info", detail}, {"win_laurel", 15}, {"lose_laurel", -10}, {"last_client_version", "0"}};
}

class ArenaJuniorRoadTest : public ArenaJuniorFixture {
protected:
    void SetUp() override {
        ArenaJuniorFixture::SetUp();
        if (HasFatalFailure()) return;
        RegisterHudTypes();
        h.Content().Put(std::string(ScreenRegistry::Find("Hud")->path), HudWithArenaEntry());
        VersionCheckLoadingItem::IsLatest = true;
        JuniorPlayer();
        server.Reply(
            "get_arena_list",
            Json{
                {"ranks", {{"0", 7}}},
                {"season_time_configs",
                 {{"0", {{"season_start_time", 1000}, {"season_stop_match_time", 4000}, {"season_end_time", 5000}}}}}});
        server.Reply("get_arena_full_data", FullData());
        server.Reply("arena_search", OfferOfOne());
        server.Reply("get_arena_target_info", TargetOfO1());
        server.Reply("arena_fight_begin", Json{{"seed", 7}});
        server.Reply("arena_fight_end", Json{{"laurel", 515},
                                             {"laurel_change", 15},
                                             {"yield_result", R"([["u", ["p-food", 40]], ["u", ["p-iron", 25]]])"}});
        // The fight end's reply waits, so the result screen's waiting state shows.
        server.AddFault({testsupport::GameServer::FaultKind::Hold, 1, "arena_fight_end"});
        ui->Manager().ShowUi("Hud");
        ASSERT_TRUE(h.RunUntil([this] { return IsOpen("Hud"); }, 60));
        h.StepFrames(2, 0.0);
    }
    void TearDown() override {
        HudView::ResetStaticFields();
        VersionCheckLoadingItem::ResetStaticFields();
        ArenaJuniorFixture::TearDown();
    }
    bool Answered(const std::string& name) {
        return RunFrozen(
            [this, name] { return !RequestsOf(name).empty() && network->Manager->PendingRequestCount() == 0; });
    }
    // From the HUD to the result screen's waiting state, tapping as a player would.
    void FightFromTheHud() {
        // The list's reply is held, so the cards are read while they wait for it.
        server.AddFault({testsupport::GameServer::FaultKind::Hold,
                         static_cast<int32_t>(RequestsOf("get_arena_list").size() + 1), "get_arena_list"});
        TapPath("UiCanvas/Base/Hud/Pvp");
        ASSERT_TRUE(RunFrozen([this] { return IsOpen(ArenaListView::Name); }));
        EXPECT_EQ(SentByClient(), (Names{"get_arena_list"})) << "asked for on showing";
        EXPECT_FALSE(ShownAt("UiCanvas/Normal/ArenaListView/Content")) << "the cards wait for the reply";
        ASSERT_TRUE(RunFrozen([this] { return server.HeldCount() == 1; }));
        server.ReleaseHeld();
        ASSERT_TRUE(Answered("get_arena_list"));
        h.StepFrames(3, 0.0);
        ASSERT_TRUE(ShownAt("UiCanvas/Normal/ArenaListView/Content/JuniorArena"));
        EXPECT_EQ(TextOf("UiCanvas/Normal/ArenaListView/Content/JuniorArena/RankRow/Frame/Rank"), "8");

        events.clear();
        TapPath("UiCanvas/Normal/ArenaListView/Content/JuniorArena/ClickBtn");
        ASSERT_TRUE(RunFrozen([this] { return IsOpen(ArenaView::Name); }));
        ASSERT_TRUE(Answered("get_arena_full_data"));
        EXPECT_EQ(RequestsOf("get_arena_full_data").back()["arena_type"], "0");
        h.StepFrames(3, 0.0);
        ASSERT_TRUE(ShownAt("UiCanvas/Normal/ArenaView/InfoContent"));

        TapPath("UiCanvas/Normal/ArenaView/InfoContent/ChallengeButton");
        ASSERT_TRUE(RunFrozen([this] {
            auto* popup = ScreenAs<ArenaMatchOpponentPopView>(ArenaMatchOpponentPopView::Name);
            return popup && popup->Rows().size() == 1;
        }));
        h.StepFrames(3, 0.0);
        ArenaPlayerBriefInfoItem* row =
            ScreenAs<ArenaMatchOpponentPopView>(ArenaMatchOpponentPopView::Name)->Rows().front().Get();
        ASSERT_TRUE(row);
        // The rows share their name, so the tap goes to the button's place on the screen.
        h.TapAt(engine::RectTransformUtility::ScreenCentre(*row->GetNode()->Find("ChallengeBtn")));
        h.StepFrames(2, 0.0);
        ASSERT_TRUE(RunFrozen([this] { return view = ScreenAs<ArenaChallengeView>(ArenaChallengeView::Name); }));
        ASSERT_TRUE(RunFrozen([this] { return !view->ArenaTeamItems().empty(); }));
        h.StepFrames(4, 0.0);

        Tap("FightButton");
        ASSERT_TRUE(h.RunUntilExternal([] { return BattleViewEventListener::BattleHasStart; }, kReplyWait));
        h.StepFrames(2, 0.0);
        EXPECT_EQ(SceneController::CurrentSceneState, SceneEnum::Battle);

        // The battle ends as the flow ends it: the fight end goes out and the result screen opens.
        AbstractBattleCommand::FightData().FightType = FightType::Arena;
        gate->StartRoutine(gate->ProcessBattleResult(BattleEndType::Win));
        ASSERT_TRUE(h.RunUntil([this] { return IsOpen(ArenaResultView::Name); }, 600));
        ASSERT_TRUE(h.RunUntilExternal([this] { return server.HeldCount() == 1; }, kReplyWait));
        h.StepFrames(3, 0.0);
        // The challenge screen's close at the battle start shows the list again under the battle page, which
        // asks again as on every showing.
        EXPECT_EQ(Sent(), (Names{"get_arena_list", "get_arena_full_data", "arena_search", "get_arena_target_info",
                                 "arena_fight_begin", "get_arena_list", "arena_fight_end"}));
        EXPECT_TRUE(ShownAt("UiCanvas/Normal/ArenaResultView/WaitContent"));
        EXPECT_EQ(TextOf("UiCanvas/Normal/ArenaResultView/SubTitle"), "Uploading");
        EXPECT_FALSE(ShownAt("UiCanvas/Normal/ArenaResultView/NextButton"));

        server.ReleaseHeld();
        ASSERT_TRUE(RunFrozen([] { return ArenaFightEndCommand::ArenaFightSettlement != nullptr; }));
        h.StepFrames(3, 0.0);
        EXPECT_FALSE(ShownAt("UiCanvas/Normal/ArenaResultView/WaitContent"));
        EXPECT_EQ(TextOf("UiCanvas/Normal/ArenaResultView/Me/Laurel/Change"), "+15");
        EXPECT_TRUE(ShownAt("UiCanvas/Normal/ArenaResultView/WinContent"));
        EXPECT_EQ(user->Laurel, 515);
    }
    // Leaves the result screen by the button given and runs until the junior arena has its new data.
    void LeaveBy(const std::string& button) {
        const size_t asked = RequestsOf("get_arena_full_data").size();
        TapPath("UiCanvas/Normal/ArenaResultView/" + button);
        ASSERT_TRUE(RunFrozen([this] { return IsOpen(ArenaView::Name) && !IsOpen(ArenaResultView::Name); }));
        ASSERT_TRUE(RunUntilAnsweredBeyond("get_arena_full_data", asked));
        h.StepFrames(3, 0.0);
        EXPECT_EQ(SceneController::CurrentSceneState, SceneEnum::City);
        EXPECT_FALSE(IsOpen("BattleUiPage"));
    }
};

TEST_F(ArenaJuniorRoadTest, FromTheHudThroughTheFightToTheResultAndBackToTheArena) {
    FightFromTheHud();
    if (HasFatalFailure()) return;
    LeaveBy("NextButton");
    EXPECT_FALSE(IsOpen(ArenaMatchOpponentPopView::Name)) << "next returns without the search";
    EXPECT_FALSE(ScreenAs<ArenaView>(ArenaView::Name)->NeedAutoShowSearchPopup());
}

TEST_F(ArenaJuniorRoadTest, TheRematchReturnsToTheArenaWithTheOpponentSearchOpen) {
    FightFromTheHud();
    if (HasFatalFailure()) return;
    const size_t searches = RequestsOf("arena_search").size();
    LeaveBy("RematchButton");
    ASSERT_TRUE(RunFrozen([this] { return IsOpen(ArenaMatchOpponentPopView::Name); }));
    ASSERT_TRUE(RunUntilAnsweredBeyond("arena_search", searches)) << "the fight emptied the offer: a new search";
    EXPECT_EQ(RequestsOf("arena_search").back()["is_first_time"], true);
}

}  // namespace
}  // namespace arena_junior_test
