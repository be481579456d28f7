// The team editor page on the engine harness against the loopback game server: the road of a campaign fight
// from the editor into the battle scene, the fight button's checks, a refused fight start under the client's
// response routing, the saves by mode with the page's own rules, and the close and share requests with the
// remind pop-up.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/board/GateView.h"
#include "battle/flow/PveFightCommand.h"
#include "battle/model/fight/FightType.h"
#include "battle/presentation/BattleUiView.h"
#include "battle/presentation/BattleViewEventListener.h"
#include "battle/scene/BattleSceneView.h"
#include "features/alliance/model/AllianceData.h"
#include "features/analytics/tests/DataLogTestAccess.h"
#include "features/arena/DefenderFormationSettingMainView.h"
#include "features/hero_growth/team_editor/EditTeamHeroPanelView.h"
#include "features/hero_growth/team_editor/EditTeamPageModelView.h"
#include "features/hero_growth/team_editor/TeamGroupView.h"
#include "features/hero_growth/team_editor/tests/EditTeamPageFixture.h"
#include "features/heroes/cards/HeroCardView.h"
#include "gamedata/rules/Yield.h"
#include "net/AbstractAllianceCommand.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Node.h"
#include "platform/engine/ui/LoopListView.h"
#include "platform/engine/ui/RectTransformUtility.h"
#include "player/ItemData.h"
#include "player/UserData.h"
#include "startup/boot/SceneController.h"
#include "ui/dialogues/CommonDialogueViewParam.h"
#include "ui/framework/UiLayer.h"
#include "ui/framework/UiManager.h"
#include "ui/params/ArenaParams.h"
#include "ui/params/ItemDetailsViewParam.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/widgets/TableView.h"

namespace editteampage_test {
namespace {

using Mode = EditTeamPageModeEnum;
using E = EditTeamPageModelView;

// Real time for the loopback server's replies, which a loaded machine can hold back for many frames.
constexpr std::chrono::seconds kReplyWait{10};

// The editor parameters for a fight at stage "s1", the id that comes back in the "fight s1 ..."
// event. No arena is involved, so the arena type is None.
EditTeamPageParam Stage(Mode mode = Mode::WorldTeam, const std::string& team = "0") {
    return EditTeamPageParam(mode, std::string("s1"), std::string("me"), team, GdsEnumArenaType::None, std::nullopt,
                             std::nullopt, false);
}
// The team id is the arena type's number as text, so a test has to key the player's "arena_teams"
// by that same number for the editor to find its team.
EditTeamPageParam Defence(GdsEnumArenaType arena) {
    return EditTeamPageParam(Mode::ArenaDefenceTeam, std::nullopt, std::nullopt,
                             std::to_string(static_cast<int>(arena)), arena, std::nullopt, std::nullopt, true);
}
// A team of heroes at the positions "0" onwards.
Json Team(const std::string& id, const std::vector<std::string>& heroes) {
    // Starting from an explicit object keeps "heroes" an empty {} for a team without heroes; a
    // default-constructed Json would be null instead.
    Json map = Json::object();
    // The list index becomes the position key: {"h1", "h2"} turns into {"0": "h1", "1": "h2"}, so
    // positions are filled without gaps.
    for (size_t i = 0; i < heroes.size(); ++i) map[std::to_string(i)] = heroes[i];
    // No "troops" are given here; a test that depends on them adds the key to the returned object
    // itself.
    return Json{{"id", id}, {"name", "ui_team"}, {"heroes", map}, {"formation", "f0"}};
}

// Adds to the page fixture a record of the hand-over to the battle scene and look-ups in the hero
// grid and the event log. The helpers share the fixture's `events`, in which the order of entries
// is itself checked.
class EditTeamPageTest : public EditTeamPageFixture {
protected:
    // Events of the fight data handed to the battle scene: "fight <stage> <type> <reply or none> <layout>"; the
    // battle then starts as the battle scene would start it.
    void ListenForTheBattle() {
        // The lambda captures `this` and writes into `events`, so its subscription is held in a
        // member of the same object and not in a local that would end with this call.
        fightData_ = BattleSceneView::SetFightDataAction.Subscribe(
            [this](const std::string& stage, FightType type, const CommandChangeInfo& info, const std::string& layout) {
                // Stage "s1", a type numbered 1, no reply and the layout "fights" give "fight s1 1
                // none fights", the exact text the campaign test searches for. A change of format
                // here has to be made there too.
                events.push_back("fight " + stage + " " + std::to_string(static_cast<int>(type)) + " " +
                                 (info.HasValue() ? "reply" : "none") + " " + layout);
                BattleViewEventListener::BattleHasStart = true;
            });
    }
    // Searches the cells the grid currently shows, so a hero scrolled out of view counts as
    // missing. The hero panel must be attached first, because HeroPanel is dereferenced unchecked.
    // ADD_FAILURE does not stop the test, so callers still have to assert the result before using
    // it.
    HeroCardView* GridCard(const std::string& id) {
        engine::LoopGridView* grid = page->HeroPanel->HeroLoopGrid.Get();
        // A cell without a HeroCardView is skipped: the null test on `card` comes before its id is
        // read.
        for (const auto& [index, cell] : grid->ShownItems())
            if (auto* card = cell->GetComponent<HeroCardView>(); card && card->Id() == id) return card;
        ADD_FAILURE() << "no grid card shows " << id;
        return nullptr;
    }
    // Matches a whole entry, not a prefix. It leaves the log untouched, so it can be polled as a
    // wait condition.
    bool Has(const std::string& event) { return std::ranges::find(events, event) != events.end(); }
    // Copies the "step" entries in recorded order and leaves `events` as it is. Tips and other
    // events in between therefore do not disturb a comparison of the steps, and later searches
    // still see the full log.
    std::vector<std::string> Steps() {
        std::vector<std::string> steps;
        for (const std::string& e : events)
            if (e.starts_with("step ")) steps.push_back(e);
        return steps;
    }

    // The argument types mirror the lambda in ListenForTheBattle and have to change with it. Until
    // that method runs, no "fight" entries are recorded from here.
    Event<const std::string&, FightType, const CommandChangeInfo&, const std::string&>::Subscription fightData_;
};

// Runs the page end to end: a hero is put into an empty team by taps, the fight button saves the
// team and asks the server for the fight, and the reply leads to the battle scene. The recorded
// events then show in which order this happened.
TEST_F(EditTeamPageTest, ACampaignFightGoesFromTheEditorThroughTheBeginReplyIntoTheBattleScene) {
    // Team "0" starts without heroes or troops, so the one hero and the troop "t1" checked at the
    // end must come from the edit made in this test.
    Player(Json{{"teams", {{"0", Team("0", {})}}},
                {"default_team_id", "0"},
                {"troops", {{"t1", {{"id", "t1"}, {"base_id", "red_troop"}, {"level", 1}}}}}});
    // Queued before the tap that triggers the request. The seed 7 is chosen to be recognised later
    // in PveFightCommand::BattleRandomSeed.
    server.Reply("generate_stage_resource", Json{{"seed", 7}, {"monsters", Json::parse(R"([["f1", ["m1"], [1]]])")}});
    // The first visit makes the page; its hero panel is built in for the visit that follows.
    Open(Stage());
    AttachHeroPanel();
    page->CloseMethod();
    h.StepFrames(2);
    ASSERT_FALSE(Open("EditTeamPage"));
    // Takes out the events of the first visit, because Steps() is compared with a complete list
    // and must hold the second visit's steps alone.
    Take();
    ListenForTheBattle();

    Open(Stage());
    // The row has to exist before a path below Cell0 can be tapped.
    ASSERT_NE(Group(0), nullptr);
    Tap("Groups/Table/Content/Cell0/Items/TeamItem0/Empty0");
    EXPECT_EQ(page->EditTeamType(), EditTeamTypeEnum::EditHero);
    HeroCardView* card = GridCard("h1");
    ASSERT_NE(card, nullptr);
    // The card is found by hero id, not by a known path, so it is tapped by its position on
    // screen.
    h.TapAt(engine::RectTransformUtility::ScreenCentre(*card->GetNode()));
    h.StepFrames(3);
    EXPECT_TRUE(page->DataChanged());
    Tap("Normal/Apply");
    EXPECT_EQ(page->EditTeamType(), EditTeamTypeEnum::EditGroup);
    EXPECT_EQ(Steps(), (std::vector<std::string>{"step 11", "step 37", "step 12", "step 36", "step 43"}));

    Tap("Battle/Fight");
    EXPECT_TRUE(mask->ActiveSelf()) << "the download mask shows during the run";
    // The begin reply travels over the loopback connection, so this waits by the clock and not by
    // a number of frames. "guide battle1" is a good end point because the fight data must have
    // been handed over before it, as checked below.
    ASSERT_TRUE(h.RunUntilExternal([this] { return Has("guide battle1"); }, kReplyWait));
    h.StepFrames(2);
    // The edited team is saved first and the fight is requested second. With nothing edited there
    // is no save, as the refused start further down shows.
    EXPECT_EQ(Sent(), (std::vector<std::string>{"set_team", "generate_stage_resource"}));
    EXPECT_EQ(user->Teams->get("0")->Heroes.size(), 1u);
    EXPECT_EQ(*user->Teams->get("0")->Troops.get("0"), "t1") << "the hero stands with the red troop";
    // The 7 of the scripted reply, which proves that the server's seed reached the fight and not a
    // default.
    EXPECT_EQ(PveFightCommand::BattleRandomSeed, 7);
    EXPECT_TRUE(Open("BattleUiPage"));
    engine::Node* battlePage = UiLayer::GetUiNode("BattleUiPage");
    EXPECT_TRUE(battlePage && battlePage->GetComponent<BattleUiView>()) << "the battle HUD page itself";
    EXPECT_EQ(SceneController::CurrentSceneState, SceneEnum::Battle);
    EXPECT_EQ(GateView::StageWinPageEnum, StageWinPageEnum::SeasonStage);
    // Both entries are located in the same log and their distances from its start compared, so the
    // data must reach the scene before the guide fires. The assertion on `fight` comes first,
    // since an entry that was not found would give a meaningless distance.
    const auto fight = std::ranges::find(events, "fight s1 1 none fights");
    ASSERT_NE(fight, events.end());
    EXPECT_LT(fight - events.begin(), std::ranges::find(events, "guide battle1") - events.begin());
    EXPECT_FALSE(mask->ActiveSelf());
    EXPECT_FALSE(Open("EditTeamPage")) << "the editor is closed under the battle screen";
    EXPECT_TRUE(page->CanBeClosedByEscapeBtn());
}

// Each stage of the check is seen by what opens in its place, while the count of sent commands or
// the idle run shows that the fight itself did not start.
TEST_F(EditTeamPageTest, TheFightButtonChecksEnergyThenHeroesThenTheStorageBeforeItStarts) {
    // A team with heroes and too little energy: the shortage dialogue, nothing sent.
    Player(Json{{"world_energy", 3}, {"teams", {{"0", Team("0", {"h1"})}}}, {"default_team_id", "0"}});
    Open(Stage());
    const size_t before = Sent().size();
    Tap("Battle/Fight");
    EXPECT_EQ(DialogueTitle(), "ui_loot_energy_not_enough / ui_out_of_world_energy_info");
    EXPECT_EQ(Sent().size(), before);
    // Its first button offers the world energy in the item shop.
    auto dialogue = UiViewParam::ParamAs<CommonDialogueViewParam>(ui->Screen("CommonDialogue")->LastParam);
    ASSERT_TRUE(dialogue && dialogue->Button0CallBack);
    dialogue->Button0CallBack();
    h.StepFrames(3);
    ASSERT_TRUE(Open("NormalItemDetailsView"));
    auto details = UiViewParam::ParamAs<ItemDetailsViewParam>(ui->Screen("NormalItemDetailsView")->LastParam);
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(details->Type, ShopItemType::Resources);
    EXPECT_EQ(details->Data, "301");
    // Both pop-ups are removed so that the next press starts from the bare editor and the screen
    // found afterwards is a new one.
    ui->Manager().PopUi("NormalItemDetailsView", UiLayerEnum::Popup);
    ui->Manager().PopUi("CommonDialogue", UiLayerEnum::Popup);
    h.StepFrames(2);

    // With a "1072" held the use-energy-goods screen opens instead.
    user->ItemDictionary.emplace();
    auto item = std::make_shared<ItemData>();
    item->itemId = "1072";
    item->itemNum = 1;
    user->ItemDictionary->insert_or_assign("1072", item);
    Tap("Battle/Fight");
    EXPECT_TRUE(Open("UseEnergyGoodsView"));
    EXPECT_FALSE(page->FightRoutineRunning());
}

TEST_F(EditTeamPageTest, AnEmptyTeamWithEnoughEnergyGetsTheEmptyTeamTipAndAFullStorageStopsOnlyWithThePopupSetting) {
    // Team "1" is the default but Stage() opens on the empty team "0". The tip therefore shows
    // that the button judges the selected team and not the default one.
    Player(Json{{"teams", {{"0", Team("0", {})}, {"1", Team("1", {"h1"})}}}, {"default_team_id", "1"}});
    Open(Stage());
    Take();
    // Greyed, not disabled: the tap reaches the button and tells the player why nothing starts.
    EXPECT_TRUE(FightGreyed());
    EXPECT_TRUE(page->FightButton->interactable);
    // Counted just before the press, so commands sent while the page opened do not matter.
    const size_t before = Sent().size();
    Tap("Battle/Fight");
    EXPECT_EQ(Take(), (std::vector<std::string>{"tip ui_defense_team_empty_title"}));
    EXPECT_FALSE(page->FightRoutineRunning());
    EXPECT_FALSE(mask->ActiveSelf());
    EXPECT_EQ(Sent().size(), before);

    // Team "1" with a full hero storage: with the setting "popup" on the storage pop-up asks first.
    page->TeamGroupTableView->FocusIndexChangeEvent.Invoke(1);
    h.StepFrames(2);
    EXPECT_FALSE(FightGreyed());
    // These limits make the storage count as full for the heroes the player has. They stay in
    // force to the end, so the setting alone decides between the pop-up and the start.
    user->ExtraMaxHeroNum = 1;
    user->BuffMaxHeroNum = 0;
    user->Setting.emplace();
    user->Setting->insert_or_assign("popup", true);
    Tap("Battle/Fight");
    EXPECT_TRUE(Open("HeroFullPopUpView"));
    EXPECT_FALSE(page->FightRoutineRunning());
    EXPECT_EQ(Take(), std::vector<std::string>{}) << "no empty-team tip for a team with a hero";
    ui->Manager().PopUi("HeroFullPopUpView", UiLayerEnum::Popup);
    h.StepFrames(2);
    // Same team and same full storage as before: with the setting off, the press goes through to
    // the run.
    user->Setting->insert_or_assign("popup", false);
    // Two frames: the run has started and cannot have reached its begin reply yet.
    h.Tap("UiCanvas/Normal/EditTeamPage/Battle/Fight");
    h.StepFrames(2);
    EXPECT_TRUE(page->FightRoutineRunning());
    // Differs from the grey look above: greyed still accepts a tap and answers with a tip, while
    // not interactable blocks a second press during the run.
    EXPECT_FALSE(page->FightButton->interactable) << "disabled while the run goes on";
}

TEST_F(EditTeamPageTest, ADeadTitanOpensTheTitanOverDialogueWhoseButtonClosesTheEditor) {
    Player(Json{{"titan_energy", 50}, {"teams", {{"0", Team("0", {"h1"})}}}, {"default_team_id", "0"}});
    auto alliance = std::make_shared<AllianceData>("a1", 1000, "p1");
    alliance->Titan = std::make_shared<Titan>();
    // The state stays Available, so the missing hit points alone make the titan count as dead.
    alliance->Titan->Hp = 0;
    alliance->Titan->State = TitanState::Available;
    UserDataUpdateManager::AllianceInstance = alliance;
    Open(Stage(Mode::TitanTeam));
    const size_t before = Sent().size();
    Tap("Battle/Fight");
    EXPECT_EQ(DialogueTitle(), "titan_over_title / titan_over_desc");
    auto param = UiViewParam::ParamAs<CommonDialogueViewParam>(ui->Screen("CommonDialogue")->LastParam);
    // Guards the direct call of the dialogue's button, which is expected to close the editor
    // beneath the dialogue as well.
    ASSERT_TRUE(param && param->Button0CallBack);
    param->Button0CallBack();
    h.StepFrames(3);
    EXPECT_FALSE(Open("EditTeamPage"));
    EXPECT_EQ(Sent().size(), before);
}

// Status 300 goes through the client's response routing, which tips the error, returns to the city
// and logs in again. Holding the login's reply freezes the moment in between, so the state before
// and after the re-login can be checked separately.
TEST_F(EditTeamPageTest, ARefusedFightStartTipsTheErrorReturnsToTheCityAndKeepsTheMaskUntilTheReLogin) {
    InstallResponseRouting();
    Player(Json{{"teams", {{"0", Team("0", {"h1"})}}}, {"default_team_id", "0"}});
    server.Reply("generate_stage_resource", Json{{"status", 300}});
    // Without the hold, the login could be answered before the checks run, and the mask would
    // already be hidden.
    server.AddFault({testsupport::GameServer::FaultKind::Hold, 1, "login"});
    // The campaign's editor is opened from the map.
    SceneController::CurrentSceneState = SceneEnum::Map;
    Open(Stage());
    Take();
    // An earlier reply is no reason to start.
    PveFightCommand::RealYieldResult = std::make_shared<YieldResult>();
    Tap("Battle/Fight");
    // One held request means the login has arrived and is still unanswered, which is the state all
    // checks up to ReleaseHeld() rely on.
    ASSERT_TRUE(h.RunUntilExternal([this] { return server.HeldCount() == 1; }, kReplyWait));
    h.StepFrames(3);

    EXPECT_EQ(Take(), (std::vector<std::string>{"tip error_300", "hud 0"}));
    EXPECT_EQ(SceneController::CurrentSceneState, SceneEnum::City);
    EXPECT_FALSE(Open("EditTeamPage")) << "every screen is closed";
    EXPECT_FALSE(Open("BattleUiPage"));
    EXPECT_FALSE(page->FightRoutineRunning());
    EXPECT_TRUE(page->FightButton->interactable);
    EXPECT_TRUE(page->CanBeClosedByEscapeBtn());
    EXPECT_TRUE(mask->ActiveSelf()) << "the mask waits for the re-login";
    EXPECT_EQ(Sent(), (std::vector<std::string>{"generate_stage_resource", "login"})) << "nothing edited: no save";
    // The list compared above contains a login, so the loop does not pass merely by finding none.
    for (const auto& request : server.Requests()) {
        if (request.name == "login") {
            EXPECT_EQ(request.parameters.at("if_login_retry"), "error_re_login");
        }
    }

    server.ReleaseHeld();
    ASSERT_TRUE(h.RunUntilExternal([this] { return !mask->ActiveSelf(); }, kReplyWait)) << "hidden by the reply";
    h.StepFrames(3);
    // The same two commands as before the release: the login's answer has set off neither another
    // login nor a second attempt at the fight.
    EXPECT_EQ(Sent(), (std::vector<std::string>{"generate_stage_resource", "login"})) << "one re-login";
    EXPECT_EQ(Take(), std::vector<std::string>{});
    EXPECT_EQ(SceneController::CurrentSceneState, SceneEnum::City);
}

TEST_F(EditTeamPageTest, PressedAgainWhileARunWaitsTheOldRunStopsBeforeTheNewOneStarts) {
    Player(Json{{"teams", {{"0", Team("0", {"h1"})}}}, {"default_team_id", "0"}});
    Open(Stage());
    // The first run is stopped before it sends its begin.
    server.Reply("generate_stage_resource", Json{{"seed", 3}, {"monsters", Json::parse(R"([["f1", ["m1"], [1]]])")}});
    // Called directly because the button is not interactable during a run. No frame is stepped
    // between the calls, so the first run is still pending when the second one replaces it.
    page->StartFight();
    page->StartFight();
    ASSERT_TRUE(h.RunUntilExternal([this] { return Open("BattleUiPage"); }, kReplyWait));
    // Two starts but a single begin: the replaced run must not go on to send its own request
    // beside the new one.
    const auto begins = std::ranges::count(Sent(), std::string("generate_stage_resource"));
    EXPECT_EQ(begins, 1);
}

TEST_F(EditTeamPageTest, SavesFollowTheModesRulesBeforeAnyCommandIsBuilt) {
    // Normal teams whose default team is empty are refused.
    Player(Json{{"teams", {{"0", Team("0", {})}, {"1", Team("1", {"h1"})}}}, {"default_team_id", "0"}});
    Open(Stage(Mode::Default, "1"));
    // The page is open on team "1", which has a hero. The refusal is about the default team "0",
    // so the selected team does not save the day.
    TeamGroupView::TeamGroupDefaultButtonClickEvent.Invoke("0");
    EXPECT_FALSE(page->SaveData());
    // SaveData returns its refusal at once, while the dialogue needs some frames to appear.
    h.StepFrames(3);
    EXPECT_EQ(DialogueTitle(), "ui_defense_team_empty_title / ui_defense_team_empty_content");
    EXPECT_TRUE(page->DataChanged()) << "a refusal of the page's own rules keeps the edits";
    page->DiscardOption();
    h.StepFrames(3);

    // Nothing edited: nothing sent, true.
    Open(Stage(Mode::Default, "1"));
    const size_t before = Sent().size();
    // True means that the save was not refused, not that a command went out. Code that waits for
    // an answer after a save must allow for this case.
    EXPECT_TRUE(page->SaveData());
    h.StepFrames(3);
    EXPECT_EQ(Sent().size(), before);
}

TEST_F(EditTeamPageTest, ArenaDefenceSavesNeedFiveHeroesInTheSeniorArenaAndTellAChangedFormation) {
    // Both arenas get the same four heroes, so the different outcome can come only from the arena
    // type.
    Player(
        Json{{"arena_teams", {{"0", Team("0", {"h1", "h2", "h3", "h4"})}, {"1", Team("1", {"h1", "h2", "h3", "h4"})}}},
             {"rank_arena_defence_team_id", "1"}});
    // Senior: four heroes are refused by the page itself.
    Open(Defence(GdsEnumArenaType::Senior));
    // Moves the formation away from the "f0" that Team() sets. Without an edit the save would have
    // nothing to do and the hero count would not be tested.
    DefenderFormationSettingMainView::ChangeDefenderId.Invoke("f1");
    EXPECT_FALSE(page->SaveData());
    h.StepFrames(3);
    EXPECT_EQ(DialogueTitle(), "common_dialogue_title / ui_team_must_has_five_heroes");
    page->DiscardOption();
    h.StepFrames(3);

    // Junior: four heroes reach the arena command; the formation changed and back counts as unchanged.
    Open(Defence(GdsEnumArenaType::Junior));
    // Goes to "f1" and back to the original "f0". The save is still sent, but it must not be
    // recorded as a change of formation.
    DefenderFormationSettingMainView::ChangeDefenderId.Invoke("f1");
    DefenderFormationSettingMainView::ChangeDefenderId.Invoke("f0");
    // Read before the save, because UntilAnswered is given a total: the requests so far plus the
    // one expected.
    const size_t before = server.Requests().size();
    ASSERT_TRUE(page->SaveData());
    UntilAnswered(before + 1);
    ASSERT_FALSE(Sent().empty());
    EXPECT_EQ(Sent().back(), "refresh_arena_defence");
    // Holds both when the map of refresh times was never created and when it exists without an
    // entry for this arena; the first operand protects the look-up.
    EXPECT_FALSE(user->ArenaFormationRefreshTime &&
                 user->ArenaFormationRefreshTime->contains(GdsEnumArenaType::Junior));
}

// A refusal by the command ends differently from one by the page's own rules: the page closes
// instead of keeping the edits, and a tip shows the code instead of a dialogue.
TEST_F(EditTeamPageTest, ASaveRefusedByItsCommandWithoutAMessageOfItsOwnTellsTheCodeAndClosesThePage) {
    // The page tells its own refusals; the client's routing adds nothing to them.
    InstallResponseRouting();
    // Team "1" holds a troop the player does not own, team "2" a hero without a troop: the shared check refuses
    // both with 208.
    for (const Json& troops : {Json{{"0", "gone"}}, Json{{"0", ""}}}) {
        // Names the troop variant in a failure message, as both passes run through the same
        // assertions.
        SCOPED_TRACE(troops.dump());
        Json team = Team("1", {"h1"});
        team["troops"] = troops;
        // Sets the player up afresh for every pass, so the second variant does not depend on what
        // the first one left behind.
        Player(Json{{"teams", {{"0", Team("0", {"h1"})}, {"1", team}}}, {"default_team_id", "0"}});
        // The starting scene is the map so that a wrong turn into the common error handling would
        // show: that path ends in the city, as in the refused fight start.
        SceneController::CurrentSceneState = SceneEnum::Map;
        Open(Stage(Mode::Default, "1"));
        Take();
        // The rename is the edit that makes the save run at all. The unchanged "ui_team" at the
        // end shows that it was not written to the player's data.
        TeamGroupView::ChangeTeamName.Invoke(true, "  My team ", "1");
        const size_t before = Sent().size();
        Tap("Normal/Apply");
        EXPECT_EQ(Take(), (std::vector<std::string>{"tip error_208"}));
        EXPECT_EQ(Sent().size(), before) << "nothing saved, no re-login";
        EXPECT_EQ(ViewRespondListener::_errorReloadTime, 0) << "no error reached the common processing";
        EXPECT_FALSE(Open("EditTeamPage"));
        EXPECT_FALSE(mask->ActiveSelf());
        EXPECT_EQ(SceneController::CurrentSceneState, SceneEnum::Map);
        EXPECT_EQ(user->Teams->get("1")->TeamName, "ui_team");
    }
}

TEST_F(EditTeamPageTest, TeamNamesAreStoredWithoutBlanksOrAsTheDefaultName) {
    Player(Json{{"teams", {{"0", Team("0", {"h1"})}, {"2", Team("2", {"h2"})}}}, {"default_team_id", "0"}});
    server.Reply("set_team", Json::object());
    Open(Stage(Mode::Default, "0"));
    // A name of blanks only falls back to the default name numbered by team id plus one: id "2"
    // gives "ui_team_3". The team stands in the second row, so a number taken from the row would
    // have been 2.
    TeamGroupView::ChangeTeamName.Invoke(true, "   ", "2");
    // Blanks inside the name go as well as those at its ends: " My  team " becomes "Myteam".
    TeamGroupView::ChangeTeamName.Invoke(true, " My  team ", "0");
    ASSERT_TRUE(page->SaveData());
    // No frame is stepped after SaveData, so the names must be in the player's data by the time it
    // returns, before any reply is handled.
    EXPECT_EQ(user->Teams->get("2")->TeamName, "ui_team_3");
    EXPECT_EQ(user->Teams->get("0")->TeamName, "Myteam");
}

TEST_F(EditTeamPageTest, ClosingWithEditsAsksFirstAndTheShareButtonSavesBeforeSharing) {
    Player(Json{{"teams", {{"0", Team("0", {"h1"})}, {"1", Team("1", {"h2"})}}}, {"default_team_id", "0"}});
    Open(Stage(Mode::Default, "1"));
    // Making "1" the default is an edit whose fate is easy to read: DefaultShowTeamId stays "0" if
    // it is dropped and becomes "1" if it is saved.
    TeamGroupView::TeamGroupDefaultButtonClickEvent.Invoke("1");
    // The first close with edits only opens the pop-up; the editor stays underneath until the
    // second call.
    page->CloseMethod();
    h.StepFrames(3);
    EXPECT_TRUE(Open("RemindTipPopupView"));
    EXPECT_TRUE(Open("EditTeamPage"));
    // Closing again closes the page and drops the edits.
    page->CloseMethod();
    h.StepFrames(3);
    EXPECT_FALSE(Open("EditTeamPage"));
    EXPECT_FALSE(Open("RemindTipPopupView"));
    EXPECT_FALSE(page->DataChanged());
    EXPECT_EQ(user->DefaultShowTeamId, "0");

    // The share button with edits asks; the pop-up's save shares the selected team.
    Open(Stage(Mode::Default, "1"));
    TeamGroupView::TeamGroupDefaultButtonClickEvent.Invoke("1");
    TeamGroupView::TeamShareClickEvent.Invoke("1");
    h.StepFrames(3);
    ASSERT_TRUE(Open("RemindTipPopupView"));
    // Saving from the pop-up continues with the share request that opened it. The new default team
    // id below proves that the save took place, and the editor remains open behind the share view.
    h.Tap("UiCanvas/Popup/RemindTipPopupView/Save");
    h.StepFrames(4);
    EXPECT_TRUE(Open("TeamShareView"));
    auto share = UiViewParam::ParamAs<TeamShareData>(ui->Screen("TeamShareView")->LastParam);
    ASSERT_NE(share, nullptr);
    EXPECT_EQ(share->TeamId, "1");
    EXPECT_EQ(user->DefaultShowTeamId, "1");
    EXPECT_TRUE(Open("EditTeamPage"));
}

TEST_F(EditTeamPageTest, TheChangeFormationButtonOpensTheSeasonsFormationsOnceThePlayerHasTheLevel) {
    Player(Json{{"arena_teams", {{"1", Team("1", {"h1", "h2", "h3", "h4", "h5"})}}}});
    // The season is chosen by arena id and index; its formation set appears as "fs1" in the
    // parameter checked at the end, next to the team's present formation "f0".
    user->RankArenaId = "ra";
    user->RankArenaSeasonIndex = 0;
    Open(Defence(GdsEnumArenaType::Senior));
    Take();
    Tap("Groups/Table/Content/Cell0/Formation");
    EXPECT_EQ(Take(), (std::vector<std::string>{"tip Unlocks at 10"}));
    EXPECT_FALSE(Open("DefenderFormationSettingMainView"));

    // Exactly the level named in the tip, so the limit is inclusive: 10 is enough.
    user->Level = 10;
    Tap("Formation");
    ASSERT_TRUE(Open("DefenderFormationSettingMainView"));
    // The pointer form of any_cast yields null for a parameter of another type instead of
    // throwing, so the assertion below reports it.
    const auto* pair =
        std::any_cast<std::pair<std::string, std::string>>(&ui->Screen("DefenderFormationSettingMainView")->LastParam);
    ASSERT_NE(pair, nullptr);
    EXPECT_EQ(*pair, (std::pair<std::string, std::string>{"fs1", "f0"}));
}

TEST_F(EditTeamPageTest, AWorldBossFightWithoutItsBeginSendsNothingAndEndsTheRun) {
    Player(Json{{"teams", {{"0", Team("0", {"h1"})}}}, {"default_team_id", "0"}});
    Open(Stage(Mode::WorldBossTeam));
    const size_t before = Sent().size();
    Tap("Battle/Fight");
    // No command goes out in this case, so there is no server reply to wait for and RunUntil is
    // used in place of the external wait.
    ASSERT_TRUE(h.RunUntil([this] { return !page->FightRoutineRunning(); }, 600));
    EXPECT_EQ(Sent().size(), before);
    EXPECT_FALSE(mask->ActiveSelf());
    EXPECT_TRUE(page->FightButton->interactable);
    EXPECT_TRUE(Open("EditTeamPage"));
}

TEST_F(EditTeamPageTest, TheCostReducedMarksShowForAReductionOnly) {
    Player(Json{{"teams", {{"0", Team("0", {"h1"})}}}, {"default_team_id", "0"}});
    Open(Stage());
    EXPECT_EQ(page->EnergyCostText->text, "5");
    EXPECT_TRUE(page->InSeasonEventMarks[0]->ActiveSelf());
    EXPECT_TRUE(page->CostReducedMarks[0]->ActiveSelf());
    page->CloseMethod();
    h.StepFrames(2);

    // Written out because Stage() fixes the stage to "s1". The stage id is the only difference, so
    // the cost of 6 and the hidden marks come from the stage "lone".
    Open(EditTeamPageParam(Mode::WorldTeam, std::string("lone"), std::string("me"), "0", GdsEnumArenaType::None,
                           std::nullopt, std::nullopt, false));
    EXPECT_EQ(page->EnergyCostText->text, "6");
    EXPECT_FALSE(page->InSeasonEventMarks[0]->ActiveSelf());
    EXPECT_FALSE(page->CostReducedMarks[0]->ActiveSelf());
}

TEST_F(EditTeamPageTest, TheAllianceWarDefenceSaveSendsItsSpecialTeamsAndRecordsTheAnalytics) {
    Json defence = Team("g1", {"h1", "h2", "h3", "h4", "h5"});
    // The key "2" is the kind of special team; the same value has to come back as
    // "special_team_type" in the request.
    Player(Json{{"special_teams", {{"2", {{"g1", defence}}}}}});
    user->GvgDefenceTeamId = "g1";
    const EditTeamPageParam param(Mode::GvgDefense, "g1", std::nullopt, false, std::nullopt);
    Open(param);
    // Reset after the page has opened, so the count of items below covers the discard and the save
    // alone.
    DataLogManagerTestAccess::Reset();
    page->DiscardOption();
    h.StepFrames(3);
    using Item = nlohmann::ordered_json;
    const Item cancel = {{"an", "GVG"}, {"acn", "CancelSaveTeam"}};
    auto items = DataLogManagerTestAccess::CurrentBlockItems();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]["tp"], "20");
    EXPECT_EQ(items[0]["c"], cancel);

    Open(param);
    // The default button does nothing in a special editor; a name edit is an edit.
    TeamGroupView::TeamGroupDefaultButtonClickEvent.Invoke("g1");
    EXPECT_FALSE(page->DataChanged());
    TeamGroupView::ChangeTeamName.Invoke(true, "Wall", "g1");
    const size_t before = server.Requests().size();
    ASSERT_TRUE(page->SaveData());
    UntilAnswered(before + 1);
    EXPECT_EQ(Sent().back(), "set_special_teams");
    const Json request = server.Requests().back().parameters;
    EXPECT_EQ(request["special_team_type"], "2");
    EXPECT_EQ(request["manual_edit"], true);
    items = DataLogManagerTestAccess::CurrentBlockItems();
    // The cancel entry is still in the block, which puts the save's entry at index 1.
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1]["c"], (Item{{"an", "GVG"}, {"acn", "SaveTeam"}}));
}

TEST_F(EditTeamPageTest, TheAllianceWarDefenceSaveWithAutomaticSignUpSignsThePlayerUpAfterItsTeams) {
    Player(Json{{"special_teams", {{"2", {{"g1", Team("g1", {"h1", "h2", "h3", "h4", "h5"})}}}}}});
    user->GvgDefenceTeamId = "g1";
    // The fourth argument switches the automatic sign-up on; the test above passes false there.
    const EditTeamPageParam param(Mode::GvgDefense, "g1", std::nullopt, true, std::nullopt);

    // Without an alliance only the teams are saved.
    Open(param);
    TeamGroupView::ChangeTeamName.Invoke(true, "Wall", "g1");
    size_t before = server.Requests().size();
    ASSERT_TRUE(page->SaveData());
    UntilAnswered(before + 1);
    EXPECT_EQ(Sent().back(), "set_special_teams");

    // With one, the sign-up follows the teams on the same connection, for the mirror's player.
    struct AllianceServer {
        AllianceServer() { AbstractAllianceCommand::ServerIp = "127.0.0.1"; }
        ~AllianceServer() { AbstractAllianceCommand::ResetStaticFields(); }
    } allianceServer;
    auto alliance = std::make_shared<AllianceData>("a1", 0, user->Id);
    UserDataUpdateManager::AllianceInstance = alliance;
    Open(param);
    TeamGroupView::ChangeTeamName.Invoke(true, "Gate", "g1");
    before = server.Requests().size();
    ASSERT_TRUE(page->SaveData());
    // Two answers are awaited, for the teams and for the sign-up that follows them.
    UntilAnswered(before + 2);
    const std::vector<std::string> sent = Sent();
    // Must hold before the next check steps back two places from the end. Only the last two
    // commands are compared, since the first half of the test has already sent some.
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ((std::vector<std::string>(sent.end() - 2, sent.end())),
              (std::vector<std::string>{"set_special_teams", "alliance_war_player_apply"}));
    EXPECT_EQ(server.Requests().back().parameters["player_id"], user->Id);
    EXPECT_EQ(server.Requests().back().parameters["join"], true);
    ASSERT_TRUE(alliance->AllianceWarInfo);
    EXPECT_TRUE(alliance->AllianceWarInfo->IsSignUpGvg(user->Id)) << "the reply records the sign-up";
    UserDataUpdateManager::AllianceInstance.reset();
}

TEST_F(EditTeamPageTest, TheItemAreaOpensTheItemPanelExceptInTheModesWithoutItemsAndApplyComesBack) {
    Player(Json{{"teams", {{"0", Team("0", {"h1"})}, {"1", Team("1", {"h2"})}}},
                {"default_team_id", "0"},
                {"arena_teams", {{"0", Team("0", {"h1"})}}}});
    Open(Stage(Mode::Default, "0"));
    Take();
    // The page is open on team "0"; the click on the item area of "1" both selects that team and
    // switches the editing mode.
    TeamGroupView::TeamGroupItemClickEvent.Invoke("1");
    EXPECT_EQ(page->EditTeamType(), EditTeamTypeEnum::EditItem);
    EXPECT_EQ(E::CurrentSelectTeam(), "1");
    // The panels are switched by transparency and by blocking of taps, so both are checked: the
    // item panel is opaque, and the group panel behind it no longer catches input.
    EXPECT_EQ(page->ItemPanelGroup->alpha, 1.0f);
    EXPECT_FALSE(page->TeamGroupsPanel->blocksRaycasts);
    Tap("Normal/Apply");
    EXPECT_EQ(page->EditTeamType(), EditTeamTypeEnum::EditGroup);
    EXPECT_EQ(page->TeamGroupsPanel->alpha, 1.0f);
    EXPECT_EQ(Take(), (std::vector<std::string>{"step 44", "step 45", "step 43"}));
    page->CloseMethod();
    h.StepFrames(2);

    Open(Defence(GdsEnumArenaType::Junior));
    Take();
    TeamGroupView::TeamGroupItemClickEvent.Invoke("0");
    EXPECT_EQ(page->EditTeamType(), EditTeamTypeEnum::EditGroup);
    // Without a change of mode no event may be recorded either, so the click is ignored as a
    // whole.
    EXPECT_TRUE(Take().empty());
}

TEST_F(EditTeamPageTest, TheTablesFocusSelectsTheTeamOfItsRowAndGreysTheFightForAnEmptyTeam) {
    Player(Json{{"teams", {{"0", Team("0", {"h1"})}, {"1", Team("1", {})}}},
                {"default_team_id", "0"},
                {"arena_teams", {{"3", Team("3", {"h1", "h2", "h3", "h4", "h5"})}}}});
    Open(Stage());
    EXPECT_TRUE(page->FightButton->interactable);
    EXPECT_FALSE(FightGreyed());
    page->TeamGroupTableView->FocusIndexChangeEvent.Invoke(1);
    h.StepFrames(2);
    EXPECT_EQ(E::CurrentSelectTeam(), "1");
    EXPECT_TRUE(FightGreyed()) << "team 1 holds no hero";
    EXPECT_TRUE(page->FightButton->interactable) << "greyed, still tappable";
    // Only two rows exist, so index 5 points past the list and the earlier selection must survive.
    page->TeamGroupTableView->FocusIndexChangeEvent.Invoke(5);
    EXPECT_EQ(E::CurrentSelectTeam(), "1") << "a row beyond the list changes nothing";
    page->CloseMethod();
    h.StepFrames(2);

    // A tournament defence editor's row 0 is the team "3".
    Open(Defence(GdsEnumArenaType::Tournament));
    // The selection is static, and opening the page may already have set it. Clearing it first
    // means that "3" can come only from the focus event.
    E::SetCurrentSelectTeam("");
    page->TeamGroupTableView->FocusIndexChangeEvent.Invoke(0);
    EXPECT_EQ(E::CurrentSelectTeam(), "3");
}

}  // namespace
}  // namespace editteampage_test
