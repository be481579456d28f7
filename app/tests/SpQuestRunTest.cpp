// The special quest set in the running client: the HUD's quests button opens the PVE hub, whose banner of the
// sample's running set opens the season list; a season chosen and confirmed is answered by the development
// server, kept with the stored player, and the season's stage board opens on its Easy page, all over the real
// socket. A stage of the board is fought in the team editor, and its fight end, which the battle model cannot
// replay, is answered and recorded with the set.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/SessionRun.h"
#include "app/StartupRun.h"
#include "app/tests/ArenaRunDriver.h"
#include "battle/presentation/BattleUiView.h"
#include "app/tests/CityDriver.h"
#include "app/tests/StartupRunFixture.h"
#include "features/events/spseason/SpQuestSetView.h"
#include "features/events/spseason/SpQuestStageListBoardView.h"
#include "features/events/spseason/SpSeasonChoiceViews.h"
#include "features/campaign/result/StageWinPageView.h"
#include "features/quest/SpQuestStageItemView.h"
#include "features/hud/HudView.h"
#include "features/quest/hub/PveListView.h"
#include "net/connection/ConnectWebSocket.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ui/LoopListView.h"
#include "platform/engine/Node.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/UiLayer.h"
#include "ui/framework/UiLayerEnum.h"
#include "ui/framework/UiManager.h"

namespace {

constexpr const char* kSetId = "sp_trial";
constexpr const char* kSeasonId = "sp_season_ember";

using startuptest::PathOf;
using startuptest::Shown;
using startuptest::ShownIn;

// The set's banner placed on the hub's top holder.
SpQuestSetView* SetBanner() {
    PveListView* hub = ShownIn<PveListView>(PveListView::Name);
    engine::Node* holder = hub ? hub->SpQuestTopBanner.Get() : nullptr;
    SpQuestSetView* banner = Shown(holder) ? holder->GetComponentInChildren<SpQuestSetView>() : nullptr;
    return banner && Shown(banner->GetNode()) ? banner : nullptr;
}

SpQuestStageListBoardView* Board() { return ShownIn<SpQuestStageListBoardView>("SpQuestStageListBoardView"); }

class SpQuestRunTest : public startuptest::SessionServerRun {};

TEST_F(SpQuestRunTest, TheHubsSetBannerLeadsToTheChosenSeasonsBoard) {
    std::vector<std::string> sent, seasonBanners;
    std::string failed, tip;
    int boardRows = -1;
    std::optional<SpQuestStageListBoardView::PageType> page;
    size_t heldWhileBoard = 0;
    // The seasons the stored player has chosen in the set, null while none.
    const auto Chosen = [this]() -> nlohmann::ordered_json {
        for (const auto& request : server.Requests())
            if (request.name == "choose_sp_season")
                if (auto player = store->Load(request.parameters.value("player_id", "")))
                    if (auto set = player->find("sp_quests"); set != player->end() && set->contains(kSetId))
                        return (*set)[kSetId].value("select_ids", nlohmann::ordered_json());
        return nullptr;
    };
    server.AddFault({testsupport::GameServer::FaultKind::Hold, 1, "choose_sp_season"});
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        auto sending = startuptest::RecordSentHolding(sent, "sp_");
        startuptest::CityDriver city{engine, step};
        city.ClosePopups();
        const auto quests = []() -> std::string {
            HudView* hud = ShownIn<HudView>("Hud");
            return hud ? PathOf(hud->QuestsButton.Get()) : std::string();
        };
        bool done = city.Tap(quests, "quests") && city.Until([] { return SetBanner(); });
        done = done && city.Tap([] {
                   SpQuestSetView* banner = SetBanner();
                   return banner ? PathOf(banner->EnterButton.Get()) : std::string();
               }) && city.Until([] {
                   SpListView* list = ShownIn<SpListView>(SpListView::Name);
                   return list && list->LoadIndex() == 1;
               });
        std::string enter;
        if (done)
            for (engine::Node* banner : ShownIn<SpListView>(SpListView::Name)->QuestLoopView.Get()->Children())
                if (auto* view = banner->GetComponent<SpQuestChooseBannerView>()) {
                    seasonBanners.push_back(banner->Name());
                    if (enter.empty()) enter = PathOf(view->SpEnterButton.Get());
                }
        done = done && city.Tap([&] { return enter; }) &&
               city.Until([] { return ShownIn<SPOnlyChooseOneTimeView>(SPOnlyChooseOneTimeView::Name); });
        if (done) {
            step();
            const engine::Text* text = ShownIn<SPOnlyChooseOneTimeView>(SPOnlyChooseOneTimeView::Name)->TipText.Get();
            tip = text ? text->text : "";
        }
        done = done && city.Tap([] {
                   auto* confirm = ShownIn<SPOnlyChooseOneTimeView>(SPOnlyChooseOneTimeView::Name);
                   return confirm ? PathOf(confirm->ConfirmButton.Get()) : std::string();
               }) &&
               city.Until([&] { return server.HeldCount() == 1; });
        // The local change opens the board while the reply is held; the hub's tower slot may have queued the
        // sample event tower's start pop-up meanwhile, which the player closes.
        if (done) city.ClosePopups();
        done = done && city.Until([] {
                   SpQuestStageListBoardView* board = Board();
                   return board && board->LoopListView.Get() && board->LoopListView.Get()->ItemTotalCount() > 0 &&
                          !UiManager::Instance()->GetActiveViewName(UiLayerEnum::Popup);
               });
        if (done) {
            page = Board()->Page();
            boardRows = Board()->LoopListView.Get()->ItemTotalCount();
            heldWhileBoard = server.HeldCount();
        }
        if (done) server.ReleaseHeld();
        done = done && city.Until([&] { return server.HeldCount() == 0; });
        // What was sent answered and handled first, so that a request or screen that must not follow is no race.
        done = done && city.UntilAnswered();
        for (int i = 0; done && i < 10; ++i) step();
        // The reply, answered, leaves the board where it is.
        done = done && Board();
        failed = city.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    EXPECT_EQ(seasonBanners.size(), 1u);
    EXPECT_EQ(tip, "Only one season can be chosen: Ember season");
    EXPECT_EQ(sent, (std::vector<std::string>{"choose_sp_season"}));
    EXPECT_EQ(page, SpQuestStageListBoardView::PageType::Easy);
    // Both provinces of the Easy schedule are open.
    EXPECT_EQ(boardRows, 2);
    EXPECT_EQ(heldWhileBoard, 1u);
    for (const auto& request : server.Requests())
        if (request.name == "choose_sp_season") {
            EXPECT_EQ(request.parameters.value("sp_quest_set_id", ""), kSetId);
            EXPECT_EQ(request.parameters.value("season_id", ""), kSeasonId);
        }
    // The development server keeps the choice with the player.
    EXPECT_EQ(Chosen(), (nlohmann::ordered_json{{kSeasonId, 1}}));
}

// The board's shown stage that is in progress, with its data loaded.
SpQuestStageItemView* OpenStage() {
    SpQuestStageListBoardView* board = Board();
    if (!board) return nullptr;
    std::vector<SpQuestStageItemView*> items;
    board->GetNode()->GetComponentsInChildren<SpQuestStageItemView>(items);
    for (SpQuestStageItemView* item : items)
        if (item->ModelView().DataReady() && item->ModelView().QuestStageEnum == PvePlotOpenEnum::InProgress)
            return item;
    return nullptr;
}

// The same road on a server that runs the battles, through to a stage fought.
class SpQuestFightRunTest : public startuptest::FightingServerRun {};

TEST_F(SpQuestFightRunTest, AWonStageInProgressIsAnsweredAndRecordedWithTheSet) {
    std::vector<std::string> sent;
    std::string failed, stageId;
    bool refused = false;
    // The stored record of the fought stage in the set, null until there is one.
    const auto Kept = [&]() -> nlohmann::ordered_json {
        for (const auto& request : server.Requests())
            if (request.name == "stage_fight")
                if (auto player = store->Load(request.parameters.value("player_id", "")))
                    return player->value(nlohmann::ordered_json::json_pointer("/sp_quests/" + std::string(kSetId) +
                                                                              "/stages/" + stageId),
                                         nlohmann::ordered_json());
        return nullptr;
    };
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        auto sending = ConnectWebSocket::RequestSentEvent.Subscribe([&](const std::string& name) {
            if (name == "choose_sp_season" || name == "generate_stage_resource" || name == "stage_fight")
                sent.push_back(name);
        });
        startuptest::CityDriver city{engine, step};
        city.ClosePopups();
        bool done = city.TapQuests() && city.Until([] { return SetBanner(); }) && city.Tap([] {
            SpQuestSetView* banner = SetBanner();
            return banner ? PathOf(banner->EnterButton.Get()) : std::string();
        }) && city.Until([] {
            SpListView* list = ShownIn<SpListView>(SpListView::Name);
            return list && list->LoadIndex() == 1;
        });
        done = done && city.Tap([] {
            for (engine::Node* banner : ShownIn<SpListView>(SpListView::Name)->QuestLoopView.Get()->Children())
                if (auto* view = banner->GetComponent<SpQuestChooseBannerView>()) return PathOf(view->SpEnterButton.Get());
            return std::string();
        }, "the season's banner");
        done = done && city.Tap([] {
            auto* confirm = ShownIn<SPOnlyChooseOneTimeView>(SPOnlyChooseOneTimeView::Name);
            return confirm ? PathOf(confirm->ConfirmButton.Get()) : std::string();
        }, "the choice's confirm");
        if (done) city.ClosePopups();
        done = done && city.Until([] {
            SpQuestStageListBoardView* board = Board();
            return board && OpenStage() && !UiManager::Instance()->GetActiveViewName(UiLayerEnum::Popup);
        });
        // The board's stage in progress, to the team editor and its fight. Rows made from one template share their
        // paths and the list may hold the row outside its view: the row's own button is clicked.
        done = done && city.Until([&] {
            SpQuestStageItemView* item = OpenStage();
            engine::Button* button = item ? item->QuestStageButton.Get() : nullptr;
            if (!button) return false;
            stageId = item->ModelView().StageId().value_or("");
            button->onClick.Invoke();
            return true;
        }) && startuptest::FightFromTheEditor(city);
        done = done && startuptest::FightUntil(city, step, [] {
            return ShownIn<StageWinPageView>(StageWinPageView::Name) != nullptr;
        }) && city.Until([&] { return !Kept().is_null(); });
        // A refused fight end would show the error dialogue over the win page.
        // What was sent answered and handled first, so that a request or screen that must not follow is no race.
        done = done && city.UntilAnswered();
        for (int i = 0; done && i < 10; ++i) step();
        refused = Shown(UiLayer::GetUiNode("PreloadErrorDialogue"));
        failed = city.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    EXPECT_EQ(sent, (std::vector<std::string>{"choose_sp_season", "generate_stage_resource", "stage_fight"}));
    std::string playerId;
    for (const auto& request : server.Requests())
        if (request.name == "stage_fight") {
            EXPECT_EQ(request.parameters.value("sp_quest_set_id", ""), kSetId);
            EXPECT_EQ(request.parameters.value("stage_id", ""), stageId);
            playerId = request.parameters.value("player_id", "");
        }
    EXPECT_FALSE(refused);
    // The stage's new record is kept in the set, and the fight is closed.
    const nlohmann::ordered_json record = Kept();
    EXPECT_EQ(record.value("id", ""), stageId);
    EXPECT_EQ(record.value("defaulted", 0), 1);
    EXPECT_EQ(record.value("fight_times", nlohmann::ordered_json()).size(), 1u);
    const std::optional<nlohmann::ordered_json> player = store->Load(playerId);
    ASSERT_TRUE(player);
    EXPECT_FALSE(player->contains("fight"));
}

}  // namespace
