// The war map on the engine harness: the GVG scene with its camera, touch controllers and manager built in code,
// the map template (both groups with five positions, a city template with five hero cards, the ground and the
// scouter) in the content store, the war map fetched from the loopback game server and its pushes heard by the
// push listener, taps and touches injected on the map and the manual clock stepped through every display.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "base/Exceptions.h"
#include "features/alliance/commands/AlliancePushFactory.h"
#include "features/alliancewar/commands/AllianceWarServerCommands.h"
#include "features/alliancewar/map/GvgCamera.h"
#include "features/alliancewar/map/GvgGroupView.h"
#include "features/alliancewar/map/GvgHeroView.h"
#include "features/alliancewar/map/GvgSceneManager.h"
#include "features/alliancewar/map/GvgTeamView.h"
#include "features/alliancewar/map/tests/GvgMapFixture.h"
#include "features/alliancewar/screens/GvgHudView.h"
#include "features/alliancewar/screens/tests/WarScreensFixture.h"
#include "foundation/ui/Clickable.h"
#include "net/ServerPushMessageListener.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/render/Skeleton.h"
#include "platform/engine/ui/Raycaster.h"
#include "player/HeroData.h"
#include "player/UserData.h"
#include "player/records/ForcePopRecords.h"
#include "startup/boot/SceneController.h"
#include "startup/boot/SceneRootObj.h"
#include "ui/framework/UiManager.h"
#include "ui/params/AllianceParams.h"
#include "ui/respond/ModelViewRespondListener.h"

namespace alliancewar_screens_test {
namespace {

using L = ModelViewRespondListener;
using namespace std::chrono_literals;

// The class adds nothing to the fixture and gives the tests of this file a suite name of their
// own.
class GvgMapSceneTest : public GvgMapFixture {};

// Three teams on each side fill the first three of five positions, so the test can check that
// views are made per team and not per position.
TEST_F(GvgMapSceneTest, EnteringLoadsTheMapOpensTheHudWithItsTipAndStartsFarOutWithBothGroups) {
    Enter(3);
    EXPECT_EQ(GvgHudView::LastScene, SceneEnum::City);
    ASSERT_TRUE(Open(GvgHudView::Name));
    const auto ips = UiViewParam::ParamAs<GvgHudViewIps>(ui->Screen(GvgHudView::Name)->LastParam);
    ASSERT_TRUE(ips);
    EXPECT_TRUE(ips->ShowTip);
    EXPECT_FALSE(MaskShown());
    ASSERT_TRUE(manager->Map());
    // Enter has stepped just a few frames after the HUD opened, so finding the exact far size here
    // means the camera was set and did not glide there.
    EXPECT_FLOAT_EQ(camera->orthographicSize, 20) << "CameraFarSize at once";
    for (int index : {0, 1}) {
        GvgGroupView* group = Group(index);
        ASSERT_TRUE(group);
        ASSERT_EQ(group->TeamViews().size(), 3u);
        for (size_t i = 0; i < 3; ++i) {
            GvgTeamView* city = group->TeamViews()[i].Get();
            // The city at index i belongs to the team with position i + 1, so p1 must hang under
            // TeamRoots[0] and e3 under TeamRoots[2].
            const std::string id = (index == 0 ? "p" : "e") + std::to_string(i + 1);
            EXPECT_EQ(city->ModelView().PlayerId(), id);
            EXPECT_EQ(city->GetNode()->Parent(), group->TeamRoots[i].Get());
            EXPECT_TRUE(city->GetNode()->ActiveInHierarchy());
            EXPECT_EQ(city->PlayerNameText->text, "n" + id);
            EXPECT_EQ(city->PlayerLevelText->text, "7");
        }
    }
    // The backgrounds tell three cases apart: the player's own city, another city of the own side
    // and an enemy city. The castle colour tells just the sides apart.
    GvgTeamView* mine = City("p1");
    EXPECT_TRUE(Shown(mine->MyBackground));
    EXPECT_TRUE(Shown(mine->CityBlue));
    EXPECT_TRUE(Shown(mine->OnLine));
    EXPECT_FALSE(Shown(City("p2")->MyBackground));
    EXPECT_TRUE(Shown(City("p2")->OwnBackground));
    EXPECT_TRUE(Shown(City("e1")->EnemyBackground));
    EXPECT_TRUE(Shown(City("e1")->CityRed));
    EXPECT_EQ(GvgTeamView::MyselfPlayerId(), "p1");
}

TEST_F(GvgMapSceneTest, AGroupOfThreeAfterFiveHidesTheLastTwoCitiesWithoutDestroyingThem) {
    Enter(5);
    GvgGroupView* group = Group(1);
    ASSERT_EQ(group->TeamViews().size(), 5u);
    // The addresses are noted before the second fetch, so comparing them afterwards shows whether
    // a view is the same object or a new one with equal content.
    std::vector<GvgTeamView*> before;
    for (const auto& view : group->TeamViews()) before.push_back(view.Get());
    Fetch(Field(3));
    h.StepFrames(2);
    // The list keeps its five entries after a fetch of three teams. Code that walks TeamViews
    // therefore has to expect hidden cities at the end.
    ASSERT_EQ(group->TeamViews().size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(group->TeamViews()[i].Get(), before[i]) << "kept, not made again";
        EXPECT_EQ(before[i]->GetNode()->ActiveSelf(), i < 3) << i;
    }
}

// DeriveKeptDisplays is a free function, so this test feeds it lists directly and needs no map. It
// walks a city's kept changes and returns at most one kill and one revive.
TEST_F(GvgMapSceneTest, KeptChangesGiveEachCityItsLastKillAndReviveAndAnUnknownTransitionStopsTheRefresh) {
    auto change = [](TeamStatusEnum status) {
        TeamStatusChange c;
        c.PlayerId = "e1";
        c.TeamStatus = status;
        return c;
    };
    using S = TeamStatusEnum;
    struct Case {
        std::vector<S> changes;
        int killAt;  // index of the change that is the kill information, -1 none
        bool revive, allKillLastTarget, byKill;
    };
    // The rows show how the last matching change wins. In the fourth, both changes are kills, so
    // index 1 replaces index 0, and that same change is also a revive with both flags set. In the
    // third, a revive by time stands without a kill, and the two targeting changes add nothing. In
    // the second, Targeted2Normal leaves the earlier kill in place.
    const Case cases[] = {
        {{S::Fighting2Reviving, S::Reviving2NormalByAllKilled}, 0, true, false, true},
        {{S::Fighting2Normal, S::Targeted2Normal}, 0, false, false, false},
        {{S::Reviving2NormalByTime, S::Normal2Targeted, S::Targeted2Fighting}, -1, true, false, false},
        {{S::Fighting2Normal, S::Fighting2Reviving2Normal}, 1, true, true, true},
        {{}, -1, false, false, false},
    };
    for (const Case& c : cases) {
        std::vector<std::shared_ptr<const TeamStatusChange>> list;
        for (S s : c.changes) list.push_back(std::make_shared<const TeamStatusChange>(change(s)));
        // A city without kept changes is passed as a null pointer, and the last row expects
        // neither display for it.
        const KeptDisplays d = DeriveKeptDisplays(c.changes.empty() ? nullptr : &list);
        ASSERT_EQ(d.KillInfo != nullptr, c.killAt >= 0);
        if (d.KillInfo) {
            // Comparing shared pointers compares addresses, so an equal copy would fail here.
            EXPECT_EQ(d.KillInfo, list[c.killAt]) << "the kept change itself";
        }
        ASSERT_EQ(d.ReviveInfo != nullptr, c.revive);
        if (d.ReviveInfo) {
            EXPECT_EQ(d.ReviveInfo->AllKillLastTarget, c.allKillLastTarget);
            EXPECT_EQ(d.ReviveInfo->ByKill, c.byKill);
        }
    }
    // The value 3 is cast into the enum to stand for a transition the function does not accept. It
    // must throw instead of passing the change over.
    std::vector<std::shared_ptr<const TeamStatusChange>> bad{
        std::make_shared<const TeamStatusChange>(change(static_cast<S>(3)))};
    EXPECT_THROW(DeriveKeptDisplays(&bad), ArgumentOutOfRangeException);
}

// The flag CachePushAllianceWarPlayerEventData decides whether a push is kept per player id. The
// test sends one push with the flag clear, then two during a battle, and follows the kept changes
// until the map is shown again.
TEST_F(GvgMapSceneTest, PushesDuringAWarBattleAreKeptAndShownOnReturnAndThoseWithoutTheFlagAreNot) {
    Enter(3);
    Push({{"defense_player", TeamRecord("e2", "2", kFive, kFull, 1, "p2")}, {"is_aced", false}});
    EXPECT_TRUE(manager->PushInfoWhenDeActiveDictionary.empty()) << "the flag is clear";
    // The cloud of the own attack, then the battle scene: the map goes with its scene, the kept lists empty.
    manager->CachePushAllianceWarPlayerEventData = true;
    // The attacked city is made the current one before the battle, as it would be after the
    // player's own attack on it.
    GvgTeamModelView::SetCurrentGvgTeamData(City("e1")->ModelView().Team());
    SceneController::SwitchToScene(SceneEnum::Battle);
    h.Step();
    EXPECT_FALSE(manager->Map());
    EXPECT_FALSE(manager->ResourceUnit);
    // The live record is put into a fight with p3 first, so the push with all HP at 0 and status 4
    // is derived as Fighting2Reviving. The outcome depends on the state before the push as much as
    // on its content.
    Team("e1").TargetId = "p3";
    Team("e1").GvgTeamStatusEnum = GvgTeamStatusEnum::Fighting;
    Push({{"defense_player", TeamRecord("e1", "1", kFive, "[[0,0,0,0,0]]", 4, "p3")}, {"is_aced", false}});
    // With is_aced set, the push about e2 also touches the rest of its side: e1 gets a second kept
    // change, Reviving2NormalByAllKilled, behind the one from its own push.
    Push({{"defense_player", TeamRecord("e2", "2", kFive, "[[0,0,0,0,0]]", 4, "p1")}, {"is_aced", true}});
    ASSERT_EQ(manager->PushInfoWhenDeActiveDictionary["e1"].size(), 2u);
    EXPECT_EQ(manager->PushInfoWhenDeActiveDictionary["e1"][0]->TeamStatus, TeamStatusEnum::Fighting2Reviving);
    EXPECT_EQ(manager->PushInfoWhenDeActiveDictionary["e1"][1]->TeamStatus, TeamStatusEnum::Reviving2NormalByAllKilled);
    // The fight-end screen loads the templates again, then the HUD and the map come back.
    entryOwner = h.Engine().ActiveScene()->CreateRoot("FightEnd")->AddComponent<::Clickable>();
    entryOwner->StartRoutine(GvgSceneManager::LoadResourceRoutine(entryOwner, SceneEnum::City));
    // The resource unit was dropped along with the map when the battle began, so it has to be
    // loaded again before the switch to GVG can show a map.
    ASSERT_TRUE(h.RunUntil([&] { return manager->ResourceUnit != nullptr; }));
    SceneController::SwitchToScene(SceneEnum::GVG);
    manager->BattleSceneToAllianceWarScene(AllianceWarFightResult::HaveKillAnyOne, {4, 4, 0});
    h.StepFrames(2);
    // The flag is cleared but the lists stay filled, which the next checks on "e1" rely on.
    // Clearing both would lose the displays before the cities took them.
    EXPECT_FALSE(manager->CachePushAllianceWarPlayerEventData) << "the group refresh clears it";
    GvgTeamModelView& e1 = City("e1")->ModelView();
    ASSERT_TRUE(e1.ShowKillInfo());
    EXPECT_EQ(e1.ShowKillInfo()->TeamStatus, TeamStatusEnum::Fighting2Reviving);
    EXPECT_EQ(e1.ShowKillInfo(), manager->PushInfoWhenDeActiveDictionary["e1"][0])
        << "the kept change itself, so a second group refresh does not start the display again";
    EXPECT_TRUE(e1.ProcessShowKill);
    ASSERT_TRUE(e1.ShowRevive());
    EXPECT_TRUE(e1.ShowRevive()->ByKill);
    EXPECT_FALSE(e1.ShowRevive()->AllKillLastTarget);
    // Both teams revive because of the wipe-out, but just e2, whose push carried is_aced, is
    // marked as the last target.
    ASSERT_TRUE(City("e2")->ModelView().ShowRevive());
    EXPECT_TRUE(City("e2")->ModelView().ShowRevive()->AllKillLastTarget) << "the team whose kill wiped out its side";
    EXPECT_FALSE(City("p3")->ModelView().ShowKillInfo()) << "no changes kept for it";
    EXPECT_FLOAT_EQ(camera->orthographicSize, 4) << "CameraFocusSize at once";
}

TEST_F(GvgMapSceneTest, BoundariesFetchTheMapBehindTheMaskInTheFightAndSendThePlayerBackInTheGap) {
    Enter(3);
    // The refresh sends a new request, so a reply is registered for it before the event fires.
    server->Reply("get_alliance_war_battle_field", Field(3));
    L::AllianceWarAutoRefreshEvent.Invoke();
    // The mask is checked before settling, while the reply is still to come. After SettleAll it
    // would already be gone.
    EXPECT_TRUE(MaskShown());
    SettleAll();
    EXPECT_EQ(TakeRequests(), (Trace{R"(get_alliance_war_battle_field {"player_id":"p1"})"}));
    EXPECT_FALSE(MaskShown()) << "the reply hides it";
    // One event is fired in three phases with three results. In the fight it fetches the battle
    // field, at the end it asks for the war information and stays on the map, and in the gap it
    // ends the push registration and leaves for the city. TakeRequests empties the trace each
    // time, so each comparison covers one event.
    SetTime(TimeOf(Phase::End));
    L::AllianceWarAutoRefreshEvent.Invoke();
    SettleAll();
    EXPECT_EQ(TakeRequests(), (Trace{R"(get_alliance_war_info {"player_id":"p1"})"}));
    EXPECT_EQ(SceneController::CurrentSceneState, SceneEnum::GVG);
    SetTime(TimeOf(Phase::GapAfter));
    L::AllianceWarAutoRefreshEvent.Invoke();
    SettleAll();
    EXPECT_EQ(TakeRequests(), (Trace{R"(register_alliance_war_push {"player_id":"p1","is_register":false})"}));
    EXPECT_EQ(SceneController::CurrentSceneState, SceneEnum::City) << "the scene the map was entered from";
    EXPECT_FALSE(Open(GvgHudView::Name));
    ASSERT_TRUE(Open("AllianceView"));
    // The parameter is checked because the alliance page has several panels, and the player must
    // land on the war panel and not on the default one.
    const auto page = UiViewParam::ParamAs<AllianceViewIps>(ui->Screen("AllianceView")->LastParam);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->PageType, AllianceViewPageType::GvgPanel);
    EXPECT_FALSE(manager->Map()) << "the map goes with its scene";
}

TEST_F(GvgMapSceneTest, ReturningFromAFightPlacesTheCameraByTheOutcome) {
    Enter(3);
    const engine::Vector3 e2 = GvgTeamView::GetTeamViewPosition("e2");
    // GetTeamViewPosition answers an unknown id with the zero vector, so this makes sure that e2's
    // real position was found before the camera is compared with it.
    ASSERT_FALSE(e2 == engine::Vector3{});
    struct Case {
        AllianceWarFightResult result;
        float size;
        bool selected;
    };
    // Without a kill the city is selected again at the focus size 4. After killing all, the camera
    // still goes to the city but stays at the free size 8 with nothing selected.
    for (const Case& c :
         {Case{AllianceWarFightResult::HaveNotKill, 4, true}, Case{AllianceWarFightResult::KillAll, 8, false}}) {
        GvgTeamModelView::SetCurrentGvgTeamData(City("e2")->ModelView().Team());
        // Clearing the selection means that one found after the return was made by the return
        // itself. The 40 frames let the camera movement of the previous round run out.
        GvgTeamView::ClearSelection();
        h.StepFrames(40);
        manager->BattleSceneToAllianceWarScene(c.result, e2);
        h.StepSeconds(1);
        EXPECT_NEAR(camera->GetNode()->Rect().Position().x, e2.x, 1e-3);
        EXPECT_NEAR(camera->GetNode()->Rect().Position().y, e2.y, 1e-3);
        EXPECT_FLOAT_EQ(camera->GetNode()->Rect().Position().z, -10) << "the camera keeps its own z";
        EXPECT_FLOAT_EQ(camera->orthographicSize, c.size) << static_cast<int>(c.result);
        EXPECT_EQ(GvgTeamModelView::CurrentGvgTeamData() != nullptr, c.selected) << static_cast<int>(c.result);
        if (c.selected && GvgTeamView::FocusGvgTeamView()) {
            EXPECT_EQ(GvgTeamView::FocusGvgTeamView()->ModelView().PlayerId(), "e2");
        }
    }
}

// The event carries no data. The record is read from the user's ForcePopDic, so it has to be there
// before the event is invoked.
TEST_F(GvgMapSceneTest, APushedSettlementOpensWithItsRecordWhileTheMapIsShown) {
    Enter(3);
    ForcePop pop;
    pop.Type = ForcePopEnum::AllianceWar;
    pop.AllianceWar = std::make_shared<ForcePopAllianceWar>();
    // The dictionary is optional and must be created before an entry can go in.
    user->ForcePopDic.emplace();
    user->ForcePopDic->insert_or_assign(2, pop);
    L::PushAllianceWarForcePopupEvent.Invoke();
    h.StepFrames(3);
    ASSERT_TRUE(Open("AllianceWarSettlementView"));
    const auto shown = UiViewParam::ParamAs<ForcePop>(ui->Screen("AllianceWarSettlementView")->LastParam);
    ASSERT_TRUE(shown);
    // The screen must get the same record object, as the comparison is one of pointers.
    EXPECT_EQ(shown->AllianceWar, pop.AllianceWar);
}

// The own march is held back until the fight has been accepted, while a march by someone else
// starts with its push. The test goes through both on one map and reads the scout's animation to
// check colour and direction.
TEST_F(GvgMapSceneTest, TheOwnAttackMarchesOnlyFromStartMyselfMarchAndAnotherAttackerMarchesAtOnce) {
    Enter(3);
    GvgScouter* scouter = GvgScouter::Instance();
    ASSERT_TRUE(scouter);
    TapCity("e1");
    // The wait lets the camera reach e1, so the later move belongs to StartMyselfMarch alone.
    h.StepSeconds(1);
    ASSERT_EQ(GvgTeamView::FocusGvgTeamView(), City("e1"));
    // The city is set to targeted by p1 before the push, since the march follows from the change
    // between the old state and the pushed one.
    Team("e1").GvgTeamStatusEnum = GvgTeamStatusEnum::Targeted;
    Team("e1").TargetId = "p1";
    Push({{"defense_player", TeamRecord("e1", "1", kFive, kFull, 2, "p1")}, {"is_aced", false}});
    EXPECT_FALSE(City("e1")->ModelView().ShowMarch());
    EXPECT_EQ(scouter->ScoutCount(), 0u) << "the own attack waits for the fight-begin reply";
    GvgTeamView::StartMyselfMarch();
    h.StepSeconds(0.45);  // the camera's move to the own city
    ASSERT_EQ(scouter->ScoutCount(), 1u);
    std::vector<engine::WorldSkeletonPlayer*> scouts;
    // Passing false leaves out inactive nodes, and with them the hidden template scout that would
    // otherwise be counted.
    scouter->GetNode()->GetComponentsInChildren(scouts, false);
    ASSERT_EQ(scouts.size(), 1u);
    // From p1 at (-8, -4) to e1 at (-8, 4): straight up, direction 2.
    EXPECT_EQ(scouts[0]->Current(0)->animation, "Blue_2") << "a blue scout of the own side";
    EXPECT_TRUE(City("e1")->ModelView().ShowMarch());
    h.StepSeconds(4.5);  // 8 units at 2 a second, then the cloud's lead
    EXPECT_TRUE(GvgTeamView::StartCloudAnimation);
    EXPECT_FALSE(City("e1")->ModelView().ShowMarch());
    EXPECT_EQ(scouter->ScoutCount(), 0u);
    // Another player's attack on an own city: an enemy's red scout at once, from its attacker.
    Team("p2").GvgTeamStatusEnum = GvgTeamStatusEnum::Targeted;
    // From e3 at (0, 4) to p2 at (-4, -4) the step is (-4, -8), at about 243 degrees from plus x.
    // Direction 5 covers 202.5 to 247.5 degrees, hence "Red_5", with red for an attacker from the
    // enemy side.
    Team("p2").TargetId = "e3";
    Push({{"defense_player", TeamRecord("p2", "2", kFive, kFull, 2, "e3")}, {"is_aced", false}});
    h.StepFrames(2);
    // The pointer from the first march refers to a scout that has gone, so the list is emptied
    // before it is filled again.
    scouts.clear();
    scouter->GetNode()->GetComponentsInChildren(scouts, false);
    ASSERT_EQ(scouts.size(), 1u);
    EXPECT_EQ(scouts[0]->Current(0)->animation, "Red_5") << "from e3 at (0, 4) to p2 at (-4, -4): k = 10";
}

TEST_F(GvgMapSceneTest, TeamSlotsFillTheCardsByPositionAndDeadCountsOnlyHeroesThatExist) {
    // Three heroes with HP 0, 0 and 5 leave one alive, so e2 is not dead although two slots have
    // no hero at all.
    Json three = TeamRecord("e2", "2", {"0", "1", "2"}, "[[0,0,5]]");
    Json bad = TeamRecord("e3", "3", {"0", "1"}, "[[0,0]]");
    // Slot "7" has no card, as the cards cover 0 to 4. The hero is added to the JSON directly
    // because TeamRecord writes matching sets of slots and HP.
    bad["teams"]["0"]["heroes"]["7"] = {{"id", "e3_h7"}, {"base_id", "hero_a"}, {"level", 3}};
    Enter(3, {{"e2", three}, {"e3", bad}});
    GvgTeamModelView& model = City("e2")->ModelView();
    // The list has five entries however many heroes the team has, with null for an empty slot, so
    // code that reads it must check each entry.
    ASSERT_EQ(model.GvgHeroInfos.size(), 5u);
    EXPECT_TRUE(model.GvgHeroInfos[0] && model.GvgHeroInfos[2]);
    EXPECT_FALSE(model.GvgHeroInfos[3] || model.GvgHeroInfos[4]);
    EXPECT_FALSE(model.Dead) << "one of the three still has HP";
    EXPECT_FALSE(City("e2")->GvgHeroViews[3]->GetNode()->ActiveSelf()) << "an empty card is hidden";
    EXPECT_TRUE(City("e2")->GvgHeroViews[0]->GetNode()->ActiveSelf());
    // Death is counted over the heroes that have a card: both of e3's are at 0, and neither the
    // empty slots nor the hero in slot 7 keep the city standing.
    EXPECT_TRUE(City("e3")->ModelView().Dead) << "the two heroes of e3 are at 0";
    EXPECT_FALSE(Shown(City("e3")->CityRed));
    EXPECT_TRUE(Shown(City("e3")->BrokenCity));
    // Both the hero's id and the words "cannot show" must match, so other errors in the log do not
    // count. Exactly one is expected even though a city may be refreshed several times.
    size_t errors = 0;
    for (const auto& entry : log.Entries())
        if (entry.level == engine::LogLevel::Error && entry.text.find("e3_h7") != std::string::npos &&
            entry.text.find("cannot show") != std::string::npos)
            ++errors;
    EXPECT_EQ(errors, 1u) << "the slot outside 0 to 4 leaves its card empty with one error";
}

TEST_F(GvgMapSceneTest, AnOwnFightWithoutKillsShowsNothingAndTheNextRefreshDropsIt) {
    Enter(3);
    GvgTeamView* city = City("e1");
    auto change = std::make_shared<TeamStatusChange>();
    change->PlayerId = "e1";
    change->IsMyself = true;
    change->TeamStatus = TeamStatusEnum::Fighting2Normal;
    // The last state is taken from the unchanged team, so no hero has lost HP between it and now
    // and there is no kill to show.
    change->LastGvgTeamData = Team("e1").GetLastGvgTeamData();
    // SetData is called directly with a pending kill and no revive, without any push, so the state
    // between setting the data and the next frame can be seen.
    city->SetData(0, city->ModelView().Team(), change, nullptr);
    EXPECT_EQ(city->ModelView().GvgTeamStatus(), GvgTeamStatus::Unknown);
    // One frame is enough for the refresh to drop the empty kill. If it stayed pending, the status
    // would remain Unknown and the city would not return to normal.
    h.StepFrames(1);
    EXPECT_FALSE(city->ModelView().ProcessShowKill) << "the frame check starts nothing";
    EXPECT_FALSE(city->ModelView().ShowKillInfo()) << "the refresh cleared the pending kill";
    EXPECT_EQ(city->ModelView().GvgTeamStatus(), GvgTeamStatus::Normal);
}

TEST_F(GvgMapSceneTest, AKillPlaysTheKilledHeroesOneByOneThenTheReviveWaitsForTheCitysTurn) {
    Enter(3);
    GvgTeamView* city = City("e2");
    // The fight is given to p3, another player of the own side, and the expected status is
    // accordingly ShowSmallKill.
    Team("e2").GvgTeamStatusEnum = GvgTeamStatusEnum::Fighting;
    Team("e2").TargetId = "p3";
    // A hero counts as killed when its HP falls to 0 from something above. With h1 at 0
    // beforehand, the push that sets all five to 0 kills four heroes, in slots 0, 2, 3 and 4.
    Team("e2").HeroHpDict["e2_h1"] = 0;  // already dead: not killed again
    Push({{"defense_player", TeamRecord("e2", "2", kFive, "[[0,0,0,0,0]]", 4, "p3")}, {"is_aced", false}});
    ASSERT_EQ(city->ModelView().GvgTeamStatus(), GvgTeamStatus::ShowSmallKill);
    auto killShown = [&] {
        std::vector<bool> shown;
        for (const auto& card : city->GvgHeroViews) shown.push_back(card->KillEffect->ActiveSelf());
        return shown;
    };
    h.Step();
    // The record already holds the new HP of 0, but the card must show 100 until its hero's turn
    // comes, or the kill would be given away before its effect.
    EXPECT_EQ(city->GvgHeroViews[0]->ModelView().Hp(), 100) << "the cards show the HP before the fight";
    // Kills 0, 2, 3, 4 at 0.25 s each; a kill effect lasts 2 s.
    std::vector<std::vector<bool>> seen;
    for (double t : {0.2, 0.3, 0.55, 0.8, 1.05}) {
        (void)t;
        h.StepSeconds(0.25);
        // Each pass steps 0.25 s, the gap between two kills, so each sample should show one more
        // effect than the last. Slot 1 stays false throughout, and no earlier effect has ended yet
        // because each lasts 2 s.
        seen.push_back(killShown());
    }
    EXPECT_EQ(seen[0], (std::vector<bool>{true, false, false, false, false}));
    EXPECT_EQ(seen[1], (std::vector<bool>{true, false, true, false, false}));
    EXPECT_EQ(seen[2], (std::vector<bool>{true, false, true, true, false}));
    EXPECT_EQ(seen[3], (std::vector<bool>{true, false, true, true, true}));
    // A fourth kill that starts by 1 s has finished its 2 s effect by 3 s. The five samples and
    // this step make 3.75 s, so the display is over and the city must have moved on to Reviving.
    h.StepSeconds(2.5);
    EXPECT_FALSE(city->ModelView().ShowKillInfo());
    EXPECT_EQ(city->ModelView().GvgTeamStatus(), GvgTeamStatus::Reviving);
    EXPECT_TRUE(Shown(city->BrokenCity));
    EXPECT_TRUE(Shown(city->ReviveInfoRoot));
    // The revive by time: the city at index i of its group waits 0.25 * (i + 1) s, then shows for 1 s.
    // Timed from the frame the push lands (settling after it would run the clock on by an unknown amount).
    server->Push("push_alliance_war_player",
                Json{{"defense_player", TeamRecord("e2", "2", kFive, kFull, 0)}, {"is_aced", false}});
    // The push arrives over the loopback connection, so the wait is for an outside event with a
    // limit of 10 s. It ends when the new status appears, and the times below count from there.
    ASSERT_TRUE(h.RunUntilExternal(
        [&] { return city->ModelView().GvgTeamStatus() == GvgTeamStatus::ShowAutoRevive; }, 10s));
    // At index 1 the turn comes after 0.25 * 2 = 0.5 s. The checks then fall at 0.4 s, still
    // hidden, at 0.6 s, shown, and at 1.7 s, past the end at 1.5 s.
    const double turn = 0.25 * (city->Index() + 1);
    h.StepSeconds(turn - 0.1);
    EXPECT_FALSE(Shown(city->ReviveRoot)) << "index " << city->Index();
    h.StepSeconds(0.2);
    EXPECT_TRUE(Shown(city->ReviveRoot));
    h.StepSeconds(1.1);
    EXPECT_FALSE(Shown(city->ReviveRoot));
    EXPECT_EQ(city->ModelView().GvgTeamStatus(), GvgTeamStatus::Normal);
    EXPECT_TRUE(Shown(city->CityRed));
}

TEST_F(GvgMapSceneTest, TapsSelectACityUnlessTheyMovedAndUnknownIdsSelectNothing) {
    Enter(3);
    // The limit is 2 % of the screen width of 1000, which is 20 pixels. A release 21 pixels away
    // is a drag and selects nothing, and one 19 pixels away is still a tap.
    const float limit = 1000 * 0.02f;
    TapCity("e1", {limit + 1, 0});
    EXPECT_FALSE(GvgTeamModelView::CurrentGvgTeamData()) << "moved more than 2 % of the screen width";
    TapCity("e1", {limit - 1, 0});
    ASSERT_EQ(GvgTeamModelView::CurrentGvgTeamData(), City("e1")->ModelView().Team());
    EXPECT_EQ(GvgTeamModelView::LastNotNullGvgTeamData, City("e1")->ModelView().Team());
    // Clearing and an unknown id both leave no selection, but LastNotNullGvgTeamData keeps e1.
    // Code that needs the last chosen team after a clear can read it there.
    GvgTeamView::ClearSelection();
    GvgTeamView::SetCurrentGvgTeamData("nobody");
    EXPECT_FALSE(GvgTeamView::FocusGvgTeamView());
    EXPECT_FALSE(GvgTeamModelView::CurrentGvgTeamData());
    EXPECT_EQ(GvgTeamModelView::LastNotNullGvgTeamData, City("e1")->ModelView().Team()) << "kept through clearing";
    // The first refresh's position stays.
    const engine::Vector3 first = GvgTeamView::GetTeamViewPosition("e1");
    // The node is moved and a refresh is forced, yet the stored position must not follow. Fight
    // returns and marches can then rely on one fixed point per team.
    City("e1")->GetNode()->Rect().SetPosition({30, 30, -1});
    City("e1")->ModelView().InvokeDataChangeEvent();
    h.StepFrames(2);
    EXPECT_EQ(GvgTeamView::GetTeamViewPosition("e1"), first);
    // An unknown id gives the zero vector and no error, so a caller has to tell it from a real
    // position itself.
    EXPECT_EQ(GvgTeamView::GetTeamViewPosition("nobody"), engine::Vector3{});
}

// The selection moves the camera to the city, and dragging normally ends a selection. The test
// drags once during that move and once after it to show that the first drag is ignored.
TEST_F(GvgMapSceneTest, DragsClearTheSelectionOnlyAfterTheMoveAndTheZoomBackWaitsForTheRelease) {
    Enter(3);
    TapCity("e1");
    ASSERT_TRUE(gvgCamera->DuringMove());
    auto& input = h.Engine().GetInput();
    const engine::Vector2 at{500, 1500};
    input.InjectTouchDown(at);
    h.Step();
    // The finger travels 100 pixels in five frames, well past the tap limit of 20, so the
    // controller must take it for a drag.
    for (int i = 1; i <= 5; ++i) {
        input.InjectTouchMove({at.x + 20.0f * static_cast<float>(i), at.y});
        h.Step();
    }
    EXPECT_TRUE(GvgTeamModelView::CurrentGvgTeamData()) << "a drag during the move keeps the selection";
    input.InjectTouchUp({at.x + 100, at.y});
    h.StepSeconds(0.6);
    ASSERT_FALSE(gvgCamera->DuringMove());
    // The camera arrives at the focus size and at the city's x, as if the drag during the move had
    // not happened.
    EXPECT_FLOAT_EQ(camera->orthographicSize, 4);
    const engine::Vector3 city = City("e1")->GetNode()->Rect().Position();
    EXPECT_NEAR(camera->GetNode()->Rect().Position().x, city.x, 1e-3);
    // After the move a held drag clears it, and the zoom back waits for the release.
    input.InjectTouchDown(at);
    h.Step();
    for (int i = 1; i <= 3; ++i) {
        input.InjectTouchMove({at.x, at.y - 20.0f * static_cast<float>(i)});
        h.Step();
    }
    EXPECT_TRUE(touch->IsDragging());
    EXPECT_FALSE(GvgTeamModelView::CurrentGvgTeamData());
    EXPECT_FALSE(GvgTeamView::FocusGvgTeamView());
    // The second drag has cleared the selection, but the finger is still down. Even a full second
    // must not change the zoom, and the size goes from 4 to 8 after the release below.
    h.StepSeconds(1);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 4) << "held";
    input.InjectTouchUp({at.x, at.y - 60});
    h.StepSeconds(1);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 8) << "CameraFreeSize once released";
    GvgCamera::SetMobileTouchCameraRefresh();
    EXPECT_FALSE(touch->IsDragging());
}

TEST_F(GvgMapSceneTest, AGroundTapClearsTheSelectionButNotThroughTheInterface) {
    Enter(3);
    TapCity("e1");
    h.StepSeconds(1);
    ASSERT_TRUE(GvgTeamModelView::CurrentGvgTeamData());
    // An interface image over the ground's point.
    engine::Node* cover = ui->Layer(UiLayerEnum::Popup)->CreateChild("Cover");
    cover->AddComponent<engine::Image>();
    cover->Rect().sizeDelta = {4000, 4000};
    h.Step();
    // The point is near e1 but off its collider: the city at (-8, 4) covers y from 3 to 5, and 2.5
    // lies below that. It is computed once and used for both taps, so the cover is the one
    // difference between them.
    const engine::Vector2 ground = ScreenOf({-7, 2.5f, 0});
    h.TapAt(ground);
    h.StepFrames(2);
    EXPECT_TRUE(GvgTeamModelView::CurrentGvgTeamData());
    h.Engine().DestroyImmediate(cover);
    h.TapAt(ground);
    h.StepFrames(2);
    EXPECT_FALSE(GvgTeamModelView::CurrentGvgTeamData());
}

// Both functions are static and take plain values, so the test runs without an engine or a map.
TEST(GvgScouterTest, TheDirectionCountsEighthsFromPlusXAndTheDurationStaysInsideItsLimits) {
    struct Dir {
        engine::Vector2 delta;
        int32_t direction;
    };
    // This is 22.5 degrees in radians, the border between direction 0 and direction 1, as each
    // direction covers 45 degrees around its centre.
    const float r = 22.5f * 3.14159265358979f / 180.0f;
    // Just above the border gives 1 and just below gives 0. A step of (1, -0.01) lies at about
    // 359.4 degrees and must wrap round to 0, since an eighth index would have no animation. Two
    // equal points have no direction and also give 0.
    for (const Dir& d : {Dir{{1, 0}, 0}, Dir{{-1, 0}, 4}, Dir{{0, 1}, 2}, Dir{{0, -1}, 6}, Dir{{0, 0}, 0},
                         Dir{{std::cos(r + 1e-4f), std::sin(r + 1e-4f)}, 1},
                         Dir{{std::cos(r - 1e-3f), std::sin(r - 1e-3f)}, 0}, Dir{{1, -0.01f}, 0}})
        EXPECT_EQ(GvgScouter::Direction(d.delta), d.direction) << d.delta.x << "," << d.delta.y;
    struct Len {
        float distance, speed;
        float duration;
    };
    // At speed 2, 1 unit would take 0.5 s and is raised to the shortest march of 1 s, 8 units take
    // 4 s, and 100 units would take 50 s and are cut to 6. A speed of 0 or below cannot be divided
    // by and gives the longest march.
    for (const Len& l : {Len{1, 2, 1}, Len{8, 2, 4}, Len{100, 2, 6}, Len{8, 0, 6}, Len{8, -1, 6}}) {
        AllianceWarMarchSetting setting{l.speed, 6, 1, 0.5f, 0.2f};
        EXPECT_FLOAT_EQ(GvgScouter::Duration(l.distance, setting), l.duration) << l.distance << " at " << l.speed;
    }
}

TEST_F(GvgMapSceneTest, AMarchShorterThanTheFadeFadesFromTheStartAndNoFadeTimeIsTransparentAtOnce) {
    Enter(3);
    // The fade of 3 s is longer than the march, which is 1 unit at speed 2 raised to the shortest
    // time of 1 s. Fading must then begin at the start and not at a negative time.
    manager->AllianceWarMarchSetting = {2, 6, 1, 3, 0.2f};
    const float duration = GvgScouter::March({0, 0, -2}, {1, 0, -2}, false, false);
    EXPECT_FLOAT_EQ(duration, 1);
    std::vector<engine::WorldSkeletonPlayer*> scouts;
    GvgScouter::Instance()->GetNode()->GetComponentsInChildren(scouts, false);
    ASSERT_EQ(scouts.size(), 1u);
    EXPECT_EQ(scouts[0]->Current(0)->animation, "Red_0");
    engine::WorldSkeletonPlayer* scout = scouts[0];
    // The check is for an alpha between 0 and 1, since a scout that is fully visible or already
    // gone would both be wrong a quarter into the march.
    h.StepSeconds(0.25);
    EXPECT_LT(scout->color.a, 1.0f) << "fading from the first frames";
    EXPECT_GT(scout->color.a, 0.0f);
    h.StepSeconds(1);
    EXPECT_EQ(GvgScouter::Instance()->ScoutCount(), 0u);
    // A fade of no length: the march ends with the scout transparent and gone, never a division by zero.
    manager->AllianceWarMarchSetting = {2, 6, 1, 0, 0.2f};
    // Four units at speed 2 take 2 s, along minus x and so in direction 4. The third argument
    // chooses the colour: true gives a blue scout here and false gave a red one above.
    EXPECT_FLOAT_EQ(GvgScouter::March({0, 0, -2}, {-4, 0, -2}, true, false), 2);
    scouts.clear();
    GvgScouter::Instance()->GetNode()->GetComponentsInChildren(scouts, false);
    ASSERT_EQ(scouts.size(), 1u);
    EXPECT_EQ(scouts[0]->Current(0)->animation, "Blue_4");
    // The scout is destroyed at the end of the march. A NodeRef turns false when its node goes,
    // whereas the raw pointer in the list could not be asked.
    const engine::NodeRef second(scouts[0]->GetNode());
    // At 1.9 s of 2 the scout must still be opaque, and 0.3 s later it must be gone, so the whole
    // fade falls on the end of the march.
    h.StepSeconds(1.9);
    ASSERT_TRUE(second);
    EXPECT_FLOAT_EQ(scouts[0]->color.a, 1.0f) << "no fade before the end";
    h.StepSeconds(0.3);
    EXPECT_FALSE(second);
}

TEST(GvgHeroCardTest, TheBarIsEmptyWithoutHpAtLeastTheShortestWithSomeAndFullWithoutAFullHp) {
    const AllianceWarHeroCardSetting setting{0.3f, 0.1f};
    struct Case {
        int32_t hp, maxHp;
        float scale;
    };
    // The order of the rules shows in the cases: HP of 0 or below gives an empty bar, even with no
    // full HP. After that, a full HP of 0 gives a full bar, and otherwise the ratio counts but not
    // below 0.1, so 1 of 100 shows 0.1 and not 0.01.
    for (const Case& c : {Case{0, 100, 0}, Case{1, 100, 0.1f}, Case{50, 100, 0.5f}, Case{100, 100, 1}, Case{5, 0, 1},
                          Case{0, 0, 0}, Case{-3, 100, 0}})
        EXPECT_FLOAT_EQ(GvgHeroView::HpScale(c.hp, c.maxHp, setting), c.scale) << c.hp << "/" << c.maxHp;
    // A card's model can be asked before it has data and then has no base id.
    GvgHeroModelView model;
    EXPECT_FALSE(model.BaseId());
    auto hero = std::make_shared<HeroData>();
    // A hero whose base id is not in the table falls back to the blue element, so a card can still
    // be drawn for it.
    hero->BaseId = "not_in_the_table";
    model.SetData(std::make_shared<GvgHeroInfo>(GvgHeroInfo{hero, 10, 20}));
    EXPECT_EQ(model.Element(), ElementEnum::Blue);
}

}  // namespace
}  // namespace alliancewar_screens_test
