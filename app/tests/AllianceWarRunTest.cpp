// A war attack fought end to end in the running client: from the war map a rival's city and the team menu's
// attack lock the rival and open the war battle screen, whose auto-fill and fight button start the battle after
// the own march and the cloud; the battle is played by hand to its end, the fight-end screen shows the
// settlement, replays the logged fight and leads back to the war map, all against the development server over
// the real socket. The war page's chest opens and is claimed, the super match's chest is claimed from its pop-up,
// and on a clock by the war's end the war map shows the ended war's settlement once the fight phase is over. On
// the next war's sign-up day the war page shows the war-unlocked pop-up and a member's login the war's start.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/SessionRun.h"
#include "app/StartupRun.h"
#include "app/tests/AllianceRunDriver.h"
#include "app/tests/CityDriver.h"
#include "app/tests/StartupRunFixture.h"
#include "battle/flow/GvgFightCommands.h"
#include "battle/model/commands/AbstractBattleCommand.h"
#include "battle/model/fight/FightData.h"
#include "battle/model/units/BattleUnit.h"
#include "battle/presentation/BattleViewEventListener.h"
#include "features/alliance/model/AllianceData.h"
#include "features/alliance/screens/AlliancePopups.h"
#include "features/alliancewar/map/GvgCamera.h"
#include "features/alliancewar/map/GvgTeamView.h"
#include "features/alliancewar/model/AllianceWarSceneData.h"
#include "features/alliancewar/screens/AllianceWarNoticePopups.h"
#include "features/alliancewar/screens/AllianceWarPopupViews.h"
#include "features/alliancewar/screens/AllianceWarSettlementView.h"
#include "features/alliancewar/screens/GvgBattleMessagePanel.h"
#include "features/alliancewar/screens/GvgFightEndView.h"
#include "features/alliancewar/screens/GvgFightStartInfoPopupView.h"
#include "foundation/Utility.h"
#include "net/AbstractCommand.h"
#include "net/CommonData.h"
#include "net/UserDataUpdateManager.h"
#include "net/connection/ConnectWebSocket.h"
#include "net/records/BattleLog.h"
#include "net/records/TeamData.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Widgets.h"
#include "player/UserData.h"
#include "testsupport/AllianceAnswers.h"
#include "testsupport/AllianceWarAnswers.h"
#include "ui/dialogues/CommonDialogue.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/framework/UiLayer.h"

namespace {

using startuptest::JoinTheSampleAlliance;
using startuptest::PathOf;
using startuptest::Shown;
using startuptest::ShownIn;
using startuptest::ShownTextOf;
using startuptest::WarBattle;
using startuptest::WarHud;
using startuptest::WarTeam;

using Json = nlohmann::ordered_json;

constexpr const char* kRival = "war_enemy_1";

// The fight-end screen once it shows the settlement; null before.
GvgFightEndView* FightEnd() {
    GvgFightEndView* view = ShownIn<GvgFightEndView>(GvgFightEndView::Name);
    return view && view->ModelView().Respond ? view : nullptr;
}

// What the fight-end screen shows: "rival (alliance) vs mine (alliance): hp + kill = total".
std::string Settlement(const GvgFightEndView& end) {
    return ShownTextOf(end.EnemyPlayerNameText) + " (" + ShownTextOf(end.EnemyAllianceNameText) + ") vs " +
           ShownTextOf(end.PlayerNameText) + " (" + ShownTextOf(end.AllianceNameText) +
           "): " + ShownTextOf(end.HpScoreText) + " + " + ShownTextOf(end.KillScoreText) + " = " +
           ShownTextOf(end.TotalScoreText);
}

// The requests of a war attack and of the attack team.
bool AttackCommand(const std::string& name) {
    return name.find("alliance_war") != std::string::npos || name == "set_special_teams" ||
           name == "get_alliance_war_battle_field";
}

// On the war battle screen: the auto-fill of the new player's empty attack team, then the fight button.
bool AutoFillAndFight(startuptest::CityDriver& road) {
    return road.Tap([] { return WarBattle() ? PathOf(WarBattle()->AudioEditTeamButton.Get()) : std::string(); },
                    "the auto-fill button") &&
           road.Until([] { return WarBattle() && WarBattle()->ModelView().CanFight; }) &&
           road.Tap([] { return WarBattle() ? PathOf(WarBattle()->AttackButton.Get()) : std::string(); },
                    "the fight button");
}

// Next on the fight-end screen once the war map has loaded again, until the HUD is back over the map.
bool Next(startuptest::CityDriver& road) {
    return road.Tap(
               [] {
                   GvgFightEndView* end = FightEnd();
                   return end && end->LoadingFinished() ? PathOf(end->NextButton.Get()) : std::string();
               },
               "the fight-end screen's next") &&
           road.Until([] { return WarHud() && startuptest::WarCity(kRival); });
}

// The war camera's size and whether it looks at the rival's city.
std::pair<float, bool> CameraOnRival() {
    const engine::Camera* camera = GvgCamera::Instance() ? GvgCamera::Instance()->Camera() : nullptr;
    if (!camera) return {-1, false};
    const engine::Vector3 at = camera->GetNode()->Rect().Position();
    const engine::Vector3 city = GvgTeamView::GetTeamViewPosition(kRival);
    return {camera->orthographicSize, at.x == city.x && at.y == city.y};
}

// Keeps the name of each attack request sent from now on, while the returned subscription lives.
auto RecordAttackCommands(std::vector<std::string>& sent) {
    return ConnectWebSocket::RequestSentEvent.Subscribe([&sent](const std::string& name) {
        if (AttackCommand(name)) sent.push_back(name);
    });
}

// The sample alliance joined and the war map entered; the requests on the way are forgotten.
bool ToTheWarMap(startuptest::CityDriver& road, std::vector<std::string>& sent) {
    const bool done = JoinTheSampleAlliance(road) && startuptest::EnterTheWarMap(road, kRival);
    sent.clear();
    return done;
}

class AllianceWarRunTest : public startuptest::SessionServerRun {};

TEST_F(AllianceWarRunTest, AnAttackIsFoughtFromTheMapToTheFightEndReplayedAndLeftBackToTheMap) {
    std::vector<std::string> sent;
    std::string failed, energyBefore, bannerMine, bannerRival, nickname, first, afterReplay, locked, fought, player;
    std::vector<std::string> records;
    std::vector<std::vector<int32_t>> replayed;
    std::string replayWon = "undecided";
    int32_t score = -1;
    bool replayShown = false, cameraOnCity = false, selected = true, tipShown = true, cloudOverMap = false;
    std::vector<std::string> defenders;
    int32_t energyAfter = -1;
    float cameraSize = -1;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        auto sending = RecordAttackCommands(sent);
        startuptest::CityDriver road{engine, step};
        road.ClosePopups();
        bool done = ToTheWarMap(road, sent);
        done = done && startuptest::AttackFromTheMap(road, kRival);
        if (done) {
            energyBefore = ShownTextOf(WarBattle()->EnergyText);
            locked = WarTeam(kRival);
        }
        done = done && AutoFillAndFight(road);
        // The own march on the map brings the cloud over the screen while the map holds the pushes.
        done = done && road.Until([&] {
            const auto* view = startuptest::ShownIn<AllianceWarBattleView>(AllianceWarBattleView::Name);
            return view && view->Cloud() && view->Cloud()->ActiveSelf();
        });
        if (done) {
            cloudOverMap = engine.ActiveSceneName() == "GVG" && GvgSceneManager::Instance() &&
                           GvgSceneManager::Instance()->CachePushAllianceWarPlayerEventData;
        }
        done = done && road.Until([&] {
            return engine.ActiveSceneName() == "Battle" && BattleViewEventListener::BattleHasStart;
        });
        if (done) {
            for (const auto& wave : AbstractBattleCommand::FightData().Enemies)
                for (const auto& unit : wave)
                    if (unit)
                        defenders.push_back(std::to_string(unit->Health()) + "/" + std::to_string(unit->MaxHealth()));
            energyAfter = UserDataUpdateManager::UserDataInstance->GvgEnergy;
        }
        // The banner names both fighters while the battle's background scrolls in.
        done = done && road.Until([&] {
            auto* banner = ShownIn<GvgFightStartInfoPopupView>(GvgFightStartInfoPopupView::Name);
            if (!banner) return false;
            bannerMine = ShownTextOf(banner->MyNameText);
            bannerRival = ShownTextOf(banner->EnemyNameText);
            return true;
        });
        // The battle played by hand, each move the client's own search chooses.
        done = done && road.PlayUntil([] { return FightEnd() != nullptr; });
        if (done) {
            first = Settlement(*FightEnd());
            replayShown = !PathOf(FightEnd()->BattleReplayBtn.Get()).empty();
        }
        // The replay plays the logged fight in the battle scene and reopens the same settlement on its end.
        done = done &&
               road.Tap([] { return FightEnd() ? PathOf(FightEnd()->BattleReplayBtn.Get()) : std::string(); },
                        "the replay button") &&
               road.Until([&] {
                   return engine.ActiveSceneName() == "Battle" && !Shown(UiLayer::GetUiNode(GvgFightEndView::Name));
               });
        if (done && CommonData::InReplayBattleLog) replayed = CommonData::InReplayBattleLog->RemainHp;
        for (int frame = 0; done && frame < 60 * 60 * 10 && !FightEnd(); ++frame) {
            // Decided only once the replayed fight has run undecided first.
            if (const std::optional<bool> won = AbstractBattleCommand::FightData().GetUserWin())
                replayWon = replayWon == "undecided" ? replayWon : *won ? "won" : "lost";
            else
                replayWon = "running";
            step();
        }
        done = done && road.Until([&] { return FightEnd() && engine.ActiveSceneName() == "GVG"; });
        if (done) afterReplay = Settlement(*FightEnd());
        // Next, once the map has loaded again: the HUD without its entry tip over the map, the camera by the
        // fight's outcome.
        done = done && Next(road);
        if (done) {
            std::tie(cameraSize, cameraOnCity) = CameraOnRival();
            selected = GvgTeamModelView::CurrentGvgTeamData() != nullptr;
            std::vector<CommonNoticeTipItem*> toasts;
            if (engine::Node* tips = WarHud()->TipContent.Get()) tips->GetComponentsInChildren(toasts);
            tipShown = !toasts.empty();
            fought = WarTeam(kRival);
            std::vector<GvgSimpleMessageItemCard*> cards;
            if (const GvgBattleMessagePanel* panel = WarHud()->GvgBattleMessagePanel.Get(); panel && panel->Content)
                panel->Content->GetComponentsInChildren(cards);
            for (const GvgSimpleMessageItemCard* card : cards)
                records.push_back(ShownTextOf(card->AttackPlayerText) + " > " + ShownTextOf(card->DefensePlayerText) +
                                  " " + ShownTextOf(card->ScoreText));
            const std::shared_ptr<GvgTeamData> mine =
                UserDataUpdateManager::AllianceInstance->AllianceWarSceneData->GetTargetInfo(
                    UserDataUpdateManager::UserDataInstance->Id);
            score = mine ? mine->Score : -1;
        }
        // What was sent answered and handled first, so that a request or screen that must not follow is no race.
        done = done && road.UntilAnswered();
        for (int i = 0; done && i < 30; ++i) step();
        if (const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance) {
            nickname = user->Nickname;
            player = user->Id;
        }
        failed = road.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    EXPECT_EQ(energyBefore, "5") << "the war energy of the fight phase's first recharge";
    EXPECT_EQ(locked, "1 900,900,900 10/20 " + player) << "the lock's push: the rival targeted by the player";
    EXPECT_TRUE(cloudOverMap) << "the cloud comes on the war map at the march's end, the map holding the pushes";
    EXPECT_EQ(energyAfter, 4) << "the fight took one war energy";
    // Each defender starts with the HP the begin's reply gave for its position, below its own full health.
    EXPECT_EQ(defenders, (std::vector<std::string>{"900/990", "900/1320", "900/1320"}));
    EXPECT_EQ(bannerMine, nickname);
    EXPECT_EQ(bannerRival, "Rival 1");
    // The sample heroes win against the rival's three: all its HP and kill scores, the player a guest without a
    // name in the sample alliance.
    EXPECT_EQ(first, "Rival 1 (Rival Alliance) vs " + nickname + " (" +
                         testsupport::AllianceAnswers::SampleAllianceName + "): 10 + 20 = 30");
    EXPECT_EQ(afterReplay, first) << "the replay reopens the same settlement";
    EXPECT_TRUE(replayShown) << "war battle logs are on";
    EXPECT_FLOAT_EQ(cameraSize, 10) << "a won fight leaves the camera at the free size";
    EXPECT_TRUE(cameraOnCity);
    EXPECT_FALSE(selected);
    EXPECT_FALSE(tipShown) << "no phase tip on the return from a fight";
    // The fight's end pushed while the player was away, shown on return: the rival reviving without HP or
    // scores, the player's score and the battle record.
    EXPECT_EQ(fought, "4 0,0,0 0/0 ");
    EXPECT_EQ(score, 30);
    EXPECT_EQ(records, (std::vector<std::string>{"You > Rival 1 30"})) << "the map's names of the two teams";
    EXPECT_EQ(sent, (std::vector<std::string>{"alliance_war_lock_player", "set_special_teams",
                                              "alliance_war_fight_begin", "alliance_war_battle_log"}));
    EXPECT_EQ(replayWon, "won") << "the replay plays the logged fight to its end";
    // The keys of the attack's requests: the rival named by the lock and the begin, the whole log of a won
    // fight at its end.
    std::vector<std::string> keys;
    std::vector<std::vector<int32_t>> logged;
    for (const testsupport::GameServer::Request& request : server.Requests()) {
        const Json& p = request.parameters;
        if (request.name == "alliance_war_lock_player" || request.name == "alliance_war_fight_begin")
            keys.push_back(request.name + " " + p.value("target_id", std::string("?")));
        if (request.name == "alliance_war_battle_log") {
            const Json log = p.value("log_part", Json());
            if (!log.is_object()) {
                keys.push_back(request.name + " without a log");
                continue;
            }
            keys.push_back(request.name + " " + (p.value("is_end", false) ? "end" : "part") + " " +
                           (log.value("IsWin", false) ? "won" : "not won") + " " +
                           std::to_string(log.value("FightType", -1)));
            logged = log.value("RemainHp", std::vector<std::vector<int32_t>>{{-1}});
        }
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"alliance_war_lock_player " + std::string(kRival),
                                              "alliance_war_fight_begin " + std::string(kRival),
                                              "alliance_war_battle_log end won 14"}));
    EXPECT_EQ(logged, (std::vector<std::vector<int32_t>>{{0, 0, 0, 0, 0}})) << "every defender fell";
    EXPECT_EQ(replayed, logged) << "the replay is the log of the fight just fought";
}

// A fight fled at once kills nobody: the settlement earns nothing, the rival keeps its HP, and next returns to
// the rival's city at the focus size with that city selected again; a fight that started sends no release.
TEST_F(AllianceWarRunTest, AFledAttackEndsWithoutAKillAndReturnsToTheRivalsCitySelectedAgain) {
    std::vector<std::string> sent;
    std::string failed, settlement, rival, nickname;
    std::pair<float, bool> camera{-1, false};
    std::string selected;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        auto sending = RecordAttackCommands(sent);
        startuptest::CityDriver road{engine, step};
        road.ClosePopups();
        bool done = ToTheWarMap(road, sent);
        done = done && startuptest::AttackFromTheMap(road, kRival) && AutoFillAndFight(road) && road.Until([&] {
            return engine.ActiveSceneName() == "Battle" && BattleViewEventListener::BattleHasStart;
        }) && road.Tap([] { return startuptest::PathUnder("BattleUiPage", "Quit"); }, "the battle's flee button") &&
               road.Tap(
                   [] {
                       auto* dialogue = ShownIn<CommonDialogue>("CommonDialogue");
                       return dialogue ? PathOf(dialogue->Button1.Get()) : std::string();
                   },
                   "the flee's confirm") &&
               road.Until([&] { return FightEnd() && engine.ActiveSceneName() == "GVG"; });
        if (done) settlement = Settlement(*FightEnd());
        done = done && Next(road);
        if (done) {
            camera = CameraOnRival();
            const std::shared_ptr<GvgTeamData>& current = GvgTeamModelView::CurrentGvgTeamData();
            selected = current ? current->PlayerId : std::string("none");
            rival = WarTeam(kRival);
        }
        // What was sent answered and handled first, so that a request or screen that must not follow is no race.
        done = done && road.UntilAnswered();
        for (int i = 0; done && i < 30; ++i) step();
        if (const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance) nickname = user->Nickname;
        failed = road.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    EXPECT_EQ(settlement, "Rival 1 (Rival Alliance) vs " + nickname + " (" +
                              std::string(testsupport::AllianceAnswers::SampleAllianceName) + "): 0 + 0 = 0");
    EXPECT_FLOAT_EQ(camera.first, 6) << "a fight without a kill returns at the focus size";
    EXPECT_TRUE(camera.second);
    EXPECT_EQ(selected, kRival) << "the fought city is selected again";
    EXPECT_EQ(rival, "0 900,900,900 10/20 ") << "the pushed end of the fight: the rival free with its HP";
    EXPECT_EQ(sent, (std::vector<std::string>{"alliance_war_lock_player", "set_special_teams",
                                              "alliance_war_fight_begin", "alliance_war_battle_log"}));
}

// With the five sample heroes used in this war, the auto-fill takes the heroes left, more of one element than the
// player holds troops of: those take the element's colour troop, and the team passes its check and is stored.
TEST_F(AllianceWarRunTest, TheAutoFillOfTheHeroesLeftGivesEveryHeroATroopAndStoresTheTeam) {
    const std::vector<std::string> fought = {"h1", "h2", "h3", "h4", "h5"};
    store->ChangeNewPlayers([&fought](Json& player) {
        for (const std::string& id : fought) player["heroes"][id]["active_used"]["3"] = kServerTime;
    });
    std::vector<std::string> sent, refused, heroes, troops;
    std::string failed;
    bool canFight = false;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        auto sending = RecordAttackCommands(sent);
        auto refusing = AbstractCommand::ExecuteFailEvent.Subscribe(
            [&refused](AbstractCommand& command, AbstractCommand::CommandExecuteEnum, int32_t code) {
                refused.push_back(command.Name().value_or("?") + " " + std::to_string(code));
            });
        startuptest::CityDriver road{engine, step};
        road.ClosePopups();
        bool done =
            ToTheWarMap(road, sent) && startuptest::AttackFromTheMap(road, kRival) &&
            road.Tap([] { return WarBattle() ? PathOf(WarBattle()->AudioEditTeamButton.Get()) : std::string(); },
                     "the auto-fill button");
        canFight = done && road.Until([] { return WarBattle() && WarBattle()->ModelView().CanFight; });
        road.UntilAnswered();
        if (const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance)
            if (const TeamData* team = std::as_const(*user)
                                           .SpecialTeamsOf(GdsEnumSpecialTeamType::AllianceWar)
                                           .get(user->GvgAttackTeamId)) {
                for (const auto& [slot, hero] : team->Heroes) heroes.push_back(hero);
                for (const auto& [slot, troop] : team->Troops) troops.push_back(troop);
            }
        failed = road.failed;
        return canFight ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    EXPECT_TRUE(canFight) << "the filled team cannot fight";
    EXPECT_EQ(refused, std::vector<std::string>{});
    EXPECT_EQ(sent, (std::vector<std::string>{"alliance_war_lock_player", "set_special_teams"}));
    EXPECT_EQ(heroes.size(), 5u);
    for (const std::string& hero : heroes)
        EXPECT_EQ(std::ranges::find(fought, hero), fought.end()) << hero << " fought in this war already";
    EXPECT_EQ(troops.size(), heroes.size());
    for (const std::string& troop : troops) EXPECT_FALSE(troop.empty()) << "a hero placed without a troop";
}

// ---- The war's chests and its settlement.

// The requests of the war's chests and of its end.
bool ChestOrEndCommand(const std::string& name) {
    return name.find("alliance_war") != std::string::npos || name == "get_super_alliance_info" ||
           name == "delete_force_pop";
}

// From the city, its pop-ups closed: the sample alliance joined and the hall's war tab tapped.
bool OntoTheWarPage(startuptest::CityDriver& road) {
    road.ClosePopups();
    return JoinTheSampleAlliance(road) &&
           road.Tap([] { return startuptest::HallTab(AllianceViewPageType::GvgPanel); }, "the war tab");
}

// Keeps the name of each chest or war-end request sent from now on, while the returned subscription lives.
auto RecordChestOrEndCommands(std::vector<std::string>& sent) {
    return ConnectWebSocket::RequestSentEvent.Subscribe([&sent](const std::string& name) {
        if (ChestOrEndCommand(name)) sent.push_back(name);
    });
}

AllianceWarSuperMatchPopupView* SuperMatch() {
    return ShownIn<AllianceWarSuperMatchPopupView>(AllianceWarSuperMatchPopupView::Name);
}

// The index of the one super chest node shown (0 ready, 1 not claimable, 2 outside the super match); -1 for none.
int ShownChest(AllianceWarSuperMatchPopupView& view) {
    for (size_t i = 0; i < view.RewardChest.size(); ++i)
        if (Shown(view.RewardChest[i].Get())) return static_cast<int>(i);
    return -1;
}

TEST_F(AllianceWarRunTest, TheWarChestOpensAndIsClaimedAndTheSuperMatchsChestIsClaimedFromItsPopUp) {
    std::vector<std::string> sent;
    std::string failed, progress, superProgress;
    bool opened = false, chestAfter = true, claimed = false, superClaimed = false;
    int32_t chestGemsBefore = -1, chestGemsAfter = -1, gemsBefore = -1, gemsAfter = -1;
    int chestBefore = -1, chestAfterClaim = -1;
    size_t ranked = 0;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        auto sending = RecordChestOrEndCommands(sent);
        startuptest::CityDriver road{engine, step};
        bool done = OntoTheWarPage(road) &&
                    road.Until([] { return WarPage() && WarPage()->ModelView().CanClaimWarReward; });
        if (done) {
            progress = ShownTextOf(WarPage()->PlayerBoxProgressText);
            chestGemsBefore = static_cast<int32_t>(UserDataUpdateManager::UserDataInstance->GetGem());
            sent.clear();
        }
        // The chest opens, sends its claim and closes after its animation for the reward.
        done = done &&
               road.Tap([] { return WarPage() ? PathOf(WarPage()->GetTreasureChestRewardButton.Get()) : std::string(); },
                        "the war chest") &&
               road.Until([] { return startuptest::ShownScreen(AllianceTreasureChestOpenPopView::Name) != nullptr; });
        opened = done;
        done = done && road.CloseRewards() &&
               road.Until([] { return !startuptest::ShownScreen(AllianceTreasureChestOpenPopView::Name); });
        if (done) {
            chestGemsAfter = static_cast<int32_t>(UserDataUpdateManager::UserDataInstance->GetGem());
            claimed = UserDataUpdateManager::AllianceInstance->AllianceWarInfo->TreasureIsClaim;
            chestAfter = WarPage() && !PathOf(WarPage()->GetTreasureChestRewardButton.Get()).empty();
            gemsBefore = chestGemsAfter;
        }
        // The super match's ranking, its full chest and the chest pop-up's collect.
        done = done &&
               road.Tap([] { return WarPage() ? PathOf(WarPage()->SuperAllianceButtonInBattle.Get()) : std::string(); },
                        "the super match button") &&
               road.Until([] { return SuperMatch() && !SuperMatch()->ModelView().LeaderBoardAllianceBriefInfos.empty(); });
        if (done) {
            ranked = SuperMatch()->ModelView().LeaderBoardAllianceBriefInfos.size();
            superProgress = ShownTextOf(SuperMatch()->ProcessText);
            chestBefore = ShownChest(*SuperMatch());
        }
        done = done &&
               road.Tap([] { return SuperMatch() ? PathOf(SuperMatch()->RewardChestBtn.Get()) : std::string(); },
                        "the super chest") &&
               road.Tap(
                   [] {
                       auto* chest = ShownIn<SuperAllianceWarChestPopupView>(SuperAllianceWarChestPopupView::Name);
                       return chest ? PathOf(chest->CollectButton.Get()) : std::string();
                   },
                   "the super chest's collect") &&
               road.CloseRewards() && road.Until([] { return SuperMatch() && ShownChest(*SuperMatch()) == 1; });
        if (done) {
            chestAfterClaim = ShownChest(*SuperMatch());
            superClaimed = UserDataUpdateManager::AllianceInstance->AllianceWarInfo->SuperTreasureIsClaim;
            gemsAfter = static_cast<int32_t>(UserDataUpdateManager::UserDataInstance->GetGem());
        }
        failed = road.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    EXPECT_EQ(progress, "20/100") << "a chest score of 120 shows what lies beyond the full chest";
    EXPECT_TRUE(opened);
    EXPECT_EQ(chestGemsAfter - chestGemsBefore, 20);
    EXPECT_TRUE(claimed);
    EXPECT_FALSE(chestAfter) << "a claimed chest is not offered again";
    EXPECT_EQ(ranked, 2u);
    EXPECT_EQ(superProgress, "20/100");
    EXPECT_EQ(chestBefore, 0) << "the full super chest is ready";
    EXPECT_EQ(chestAfterClaim, 1);
    EXPECT_TRUE(superClaimed);
    EXPECT_EQ(gemsAfter - gemsBefore, 50);
    EXPECT_EQ(sent, (std::vector<std::string>{"claim_alliance_war_final_reward", "get_super_alliance_info",
                                              "claim_alliance_war_super_treasure_reward"}));
}

// On the device's clock, which the frames move, a little before the first war's fight ends.
class AllianceWarSettlementRunTest : public startuptest::DeviceClockRun {
protected:
    static constexpr int64_t kClock = testsupport::AllianceWarAnswers::FightEnd - 25;

    void SetUp() override {
        SessionServerRun::SetUp();
        testsupport::StartupAnswers::ServeDevelopmentServer(server, options.server, kClock * 1000);
        testsupport::SessionAnswers::Serve(server, store, kClock);
        UseDeviceClock(kClock);
    }
};

AllianceWarSettlementView* Settled() {
    AllianceWarSettlementView* view = ShownIn<AllianceWarSettlementView>(AllianceWarSettlementView::Name);
    return view && view->ModelView().DataReady() ? view : nullptr;
}

TEST_F(AllianceWarSettlementRunTest, TheWarMapShowsTheEndedWarsSettlementOnceTheFightPhaseIsOver) {
    std::vector<std::string> sent;
    std::string failed, mine, rival, best, bestRival;
    int64_t shownAt = 0;
    int32_t gemsBefore = -1, gemsAfter = -1, chestScore = -1, degree = -1;
    bool fightingOnEntry = false, recordKept = true;
    AllianceWarResult result = AllianceWarResult::Null;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        auto sending = RecordChestOrEndCommands(sent);
        startuptest::CityDriver road{engine, step};
        road.ClosePopups();
        bool done = ToTheWarMap(road, sent);
        if (done) {
            fightingOnEntry = Foundation::Utility::GetServerTimeStamp() < testsupport::AllianceWarAnswers::FightEnd;
            gemsBefore = static_cast<int32_t>(UserDataUpdateManager::UserDataInstance->GetGem());
        }
        // The fight phase runs out on the map; the refresh after its end brings the settlement.
        for (int i = 0; done && i < 60 * 90 && !Settled(); ++i) step();
        done = done && road.Until([] { return Settled(); });
        if (done) {
            shownAt = Foundation::Utility::GetServerTimeStamp();
            AllianceWarSettlementView& view = *Settled();
            mine = ShownTextOf(view.MyAllianceNameText) + " " + ShownTextOf(view.MyAllianceScoreText);
            rival = ShownTextOf(view.EnemyAllianceNameText) + " " + ShownTextOf(view.EnemyAllianceScoreText);
            best = ShownTextOf(view.BestPartnerPlayerNameText) + " " + ShownTextOf(view.BestPartnerPlayerContributionText);
            bestRival = ShownTextOf(view.BestEnemyPlayerNameText) + " " + ShownTextOf(view.BestEnemyPlayerContributionText);
            result = view.ModelView().AllianceWarResult;
        }
        done = done && road.Until([] {
            const auto& pops = UserDataUpdateManager::UserDataInstance->ForcePopDic;
            return !pops || !pops->get(static_cast<int32_t>(ForcePopEnum::AllianceWar));
        });
        recordKept = !done;
        done = done && road.UntilAnswered();
        if (done) {
            gemsAfter = static_cast<int32_t>(UserDataUpdateManager::UserDataInstance->GetGem());
            const auto& info = UserDataUpdateManager::AllianceInstance->AllianceWarInfo;
            chestScore = info ? info->TreasureScore : -1;
            degree = info ? info->TreasureDegree : -1;
        }
        failed = road.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    EXPECT_TRUE(fightingOnEntry) << "the map was entered in the fight phase";
    EXPECT_GT(shownAt, testsupport::AllianceWarAnswers::FightEnd);
    // The player fought nobody: no score against the rival's 20, a defeat.
    EXPECT_EQ(mine, std::string(testsupport::AllianceAnswers::SampleAllianceName) + " 0");
    EXPECT_EQ(rival, "Rival Alliance 20");
    EXPECT_EQ(best, "You 0");
    EXPECT_EQ(bestRival, "Rival 1 10");
    EXPECT_EQ(result, AllianceWarResult::Fail);
    EXPECT_FALSE(recordKept) << "the screen deletes the stored forced pop-up";
    EXPECT_EQ(gemsAfter - gemsBefore, 30) << "the settlement's reward";
    EXPECT_EQ(chestScore, testsupport::AllianceWarAnswers::ChestScore);
    EXPECT_EQ(degree, testsupport::AllianceWarAnswers::ChestDegree);
    // The refresh one second after the fight's end asks for the war info, whose settlement push asks again.
    EXPECT_EQ(sent, (std::vector<std::string>{"get_alliance_war_info", "get_alliance_war_info", "delete_force_pop"}));
}

// A run after the first war's end, as ./dev run --at 2030-01-02T00:05:00 makes it: the sample alliance joined, the
// war map entered in the war's results shows the settlement at once; the mark of it is kept with the player.
class AllianceWarResultsRunTest : public startuptest::DeviceClockRun {
protected:
    static constexpr int64_t kClock = testsupport::AllianceWarAnswers::FightEnd + 300;

    void SetUp() override {
        SessionServerRun::SetUp();
        testsupport::StartupAnswers::ServeDevelopmentServer(server, options.server, kClock * 1000);
        testsupport::SessionAnswers::Serve(server, store, kClock);
        UseDeviceClock(kClock);
    }
};

TEST_F(AllianceWarResultsRunTest, TheWarMapEnteredInTheWarsResultsShowsItsSettlementOnce) {
    std::vector<std::string> sent;
    std::string failed, rival, player;
    bool shown = false;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        auto sending = RecordChestOrEndCommands(sent);
        startuptest::CityDriver road{engine, step};
        bool done = OntoTheWarPage(road);
        sent.clear();
        done = done &&
               road.Tap([] { return WarPage() ? PathOf(WarPage()->WarButton.Get()) : std::string(); },
                        "the war page's war button") &&
               road.Until([] { return Settled(); });
        shown = done;
        if (done) rival = ShownTextOf(Settled()->EnemyAllianceNameText) + " " + ShownTextOf(Settled()->EnemyAllianceScoreText);
        // What was sent answered and handled first, so that a request or screen that must not follow is no race.
        done = done && road.UntilAnswered();
        for (int i = 0; done && i < 30; ++i) step();
        player = UserDataUpdateManager::UserDataInstance->Id;
        failed = road.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    EXPECT_TRUE(shown);
    EXPECT_EQ(rival, "Rival Alliance 20");
    const std::optional<nlohmann::ordered_json> stored = store->Load(player);
    EXPECT_TRUE(stored && stored->value("alliance_war_settled", false)) << "handed once, kept with the player";
    size_t pushed = 0;
    for (const std::string& name : server.MessageNames(testsupport::GameServer::Direction::ToClient))
        pushed += name == "push_force_pop";
    EXPECT_EQ(pushed, 1u);
    EXPECT_EQ(sent, (std::vector<std::string>{"get_alliance_war_battle_field", "register_alliance_war_push",
                                              "get_alliance_war_info", "delete_force_pop"}));
}

// The settlement pushed after the war-push registration comes before the map's own data and so before the map
// is active (held here; a busy machine does the same): it shows once the map has loaded.
TEST_F(AllianceWarResultsRunTest, ASettlementPushedWhileTheWarMapLoadsShowsOnceTheMapIsActive) {
    server.AddFault({testsupport::GameServer::FaultKind::Hold, 1, "get_alliance_war_battle_field"});
    std::string failed;
    bool pushedFirst = false, shown = false;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        startuptest::CityDriver road{engine, step};
        bool done = OntoTheWarPage(road) &&
                    road.Tap([] { return WarPage() ? PathOf(WarPage()->WarButton.Get()) : std::string(); },
                             "the war page's war button") &&
                    road.Until([] {
                        const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
                        return user && user->ForcePopDic && user->ForcePopDic->get(2) != nullptr;
                    });
        pushedFirst = done && server.HeldCount() == 1 && !Settled();
        done = done && server.ReleaseHeld() == 1 && road.Until([] { return Settled(); });
        shown = done;
        failed = road.failed;
        return done ? 0 : 1;
    };
    EXPECT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    EXPECT_TRUE(pushedFirst) << "the settlement came while the map's data was held";
    EXPECT_TRUE(shown);
}

}  // namespace

namespace {

// A run on the second war's sign-up day, as ./dev run --at 2030-01-03T00:05:00 makes it.
class AllianceWarSignUpDayRunTest : public startuptest::DeviceClockRun {
protected:
    static constexpr int64_t kClock = testsupport::AllianceWarAnswers::ResultEnd + 300;

    void SetUp() override {
        SessionServerRun::SetUp();
        testsupport::StartupAnswers::ServeDevelopmentServer(server, options.server, kClock * 1000);
        testsupport::SessionAnswers::Serve(server, store, kClock);
        UseDeviceClock(kClock);
    }
};

TEST_F(AllianceWarSignUpDayRunTest, AMembersWarPageShowsTheWarUnlockedAndHisNextLoginTheWarsStartPopUp) {
    std::vector<std::string> closed;
    std::string failed;
    bool unlocked = false, startShown = false;
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        startuptest::CityDriver road{engine, step};
        const bool done = OntoTheWarPage(road) &&
                          road.Until([] { return Shown(UiLayer::GetUiNode(AllianceWarUnlockView::Name)); });
        unlocked = done;
        failed = road.failed;
        return done ? 0 : 1;
    };
    ASSERT_EQ(app::RunStartup(options, out, err), 0) << failed << "\n" << out.str() << err.str();
    // The next login is a member's: the city's forced pop-ups show the war's start.
    options.inCity = [&](engine::Engine& engine, const std::function<void()>& step) {
        startuptest::CityDriver road{engine, step};
        const bool done =
            road.CloseUntil([] { return startuptest::ShownScreen(AllianceWarPopupView::Name) != nullptr; }, closed);
        startShown = done;
        failed = road.failed;
        return done ? 0 : 1;
    };
    std::ostringstream secondOut, secondErr;
    EXPECT_EQ(app::RunStartup(options, secondOut, secondErr), 0) << failed << "\n" << secondOut.str() << secondErr.str();
    EXPECT_TRUE(unlocked) << "the war page's war-unlocked pop-up";
    EXPECT_TRUE(startShown) << "the war's start pop-up at the member's login";
    // Each pop-up is marked with the server once.
    std::vector<std::string> marks;
    for (const testsupport::GameServer::Request& request : server.Requests())
        if (request.name.starts_with("save_alliance_war")) marks.push_back(request.name);
    EXPECT_EQ(marks, (std::vector<std::string>{"save_alliance_war_unlock_popup", "save_alliance_war_popup_time"}));
}

}  // namespace
