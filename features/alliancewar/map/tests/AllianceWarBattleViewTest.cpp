// The war battle screen over the war map of the map tests, on its sample template: the locked defender beside
// the player's attack team, the fight button's checks, the start into the battle through the fight-begin
// command on the loopback game server, the own march and the cloud, a refused begin, and the unlock when the
// player leaves unfought.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/board/GateView.h"
#include "battle/flow/GvgFightCommands.h"
#include "battle/model/fight/FightType.h"
#include "battle/presentation/BattleViewEventListener.h"
#include "battle/scene/BattleSceneView.h"
#include "features/alliancewar/map/tests/GvgMapFixture.h"
#include "features/alliancewar/screens/AllianceWarBattleView.h"
#include "features/alliancewar/screens/AllianceWarBattleViewIps.h"
#include "foundation/I18N.h"
#include "platform/engine/Node.h"
#include "platform/engine/Widgets.h"
#include "startup/assets/AssetBundleManager.h"
#include "testsupport/CampaignRows.h"
#include "testsupport/StageRows.h"
#include "testsupport/TestData.h"

namespace alliancewar_screens_test {
namespace {

// The attack team "1" holds h1 at position 0 unless a test gives other slots.
Json Player(int energy, Json slots = Json{{"0", "h1"}}) {
    return {{"alliance_war_ticket", energy},
            {"heroes", {{"h1", {{"id", "h1"}, {"base_id", "knight"}, {"level", 7}, {"grow_star", 41}}}}},
            {"special_teams", {{"2", {{"1", {{"id", "1"}, {"heroes", std::move(slots)}}}}}}}};
}

class AllianceWarBattleViewTest : public GvgMapFixture {
protected:
    void SetUp() override {
        GvgMapFixture::SetUp();
        data.AddHeroBasics();
        data.AddHeroDisplayBasics();
        data.Add("Hero", testsupport::PlayerDesignData::HeroRow("knight", 4, "0", 3));
        data.Add("Stage", testsupport::StageRow("901", "v901"));
        data.Add("BattleView", testsupport::BattleLayoutRow("v901", {}));
        for (const char* address : {"GVG/Templates/AllianceWarBattleView", AllianceWarBattleView::CloudPath})
            h.Content().Put(address,
                            testsupport::ReadTestFile(std::string("content/sample/catalogue/") + address + ".json"));
        h.Content().Put(AssetBundleManager::kSpriteAtlasAsset, "{}");
        for (const char* name : {"EditTeamPage", "BattleUiPage"}) ui->AddScreenTemplate(name);
        // No battle board: the preload logs its absence and the start goes on.
        h.Engine().CreateScene("Battle");
        fightData_ = BattleSceneView::SetFightDataAction.Subscribe(
            [this](const std::string& stage, FightType type, const CommandChangeInfo& info, const std::string& view) {
                auto reply = info.As<GvgFightBeginCommand::ResponseData>();
                fights.push_back(stage + " " + std::to_string(static_cast<int>(type)) + " seed " +
                                 (reply ? std::to_string(reply->Seed) : "none") + " " + view);
            });
    }
    void TearDown() override {
        fightData_.Reset();
        BattleSceneView::ResetStaticFields();
        GateView::ResetStaticFields();
        GateView::ResetResourceStaticFields();
        BattleViewEventListener::BattleHasStart = false;
        GvgFightBeginCommand::ResetStaticFields();
        GvgMapFixture::TearDown();
    }
    // The fixture's entry with the player's energy and attack team; e2's team with these HP.
    void EnterWith(Json player, const std::string& e2Hps = "[[100,0,40,100,100]]") {
        Enter(3, Json{{"e2", TeamRecord("e2", "2", kFive, e2Hps)}}, std::move(player));
        ASSERT_TRUE(alliance->AllianceWarSceneData);
        // The defender's full HP, which the battle screen reads from its heroes.
        for (auto& [id, hero] : Team("e2").HeroDataDic) hero->Health = 100;
    }
    // The map's attack on e2 as the team menu ends it: the city was focused, the lock is held.
    void OpenOnE2() {
        SelectCity("e2");
        GvgTeamView::ClearSelection();
        ui->Manager().ShowUi(AllianceWarBattleView::Name, std::make_shared<AllianceWarBattleViewIps>("e2"));
        ASSERT_TRUE(h.RunUntil([&] { return Active(At("")); }));
        h.StepFrames(3);
    }
    static std::string At(const std::string& path) { return "Normal/AllianceWarBattleView/" + path; }
    AllianceWarBattleView* View() {
        return Screen<AllianceWarBattleView>(UiLayerEnum::Normal, AllianceWarBattleView::Name);
    }
    std::vector<std::string> Sent(const std::string& name) {
        std::vector<std::string> out;
        for (const std::string& request : TakeRequests())
            if (request.rfind(name + " ", 0) == 0) out.push_back(request);
        return out;
    }
    float Bar(int i) { return View()->HeroHpSlider[static_cast<size_t>(i)]->fillAmount; }

    std::vector<std::string> fights;

private:
    Event<const std::string&, FightType, const CommandChangeInfo&, const std::string&>::Subscription fightData_;
};

TEST_F(AllianceWarBattleViewTest, TheLockedDefenderShowsItsRemainingHpBesideTheAttackTeam) {
    EnterWith(Player(2), "[[100,0,2,100,100]]");
    // Positions 3 and 4 of the defender left empty.
    Team("e2").TeamData->Heroes.erase("3");
    Team("e2").TeamData->Heroes.erase("4");
    OpenOnE2();
    const AllianceWarBattleModelView& m = View()->ModelView();
    EXPECT_EQ(m.StageId, "901") << "no special and no super rule";
    EXPECT_EQ(m.BattleViewId, "v901");
    EXPECT_TRUE(m.CanFight);
    ASSERT_TRUE(m.MyTeamHeroData[0]);
    EXPECT_EQ(m.MyTeamHeroData[0]->Id, "h1");
    for (int i = 1; i < 5; ++i) EXPECT_FALSE(m.MyTeamHeroData[static_cast<size_t>(i)]) << i;
    EXPECT_EQ(m.HeroBaseIdList, std::vector<std::string>(5, "hero_a"));

    EXPECT_EQ(TextAt(At("Content/Enemy/Name")), "ne2");
    // Full HP, a dead hero, a sliver of HP (at least the shortest bar) and two positions without a hero.
    const std::vector<std::string> texts = {"100", "0", "2", "", ""};
    const std::vector<float> bars = {1.0f, 0.0f, 0.1f, 0.0f, 0.0f};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(TextAt(At("Content/Enemy/Hp/Text" + std::to_string(i))), texts[static_cast<size_t>(i)]) << i;
        EXPECT_FLOAT_EQ(Bar(i), bars[static_cast<size_t>(i)]) << i;
    }
    EXPECT_EQ(View()->HeroHpFill[0]->sprite, View()->HpGreenSprite);
    EXPECT_EQ(View()->HeroHpFill[1]->sprite, View()->HpRedSprite) << "a dead hero";
    EXPECT_EQ(View()->HeroHpFill[2]->sprite, View()->HpRedSprite) << "at or below the dying ratio";
    EXPECT_EQ(View()->EnergyText->color, View()->FightButtonGreen);
}

// The energy is checked before the team; each failing check only shows its tip.
TEST_F(AllianceWarBattleViewTest, TheFightButtonChecksEnergyThenTheTeam) {
    struct Case {
        int energy;
        bool team;
        std::string tip;
    };
    for (const Case& c : {Case{0, false, "~gvg_tip_energy_short"}, Case{0, true, "~gvg_tip_energy_short"},
                          Case{1, false, "~ui_defense_team_empty_title"}}) {
        SCOPED_TRACE(c.tip + " energy " + std::to_string(c.energy));
        EnterWith(Player(c.energy, c.team ? Json{{"0", "h1"}} : Json::object()));
        OpenOnE2();
        if (c.energy == 0) {
            EXPECT_EQ(View()->EnergyText->color, View()->FightButtonRed);
        }
        tips.clear();
        Tap(At("Content/Fight"));
        h.StepFrames(2);
        EXPECT_EQ(tips, (std::vector<std::string>{c.tip}));
        EXPECT_FALSE(View()->FightRunning());
        EXPECT_TRUE(Sent("alliance_war_fight_begin").empty());
        ui->Manager().CloseUi(AllianceWarBattleView::Name);
        h.StepFrames(2);
        TakeRequests();
    }
}

TEST_F(AllianceWarBattleViewTest, AFightSendsTheBeginMarchesUnderTheCloudAndStartsTheBattleWithoutUnlocking) {
    EnterWith(Player(2));
    OpenOnE2();
    ASSERT_TRUE(h.RunUntil([&] { return View()->Cloud() != nullptr; }));
    server->Reply("alliance_war_fight_begin", Json{{"seed", 9}, {"target_hp", {{100, 0, 40}}}});
    Tap(At("Content/Fight"));
    EXPECT_TRUE(View()->FightRunning());
    EXPECT_TRUE(MaskShown());
    h.BackKey();
    h.StepFrames(2);
    EXPECT_TRUE(Active(At(""))) << "the back key is refused while the fight starts";
    SettleAll();
    const std::vector<std::string> begins = Sent("alliance_war_fight_begin");
    ASSERT_EQ(begins.size(), 1u);
    EXPECT_NE(begins[0].find(R"("target_id":"e2")"), std::string::npos) << begins[0];
    EXPECT_EQ(user->GvgEnergy, 1);
    ASSERT_TRUE(GvgFightBeginCommand::OriginalHp);
    EXPECT_EQ(*GvgFightBeginCommand::OriginalHp, (std::vector<std::vector<int32_t>>{{100, 0, 40}}));

    // The own march runs on the map; its approach brings the cloud, then the battle page and the battle.
    ASSERT_TRUE(h.RunUntil([&] { return manager->CachePushAllianceWarPlayerEventData; }));
    EXPECT_TRUE(View()->Cloud()->ActiveSelf());
    EXPECT_FALSE(ui->Manager().CheckUiExistInStack("BattleUiPage")) << "the cloud covers 1.25 s first";
    ASSERT_TRUE(h.RunUntil([&] { return !fights.empty(); }));
    EXPECT_EQ(fights, (std::vector<std::string>{"901 14 seed 9 v901"}));
    EXPECT_EQ(SceneController::CurrentSceneState, SceneEnum::Battle);

    BattleViewEventListener::BattleHasStart = true;
    ASSERT_TRUE(h.RunUntil([&] { return !Active(At("")); }));
    EXPECT_FALSE(MaskShown());
    EXPECT_TRUE(Sent("alliance_war_unlock_player").empty()) << "a fight that starts keeps the lock";
}

// The refused begin: the screen is given back with the lock kept, and leaving then releases it once.
TEST_F(AllianceWarBattleViewTest, ARefusedBeginGivesTheScreenBackAndLeavingUnlocksOnce) {
    EnterWith(Player(2));
    OpenOnE2();
    ASSERT_TRUE(h.RunUntil([&] { return View()->Cloud() != nullptr; }));
    server->Reply("alliance_war_fight_begin", Json{{"status", 30030}});
    Tap(At("Content/Fight"));
    SettleAll();
    h.StepFrames(3);
    EXPECT_EQ(Sent("alliance_war_fight_begin").size(), 1u);
    EXPECT_FALSE(View()->FightRunning());
    EXPECT_FALSE(MaskShown());
    EXPECT_TRUE(Clickable(At("Content/Fight")));
    EXPECT_FLOAT_EQ(View()->Content->alpha, 1.0f);
    EXPECT_TRUE(fights.empty());
    EXPECT_EQ(SceneController::CurrentSceneState, SceneEnum::GVG);

    h.BackKey();
    SettleAll();
    EXPECT_FALSE(Active(At("")));
    const std::vector<std::string> unlocks = Sent("alliance_war_unlock_player");
    ASSERT_EQ(unlocks.size(), 1u);
    EXPECT_NE(unlocks[0].find(R"("target_id":"e2")"), std::string::npos) << unlocks[0];
}

TEST_F(AllianceWarBattleViewTest, TheCloseButtonUnlocksOnce) {
    EnterWith(Player(2));
    OpenOnE2();
    Tap(At("Content/Close"));
    SettleAll();
    EXPECT_FALSE(Active(At("")));
    EXPECT_EQ(Sent("alliance_war_unlock_player").size(), 1u);
}

}  // namespace
}  // namespace alliancewar_screens_test
