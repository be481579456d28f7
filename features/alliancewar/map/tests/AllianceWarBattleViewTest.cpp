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
#include "features/alliance/screens/PlayerInfoHeroAndTroopItemCard.h"
#include "features/alliancewar/map/tests/GvgMapFixture.h"
#include "features/alliancewar/screens/AllianceWarBattleView.h"
#include "features/alliancewar/screens/AllianceWarBattleViewIps.h"
#include "features/hero_growth/HeroGrowthCommands.h"
#include "foundation/I18N.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsHero.h"
#include "platform/engine/Node.h"
#include "platform/engine/Widgets.h"
#include "player/PlayerEnums.h"
#include "startup/assets/AssetBundleManager.h"
#include "startup/loading/LoadingItemBase.h"
#include "testsupport/CampaignRows.h"
#include "testsupport/FloatTips.h"
#include "testsupport/SkillRows.h"
#include "testsupport/StageRows.h"
#include "testsupport/TestData.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiLayer.h"
#include "ui/params/EditTeamPageParam.h"
#include "ui/respond/HeroEquipmentRoutes.h"
#include "ui/widgets/FloatView.h"

namespace alliancewar_screens_test {
namespace {

Json Hero(const std::string& id, const std::string& baseId, int level, int growStar = 41) {
    return {{"id", id},        {"base_id", baseId}, {"level", level}, {"grow_star", growStar}, {"ascension_level", 1},
            {"skill_level", 1}};
}

// The attack team "1" holds h1 at position 0 unless a test gives other slots; the player owns h1 unless a
// test gives other heroes.
Json Player(int energy, Json slots = Json{{"0", "h1"}}, Json heroes = Json{{"h1", Hero("h1", "knight", 7)}}) {
    return {{"alliance_war_ticket", energy},
            {"heroes", std::move(heroes)},
            {"special_teams", {{"2", {{"1", {{"id", "1"}, {"heroes", std::move(slots)}}}}}}}};
}

// A stage of the war's layout with these stage skills, and a special rule "r_<stage>" naming it.
void AddRuleStage(testsupport::PlayerDesignData& data, const std::string& stage,
                  const std::vector<std::string>& skills) {
    Json row = testsupport::StageRow(stage, "v901");
    row["battle_skill"] = Json::array();
    for (const std::string& skill : skills) {
        row["battle_skill"].push_back(Json{{"stage_skill", skill}});
        data.Add("Skill", testsupport::skillrows::SkillRow(skill, {}));
    }
    data.Add("Stage", row);
    data.Add("SpecialRule", Json{{"id", "r_" + stage},
                                 {"name", stage},
                                 {"display_name", ""},
                                 {"desc", ""},
                                 {"stage_buff", stage},
                                 {"constraint_hero", Json::array()},
                                 {"constrain_troop", Json::array()}});
}

class AllianceWarBattleViewTest : public GvgMapFixture {
protected:
    void SetUp() override {
        GvgMapFixture::SetUp();
        data.AddHeroBasics();
        data.AddHeroDisplayBasics();
        data.AddEquipmentBasics();
        // Auto-fill saves the attack team with the team command, whose reply refreshes the screen.
        RegisterHeroGrowthCommands();
        RegisterHeroEquipmentRoutes();
        data.Add("Hero", testsupport::PlayerDesignData::HeroRow("knight", 4, "0", 3));
        // The defenders' and the spare attackers' designs, so that every card and the team can be priced.
        data.Add("Hero", testsupport::PlayerDesignData::HeroRow("hero_a", 4, "0", 2));
        data.Add("Hero", testsupport::PlayerDesignData::HeroRow("sage", 4, "0", 1));
        AddRuleStage(data, "war", {"s1", "s2"});
        AddRuleStage(data, "superstage", {"x1", "x2"});
        AddRuleStage(data, "single", {"only"});
        h.Content().Put(PlayerInfoHeroAndTroopItemCard::Path,
                        testsupport::ReadTestFile(std::string("content/sample/catalogue/") +
                                                  PlayerInfoHeroAndTroopItemCard::Path + ".json"));
        // The view helper shows the buff floats once its float panels have loaded.
        h.Engine().ActiveScene()->CreateRoot("ViewHelper")->AddComponent<ViewHelper>();
        InstallViewHelperHooks();
        testsupport::PutFloatTipTemplates(h);
        LoadingItemBase::AllCompleteEvent.Invoke();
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
    // The card of a row ("Enemy" or "Mine") at a position, once the card template has loaded.
    std::string CardAt(const std::string& row, int i) {
        return At("Content/" + row + "/Cards/Card" + std::to_string(i) + "/");
    }
    bool CardsShown() { return Find(CardAt("Enemy", 4)) && Find(CardAt("Mine", 4)); }
    // What a card shows: "-" for an empty slot, else the hero's name and power.
    std::string CardText(const std::string& row, int i) {
        const std::string card = CardAt(row, i);
        if (Active(card + "Empty")) return Active(card + "Hero") ? "both" : "-";
        return TextAt(card + "Hero/Name") + " " + TextAt(card + "Hero/Power");
    }
    std::vector<std::string> Row(const std::string& row) {
        std::vector<std::string> out;
        for (int i = 0; i < 5; ++i) out.push_back(CardText(row, i));
        return out;
    }
    // A card's expected name and power text of a hero.
    static std::string Shown(const HeroData& hero) {
        const GdsHero* design = OptionalRecord(GdsManager::IdHeroDictionary, hero.BaseId);
        return "~name_" + hero.BaseId + " " +
               std::to_string(design->GetPower(hero.AscensionLevel, hero.Level, hero.SkillLevel, hero.GrowStar));
    }
    std::string Mine(const std::string& id) { return Shown(*user->GetHeroDataByGuid(id)); }
    std::shared_ptr<EditTeamPageParam> EditorParam() {
        testsupport::TestScreen* editor = ui->Screen(AllianceWarBattleView::EditTeamPageName);
        return editor ? UiViewParam::ParamAs<EditTeamPageParam>(editor->LastParam) : nullptr;
    }
    // The (title, description) of the float tip while it shows.
    static std::optional<std::pair<std::string, std::string>> Float() {
        engine::Node* tip = UiLayer::GetUiNode("NormalFloatView");
        if (!tip || !tip->ActiveInHierarchy()) return std::nullopt;
        auto* view = tip->GetComponent<FloatView>();
        return std::pair(view->Name->text, view->Desc->text);
    }

    const TeamData& AttackTeam() { return *user->GvgTeams().get("1"); }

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

TEST_F(AllianceWarBattleViewTest, TheCardRowsShowBothTeamsAndAnOwnCardOpensTheEditorAtItsPosition) {
    EnterWith(Player(2));
    Team("e2").TeamData->Heroes.erase("3");
    Team("e2").TeamData->Heroes.erase("4");
    OpenOnE2();
    ASSERT_TRUE(h.RunUntil([&] { return CardsShown(); }));
    h.StepFrames(2);
    const std::string defender = Shown(*Team("e2").HeroDataDic.begin()->second);
    EXPECT_EQ(Row("Enemy"), (std::vector<std::string>{defender, defender, defender, "-", "-"}));
    EXPECT_EQ(Row("Mine"), (std::vector<std::string>{Mine("h1"), "-", "-", "-", "-"}));
    EXPECT_EQ(TextAt(At("Content/Mine/Power")), std::to_string(user->GetTeamPower(user->GvgTeams(), "1")));
    EXPECT_NE(TextAt(At("Content/Mine/Power")), "0");

    // The own hero and an empty own slot open the editor of the attack team at the tapped position.
    for (const auto& [tap, position] : {std::pair{std::string("Hero"), 0}, {std::string("Empty"), 3}}) {
        SCOPED_TRACE(tap);
        Tap(CardAt("Mine", position) + tap);
        h.StepFrames(2);
        const std::shared_ptr<EditTeamPageParam> param = EditorParam();
        ASSERT_TRUE(param);
        EXPECT_EQ(param->Mode, EditTeamPageModeEnum::GvgAttack);
        EXPECT_EQ(param->TeamId, "1");
        EXPECT_EQ(param->SelectPos, position);
        ui->Manager().CloseUi(AllianceWarBattleView::EditTeamPageName);
        h.StepFrames(2);
    }
    EXPECT_TRUE(TakeRequests().empty()) << "editing only opens the editor";
}

// A team with a hero used in this war is cleared; auto-fill sends the free heroes strongest first, and with
// none free only says so.
TEST_F(AllianceWarBattleViewTest, AutoFillFillsTheTeamWithTheFreeHeroesOrSaysThereAreNone) {
    const int64_t used = TimeOf(Phase::Fighting) - 100;
    Json h1 = Hero("h1", "knight", 7);
    h1["active_used"] = {{"3", used}};
    // A troop of each hero's element for the filled slots.
    data.Add("Troop", testsupport::PlayerDesignData::TroopRow("tr1", 3, 1));
    data.Add("Troop", testsupport::PlayerDesignData::TroopRow("tr3", 3, 3));
    Json player =
        Player(2, Json{{"0", "h1"}}, Json{{"h1", h1}, {"h2", Hero("h2", "knight", 5)}, {"h3", Hero("h3", "sage", 5)}});
    player["troops"] = {{"t1", {{"id", "t1"}, {"base_id", "tr1"}, {"level", 1}}},
                        {"t3", {{"id", "t3"}, {"base_id", "tr3"}, {"level", 1}}}};
    EnterWith(player);
    user->MaxTeamCost = 100;
    OpenOnE2();
    ASSERT_TRUE(h.RunUntil([&] { return CardsShown(); }));
    h.StepFrames(2);
    EXPECT_EQ(Row("Mine"), std::vector<std::string>(5, "-")) << "the used hero's team is cleared";
    EXPECT_TRUE(AttackTeam().Heroes.empty());

    server->Reply("set_special_teams", Json::object());
    tips.clear();
    Tap(At("Content/AutoFill"));
    SettleAll();
    h.StepFrames(3);
    const std::vector<std::string> sent = TakeRequests();
    EXPECT_EQ(tips, (std::vector<std::string>{"~gvg_tip_edit_team_success"}));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].rfind("set_special_teams ", 0), 0u) << sent[0];
    EXPECT_EQ(AttackTeam().Heroes.size(), 2u);
    EXPECT_EQ(Row("Mine"), (std::vector<std::string>{Mine("h3"), Mine("h2"), "-", "-", "-"}));

    for (const char* id : {"h2", "h3"})
        user->GetHeroDataByGuid(id)->SetActiveUsed(GdsEnumHeroUsedType::AllianceWarAttack, used);
    tips.clear();
    Tap(At("Content/AutoFill"));
    SettleAll();
    EXPECT_EQ(tips, (std::vector<std::string>{"~gvg_tip_edit_team_fail"}));
    EXPECT_TRUE(TakeRequests().empty());
}

// The stage and the buff panels by the schedule's rules: the special rule's stage and first skill in a normal
// war; in a super match the super rule's stage and its two skills, both panels hidden with fewer than two.
TEST_F(AllianceWarBattleViewTest, TheStageAndTheBuffPanelsFollowTheRulesAndTheSuperMatch) {
    struct Case {
        std::string special, super;
        bool isSuper;
        std::string stage, buff, superBuff;  // "" for a hidden panel
    };
    for (const Case& c : {Case{"", "", false, "901", "", ""}, Case{"r_war", "r_superstage", false, "war", "~s1", ""},
                          Case{"r_war", "r_superstage", true, "superstage", "~x1", "~x2"},
                          Case{"r_war", "r_single", true, "single", "", ""}, Case{"r_war", "", true, "war", "", ""}}) {
        SCOPED_TRACE(c.special + "/" + c.super + (c.isSuper ? " super" : ""));
        Json row = WarSettingRow();
        row["schedule"][0]["special_rule"] = c.special;
        row["schedule"][0]["supermatch_rule"] = c.super;
        setting.emplace(row);
        EnterWith(Player(2));
        if (!alliance->AllianceWarInfo) alliance->AllianceWarInfo = std::make_shared<AllianceWarInfo>();
        alliance->AllianceWarInfo->IsSuper = c.isSuper;
        OpenOnE2();
        EXPECT_EQ(View()->ModelView().StageId, c.stage);
        EXPECT_EQ(Active(At("Content/Buff")), !c.buff.empty());
        EXPECT_EQ(Active(At("Content/SuperBuff")), !c.superBuff.empty());
        if (!c.buff.empty()) {
            EXPECT_EQ(TextAt(At("Content/Buff/Name")), c.buff);
            Tap(At("Content/Buff/Icon"));
            h.StepFrames(2);
            EXPECT_EQ(Float(), std::pair(c.buff, std::string("~d")));
        }
        if (!c.superBuff.empty()) {
            EXPECT_EQ(TextAt(At("Content/SuperBuff/Name")), c.superBuff);
            Tap(At("Content/SuperBuff/Icon"));
            h.StepFrames(2);
            EXPECT_EQ(Float(), std::pair(c.superBuff, std::string("~d")));
        }
        ui->Manager().CloseUi(AllianceWarBattleView::Name);
        h.StepFrames(2);
        TakeRequests();
    }
}

}  // namespace
}  // namespace alliancewar_screens_test
