// The sample's quest set in the running client: the HUD's quests button opens the PVE hub, whose quest entry
// opens the quest list; the set's card opens its stage list, whose stage in progress opens the team editor, and
// the fight begins on the development server. The easy stage shows its pawn-change rules as the battle opens
// and offers the element, loot and pawn-change pop-ups; it is won and recorded with the set, and the win page
// leads back to the stage list, now open on the normal level; won at level 3, the stage's experience raises the
// player to level 4, whose level-up is followed by the alliance's unlock pop-up. The normal stage (the golem's lair)
// shows its stage skill and is lost: the defeat page gives up, the server ends the fight, and the player is back on the
// set's stage list. Once the daily set runs, the hub's daily entry takes the quest entry's place: the day's
// province card opens its stage list, whose first stage is won, recorded with the daily set and refreshed from
// the server; when the daily set ends, the refresh due at its end gives the hub's place back to the quest entry,
// which opens the quest list. All over the real socket, the server's replay run on the client's thread between
// frames.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/SessionRun.h"
#include "app/StartupRun.h"
#include "app/tests/AllianceRunDriver.h"
#include "app/tests/ArenaRunDriver.h"
#include "app/tests/CityDriver.h"
#include "app/tests/StartupRunFixture.h"
#include "battle/presentation/BattleRuleElementPopUpView.h"
#include "battle/presentation/BattleRulePopUpView.h"
#include "battle/presentation/BattleUiView.h"
#include "battle/presentation/PawnChangeRulesDisplayPopupView.h"
#include "battle/presentation/StageSkillButton.h"
#include "battle/presentation/StageSkillDescriptionView.h"
#include "battle/scene/PlayerLevelUpPopupView.h"
#include "features/alliance/screens/AllianceCreateView.h"
#include "features/alliance/screens/AlliancePopups.h"
#include "features/alliance/screens/AllianceSearchView.h"
#include "features/campaign/result/StageDefeatPageView.h"
#include "features/campaign/result/StageWinPageView.h"
#include "features/heroes/full/HeroFullPopUpView.h"
#include "features/quest/QuestSelections.h"
#include "features/quest/QuestSetItemView.h"
#include "features/quest/QuestStageItemView.h"
#include "features/quest/QuestStageListView.h"
#include "features/quest/daily/DailyQuestListView.h"
#include "features/quest/daily/DailyQuestSetItemView.h"
#include "features/quest/daily/DailyQuestSetItemViewChild.h"
#include "features/quest/daily/DailyQuestStageListItemBattle.h"
#include "features/quest/daily/DailyQuestStageListView.h"
#include "features/quest/hub/PveDailyQuestView.h"
#include "features/quest/hub/PveListItemView.h"
#include "features/quest/hub/PveListView.h"
#include "foundation/Utility.h"
#include "foundation/ui/ImageText.h"
#include "foundation/ui/QelToggleButton.h"
#include "gamedata/records/campaign/GdsQuestSet.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/UserDataUpdateManager.h"
#include "net/connection/ConnectWebSocket.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Widgets.h"
#include "player/UserData.h"
#include "testsupport/AllianceAnswers.h"
#include "testsupport/NewcomerAnswers.h"
#include "testsupport/QuestAnswers.h"
#include "testsupport/SessionAnswers.h"
#include "testsupport/StartupAnswers.h"
#include "ui/framework/UiLayer.h"
#include "ui/framework/UiLayerEnum.h"
#include "ui/framework/UiManager.h"

namespace quest_run_test {

using Json = nlohmann::ordered_json;
using startuptest::ClosePath;
using startuptest::PathOf;
using startuptest::Shown;
using startuptest::ShownIn;
using startuptest::ShownScreen;
using testsupport::QuestAnswers;

// The hub's quest entry while a person could tap it; empty otherwise.
std::string QuestEntryPath() {
    PveListView* hub = ShownIn<PveListView>(PveListView::Name);
    engine::Node* entry = hub ? hub->Quest.Get() : nullptr;
    PveListItemView* item = Shown(entry) ? entry->GetComponent<PveListItemView>() : nullptr;
    return item && item->ModelView().IsOpened ? PathOf(item->ItemButton.Get()) : std::string();
}

// The quest list's card of the sample set once it shows the set; empty before.
std::string SetCardPath() {
    QuestListView* list = ShownIn<QuestListView>(QuestListView::Name);
    engine::Node* loop = list && list->QuestLoopView ? list->QuestLoopView->GetNode() : nullptr;
    std::vector<QuestSetItemView*> cards;
    if (loop) loop->GetComponentsInChildren(cards);
    for (QuestSetItemView* card : cards)
        if (Shown(card->GetNode()) && card->ModelView().QuestSetId() == QuestAnswers::QuestSetId)
            return PathOf(card->QuestButton.Get());
    return {};
}

QuestStageListView* StageList() { return ShownIn<QuestStageListView>(QuestStageListView::Name); }

// The button of the level's first stage once the stage list shows it in progress; empty otherwise.
std::string FirstStagePath(QuestProvinceEnum level) {
    QuestStageListView* list = StageList();
    if (!list || list->ItemsOf(level).empty()) return {};
    QuestStageItemView* item = list->ItemsOf(level).front().Get();
    return item && Shown(item->GetNode()) && item->ModelView().QuestStageEnum == PvePlotOpenEnum::InProgress
               ? PathOf(item->QuestStageButton.Get())
               : std::string();
}

// The battle page's button of `which` while it shows; empty otherwise.
std::string BattleButton(engine::Ref<engine::Button> BattleUiView::*which) {
    BattleUiView* page = ShownIn<BattleUiView>(BattleUiView::Name);
    return page ? PathOf((page->*which).Get()) : std::string();
}

// The text a pop-up's description shows.
template <class View>
std::string DescOf(const char* name) {
    View* view = ShownIn<View>(name);
    return view ? startuptest::TextOf(view->Desc) : std::string();
}

// The player the run registered, as the server keeps it.
Json StoredPlayer(const testsupport::PlayerStore& store) {
    return store.Load(std::to_string(testsupport::StartupAnswers::FirstPlayerId)).value_or(Json());
}

// The alliance's unlock pop-up while shown.
AllianceUnlockPopup* Unlock() { return ShownIn<AllianceUnlockPopup>(AllianceUnlockPopup::Name); }

// The player one level short of the alliance's unlock, with none of the level's experience yet.
void OneLevelShortOfTheAlliance(testsupport::PlayerStore& store) {
    store.ChangeNewPlayers([](Json& player) {
        player["level"] = 3;
        player["exp"] = 0;
    });
}

class QuestRunTest : public startuptest::FightingServerRun {
protected:
    // From the city to the sample set's stage list: the hub, its quest entry, the list and the set's card.
    static bool OpenStageList(startuptest::CityDriver& city) {
        city.ClosePopups();
        return city.TapQuests() && city.Tap(QuestEntryPath, "the hub's quest entry") &&
               city.Tap(SetCardPath, "the set's card") && city.Until([] { return StageList() != nullptr; });
    }

    // From a stage in progress to its battle: the team editor, its fight button, the battle page.
    static bool BeginFight(startuptest::CityDriver& city, QuestProvinceEnum level) {
        return city.Tap([level] { return FirstStagePath(level); }, "the stage in progress") &&
               startuptest::FightFromTheEditor(city);
    }

    // From the city: the easy stage won, its win page's next, the level-up (its digits read) and the screens behind
    // it closed, until the alliance's unlock pop-up shows; the pop-ups closed on the way are kept in `closed`.
    static bool WinUpToTheAlliancesUnlock(startuptest::CityDriver& city, const std::function<void()>& step,
                                          std::string& digits, std::vector<std::string>& closed) {
        bool done = OpenStageList(city) && BeginFight(city, QuestProvinceEnum::Easy) &&
                    city.Until([] { return ShownScreen(PawnChangeRuleFirstIntroducePopupView::Name) != nullptr; }) &&
                    city.Tap([] { return ClosePath(PawnChangeRuleFirstIntroducePopupView::Name); },
                             "the introduction's close") &&
                    startuptest::FightUntil(
                        city, step, [] { return ShownIn<StageWinPageView>(StageWinPageView::Name) != nullptr; }) &&
                    city.Tap(
                        [] {
                            StageWinPageView* page = ShownIn<StageWinPageView>(StageWinPageView::Name);
                            return page ? PathOf(page->QuestNextButton.Get()) : std::string();
                        },
                        "the win page's next") &&
                    city.Until([] { return ShownIn<PlayerLevelUpPopupView>(PlayerLevelUpPopupView::Name); });
        if (done) {
            step();
            const PlayerLevelUpPopupView* levelUp = ShownIn<PlayerLevelUpPopupView>(PlayerLevelUpPopupView::Name);
            digits =
                levelUp && levelUp->LevelNumberTextField ? levelUp->LevelNumberTextField->Content().value_or("-") : "-";
        }
        // Back on the HUD from the level-up, the stage list and the hub, the forced pop-ups come.
        for (const char* screen : {PlayerLevelUpPopupView::Name, QuestStageListView::Name, PveListView::Name})
            done = done && city.CloseScreen(screen, std::string("the close of ") + screen);
        if (done) closed = city.ClosePopupsUntil([] { return Unlock() != nullptr; });
        return done && Unlock();
    }

    // The win page's next, back to the set's stage list.
    static bool WinNextToStageList(startuptest::CityDriver& city) {
        return city.Tap(
                   [] {
                       StageWinPageView* page = ShownIn<StageWinPageView>(StageWinPageView::Name);
                       return page ? PathOf(page->QuestNextButton.Get()) : std::string();
                   },
                   "the win page's next") &&
               city.Until([] { return StageList() != nullptr; });
    }

    // Opens a pop-up by the battle page's button, reads it and closes it.
    static bool ShowAndClose(startuptest::CityDriver& city, engine::Ref<engine::Button> BattleUiView::*button,
                             const char* popup, const std::function<void()>& read = {}) {
        bool done = city.Tap([button] { return BattleButton(button); }, std::string("the button of ") + popup) &&
                    city.Until([popup] { return ShownScreen(popup) != nullptr; });
        if (done && read) read();
        return done && city.CloseScreen(popup, std::string("the close of ") + popup);
    }
};

// The commands of the quest road the client sends.
bool QuestRoadCommand(const std::string& name) {
    for (const char* road : {"set_player_quest_flag", "get_daily_quest_set_info", "generate_stage_resource",
                             "stage_fight", "fight_failed"})
        if (name == road) return true;
    return false;
}

TEST_F(QuestRunTest, TheEasyStageShowsItsRulesAndIsWonAndRecordedWithTheSet) {
    std::string failed, introduced, pawnRules;
    std::vector<std::string> sent, shown;
    std::optional<bool> won;
    std::optional<QuestProvinceEnum> openedOn;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        auto sending = startuptest::RecordSentIf(sent, QuestRoadCommand);
        startuptest::CityDriver city{engine, step};
        bool done = OpenStageList(city) && BeginFight(city, QuestProvinceEnum::Easy);
        // The stage's rules are introduced once, as the battle opens.
        done = done && city.Until([] { return ShownScreen(PawnChangeRuleFirstIntroducePopupView::Name) != nullptr; });
        if (done) {
            step();
            introduced = DescOf<PawnChangeRuleFirstIntroducePopupView>(PawnChangeRuleFirstIntroducePopupView::Name);
            shown.push_back(PawnChangeRuleFirstIntroducePopupView::Name);
        }
        done = done && city.Tap([] { return ClosePath(PawnChangeRuleFirstIntroducePopupView::Name); },
                                "the introduction's close");
        for (const auto& [button, popup] :
             std::vector<std::pair<engine::Ref<engine::Button> BattleUiView::*, const char*>>{
                 {&BattleUiView::ElementInfoBtn, BattleRuleElementPopUpView::Name},
                 {&BattleUiView::LootInfoBtn, BattleRuleLootPopUpView::Name},
                 {&BattleUiView::SpecialPawnInfoButton, PawnChangeRulesDisplayPopupView::Name}}) {
            const char* name = popup;
            done = done && ShowAndClose(city, button, popup, [&, name] {
                       step();
                       shown.push_back(name);
                       if (std::string(name) == PawnChangeRulesDisplayPopupView::Name)
                           pawnRules = DescOf<PawnChangeRulesDisplayPopupView>(name);
                   });
        }
        done = done && startuptest::FightUntil(
                           city, step, [] { return ShownIn<StageWinPageView>(StageWinPageView::Name) != nullptr; });
        if (done) won = true;
        // The win page's next returns to the set's stage list, which opens on the first level not cleared.
        done = done && WinNextToStageList(city);
        // The player's level-up pop-up comes first.
        if (done) city.ClosePopups();
        done = done && city.Until([] { return !FirstStagePath(QuestProvinceEnum::Normal).empty(); });
        if (done) openedOn = StageList()->ModelView().SelectQuestProvinceEnum;
        failed = city.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    EXPECT_EQ(shown,
              (std::vector<std::string>{PawnChangeRuleFirstIntroducePopupView::Name, BattleRuleElementPopUpView::Name,
                                        BattleRuleLootPopUpView::Name, PawnChangeRulesDisplayPopupView::Name}));
    EXPECT_FALSE(introduced.empty());
    EXPECT_FALSE(pawnRules.empty());
    EXPECT_EQ(won, std::optional<bool>(true));
    EXPECT_EQ(openedOn, std::optional<QuestProvinceEnum>(QuestProvinceEnum::Normal));
    // The card marks the new set as seen; the fight begins and ends on the server.
    EXPECT_EQ(sent, (std::vector<std::string>{"set_player_quest_flag", "generate_stage_resource", "stage_fight"}));
    for (const auto& request : server.Requests())
        if (request.name == "generate_stage_resource") {
            EXPECT_EQ(request.parameters.value("stage_id", ""), "qst_grove");
            EXPECT_EQ(request.parameters.value("quest_set_id", ""), QuestAnswers::QuestSetId);
            EXPECT_EQ(request.parameters.value("province_index", -1), 0);
            EXPECT_EQ(request.parameters.value("quest_mode", ""), "0");
        }
    // The server keeps the win with the set's easy stages and the set as seen; the campaign has no record.
    Json player = StoredPlayer(*store);
    const Json& set = player["quest_sets"][QuestAnswers::QuestSetId];
    EXPECT_EQ(set["is_new"], false);
    EXPECT_EQ(set["stages"]["qst_grove"]["defaulted"], 1);
    EXPECT_EQ(set["hard_stages"], Json::object());
    EXPECT_EQ(player["quest_times"], 1);
    EXPECT_FALSE(player["stages"].contains("qst_grove"));
    EXPECT_FALSE(player.contains("fight"));
}

// A player not yet asked for feedback, with no campaign stage won: the quest's won stage is his first won stage,
// so the server asks once and the prompt shows once the player is back in the city.
TEST_F(QuestRunTest, AFirstWonQuestStageBringsTheFeedbackPromptBackInTheCity) {
    store->ChangeNewPlayers([](Json& player) { player.erase(testsupport::NewcomerAnswers::FeedbackAskedMember); });
    std::string failed;
    size_t pushesAtWin = 0;
    std::optional<std::string> prompt;
    const auto pushes = [&] {
        size_t count = 0;
        for (const std::string& name : server.MessageNames(testsupport::GameServer::Direction::ToClient))
            count += name == "push_feedback";
        return count;
    };
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        startuptest::CityDriver city{engine, step};
        const auto feedback = [] { return Shown(UiLayer::GetUiNode(testsupport::NewcomerAnswers::FeedbackView)); };
        bool done = OpenStageList(city) && BeginFight(city, QuestProvinceEnum::Easy);
        done = done &&
               city.Tap([] { return ClosePath(PawnChangeRuleFirstIntroducePopupView::Name); },
                        "the introduction's close") &&
               startuptest::FightUntil(city, step,
                                       [] { return ShownIn<StageWinPageView>(StageWinPageView::Name) != nullptr; }) &&
               city.UntilAnswered();
        if (done) pushesAtWin = pushes();
        // The win page's next, then each screen's close back to the HUD; the forced pop-ups come there.
        done = done && WinNextToStageList(city);
        if (done) city.ClosePopups();
        for (int screens = 0; done && screens < 5; ++screens) {
            const std::optional<std::string> top = UiManager::Instance()->GetActiveViewName(UiLayerEnum::Normal);
            if (!top) break;
            const std::string name = *top;
            done = city.CloseScreen(name, "the close of " + name);
        }
        if (done) city.ClosePopupsUntil(feedback);
        if (done && feedback()) prompt = UiManager::Instance()->GetActiveViewName(UiLayerEnum::Popup);
        failed = city.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    EXPECT_EQ(pushesAtWin, 1u);
    EXPECT_EQ(pushes(), 1u);
    EXPECT_EQ(prompt, std::optional<std::string>(testsupport::NewcomerAnswers::FeedbackView));
    const Json player = StoredPlayer(*store);
    EXPECT_EQ(player[testsupport::NewcomerAnswers::FeedbackAskedMember], true);
    EXPECT_EQ(player["stages"], Json::object()) << "no campaign stage was won";
}

TEST_F(QuestRunTest, AtTheHeroCapTheFightAsksFirstAndItsFightAnywayStartsTheBattle) {
    // The player holds as many heroes as his cap allows.
    store->ChangeNewPlayers([](Json& player) {
        player["extra_max_hero_num"] = player["heroes"].size();
        player.erase("buff_max_hero_num");
    });
    std::string failed;
    std::vector<std::string> sent;
    std::optional<HeroFullPopupType> kind;
    bool atCap = false, battle = false;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        auto sending = startuptest::RecordSentIf(sent, QuestRoadCommand);
        startuptest::CityDriver city{engine, step};
        const auto full = [] { return ShownIn<HeroFullPopUpView>(HeroFullPopUpView::Name); };
        bool done = OpenStageList(city);
        if (const auto& user = UserDataUpdateManager::UserDataInstance)
            atCap = user->HeroCount() >= user->MaxHeroHolding();
        done = done && city.Tap([] { return FirstStagePath(QuestProvinceEnum::Easy); }, "the stage in progress") &&
               city.Tap(startuptest::EditorFightPath, "the editor's fight button") &&
               city.Until([&] { return full() != nullptr; });
        if (done) kind = full()->Kind();
        // Nothing is sent before the player chooses; the second button fights anyway.
        done = done && sent == std::vector<std::string>{"set_player_quest_flag"} &&
               city.Tap([&] { return full() ? PathOf(full()->Button1.Get()) : std::string(); }, "fight anyway") &&
               city.Until([] { return ShownIn<BattleUiView>(BattleUiView::Name) != nullptr; });
        battle = done;
        failed = city.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    EXPECT_TRUE(atCap);
    EXPECT_EQ(kind, std::optional<HeroFullPopupType>(HeroFullPopupType::Fight));
    EXPECT_TRUE(battle);
    EXPECT_EQ(sent, (std::vector<std::string>{"set_player_quest_flag", "generate_stage_resource"}));
    EXPECT_TRUE(StoredPlayer(*store).contains("fight")) << "the server opened the fight";
}

TEST_F(QuestRunTest, AWinThatRaisesThePlayerToLevelFourShowsTheAlliancesUnlockWhoseJoinOpensTheSearch) {
    OneLevelShortOfTheAlliance(*store);
    std::string failed, digits;
    std::vector<std::string> closed, sent;
    std::optional<AllianceCreateViewPageType> page;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        auto sending = ConnectWebSocket::RequestSentEvent.Subscribe([&](const std::string& name) {
            if (name == "search_alliances") sent.push_back(name);
        });
        startuptest::CityDriver city{engine, step};
        bool done = WinUpToTheAlliancesUnlock(city, step, digits, closed) &&
                    city.Tap([] { return Unlock() ? PathOf(Unlock()->JoinButton.Get()) : std::string(); },
                             "the unlock's join") &&
                    city.Until([] { return ShownIn<AllianceCreateView>(AllianceCreateView::Name) != nullptr; });
        if (done) page = ShownIn<AllianceCreateView>(AllianceCreateView::Name)->Page();
        done = done && city.Until([&] { return !sent.empty(); });
        failed = city.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << testing::PrintToString(closed);
    EXPECT_EQ(digits, "NumPlayerLevel4");
    EXPECT_EQ(std::count(closed.begin(), closed.end(), std::string(AllianceUnlockPopup::Name)), 0);
    EXPECT_EQ(page, std::optional<AllianceCreateViewPageType>(AllianceCreateViewPageType::Join));
    EXPECT_EQ(sent, std::vector<std::string>{"search_alliances"});
    EXPECT_EQ(StoredPlayer(*store)["level"], 4);
}

// The ids of the search's rows the create screen shows on its join page; empty while that page is hidden.
std::vector<std::string> ShownSearchRows() {
    AllianceCreateView* view = ShownIn<AllianceCreateView>(AllianceCreateView::Name);
    AllianceSearchView* search = view ? view->SearchPanel.Get() : nullptr;
    std::vector<std::string> ids;
    if (!search || !Shown(search->GetNode())) return ids;
    std::vector<AllianceSearchItem*> rows;
    search->GetNode()->GetComponentsInChildren(rows);
    for (AllianceSearchItem* row : rows)
        if (Shown(row->GetNode()) && row->ModelView().Alliance) ids.push_back(row->ModelView().Alliance->AllianceId);
    return ids;
}

// The unlock's create opens the create screen on its create page, whose search is asked for at once: its rows
// show once the join tab is tapped. Closed and opened again from the HUD, the screen searches again and shows
// the rows, and the sample alliance's row joins it.
TEST_F(QuestRunTest, TheUnlocksCreateLeavesTheSearchsRowsOnTheJoinPageAndTheHudsEntrySearchesAgainAndJoins) {
    using testsupport::AllianceAnswers;
    OneLevelShortOfTheAlliance(*store);
    const std::vector<std::string> both{AllianceAnswers::SampleAllianceId, AllianceAnswers::ApplyingAllianceId};
    std::string failed, digits, allianceId = "?";
    std::vector<std::string> closed, sent, afterCreate, afterHud;
    std::optional<AllianceCreateViewPageType> page;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        auto sending = ConnectWebSocket::RequestSentEvent.Subscribe([&](const std::string& name) {
            if (name == "search_alliances" || name == "show_alliance" || name == "join_alliance") sent.push_back(name);
        });
        startuptest::CityDriver city{engine, step};
        const auto view = [] { return ShownIn<AllianceCreateView>(AllianceCreateView::Name); };
        bool done = WinUpToTheAlliancesUnlock(city, step, digits, closed) &&
                    city.Tap([] { return Unlock() ? PathOf(Unlock()->CreateButton.Get()) : std::string(); },
                             "the unlock's create") &&
                    city.Until([&] { return view() != nullptr; }) && city.UntilAnswered();
        if (done) page = view()->Page();
        done =
            done &&
            city.Tap(
                [&] {
                    return view() && !view()->TabButtons.empty() ? PathOf(view()->TabButtons[0].Get()) : std::string();
                },
                "the join tab") &&
            city.Until([&] { return ShownSearchRows() == both; });
        afterCreate = ShownSearchRows();
        done = done && city.Tap([] { return ClosePath(AllianceCreateView::Name); }, "the create screen's close") &&
               city.Until([&] { return view() == nullptr; });
        // Back on the HUD, the pop-ups that waited behind the screen come first.
        if (done) city.ClosePopups();
        done =
            done && startuptest::TapTheHudsAllianceEntry(city) && city.Until([&] { return ShownSearchRows() == both; });
        afterHud = ShownSearchRows();
        done = done && startuptest::JoinFromTheSampleAlliancesRow(city);
        if (done)
            if (const auto user = UserDataUpdateManager::UserDataInstance) allianceId = user->AllianceId;
        failed = city.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << testing::PrintToString(closed);
    EXPECT_EQ(page, std::optional<AllianceCreateViewPageType>(AllianceCreateViewPageType::Create));
    EXPECT_EQ(afterCreate, both) << "the search asked for on the create page shows on the join page";
    EXPECT_EQ(afterHud, both) << "the HUD's entry searches again";
    EXPECT_EQ(sent,
              (std::vector<std::string>{"search_alliances", "search_alliances", "show_alliance", "join_alliance"}));
    EXPECT_EQ(allianceId, AllianceAnswers::SampleAllianceId);
    EXPECT_EQ(StoredPlayer(*store).value("alliance_id", std::string()), AllianceAnswers::SampleAllianceId);
}

TEST_F(QuestRunTest, TheLairIsLostToTheDefeatPageWhoseGiveUpReturnsToTheStageList) {
    std::string failed, skillName;
    std::vector<std::string> sent;
    bool defeatShown = false, backOnList = false;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        auto sending = startuptest::RecordSentIf(sent, QuestRoadCommand);
        startuptest::CityDriver city{engine, step};
        bool done = OpenStageList(city) && city.Tap(
                                               [] {
                                                   QuestStageListView* list = StageList();
                                                   QelToggleButton* toggle = list ? list->NormalButton.Get() : nullptr;
                                                   return toggle ? PathOf(toggle->Btn.Get()) : std::string();
                                               },
                                               "the normal level's toggle");
        done = done && BeginFight(city, QuestProvinceEnum::Normal);
        // The stage skill's icon opens its description.
        const auto icon = [] {
            BattleUiView* page = ShownIn<BattleUiView>(BattleUiView::Name);
            engine::Node* panel = page ? page->StageSkillIconPanel.Get() : nullptr;
            if (!Shown(panel)) return std::string();
            for (engine::Node* child : panel->Children())
                if (auto* button = child->GetComponent<StageSkillButton>(); button && Shown(child))
                    return PathOf(button->ClickButton.Get());
            return std::string();
        };
        done = done && city.Tap(icon, "the stage skill's icon") &&
               city.Until([] { return ShownScreen(StageSkillDescriptionView::Name) != nullptr; });
        if (done) {
            step();
            skillName =
                startuptest::TextOf(ShownIn<StageSkillDescriptionView>(StageSkillDescriptionView::Name)->NameText);
        }
        done = done && city.Tap([] { return ClosePath(StageSkillDescriptionView::Name); }, "the description's close");
        done = done && startuptest::FightUntil(city, step, [] {
                   return ShownIn<StageDefeatPageView>(StageDefeatPageView::Name) != nullptr;
               });
        defeatShown = done;
        done = done &&
               city.Tap(
                   [] {
                       StageDefeatPageView* page = ShownIn<StageDefeatPageView>(StageDefeatPageView::Name);
                       return page ? PathOf(page->GiveUpButton.Get()) : std::string();
                   },
                   "the defeat page's give-up") &&
               city.Until(
                   [] { return StageList() != nullptr && !ShownIn<StageDefeatPageView>(StageDefeatPageView::Name); });
        backOnList = done;
        failed = city.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    EXPECT_FALSE(skillName.empty());
    EXPECT_TRUE(defeatShown);
    EXPECT_TRUE(backOnList);
    // A lost quest fight sends no fight end: the give-up reports it.
    EXPECT_EQ(sent, (std::vector<std::string>{"set_player_quest_flag", "generate_stage_resource", "fight_failed"}));
    for (const auto& request : server.Requests())
        if (request.name == "generate_stage_resource") {
            EXPECT_EQ(request.parameters.value("stage_id", ""), "qst_lair");
            EXPECT_EQ(request.parameters.value("quest_mode", ""), "1");
        }
    // The server ended the open fight and recorded nothing.
    Json player = StoredPlayer(*store);
    EXPECT_FALSE(player.contains("fight"));
    EXPECT_EQ(player["quest_sets"][QuestAnswers::QuestSetId]["hard_stages"], Json::object());
    EXPECT_FALSE(player.contains("quest_times"));
}

// The daily set runs from 2024: a Tuesday of 2030 at noon.
class DailyQuestRunTest : public startuptest::FightingServerRun {
protected:
    DailyQuestRunTest() { serverTime = 1'893'499'200; }
};

// The hub's daily entry while a person could tap it; empty otherwise.
std::string DailyEntryPath() {
    PveListView* hub = ShownIn<PveListView>(PveListView::Name);
    engine::Node* entry = hub ? hub->DailyQuest.Get() : nullptr;
    PveDailyQuestView* view = Shown(entry) ? entry->GetComponent<PveDailyQuestView>() : nullptr;
    return view ? PathOf(view->itemButton.Get()) : std::string();
}

// The first province card of the day's weekday card; empty while the screen does not show it.
std::string TodaysProvincePath() {
    DailyQuestListView* list = ShownIn<DailyQuestListView>(DailyQuestListView::Name);
    engine::Node* grid = list && list->questLoopView ? list->questLoopView->GetNode() : nullptr;
    std::vector<DailyQuestSetItemView*> days;
    if (grid) grid->GetComponentsInChildren(days);
    for (DailyQuestSetItemView* day : days)
        if (Shown(day->GetNode()) && day->ModelView().IsOpening)
            if (DailyQuestSetItemViewChild* card = day->child1.Get()) return PathOf(card->BgBtn.Get());
    return {};
}

// The fightable stage's battle button on the daily stage list; empty while none shows.
std::string DailyBattlePath() {
    DailyQuestStageListView* list = ShownIn<DailyQuestStageListView>(DailyQuestStageListView::Name);
    engine::Node* loop = list && list->listView ? list->listView->GetNode() : nullptr;
    std::vector<DailyQuestStageListItemBattle*> rows;
    if (loop) loop->GetComponentsInChildren(rows);
    for (DailyQuestStageListItemBattle* row : rows)
        if (Shown(row->GetNode()))
            if (std::string path = PathOf(row->BattleBtn.Get()); !path.empty()) return path;
    return {};
}

TEST_F(DailyQuestRunTest, TheDaysProvinceOpensItsStagesWhoseFirstIsWonAndRefreshedFromTheServer) {
    std::string failed;
    std::vector<std::string> sent;
    bool won = false;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        auto sending = startuptest::RecordSentIf(sent, QuestRoadCommand);
        startuptest::CityDriver city{engine, step};
        city.ClosePopups();
        bool done = city.TapQuests() && city.Tap(DailyEntryPath, "the hub's daily entry") &&
                    city.Tap(TodaysProvincePath, "the day's province card") &&
                    city.Tap(DailyBattlePath, "the first stage's battle button") &&
                    startuptest::FightFromTheEditor(city);
        done = done && startuptest::FightUntil(
                           city, step, [] { return ShownIn<StageWinPageView>(StageWinPageView::Name) != nullptr; });
        won = done;
        // The fight's end forces the daily set's refresh.
        done = done && city.Until([&] {
            return std::count(sent.begin(), sent.end(), "get_daily_quest_set_info") == 1 && server.HeldCount() == 0;
        });
        // What was sent answered and handled first, so that a request or screen that must not follow is no race.
        done = done && city.UntilAnswered();
        for (int i = 0; done && i < 10; ++i) step();
        failed = city.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    EXPECT_TRUE(won);
    EXPECT_EQ(sent, (std::vector<std::string>{"generate_stage_resource", "stage_fight", "get_daily_quest_set_info"}));
    for (const auto& request : server.Requests())
        if (request.name == "generate_stage_resource") {
            EXPECT_EQ(request.parameters.value("stage_id", ""), "dqs_trail_1");
            EXPECT_EQ(request.parameters.value("daily_quest_set_id", ""), QuestAnswers::DailySetId);
            EXPECT_EQ(request.parameters.value("fight_type", ""), "17");
        }
    // The server keeps the week's cleared stage and its count; the refresh answered the set as kept.
    Json player = StoredPlayer(*store);
    Json& daily = player["daily_quest_sets"][QuestAnswers::DailySetId];
    EXPECT_EQ(daily["stages"]["dqs_trail_1"]["defaulted"], 1);
    EXPECT_EQ(daily["complete_stages"], (Json{{"dqs_trail_1", 1}}));
    EXPECT_FALSE(daily["stages"].contains("dqs_trail_2"));
}

// Half a minute before the sample daily set ends (its "end_time", 2030-01-01T12:30:00Z).
class DailyQuestEndRunTest : public startuptest::DeviceClockRun {
protected:
    static constexpr int64_t kSetEnd = 1'893'501'000;
    static constexpr int64_t kClock = kSetEnd - 30;

    void SetUp() override {
        SessionServerRun::SetUp();
        testsupport::StartupAnswers::ServeDevelopmentServer(server, options.server, kClock * 1000);
        testsupport::SessionAnswers::Serve(server, store, kClock);
        UseDeviceClock(kClock);
    }
};

TEST_F(DailyQuestEndRunTest, WhenTheDailySetEndsItsRefreshGivesTheHubsPlaceBackToTheQuestList) {
    std::string failed;
    std::vector<std::string> sent;
    bool dailyBefore = false, dailyAfter = true;
    int64_t designEnd = 0, refreshDue = 0, refreshedAt = 0;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        auto sending = startuptest::RecordSentIf(sent, QuestRoadCommand);
        startuptest::CityDriver city{engine, step};
        city.ClosePopups();
        const UserData& user = *UserDataUpdateManager::UserDataInstance;
        if (const GdsQuestSetDaily* design =
                OptionalRecord(GdsManager::IdQuestSetDailyDictionary, std::string(QuestAnswers::DailySetId)))
            designEnd = design->EndTime;
        if (user.CurrPlayerQuestSetDaily) refreshDue = user.CurrPlayerQuestSetDaily->NextRefreshTime;
        // While the set runs the hub offers the daily entry in the quest entry's place.
        bool done = city.TapQuests() && city.Until([] { return !DailyEntryPath().empty(); });
        dailyBefore = done && QuestEntryPath().empty();
        done = done && city.CloseScreen(PveListView::Name, "the hub's close");
        // At the set's end the record's refresh falls due; its answer leaves no daily set in force.
        for (int i = 0; done && i < 60 * 60 && sent.empty(); ++i) step();
        if (!sent.empty()) refreshedAt = Foundation::Utility::GetServerTimeStamp();
        done =
            done && city.Until([&] { return !sent.empty() && server.HeldCount() == 0 && !user.DailyQuestRefreshing; });
        dailyAfter = user.HasDailyQuest;
        done = done && city.TapQuests() && city.Tap(QuestEntryPath, "the hub's quest entry") &&
               city.Until([] { return !SetCardPath().empty(); });
        failed = city.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    EXPECT_EQ(designEnd, kSetEnd);
    // The server's record falls due at the set's end, not at midnight.
    EXPECT_EQ(refreshDue, kSetEnd);
    EXPECT_TRUE(dailyBefore);
    EXPECT_GT(refreshedAt, kSetEnd);
    EXPECT_LT(refreshedAt, kSetEnd + 5);
    EXPECT_FALSE(dailyAfter);
    // The refresh at the end; then the quest list marks the new set as seen.
    EXPECT_EQ(sent, (std::vector<std::string>{"get_daily_quest_set_info", "set_player_quest_flag"}));
    for (const auto& request : server.Requests())
        if (request.name == "get_daily_quest_set_info")
            EXPECT_EQ(request.parameters.value("id", ""), QuestAnswers::DailySetId);
    // After the end the record's next refresh is the next midnight.
    Json player = StoredPlayer(*store);
    EXPECT_EQ(player["daily_quest_sets"][QuestAnswers::DailySetId]["next_refresh_time"], 1'893'542'400);
}

}  // namespace quest_run_test
