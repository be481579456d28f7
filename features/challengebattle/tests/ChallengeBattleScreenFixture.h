#pragma once
// The challenge battle's screens on the engine harness against the loopback game server: the event tower's
// screen fixture (templates built in code, the manual clock, the common mask) with the mode's commands and
// screens, the season's design rows, its battle views and heroes, and a player holding a season.

#include <string>
#include <vector>

#include "features/challengebattle/ChallengeBattleCommands.h"
#include "features/challengebattle/ChallengeBattleScreens.h"
#include "features/eventtower/tests/EventTowerScreenFixture.h"
#include "net/UserDataUpdateManager.h"
#include "player/UserData.h"
#include "testsupport/CampaignRows.h"
#include "testsupport/LanguageLoader.h"
#include "testsupport/PlayerDesignData.h"
#include "testsupport/StageRows.h"
#include "ui/dialogues/CommonNoticeTip.h"

namespace challenge_battle_test {

using namespace event_tower_test;

class ChallengeBattleScreenFixture : public EventTowerScreenFixture {
protected:
    // The season fights from Now - 100 to Now + 600 and shows its results until Now + 900.
    static constexpr int64_t FightEnd = Now + 600;
    static constexpr int64_t ViewEnd = Now + 900;

    void SetUp() override {
        EventTowerScreenFixture::SetUp();
        RegisterChallengeBattleCommands();
        RegisterChallengeBattleScreens();
        tips_ = CommonNoticeTip::ShowNoticeTipAction.Subscribe(
            [this](const std::string& text, bool) { shownTips.push_back(text); });
        testsupport::LoadLanguage({kTexts});
        // Favoured: Red (3) twice, Shu (2) three times; the rule boosts the attack.
        Json battle = testsupport::ChallengeBattleRow("cb1", Json::array());
        battle["display_name"] = "cb_name";
        battle["theme_img"] = "cb/theme.png";
        battle["theme_tint"] = "FF0000";
        battle["theme_story"] = "cb_story";
        battle["exchange_shop"] = "shop1";
        battle["special_element"] = Json::array({1, 3});
        battle["special_realm"] = Json::array({2});
        battle["special_rules"] = Json::parse(R"([{"special_rule": "b-attack_bonus", "min": 1, "max": 2}])");
        data.Add("ChallengeBattle", battle);
        // Every level costs 5 energy; position 2 is elite and position 3 a boss.
        Json costs = Json::array();
        for (int i = 0; i < 14; ++i) costs.push_back(Json::parse(R"([["c", ["p-challenge_battle_energy", 5]]])"));
        data.Add("ChallengeBattleSetting", Json{{"id", "1"},
                                                {"name", "s"},
                                                {"boss_stage_index", Json::array({2})},
                                                {"elite_stage_index", Json::array({1})},
                                                {"fight_cost", costs},
                                                {"unlock_cost", Json::array()}});
        for (int i = 1; i <= 14; ++i) {
            Json view = testsupport::BattleLayoutRow("v" + std::to_string(i), {"m1", ""}, {"", "b1"});
            view["bg_tint"] = "00FF00";
            view["bg_top"] = "top_bg" + std::to_string(i);
            view["bg_top_img"] = "top_img" + std::to_string(i);
            data.Add("BattleView", view);
        }
        data.AddHeroBasics();
        data.AddHeroDisplayBasics();
        data.AddEquipmentBasics();
        data.Add("Hero", testsupport::PlayerDesignData::HeroRow("red", 5, "0", 3));
        data.Add("Hero", testsupport::PlayerDesignData::HeroRow("blue", 5, "0", 4));
        data.Add("Item", testsupport::ItemRow("1115"));
    }
    void TearDown() override {
        tips_.Reset();
        EventTowerScreenFixture::TearDown();
    }

    // The ladder of `levels` stages with ids "<id prefix><level>" of the battle views "v<level>", the first
    // `won` won.
    static Json Ladder(int levels, int won, const std::vector<std::string>& ids = {}) {
        Json stages = Json::object();
        for (int level = 1; level <= levels; ++level) {
            const std::string id =
                static_cast<size_t>(level) <= ids.size() ? ids[static_cast<size_t>(level - 1)] : std::to_string(level);
            stages[id] = {{"id", id},
                          {"stage_level", level},
                          {"battle_view_id", "v" + std::to_string(level)},
                          {"monsters", "[]"},
                          {"defaulted", level <= won}};
        }
        return stages;
    }
    // Connects and makes the player: level 4 of the mode, 7 coins, `energy` energy, the open type, the ladder and
    // the challenge-battle team "0" of `team` (slot -> hero).
    void Start(Json stages, int32_t energy = 20, const std::string& openType = "1",
               Json team = Json{{"1", "h1"}, {"4", "h2"}}) {
        Connect();
        const Json season = {{"id", "s1"},
                             {"fight_begin_time", Now - 100},
                             {"fight_end_time", FightEnd},
                             {"view_end_time", ViewEnd},
                             {"challenge_battle_id", "cb1"},
                             {"stages", std::move(stages)},
                             {"element_index", 1},
                             {"element_value", 2},
                             {"realm_index", 0},
                             {"realm_value", 3},
                             {"rule_index", 0}};
        Json members = {
            {"challenge_battle_level", 4},
            {"challenge_battle", season},
            {"challenge_battle_energy", energy},
            {"items", {{"1115", {{"id", "1115"}, {"num", 7}}}}},
            {"heroes",
             {{"h1", {{"id", "h1"}, {"base_id", "red"}, {"level", 3}, {"ascension_level", 1}, {"grow_star", 53}}},
              {"h2", {{"id", "h2"}, {"base_id", "blue"}, {"level", 5}, {"ascension_level", 1}, {"grow_star", 53}}}}},
            {"special_teams", {{"3", {{"0", {{"id", "0"}, {"heroes", std::move(team)}}}}}}}};
        std::string text = members.dump();
        Player(text.substr(1, text.size() - 2), UserDataUpdateManager::Time);
        // The loading road derives the ladder's statuses; a player made from JSON derives them here.
        user->RefreshChallengeBattleStatus();
        user->FunctionConfig.emplace().insert_or_assign("10", static_cast<GdsEnumOpenType>(std::stoi(openType)));
    }

    static constexpr const char* kTexts =
        "cb_name=Season One\ncb_story=Once upon a time\nui_ce_ended_info=Ended\nui_arena_challenge=Challenge\n"
        "ui_challenge_battle_clearance=Cleared\nspecial_rule_attack_bonus=More attack\n"
        "ui_final_challenge_battle_title=Final\nui_normal_challenge_battle_title=Stage {0}\nerror_214=Empty team\n"
        "ui_challenge_battle_energy_not_enough=No energy\nui_out_of_challenge_battle_energy_info=Wait for energy\n"
        "ui_confirm=OK\nui_download_assets=Loading\ntitle_realm_boost=Realm boost\n"
        "special_rule_realm_2={0} {1} for Shu\ntitle_element_boost=Element boost\n"
        "special_rule_color_3={0} {1} for red\nattr_attack_bonus=attack";

    std::vector<std::string> shownTips;

private:
    Event<const std::string&, bool>::Subscription tips_;
};

}  // namespace challenge_battle_test
