/*
 * Builds a running client around the arena challenge screen: a loopback server, the UI stack, the
 * battle board and the design rows for the three arena kinds. SetUp clears the statics, registers
 * types and commands, fills content and tables, then subscribes and connects; TearDown takes this
 * apart and clears the statics again. A test makes a player and an opponent, calls Open, acts
 * through Tap and reads the screen by paths below its node. Tips, sent commands, fight starts and
 * closing signals land in the one list "events", so their order across these sources can be
 * checked.
 */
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
#include "testsupport/TestData.h"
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

// Tap needs the whole path from the canvas, while TextAt and Active search from the view's own
// node and take just the part below it.
constexpr const char* kScreenPath = "UiCanvas/Normal/ArenaChallengeView/";

// One node without children that fills its parent: the anchors span 0 to 1 and the size adds
// nothing.
Json Node(const std::string& name, Json components) {
    return Json{{"name", name},
                {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}},
                {"components", std::move(components)},
                {"children", Json::array()}};
}
Json Template(const Json& root) { return Json{{"format", "template/1"}, {"root", root}}; }

// Statics outlive a single test, so a selected team or a player left behind would show up in the
// next one. SetUp calls this against what earlier tests left, TearDown against what this one
// leaves.
void ResetStatics() {
    ArenaChallengeView::ResetStaticFields();
    EditTeamPageModelView::ResetStaticFields();
    TeamEditorState::ResetStaticFields();
    SpecialScrollRect::ResetStaticFields();
    BattleSceneView::ResetStaticFields();
    GateView::ResetStaticFields();
    GateView::ResetResourceStaticFields();
    BattleViewEventListener::BattleHasStart = false;
    // Back to the city, whichever scene the last fight start ended in.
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

// The server is built on the harness, so h has to exist first. Members are initialised in the
// order of their declaration, whatever order is written here.
ArenaChallengeFixture::ArenaChallengeFixture() : server(testsupport::GameServer::WakingHarness(h)) {}

// The steps build on each other: statics are cleared before anything is registered, screens are
// registered before their paths are looked up, and rows are added before the tables load.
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
    // Emptied first, so that commands registered by an earlier test do not remain beside the ones
    // added below.
    CommandCatalogue::Clear();
    RegisterBattleFlowCommands();
    RegisterArenaChallenge();

    h.Content().Put(AssetBundleManager::kSpriteAtlasAsset, "{}");
    h.Content().Put(UiEffectHelper::UiGrayMaterialPath, R"({"name": "UiGray"})");
    // The screen and its team row as the sample content holds them.
    for (const std::string& address :
         {std::string(ScreenRegistry::Find(ArenaChallengeView::Name)->path), std::string(ArenaTeamItem::Path)})
        h.Content().Put(address, testsupport::ReadTestFile("content/sample/catalogue/" + address + ".json"));
    // The real battle page, bare: the fight start only opens it and waits for it.
    h.Content().Put(std::string(ScreenRegistry::Find(BattleUiView::Name)->path),
                    Template(Node(BattleUiView::Name, Json::array({{{"type", BattleUiView::Name}}}))).dump());
    // For these screens a test needs to see no more than that they opened, so plain test templates
    // do; Screen finds them by name.
    for (const char* screen : {"CommonDialogue", "ArenaMatchOpponentPopup", "RankArenaSearchView",
                               "ClientNotMatchDialog", "EditTeamPage", "HeroDetailPage"})
        ui->AddScreenTemplate(screen);
    testsupport::AddHeroCardArt(h);
    // The mask node lies beside the layers, under the parent they share. Keeping it in a member
    // lets a test see whether a fight start has put it up or taken it away.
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
    // Adds a hero row on top of the shared builder's defaults. The special flag is written when it
    // is set and otherwise left out of the row.
    auto hero = [this](const std::string& id, int32_t star, const std::string& type, bool special = false,
                       int32_t element = 3) {
        Json row = testsupport::PlayerDesignData::HeroRow(id, star, type, element);
        row["avatar"] = "Avatars/hero";
        if (special) row["is_after_sp"] = 1;
        data.Add("Hero", row);
    };
    // The heroes differ in the branch of the card they reach: "card" has type "2" and so no grow
    // star label, "sp" takes the SP stars and ascensions, "low" and "six" vary the star count, and
    // "six" also has element 5 instead of 3.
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
    // The rows hang together by id: the stage names the view "bv_arena" and the mode "m_boss", and
    // the view names the formation "f_boss". Renaming one of them means renaming it in the rows
    // that point to it.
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
    // The shared builder makes the row; its first season is then pointed at the setting "fs1",
    // which is added right below.
    ranked["schedule"][0]["formation_setting"] = "fs1";
    data.Add("RankingArena", ranked);
    data.Add("DefenderFormationSetting", Json::parse(R"({"id": "fs1", "name": "d", "cool_down": 0,
        "formation_list": [{"formation": "fA", "show_pic": "", "display_name": "form_a"},
                           {"formation": "fB", "show_pic": "", "display_name": "form_b"}],
        "unlock_cost": []})"));
    // The id matches the arena_rank "3" in the record that Opponent builds, so the opponent's tier
    // reads "tier_gold".
    data.Add("ArenaRank", Json::parse(R"({"id": "3", "name": "r3", "display_name": "tier_gold",
        "rank_score_min": 0, "rank_score_max": 100})"));
    Json tournament = testsupport::PlayerDesignData::TournamentRow("tour", {});
    // Below the level 12 of the default player, who therefore meets it; a test can pass Player a
    // lower level for the other case.
    tournament["unlock_level"] = 4;
    data.Add("TournamentSetting", tournament);
    // Has to follow the last Add, so that the tables are built from the full set of rows.
    data.Load();
    // The texts the tests read stand for themselves.
    testsupport::LoadLanguage({"ui_download_assets=ui_download_assets", "not_join_alliance=not_join_alliance",
                               "ui_unranked=ui_unranked", "ui_arena=ui_arena", "ui_rank_arena=ui_rank_arena",
                               "ui_tournament=ui_tournament", "ui_defense_team_empty_title=ui_defense_team_empty_title",
                               "ui_arena_processing_tip=ui_arena_processing_tip", "error_popup_title=error_popup_title",
                               "arena_challenge_allies_info=arena_challenge_allies_info", "ui_confirm=ui_confirm",
                               "ui_cancel=ui_cancel", "error_1406=error_1406", "error_1409=error_1409", "form_a=form_a",
                               "form_b=form_b", "tier_gold=tier_gold", "ui_alliance_scores=ui_alliance_scores"});

    // The subscriptions write lines with a prefix of their own into one list. Their lambdas hold
    // this, so TearDown has to release them before the fixture goes.
    tips_ = CommonNoticeTip::ShowNoticeTipAction.Subscribe(
        [this](const std::string& text, bool) { events.push_back("tip " + text); });
    autoSearch_ = ArenaChallengeView::NeedAutoShowSearchViewAction.Subscribe(
        [this](bool reopen) { events.push_back(std::string("auto search ") + (reopen ? "true" : "false")); });
    // The line holds the stage, the number of the fight type, whether the change info carries a
    // fight-begin reply, and the layout. "none" in the third place means that the battle was set
    // up without the server's answer.
    fightData_ = BattleSceneView::SetFightDataAction.Subscribe(
        [this](const std::string& stage, FightType type, const CommandChangeInfo& info, const std::string& layout) {
            events.push_back("fight " + stage + " " + std::to_string(static_cast<int>(type)) + " " +
                             (info.As<ArenaFightBeginResponseData>() ? "reply" : "none") + " " + layout);
            // The battle starts as the battle scene would start it.
            BattleViewEventListener::BattleHasStart = true;
        });
    // The suffix is decided at the moment of sending, so " loaded" shows that the battle's
    // resources were complete before the command went out. A command without a name appears as
    // "?".
    sent_ = AbstractCommand::RequestSendOutEvent.Subscribe([this](AbstractCommand& command) {
        events.push_back("send " + command.Name().value_or("?") + (GateView::AllResourceLoaded() ? " loaded" : ""));
    });
    // Comes after the subscriptions, so a command sent while connecting is recorded as well.
    network.emplace(h, true);
    // A failed assertion leaves SetUp at once, and GoogleTest then skips the test body but still
    // runs TearDown.
    ASSERT_TRUE(network->Connect(server));
    // In the game, where the back key closes screens.
    AnyDataChangeListener::EnterGameBefore = true;
}

// The subscriptions go first, so that screens closing with the UI add no more events. The statics
// are cleared after the UI and the network are gone, because what those do while they are
// destroyed could set them again.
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

// Builds the player and installs it as the shared instance that the screen and its rows read, so
// it has to run before Open. The default has heroes in two positions of team "0" and holds h3
// outside the team.
std::shared_ptr<UserData> ArenaChallengeFixture::Player(const Json& members) {
    Json player = Json::parse(R"({"id": "p1", "nickname": "Me", "level": 12, "update_time": 1500,
        "arena_laurel": 500, "player_group": {"members": "1"},
        "heroes": {"h1": {"id": "h1", "base_id": "red", "level": 3, "ascension_level": 1, "grow_star": 50},
                   "h2": {"id": "h2", "base_id": "red", "level": 4, "ascension_level": 1, "grow_star": 50},
                   "h3": {"id": "h3", "base_id": "low", "level": 5, "ascension_level": 1, "grow_star": 20}},
        "teams": {"0": {"id": "0", "name": "a", "heroes": {"0": "h1", "1": "h2"}}}})");
    // Merge patch rules apply: objects merge by key, other values replace, and null removes.
    // {"level": 5} changes the level alone, and {"teams": {"0": null}} takes team "0" away.
    player.merge_patch(members);
    user = UserData::GetUserDataFromJson(player.dump());
    // The heroes above come without a power value, so it is computed here from the tables that
    // SetUp loaded.
    for (const auto& each : user->GetAllHeroes()) each->RefreshPower();
    UserDataUpdateManager::UserDataInstance = user;
    // Equal to the update_time in the default record, so by this clock no time has passed since
    // the player was saved.
    UserDataUpdateManager::Time = 1500;
    return user;
}

// The team key decides where the defence team is stored, which lets one builder serve the
// different arena kinds.
std::shared_ptr<ArenaPlayerDetailInfo> ArenaChallengeFixture::Opponent(const std::string& teamKey,
                                                                       const std::string& alliance, const Json& more) {
    Json record = Json::parse(R"({"brief_info": {"player_id": "o1", "name": "Them", "level": 9, "avatar": "",
        "power": 777, "laurel": 640, "rank": 4, "equip_slots_lock": false, "arena_rank": "3",
        "tournament_score": 55, "tournament_rank": 2}})");
    record["alliance_name"] = alliance;
    // The record above has no "teams"; indexing a missing key creates it. The grow star 42 makes
    // the card show "+2", and e1 names oh1 as its wearer.
    record["teams"][teamKey] = Json::parse(R"({"id": "0", "formation": "",
        "heroes": {"0": {"id": "oh1", "base_id": "red", "level": 7, "ascension_level": 1, "skill_level": 1,
                         "grow_star": 42}},
        "equipments": {"e1": {"id": "e1", "base_id": "w5", "level": 1, "hero_id": "oh1"}}})");
    // Applied last, so the extra members can also override the alliance and the team set just
    // before.
    record.merge_patch(more);
    return std::make_shared<ArenaPlayerDetailInfo>(record.get<ArenaPlayerDetailInfo>());
}

// Fills in a junior fight with the given stakes. The result is a plain value, so a test can change
// the kind or other members before it calls Open.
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
    // The screen gets a copy of the parameter, so later changes to the test's own do not reach it.
    // The opponent's record is still shared through its pointer.
    ui->Manager().ShowUi(ArenaChallengeView::Name, std::make_shared<ArenaChallengeViewParam>(param));
    h.RunUntil([this] { return ui->Manager().GetInStackUi(ArenaChallengeView::Name) != nullptr; }, 60);
    // Stays null when the screen did not come up within the limit; the reading helpers below test
    // for that.
    view = dynamic_cast<ArenaChallengeView*>(ui->Manager().GetInStackUi(ArenaChallengeView::Name));
    // Being on the stack marks the start of the screen's life, so a few more frames run for work
    // that follows the opening.
    h.StepFrames(4);
    return view;
}

void ArenaChallengeFixture::Tap(const std::string& pathBelowScreen) {
    h.Tap(kScreenPath + pathBelowScreen);
    // Gives the click's handler and what it sets off a few frames before the test looks at the
    // result.
    h.StepFrames(3);
}

// Reads what the server received, whereas "events" records what the client sent. Heartbeats are
// dropped because their number depends on how long a test runs.
Names ArenaChallengeFixture::Sent() const {
    Names names;
    for (const auto& request : server.Requests())
        if (request.name != "heart_beat") names.push_back(request.name);
    return names;
}

// A missing node or text comes back as a message in brackets, so a failed comparison names the
// path instead of crashing. Plain text is tried before rich text.
std::string ArenaChallengeFixture::TextAt(const std::string& pathBelowScreen) {
    engine::Node* node = view ? view->GetNode()->Find(pathBelowScreen) : nullptr;
    if (!node) return "(no " + pathBelowScreen + ")";
    if (auto* text = node->GetComponent<engine::Text>()) return text->text;
    if (auto* rich = node->GetComponent<engine::AdvancedText>()) return rich->text;
    return "(no text at " + pathBelowScreen + ")";
}

// A node under a hidden parent counts as inactive. So does a path that is not found, which means
// that a misspelt path also reads as false.
bool ArenaChallengeFixture::Active(const std::string& pathBelowScreen) {
    engine::Node* node = view ? view->GetNode()->Find(pathBelowScreen) : nullptr;
    return node && node->ActiveInHierarchy();
}

bool ArenaChallengeFixture::IsOpen(const std::string& screen) { return ui->Manager().CheckUiExistInStack(screen); }

// Gives null for a screen whose own node is switched off, so a non-null result means that it is
// being shown.
testsupport::TestScreen* ArenaChallengeFixture::Screen(const std::string& name) {
    testsupport::TestScreen* screen = ui->Screen(name);
    return screen && screen->GetNode()->ActiveSelf() ? screen : nullptr;
}

// Rows count from 0. An index past the end gives null, as does a view that did not open.
ArenaTeamItem* ArenaChallengeFixture::Row(size_t index) {
    if (!view || index >= view->ArenaTeamItems().size()) return nullptr;
    return view->ArenaTeamItems()[index].Get();
}

ArenaTeamHeroCard* ArenaChallengeFixture::OwnCard(size_t row, size_t slot) {
    ArenaTeamItem* item = Row(row);
    return item && slot < item->HeroCardList.size() ? item->HeroCardList[slot].Get() : nullptr;
}

// The opponent has a single row, held by the view itself and not in the list that Row reads.
ArenaTeamHeroCard* ArenaChallengeFixture::EnemyCard(size_t slot) {
    ArenaTeamItem* item = view ? view->EnemyTeamItem.Get() : nullptr;
    return item && slot < item->HeroCardList.size() ? item->HeroCardList[slot].Get() : nullptr;
}

}  // namespace arena_challenge_test
