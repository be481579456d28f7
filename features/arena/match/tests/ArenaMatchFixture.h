#pragma once
// The arena's opponent screens on the engine harness against the loopback game server, over the challenge
// screen's fixture (so the challenge screen they hand over to is the real one): the arena commands and these
// screens registered, their templates and rows from the sample content, and the junior arena's fight costing
// 2 arena energy and its rematch 5 gems, with 20 records kept and 3 strike-backs. The top-three sprites load.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "features/arena/ArenaCommands.h"
#include "features/arena/challenge/tests/ArenaChallengeFixture.h"
#include "features/arena/match/ArenaMatchRegistration.h"
#include "features/arena/match/ArenaPlayerBriefInfoItem.h"
#include "features/arena/match/ArenaRecordItem.h"
#include "net/NetworkManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "testsupport/LanguageLoader.h"
#include "testsupport/LoopbackTraffic.h"
#include "testsupport/TestData.h"
#include "ui/framework/ScreenRegistry.h"
#include "ui/framework/UiManager.h"
#include "ui/respond/RankingProfileRoutes.h"
#include "ui/respond/RespondRoutes.h"
#include "ui/respond/ViewRespondListener.h"

namespace arena_challenge_test {

// Bounds the waits on the loopback server's replies; only a hang reaches it.
inline constexpr std::chrono::seconds kReplyWait = testsupport::kLoopbackHangBound;
inline constexpr int32_t kFightEnergy = 2;

class ArenaMatchFixture : public ArenaChallengeFixture {
protected:
    void SetUp() override {
        ArenaChallengeFixture::SetUp();
        if (HasFatalFailure()) return;
        RegisterArenaCommands();
        RegisterArenaMatch();
        ArenaPlayerBriefInfoItem::ResetStaticFields();
        ArenaRecordItem::ResetStaticFields();
        // The response routing that raises the opponent lookup's events.
        RegisterRankingProfileRoutes();
        h.Engine().ActiveScene()->CreateRoot("Respond")->AddComponent<ViewRespondListener>();
        for (const char* screen : {"RankArenaSearchView", "ArenaMatchOpponentPopup", "ArenaRecordPopup"}) {
            const std::string address(ScreenRegistry::Find(screen)->path);
            h.Content().Put(address, testsupport::ReadTestFile("content/sample/catalogue/" + address + ".json"));
        }
        for (const char* row : {"Arena/Castings/ArenaOpponentItem", "Arena/Castings/ArenaRecordItem"})
            h.Content().Put(row, testsupport::ReadTestFile(std::string("content/sample/catalogue/") + row + ".json"));
        for (const char* screen :
             {"NotEnoughResourcesView", "UseEnergyGoodsView", "NormalItemDetailsView", "PlayerInfoPopupView"})
            ui->AddScreenTemplate(screen);
        for (int place = 1; place <= 3; ++place)
            h.Content().Put("Arena/Sprites/ArenaRanking" + std::to_string(place), "sprite");
        // The junior arena's fight takes arena energy and its rematch gems.
        Json arena = Json::parse(R"({"id": "1", "name": "arena", "battle_life": 180, "countdown": 30,
            "stages": [{"stage": "arena_st", "min": 0, "max": 1000}], "season_reward": [], "daily_reward": [],
            "battle_record_count": 20, "revenge_times": 3, "daily_mail_title": "", "season_mail_content": "",
            "battle_cost": [["c", ["p-arena_energy", 2]]], "refresh_cost": [["c", ["p-gem", 5]]],
            "player_group_config": {"members": [["b", ["p-level", 1, -1]]]}})");
        data.Add("ArenaSetting", arena);
        data.Load();
        testsupport::LoadLanguage({"ui_rank_arena_estimate_time=Estimate",
                                   "ui_rank_arena_no_target=no target",
                                   "ui_cancel=ui_cancel",
                                   "ui_download_assets=ui_download_assets",
                                   "not_join_alliance=not_join_alliance",
                                   "ui_unranked=ui_unranked",
                                   "tier_gold=tier_gold",
                                   "ui_alliance_scores=ui_alliance_scores",
                                   "ui_tournament=ui_tournament",
                                   "ui_rank_arena=ui_rank_arena",
                                   "ui_arena=ui_arena",
                                   "ui_refresh=ui_refresh",
                                   "ui_arena_processing_tip=ui_arena_processing_tip",
                                   "error_10702=error_10702",
                                   "ui_arena_energy_not_enough=ui_arena_energy_not_enough",
                                   "ui_out_of_arena_energy_info=ui_out_of_arena_energy_info",
                                   "ui_use_refill=ui_use_refill",
                                   "ui_arena_record_limit={0}/{1}",
                                   "ui_now=ui_now",
                                   "ui_ago=ui_ago",
                                   "ui_arena_revenge=ui_arena_revenge",
                                   "ui_arena_fight_again=ui_arena_fight_again",
                                   "ui_arena_record_revenged=ui_arena_record_revenged",
                                   "ui_arena_record_challenger=ui_arena_record_challenger",
                                   "ui_arena_record_challenged=ui_arena_record_challenged"});
    }

    void TearDown() override {
        ArenaChallengeFixture::TearDown();
        RespondRoutes::Clear();
        ViewRespondListener::ResetStaticFields();
        ArenaPlayerBriefInfoItem::ResetStaticFields();
        ArenaRecordItem::ResetStaticFields();
    }

    // Runs frames that advance no time, so the real-time polling does not move, until the predicate holds or
    // the real timeout passes (false then): a wait for the loopback server that a loaded machine can only
    // lengthen.
    bool RunFrozen(const std::function<bool()>& predicate) {
        const auto deadline = std::chrono::steady_clock::now() + kReplyWait;
        while (std::chrono::steady_clock::now() < deadline) {
            h.Step(0.0);
            if (predicate()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
    // The same until every request the server has received is answered and handled.
    bool RunFrozenUntilAnswered(size_t requests) {
        return RunFrozen(
            [&] { return server.Requests().size() >= requests && network->Manager->PendingRequestCount() == 0; });
    }

    // The tips shown so far; the fixture's record of sent commands left out.
    Names Tips() const {
        Names tips;
        for (const std::string& event : events)
            if (event.starts_with("tip ")) tips.push_back(event);
        return tips;
    }
    // Wire names the client has sent so far (from the fixture's record), in order.
    Names SentByClient() const {
        Names sent;
        for (const std::string& event : events)
            if (event.starts_with("send ")) sent.push_back(event.substr(5, event.find(' ', 5) - 5));
        return sent;
    }
    engine::Node* At(const std::string& path) { return h.Engine().Find(path); }
    bool ShownAt(const std::string& path) {
        engine::Node* node = At(path);
        return node && node->ActiveInHierarchy();
    }
    std::string TextOf(const std::string& path) {
        engine::Node* node = At(path);
        engine::Text* text = node ? node->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : "(no text at " + path + ")";
    }
    bool MaskShown() { return mask && mask->ActiveInHierarchy(); }
};

}  // namespace arena_challenge_test
