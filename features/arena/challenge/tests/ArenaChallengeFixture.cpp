#include "features/arena/challenge/tests/ArenaChallengeFixture.h"

#include <string>
#include <utility>

#include "battle/board/GateView.h"
#include "battle/flow/ArenaFightCommands.h"
#include "battle/flow/BattleFlowCommands.h"
#include "battle/presentation/BattleHudWidgetTypes.h"
#include "battle/presentation/BattleUiView.h"
#include "battle/presentation/BattleViewEventListener.h"
#include "battle/scene/BattleSceneView.h"
#include "features/arena/challenge/ArenaChallengeRegistration.h"
#include "features/arena/challenge/ArenaTeamItem.h"
#include "features/hero_growth/team_editor/EditTeamPageModelView.h"
#include "foundation/I18N.h"
#include "foundation/game/FoundationComponentTypes.h"
#include "foundation/ui/PagedScrollRect.h"
#include "gamedata/store/GdsAbstractFighter.h"
#include "net/CommandCatalogue.h"
#include "net/CommonData.h"
#include "net/UserDataUpdateManager.h"
#include "net/connection/ConnectionSettings.h"
#include "net/records/ArenaPlayerDetailInfo.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Widgets.h"
#include "player/UserData.h"
#include "startup/assets/AssetBundleManager.h"
#include "startup/boot/SceneController.h"
#include "testsupport/HeroCardTemplate.h"
#include "testsupport/LanguageLoader.h"
#include "testsupport/StageRows.h"
#include "ui/cards/TeamEditorState.h"
#include "ui/cards/UiCardTypes.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/ScreenRegistry.h"
#include "ui/framework/UiManager.h"
#include "ui/respond/AnyDataChangeListener.h"
#include "ui/widgets/UiEffectHelper.h"
#include "ui/widgets/UiWidgetTypes.h"

namespace arena_challenge_test {

namespace {

constexpr const char* kScreenPath = "UiCanvas/Normal/ArenaChallengeView/";

Json Ref(const std::string& path) { return Json{{"ref", path}}; }
Json Node(const std::string& name, Json components = Json::array(), Json children = Json::array(),
          Json rect = Json{{"sizeDelta", {80, 80}}}) {
    return Json{{"name", name},
                {"rect", std::move(rect)},
                {"components", std::move(components)},
                {"children", std::move(children)}};
}
Json At(float x, float y, float w, float h) { return Json{{"anchoredPosition", {x, y}}, {"sizeDelta", {w, h}}}; }
Json Text(const std::string& name) {
    return Node(name, Json::array({{{"type", "engine::Text"}, {"fields", {{"raycastTarget", false}}}}}));
}
// A text inside a row node of its own, as the rank, laurel and tier rows are.
Json RowText(const std::string& name) { return Node(name + "Row", Json::array(), Json::array({Text(name)})); }
Json Rich(const std::string& name) { return Node(name, Json::array({{{"type", "engine::AdvancedText"}}})); }
Json Image(const std::string& name) { return Node(name, Json::array({{{"type", "engine::Image"}}})); }
Json Button(const std::string& name, Json rect) {
    return Node(name, Json::array({{{"type", "engine::Image"}}, {{"type", "engine::Button"}}}), Json::array(),
                std::move(rect));
}
Json Template(const Json& root) { return Json{{"format", "template/1"}, {"root", root}}; }
Json Full() { return Json{{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}; }

constexpr int kStarSlots = 6;
constexpr int kAscensions = 3;

// One hero card of 180 x 180 at x: its button is the card's own image, its parts below "Info".
Json Card(const std::string& name, float x) {
    const std::string at = name + "/";
    Json stars = Json::array(), spStars = Json::array(), starRefs = Json::array(), spStarRefs = Json::array();
    Json steps = Json::array(), stepRefs = Json::array(), maxRefs = Json::array(), spSteps = Json::array(),
         spStepRefs = Json::array();
    for (int i = 0; i < kStarSlots; ++i) {
        const std::string slot = "S" + std::to_string(i);
        stars.push_back(Node(slot, Json::array(), Json::array({Node("Lit")})));
        spStars.push_back(Node(slot, Json::array(), Json::array({Node("Lit")})));
        starRefs.push_back(
            {{"Star", Ref(at + "Info/Stars/" + slot)}, {"StarImage", Ref(at + "Info/Stars/" + slot + "/Lit")}});
        spStarRefs.push_back(
            {{"Star", Ref(at + "Info/SpStars/" + slot)}, {"StarImage", Ref(at + "Info/SpStars/" + slot + "/Lit")}});
    }
    for (int i = 0; i < kAscensions; ++i) {
        const std::string n = std::to_string(i);
        steps.push_back(Node("Step" + n));
        steps.push_back(Node("Max" + n));
        spSteps.push_back(Node("Step" + n));
        stepRefs.push_back(Ref(at + "Info/Ascensions/Step" + n));
        maxRefs.push_back(Ref(at + "Info/Ascensions/Max" + n));
        spStepRefs.push_back(Ref(at + "Info/SpAscensions/Step" + n));
    }
    Json fields = {{"EmptyContent", Ref(at + "Empty")},
                   {"InfoContent", Ref(at + "Info")},
                   {"ClickBtn", Ref(name + "#engine::Button")},
                   {"Stars", starRefs},
                   {"SpStars", spStarRefs},
                   {"Ascensions", stepRefs},
                   {"MaxAscensions", maxRefs},
                   {"SpAscensions", spStepRefs},
                   {"StarsContent", Ref(at + "Info/Stars")},
                   {"SpStarsContent", Ref(at + "Info/SpStars")},
                   {"AscensionsContent", Ref(at + "Info/Ascensions")},
                   {"SpAscensionsContent", Ref(at + "Info/SpAscensions")},
                   {"LevelText", Ref(at + "Info/Level#engine::Text")},
                   {"GrowStarTimes", Ref(at + "Info/GrowBg/Times#engine::Text")},
                   {"GrowStarBg", Ref(at + "Info/GrowBg")},
                   {"PortraitImg", Ref(at + "Info/Portrait#engine::Image")},
                   {"BgImg", Ref(at + "Info/Bg#engine::Image")},
                   {"BorderImg", Ref(at + "Info/Border#engine::Image")},
                   {"EquipmentPanel", Ref(at + "Equipment")},
                   {"EquipmentLock", Ref(at + "Equipment/Lock")},
                   {"EquipmentUnlock", Ref(at + "Equipment/Unlock")},
                   {"EquipmentPowerText", Ref(at + "Equipment/Unlock/Power#engine::Text")},
                   {"ShowGrowStarTimesColors", Json::array({{{"r", 1}, {"g", 0}, {"b", 0}, {"a", 1}},
                                                            {{"r", 0}, {"g", 1}, {"b", 0}, {"a", 1}},
                                                            {{"r", 0}, {"g", 0}, {"b", 1}, {"a", 1}}})}};
    Json info =
        Node("Info", Json::array(),
             Json::array({Text("Level"), Image("Portrait"), Image("Bg"), Image("Border"),
                          Node("GrowBg", Json::array({{{"type", "engine::Image"}}}), Json::array({Text("Times")})),
                          Node("Stars", Json::array(), stars), Node("SpStars", Json::array(), spStars),
                          Node("Ascensions", Json::array(), steps), Node("SpAscensions", Json::array(), spSteps)}));
    Json equipment = Node("Equipment", Json::array(),
                          Json::array({Node("Lock"), Node("Unlock", Json::array(), Json::array({Text("Power")}))}));
    return Node(name,
                Json::array({{{"type", "engine::Image"}},
                             {{"type", "engine::Button"}},
                             {{"type", "ArenaTeamHeroCard"}, {"fields", fields}}}),
                Json::array({Node("Empty"), info, equipment}), At(x, 0, 180, 180));
}

// A team row of five cards side by side, 1000 wide; the cards' parts are addressed from `prefix`.
Json RowNode(const std::string& name, const std::string& prefix) {
    Json cards = Json::array(), refs = Json::array();
    for (int i = 0; i < 5; ++i) {
        const std::string card = "Card" + std::to_string(i);
        Json node = Card(card, -400.0f + 200.0f * static_cast<float>(i));
        // Card refs resolve from the template root.
        std::string dumped = node.dump();
        for (std::string::size_type at = 0; (at = dumped.find("\"ref\":\"" + card, at)) != std::string::npos;)
            dumped.replace(at, 7 + card.size(), "\"ref\":\"" + prefix + card), at += 7 + prefix.size();
        cards.push_back(Json::parse(dumped));
        refs.push_back(Ref(prefix + card + "#ArenaTeamHeroCard"));
    }
    return Node(name, Json::array({{{"type", "ArenaTeamItem"}, {"fields", {{"HeroCardList", refs}}}}}), cards,
                At(0, 0, 1000, 200));
}

Json ScreenTemplate() {
    Json fields = {{"MyName", Ref("MyName#engine::Text")},
                   {"MyAllianceName", Ref("MyAllianceName#engine::Text")},
                   {"MyLaurel", Ref("MyLaurelRow/MyLaurel#engine::Text")},
                   {"MyRank", Ref("MyRankRow/MyRank#engine::Text")},
                   {"MyPower", Ref("MyPower#engine::Text")},
                   {"MyRankArenaRankName", Ref("MyRankArenaRankNameRow/MyRankArenaRankName#engine::Text")},
                   {"CupImg", Ref("CupImg#engine::Image")},
                   {"EnemyName", Ref("EnemyName#engine::Text")},
                   {"EnemyAllianceName", Ref("EnemyAllianceName#engine::Text")},
                   {"EnemyLaurel", Ref("EnemyLaurelRow/EnemyLaurel#engine::Text")},
                   {"EnemyRank", Ref("EnemyRankRow/EnemyRank#engine::Text")},
                   {"EnemyRankArenaRankName", Ref("EnemyRankArenaRankNameRow/EnemyRankArenaRankName#engine::Text")},
                   {"EnemyPower", Ref("EnemyPower#engine::Text")},
                   {"DefentTeamName", Ref("DefentTeamName#engine::Text")},
                   {"EnemyCupImg", Ref("EnemyCupImg#engine::Image")},
                   {"EnemyTeamItem", Ref("EnemyTeam#ArenaTeamItem")},
                   {"ScrollRect", Ref("Teams#SpecialScrollRect")},
                   {"MyTeamItemContent", Ref("Teams/Content")},
                   {"TeamMark", Json::array({Ref("Marks/M0"), Ref("Marks/M1"), Ref("Marks/M2"), Ref("Marks/M3")})},
                   {"CurrentTeamIndexText", Ref("TeamIndex#engine::Text")},
                   {"WinLaurel", Ref("LootInfo/WinLaurel#engine::Text")},
                   {"LoseLaurel", Ref("LootInfo/LoseLaurel#engine::Text")},
                   {"LootInfo", Ref("LootInfo")},
                   {"RankingFightInfo", Ref("RankingFightInfo")},
                   {"RankingIntegral", Ref("RankingFightInfo/RankingIntegral#engine::AdvancedText")},
                   {"RankingScore", Ref("RankingFightInfo/RankingScore#engine::AdvancedText")},
                   {"TournamentFightInfo", Ref("TournamentFightInfo")},
                   {"TournamentWinScoreText", Ref("TournamentFightInfo/TournamentWinScoreText#engine::AdvancedText")},
                   {"EnergyBox", Ref("EnergyBox")},
                   {"TournamentEnergyBox", Ref("TournamentEnergyBox")},
                   {"FightButton", Ref("FightButton#engine::Button")},
                   {"RematchButton", Ref("RematchButton#engine::Button")},
                   {"InfoButton", Ref("InfoButton#engine::Button")},
                   {"EditTeamButton", Ref("EditTeamButton#engine::Button")},
                   {"PlayerDetailBtn", Ref("PlayerDetailBtn#engine::Button")},
                   {"FunctionalCloseBtn", Ref("FunctionalCloseBtn#engine::Button")},
                   {"TitleText", Ref("TitleText#engine::Text")}};
    // The team scroll: 1000 x 220 pages of one row each.
    Json teams = Node(
        "Teams",
        Json::array(
            {{{"type", "engine::Image"}},
             {{"type", "SpecialScrollRect"}, {"fields", {{"vertical", false}, {"content", Ref("Teams/Content")}}}}}),
        Json::array({Node(
            "Content",
            Json::array({{{"type", "engine::GridLayoutGroup"},
                          {"fields", {{"cellSize", {{"x", 1000}, {"y", 220}}}, {"spacing", {{"x", 0}, {"y", 0}}}}}}}),
            Json::array(), At(0, 0, 1000, 220))}),
        At(0, -300, 1000, 220));
    Json children = Json::array(
        {Text("MyName"),
         Text("MyAllianceName"),
         RowText("MyLaurel"),
         RowText("MyRank"),
         Text("MyPower"),
         RowText("MyRankArenaRankName"),
         Image("CupImg"),
         Text("EnemyName"),
         Text("EnemyAllianceName"),
         RowText("EnemyLaurel"),
         RowText("EnemyRank"),
         RowText("EnemyRankArenaRankName"),
         Text("EnemyPower"),
         Text("DefentTeamName"),
         Image("EnemyCupImg"),
         teams,
         Node("Marks", Json::array(), Json::array({Node("M0"), Node("M1"), Node("M2"), Node("M3")})),
         Text("TeamIndex"),
         Node("LootInfo", Json::array(), Json::array({Text("WinLaurel"), Text("LoseLaurel")})),
         Node("RankingFightInfo", Json::array(), Json::array({Rich("RankingIntegral"), Rich("RankingScore")})),
         Node("TournamentFightInfo", Json::array(), Json::array({Rich("TournamentWinScoreText")})),
         Node("EnergyBox"),
         Node("TournamentEnergyBox"),
         Button("FightButton", At(300, -850, 200, 100)),
         Button("RematchButton", At(0, -850, 200, 100)),
         Button("InfoButton", At(-300, -850, 150, 100)),
         Button("EditTeamButton", At(-480, -600, 100, 100)),
         Button("PlayerDetailBtn", At(300, 600, 150, 150)),
         Button("FunctionalCloseBtn", At(480, 880, 100, 100)),
         Text("TitleText")});
    Json enemy = RowNode("EnemyTeam", "EnemyTeam/");
    enemy["rect"] = At(0, 300, 1000, 200);
    children.push_back(enemy);
    return Template(Node(ArenaChallengeView::Name,
                         Json::array({{{"type", ArenaChallengeView::Name}, {"fields", fields}}}), children, Full()));
}

void ResetStatics() {
    ArenaChallengeView::ResetStaticFields();
    EditTeamPageModelView::ResetStaticFields();
    TeamEditorState::ResetStaticFields();
    SpecialScrollRect::ResetStaticFields();
    BattleSceneView::ResetStaticFields();
    GateView::ResetStaticFields();
    GateView::ResetResourceStaticFields();
    BattleViewEventListener::BattleHasStart = false;
    SceneController::CurrentSceneState = SceneEnum::City;
    CommonData::ResetStaticFields();
    UserData::ResetStaticFields();
    GdsAbstractFighter::ResetStaticFields();
    UserDataUpdateManager::UserDataInstance = nullptr;
    UserDataUpdateManager::AllianceInstance = nullptr;
    UiEffectHelper::ResetStaticFields();
    AnyDataChangeListener::ResetStaticFields();
}

}  // namespace

ArenaChallengeFixture::ArenaChallengeFixture() : server(testsupport::GameServer::WakingHarness(h)) {}

void ArenaChallengeFixture::SetUp() {
    testsupport::LoopbackNetwork::ResetStatics();
    ResetStatics();
    AssetBundleManager::ResetStaticFields();
    ConnectionSettings::Set({testsupport::GameServer::TestKey});
    ui = std::make_unique<testsupport::UiFixture>(h);
    InstallViewHelperHooks();
    RegisterFoundationComponentTypes();
    RegisterUiWidgetTypes();
    RegisterUiCardTypes();
    RegisterBattleHudWidgetTypes();
    CommandCatalogue::Clear();
    RegisterBattleFlowCommands();
    RegisterArenaChallenge();

    h.Content().Put(AssetBundleManager::kSpriteAtlasAsset, "{}");
    h.Content().Put(UiEffectHelper::UiGrayMaterialPath, R"({"name": "UiGray"})");
    h.Content().Put(std::string(ScreenRegistry::Find(ArenaChallengeView::Name)->path), ScreenTemplate().dump());
    h.Content().Put(ArenaTeamItem::Path, Template(RowNode("ArenaTeamItem", "")).dump());
    h.Content().Put(
        std::string(ScreenRegistry::Find(BattleUiView::Name)->path),
        Template(Node(BattleUiView::Name, Json::array({{{"type", BattleUiView::Name}}}), Json::array(), Full()))
            .dump());
    for (const char* screen : {"CommonDialogue", "ArenaMatchOpponentPopup", "RankArenaSearchView",
                               "ClientNotMatchDialog", "EditTeamPage", "HeroDetailPage"})
        ui->AddScreenTemplate(screen);
    testsupport::AddHeroCardArt(h);
    mask = ui->Layer(UiLayerEnum::Popup)->Parent()->Find("CommonMask");
    ui->Manager().CommonMaskTemplate = mask->AddComponent<engine::Image>();

    // The battle board, in a scene of its own as at start-up.
    engine::Scene* battle = h.Engine().CreateScene("Battle");
    gate = battle->CreateRoot("GateView")->AddComponent<GateView>();

    data.AddHeroBasics();
    data.AddEquipmentBasics();
    data.AddHeroDisplayBasics();
    // The equipment system opens at player level 10.
    data.Add("EquipmentSetting", Json::parse(R"({"id": "0", "name": "equipment",
        "power": "Level * 10 + Evolve + Star * 100", "hero_power_calculation": "SumEquipmentPower + SumSuitStar",
        "max_level": "Star", "disintegration_yield": "SumCost / 2 + Star", "success_rate": "10000",
        "refresh_equipment_effect_cost": {}, "equipment_take_off_consume": {}, "lv_up_cost": "Level",
        "lv_up_cost_item": "stone", "lv_up_rate_display": [], "rare_equipment": 4, "success_gold_cost": "Cost",
        "unlock_cost": [["b", ["p-level", 10, -1]]]})"));
    auto hero = [this](const std::string& id, int32_t star, const std::string& type, bool special = false,
                       int32_t element = 3) {
        Json row = testsupport::PlayerDesignData::HeroRow(id, star, type, element);
        row["avatar"] = "Avatars/hero";
        if (special) row["is_after_sp"] = 1;
        data.Add("Hero", row);
    };
    hero("red", 5, "0");
    hero("card", 4, "2");
    hero("sp", 5, "0", true);
    hero("low", 2, "0");
    hero("six", 6, "0", false, 5);

    // The stage of every arena fight: one boss wave on the battle view "bv_arena".
    data.Add("EnemyFormation",
             Json{{"id", "f_boss"}, {"name", "f_boss"}, {"pos_list", Json::array()}, {"pos_dic", Json::object()}});
    data.Add("BattleView",
             testsupport::BattleViewRow("bv_arena", 1, Json::array(), Json::array(),
                                        {{"formation", "f_boss"}, {"enemy_id", {"titan"}}, {"weight", 1}}));
    data.Add("StageModesData", Json::parse(R"({"id": "m_boss", "name": "m_boss", "mode_name": "titan",
        "enemy_lv_range": [1, 1], "boss_lv_range": [70, 80], "enemy_skill_lv": 1, "monster_buff": [],
        "elite_monster_buff": [], "boss_buff": [], "ab_group": {}, "stars_config": []})"));
    Json stage = testsupport::StageRow("arena_st", "bv_arena");
    stage["modes_data"] = Json::array({"m_boss"});
    data.Add("Stage", stage);
    Json arena = Json::parse(R"({"id": "1", "name": "arena", "battle_life": 180, "countdown": 30,
        "stages": [{"stage": "arena_st", "min": 0, "max": 1000}], "season_reward": [], "daily_reward": [],
        "battle_record_count": 20, "revenge_times": 3, "daily_mail_title": "", "season_mail_content": "",
        "battle_cost": [], "player_group_config": {"members": [["b", ["p-level", 1, -1]]]}})");
    data.Add("ArenaSetting", arena);
    for (const char* rule : {"rr", "tr"})
        data.Add("SpecialRule", Json{{"id", rule},
                                     {"name", rule},
                                     {"display_name", ""},
                                     {"desc", ""},
                                     {"stage_buff", "arena_st"},
                                     {"constraint_hero", Json::array()},
                                     {"constrain_troop", Json::array()}});
    // The ranked arena "ra" offers the formations "fA" ("form_a") and "fB" ("form_b") in its first season.
    Json ranked = testsupport::PlayerDesignData::RankingArenaRow("ra", {});
    ranked["schedule"][0]["formation_setting"] = "fs1";
    data.Add("RankingArena", ranked);
    data.Add("DefenderFormationSetting", Json::parse(R"({"id": "fs1", "name": "d", "cool_down": 0,
        "formation_list": [{"formation": "fA", "show_pic": "", "display_name": "form_a"},
                           {"formation": "fB", "show_pic": "", "display_name": "form_b"}],
        "unlock_cost": []})"));
    data.Add("ArenaRank", Json::parse(R"({"id": "3", "name": "r3", "display_name": "tier_gold",
        "rank_score_min": 0, "rank_score_max": 100})"));
    Json tournament = testsupport::PlayerDesignData::TournamentRow("tour", {});
    tournament["unlock_level"] = 4;
    data.Add("TournamentSetting", tournament);
    data.Load();
    // The texts the tests read stand for themselves.
    testsupport::LoadLanguage({"ui_download_assets=ui_download_assets", "not_join_alliance=not_join_alliance",
                               "ui_unranked=ui_unranked", "ui_arena=ui_arena", "ui_rank_arena=ui_rank_arena",
                               "ui_tournament=ui_tournament", "ui_defense_team_empty_title=ui_defense_team_empty_title",
                               "ui_arena_processing_tip=ui_arena_processing_tip", "error_popup_title=error_popup_title",
                               "arena_challenge_allies_info=arena_challenge_allies_info", "ui_confirm=ui_confirm",
                               "ui_cancel=ui_cancel", "error_1406=error_1406", "error_1409=error_1409", "form_a=form_a",
                               "form_b=form_b", "tier_gold=tier_gold", "ui_alliance_scores=ui_alliance_scores"});

    tips_ = CommonNoticeTip::ShowNoticeTipAction.Subscribe(
        [this](const std::string& text, bool) { events.push_back("tip " + text); });
    autoSearch_ = ArenaChallengeView::NeedAutoShowSearchViewAction.Subscribe(
        [this](bool reopen) { events.push_back(std::string("auto search ") + (reopen ? "true" : "false")); });
    fightData_ = BattleSceneView::SetFightDataAction.Subscribe(
        [this](const std::string& stage, FightType type, const CommandChangeInfo& info, const std::string& layout) {
            events.push_back("fight " + stage + " " + std::to_string(static_cast<int>(type)) + " " +
                             (info.As<ArenaFightBeginResponseData>() ? "reply" : "none") + " " + layout);
            // The battle starts as the battle scene would start it.
            BattleViewEventListener::BattleHasStart = true;
        });
    sent_ = AbstractCommand::RequestSendOutEvent.Subscribe([this](AbstractCommand& command) {
        events.push_back("send " + command.Name().value_or("?") + (GateView::AllResourceLoaded() ? " loaded" : ""));
    });
    network.emplace(h, true);
    ASSERT_TRUE(network->Connect(server));
    // In the game, where the back key closes screens.
    AnyDataChangeListener::EnterGameBefore = true;
}

void ArenaChallengeFixture::TearDown() {
    tips_.Reset();
    autoSearch_.Reset();
    fightData_.Reset();
    sent_.Reset();
    ui.reset();
    network.reset();
    testsupport::LoopbackNetwork::ResetStatics();
    ResetStatics();
    CommandCatalogue::Clear();
    ConnectionSettings::ResetStaticFields();
    I18N::ResetStaticFields();
    AssetBundleManager::ResetStaticFields();
}

std::shared_ptr<UserData> ArenaChallengeFixture::Player(const Json& members) {
    Json player = Json::parse(R"({"id": "p1", "nickname": "Me", "level": 12, "update_time": 1500,
        "arena_laurel": 500, "player_group": {"members": "1"},
        "heroes": {"h1": {"id": "h1", "base_id": "red", "level": 3, "ascension_level": 1, "grow_star": 50},
                   "h2": {"id": "h2", "base_id": "red", "level": 4, "ascension_level": 1, "grow_star": 50},
                   "h3": {"id": "h3", "base_id": "low", "level": 5, "ascension_level": 1, "grow_star": 20}},
        "teams": {"0": {"id": "0", "name": "a", "heroes": {"0": "h1", "1": "h2"}}}})");
    player.merge_patch(members);
    user = UserData::GetUserDataFromJson(player.dump());
    for (const auto& each : user->GetAllHeroes()) each->RefreshPower();
    UserDataUpdateManager::UserDataInstance = user;
    UserDataUpdateManager::Time = 1500;
    return user;
}

std::shared_ptr<ArenaPlayerDetailInfo> ArenaChallengeFixture::Opponent(const std::string& teamKey,
                                                                       const std::string& alliance, const Json& more) {
    Json record = Json::parse(R"({"brief_info": {"player_id": "o1", "name": "Them", "level": 9, "avatar": "",
        "power": 777, "laurel": 640, "rank": 4, "equip_slots_lock": false, "arena_rank": "3",
        "tournament_score": 55, "tournament_rank": 2}})");
    record["alliance_name"] = alliance;
    record["teams"][teamKey] = Json::parse(R"({"id": "0", "formation": "",
        "heroes": {"0": {"id": "oh1", "base_id": "red", "level": 7, "ascension_level": 1, "skill_level": 1,
                         "grow_star": 42}},
        "equipments": {"e1": {"id": "e1", "base_id": "w5", "level": 1, "hero_id": "oh1"}}})");
    record.merge_patch(more);
    return std::make_shared<ArenaPlayerDetailInfo>(record.get<ArenaPlayerDetailInfo>());
}

ArenaChallengeViewParam ArenaChallengeFixture::Junior(std::shared_ptr<ArenaPlayerDetailInfo> opponent, int32_t win,
                                                      int32_t lose) {
    ArenaChallengeViewParam param;
    param.ArenaPlayerDetailInfo = std::move(opponent);
    param.ArenaType = GdsEnumArenaType::Junior;
    param.WinLaurel = win;
    param.LoseLaurel = lose;
    param.ClientVersion = "0";
    return param;
}

ArenaChallengeView* ArenaChallengeFixture::Open(const ArenaChallengeViewParam& param) {
    ui->Manager().ShowUi(ArenaChallengeView::Name, std::make_shared<ArenaChallengeViewParam>(param));
    h.RunUntil([this] { return ui->Manager().GetInStackUi(ArenaChallengeView::Name) != nullptr; }, 60);
    view = dynamic_cast<ArenaChallengeView*>(ui->Manager().GetInStackUi(ArenaChallengeView::Name));
    h.StepFrames(4);
    return view;
}

void ArenaChallengeFixture::Tap(const std::string& pathBelowScreen) {
    h.Tap(kScreenPath + pathBelowScreen);
    h.StepFrames(3);
}

Names ArenaChallengeFixture::Sent() const {
    Names names;
    for (const auto& request : server.Requests())
        if (request.name != "heart_beat") names.push_back(request.name);
    return names;
}

std::string ArenaChallengeFixture::TextAt(const std::string& pathBelowScreen) {
    engine::Node* node = view ? view->GetNode()->Find(pathBelowScreen) : nullptr;
    if (!node) return "(no " + pathBelowScreen + ")";
    if (auto* text = node->GetComponent<engine::Text>()) return text->text;
    if (auto* rich = node->GetComponent<engine::AdvancedText>()) return rich->text;
    return "(no text at " + pathBelowScreen + ")";
}

bool ArenaChallengeFixture::Active(const std::string& pathBelowScreen) {
    engine::Node* node = view ? view->GetNode()->Find(pathBelowScreen) : nullptr;
    return node && node->ActiveInHierarchy();
}

bool ArenaChallengeFixture::IsOpen(const std::string& screen) { return ui->Manager().CheckUiExistInStack(screen); }

testsupport::TestScreen* ArenaChallengeFixture::Screen(const std::string& name) {
    testsupport::TestScreen* screen = ui->Screen(name);
    return screen && screen->GetNode()->ActiveSelf() ? screen : nullptr;
}

ArenaTeamItem* ArenaChallengeFixture::Row(size_t index) {
    if (!view || index >= view->ArenaTeamItems().size()) return nullptr;
    return view->ArenaTeamItems()[index].Get();
}

ArenaTeamHeroCard* ArenaChallengeFixture::OwnCard(size_t row, size_t slot) {
    ArenaTeamItem* item = Row(row);
    return item && slot < item->HeroCardList.size() ? item->HeroCardList[slot].Get() : nullptr;
}

ArenaTeamHeroCard* ArenaChallengeFixture::EnemyCard(size_t slot) {
    ArenaTeamItem* item = view ? view->EnemyTeamItem.Get() : nullptr;
    return item && slot < item->HeroCardList.size() ? item->HeroCardList[slot].Get() : nullptr;
}

}  // namespace arena_challenge_test
