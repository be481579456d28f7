#pragma once
// The tournament's screens on the engine harness against the loopback game server, over the junior arena
// screens' fixture: the tournament screen, its announcement, result screen and record and reward pop-ups and
// the constraint row from the sample content, test screens for what they open (matchmaking, the rule and
// standings pop-ups, the gem confirmation, the arena list, the team editor), and the tournament "tt": fails
// allowed 3 at 50 gems, days of 3600 s, rank levels 9, 99 and 499 with their reward displays, the defence
// grades "1" to "3" and the killing scores 2, 8 and 12 for 1, 4 and 5 kills; "t9" is the same with level 9 only. The
// special rule "sr" asks for troops of at least 3 stars.
//
// The season of the tests: shown from 10000, fights from 20000 to 30800 (three days), shown until 40000.

#include <gtest/gtest.h>

#include <any>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "battle/flow/ArenaFightCommands.h"
#include "features/analytics/tests/DataLogTestAccess.h"
#include "features/arena/junior/tests/ArenaJuniorFixture.h"
#include "features/arena/tournament/ArenaTournamentRegistration.h"
#include "foundation/Utility.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/CommonData.h"
#include "net/UserDataUpdateManager.h"
#include "player/UserData.h"
#include "startup/loading/LoadingItemBase.h"
#include "testsupport/FloatTips.h"
#include "testsupport/GameDataLoader.h"
#include "testsupport/LanguageLoader.h"
#include "ui/cards/CommonTeamItem.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/ScreenRegistry.h"
#include "ui/framework/UiLayer.h"
#include "ui/widgets/FloatView.h"
#include "ui/widgets/UiConstraintItem.h"

namespace tournament_test {

using arena_junior_test::Json;
using arena_junior_test::Names;

inline constexpr int64_t kViewStart = 10000, kFightStart = 20000, kPeriod = 3600, kFightEnd = 30800, kViewEnd = 40000;

// A drop group of the reward displays: [reward, weight] entries.
inline Json Group(const std::string& typeKey, const Json& entries) {
    return Json{{"yield_item", entries}, {"type_key", typeKey}};
}

class TournamentScreensFixture : public arena_junior_test::ArenaJuniorFixture {
protected:
    void SetUp() override {
        ArenaJuniorFixture::SetUp();
        if (HasFatalFailure()) return;
        DataLogManagerTestAccess::Reset();
        CommonTeamItem::ResetStaticFields();
        RegisterArenaTournament();
        for (const char* screen : {"TournamentView", "TournamentPopupView", "TournamentResultView",
                                   "TournamentRecordPopupView", "TournamentRewardPopupView"})
            PutSample(ScreenRegistry::Find(screen)->path);
        PutSample(UiConstraintItem::TemplatePath);
        PutSample(CommonTeamItem::Path);
        for (const char* screen : {"RankArenaSearchView", "RankArenaRulePopupView", "RankArenaRankPopupView",
                                   "BuildingConfirmCostGemView", "ArenaListView"})
            ui->AddScreenTemplate(screen);
        for (const char* item : {"gold", "wood", "iron"}) data.Add("Item", testsupport::ItemRow(item));
        data.Add("SpecialRule", Json{{"id", "sr"},
                                     {"name", "sr"},
                                     {"display_name", "rule_sr"},
                                     {"desc", "rule_sr_desc"},
                                     {"stage_buff", "arena_st"},
                                     {"constraint_hero", Json::parse(R"([["ts", {"star": 3}]])")},
                                     {"constrain_troop", Json::array()}});
        for (const auto& [id, name] : {std::pair{"1", "Bronze"}, std::pair{"2", "Silver"}, std::pair{"3", "Gold"}})
            data.Add("TournamentDefenceGrade",
                     Json{{"id", id}, {"name", id}, {"grade_key", {{{"language", "999"}, {"content", name}}}}});
        Json tournament = testsupport::PlayerDesignData::TournamentRow("tt", {});
        tournament["ranking_level_reward"] = {{"9", "r1"}, {"99", "r2"}, {"499", "r3"}};
        tournament["defence_grade_score"] = {{"1", 10}, {"2", 20}, {"3", 30}};
        tournament["defence_grade_rate"] = {{"1", 40}, {"2", 70}, {"3", 100}};
        tournament["killing_score"] = {{"1", 2}, {"4", 8}, {"5", 12}};
        tournament["ranking_level_reward_display"] = RewardDisplays();
        data.Add("TournamentSetting", tournament);
        // The same with the first rank level only, for the draws of one row.
        tournament["id"] = "t9";
        tournament["ranking_level_reward"] = {{"9", "r1"}};
        tournament["ranking_level_reward_display"] = Json{{"9", RewardDisplays()["9"]}};
        data.Add("TournamentSetting", tournament);
        data.Load();
        testsupport::LoadLanguage({"count_down_signin_end=Sign-up ends in",
                                   "ui_tournament_top=Top {0}",
                                   "ui_tournament_bottom=Bottom {0}",
                                   "not_join_alliance=not_join_alliance",
                                   "ui_arena_energy_not_enough=ui_arena_energy_not_enough",
                                   "count_down_fight_end=Fights end in",
                                   "ui_tournament_next_battle_day=Next day in",
                                   "count_down_view_end=Results until",
                                   "tournament_signin_day=Sign-up day",
                                   "tournament_battle_day=Day {0}",
                                   "tournament_result_day=Result day",
                                   "tournament_ended=Tournament over",
                                   "rule_sr=Stars",
                                   "rule_sr_desc=Three stars and up",
                                   "ui_tournament_tap_edit_team=Tap to edit",
                                   "ui_defense_team=Defence",
                                   "ui_tournament_apply_notice=Sign up now",
                                   "ui_tournament_cannot_apply_now=Cannot apply now",
                                   "gve_not_idle_title=Not yet",
                                   "ui_no_tournament_energy_today=No fights today",
                                   "fail_times_tournament=Defeats",
                                   "fail_times_tournament_desc={0} defeats allowed",
                                   "ui_ce_ended_info=Season over",
                                   "ui_current_score=Score",
                                   "ui_current_defence_grade=Grade",
                                   "ui_tournament_scores=Scoring",
                                   "ui_tournament_defense_level_desc={0}|{1},{2},{3},{4},{5}|{6},{7},{8},{9},{10}|"
                                   "{11},{12},{13},{14},{15}|{16}|{17}",
                                   "ui_damage_ranking_no_user=Unranked",
                                   "ui_tournament_random_reward={0} rewards",
                                   "ui_tournament_drop_desc1=Drops",
                                   "ui_appear_rate=Rates",
                                   "ui_tournament_reward_drop_times=x{0}"});
    }
    void TearDown() override {
        TournamentFightEndCommand::ResetStaticFields();
        CommonTeamItem::ResetStaticFields();
        ArenaJuniorFixture::TearDown();
        DataLogManagerTestAccess::Reset();
    }

    // Levels 9 (one gold, one wood or none: 1-2 cells), 99 (gold, wood and iron: 3 cells) and 499 (a group
    // that only ever drops nothing).
    static Json RewardDisplays() {
        const Json gold = Json::parse(R"([["u", ["i-gold", 5]], 10])");
        const Json wood = Json::parse(R"([["u", ["i-wood", 3]], 10])");
        const Json iron = Json::parse(R"([["u", ["i-iron", 2]], 10])");
        const Json none = Json::parse(R"([["u", ["i-wood", 0]], 10])");
        return Json{{"9", Json::array({Group("A", Json::array({gold})), Group("B", Json::array({wood, none}))})},
                    {"99", Json::array({Group("A", Json::array({gold})), Group("B", Json::array({wood})),
                                        Group("C", Json::array({iron}))})},
                    {"499", Json::array({Group("D", Json::array({none}))})}};
    }

    void PutSample(std::string_view address) {
        const std::string path(address);
        h.Content().Put(path, testsupport::ReadTestFile("content/sample/catalogue/" + path + ".json"));
    }
    void SetNow(int64_t now) {
        h.Clock().SetUnixMillis(now * 1000);
        UserDataUpdateManager::Time = now;
    }
    // The player at the clock given, in the season above under the rule "sr" with its defence team "3" of h1,
    // signed up at the view start + 5 unless told otherwise, 2 fights and 1 defeat.
    void Tournament(int64_t now, int64_t applied = kViewStart + 5, const Json& more = Json::object()) {
        Json members = {{"arena_teams", {{"3", {{"id", "3"}, {"heroes", {{"0", "h1"}}}}}}}};
        members.merge_patch(more);
        JuniorPlayer(members);
        user->GdsTournamentSetting = OptionalRecord(GdsManager::IdTournamentSettingDictionary, "tt");
        user->TournamentViewStartTime = kViewStart;
        user->TournamentFightStartTime = kFightStart;
        user->TournamentFightEndTime = kFightEnd;
        user->TournamentViewEndTime = kViewEnd;
        user->TournamentSpecialRuleId = "sr";
        user->TournamentDefenceTeamId = "3";
        user->TournamentAttackTeamId = "0";
        user->TournamentApplyTime = applied;
        user->TournamentFightTimes = 2;
        user->TournamentFailTimes = 1;
        user->TournamentFightTimesRecoverTime = kFightEnd + 100;
        SetNow(now);
    }
    static Json Standing(int32_t rank = 5, int32_t score = 40, const std::string& grade = "2") {
        return Json{{"rank", rank}, {"score", score}, {"rank_number", 120}, {"defense_score", 7}, {"grade", grade}};
    }
    // Opens a screen as its callers do and runs until it is shown.
    void OpenScreen(const std::string& name, const std::any& param = {}) {
        ui->Manager().ShowUi(name, param);
        ASSERT_TRUE(h.RunUntil([this, name] { return OpenNow(name); }, 60)) << name;
        h.StepFrames(3, 0.0);
    }
    void CloseAll() {
        ui->Manager().ClearAllNormalAndPopUpView();
        h.StepFrames(3, 0.0);
    }
    static std::string PopupPath(const std::string& screen, const std::string& below) {
        return "UiCanvas/Popup/" + screen + "/" + below;
    }
    Names TipsSeen() {
        Names tips;
        for (const std::string& event : Take())
            if (event.starts_with("tip ")) tips.push_back(event.substr(4));
        return tips;
    }
    // The float tips' panels loaded, as after the loading steps.
    void EnableFloatTips() {
        h.Engine().ActiveScene()->CreateRoot("ViewHelper")->AddComponent<ViewHelper>();
        testsupport::PutFloatTipTemplates(h);
        LoadingItemBase::AllCompleteEvent.Invoke();
        h.StepFrames(2);
    }
    // The (name, description) of the normal tip when it shows.
    static std::optional<std::pair<std::string, std::string>> NormalTip() {
        engine::Node* tip = UiLayer::GetUiNode("NormalFloatView");
        if (!tip || !tip->ActiveInHierarchy()) return std::nullopt;
        auto* view = tip->GetComponent<FloatView>();
        if (!view || !view->Name || !view->Desc) return std::nullopt;
        return std::pair(view->Name->text, view->Desc->text);
    }
    std::string MaterialAt(const std::string& path) {
        engine::Node* node = At(path);
        auto* image = node ? node->GetComponent<engine::Image>() : nullptr;
        return image && image->material ? image->material->name : "none";
    }
};

}  // namespace tournament_test
