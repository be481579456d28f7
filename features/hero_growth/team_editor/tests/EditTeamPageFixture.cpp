/*
 * Runs the real team editor page against a loopback game server, with a page, design data and
 * player written in code. The helpers at the top produce JSON node templates, which SetUp stores
 * as content under the paths the page loads from, after clearing static state and registering
 * types and commands. A test then calls Player to install the user data, Open to show the page,
 * and Tap to use it. Tips, tutorial steps and guide conditions collect in one event log, while
 * Sent lists the requests the server received. TearDown takes the screens down before the network
 * and the static state.
 */
#include "features/hero_growth/team_editor/tests/EditTeamPageFixture.h"

#include "features/hero_growth/team_editor/tests/TeamEditorTestParts.h"

#include <string>
#include <utility>

#include "battle/board/GateView.h"
#include "battle/flow/BattleFlowCommands.h"
#include "battle/flow/PveFightCommand.h"
#include "battle/flow/TitanFightBeginCommand.h"
#include "battle/flow/TutorialStepEventEnum.h"
#include "battle/presentation/BattleHudWidgetTypes.h"
#include "battle/presentation/BattleUiView.h"
#include "battle/presentation/BattleViewEventListener.h"
#include "battle/scene/BattlePopupTypes.h"
#include "battle/scene/BattleSceneView.h"
#include "features/analytics/DataLogUtility.h"
#include "features/arena/DefenderFormationSettingMainView.h"
#include "features/hero_growth/HeroGrowthCommands.h"
#include "features/hero_growth/team_editor/EditTeamHeroPanelView.h"
#include "features/hero_growth/team_editor/EditTeamPageModelView.h"
#include "features/hero_growth/team_editor/EditTeamTopHeroSlot.h"
#include "features/hero_growth/team_editor/TeamGroupItemSlot.h"
#include "features/hero_growth/team_editor/TeamGroupView.h"
#include "features/hero_growth/team_editor/TeamItemView.h"
#include "features/heroes/HeroesRegistration.h"
#include "features/heroes/cards/HeroCardView.h"
#include "features/hud/EnergyView.h"
#include "features/quest/QuestSelections.h"
#include "foundation/I18N.h"
#include "foundation/Messenger.h"
#include "foundation/game/FoundationComponentTypes.h"
#include "gamedata/records/tutorial/GdsTutorial.h"
#include "gamedata/store/GdsAbstractFighter.h"
#include "net/CommandCatalogue.h"
#include "net/CommonData.h"
#include "net/NetworkManager.h"
#include "net/UserDataUpdateManager.h"
#include "net/connection/ConnectionSettings.h"
#include "net/connection/GameConfig.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/render/Material.h"
#include "player/AccountData.h"
#include "player/UserData.h"
#include "startup/assets/AssetBundleManager.h"
#include "startup/boot/SceneController.h"
#include "testsupport/BattleFixture.h"
#include "testsupport/CampaignRows.h"
#include "testsupport/HeroCardTemplate.h"
#include "testsupport/LanguageLoader.h"
#include "testsupport/StageRows.h"
#include "ui/dialogues/CommonDialogueViewParam.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/ScreenRegistry.h"
#include "ui/framework/UiManager.h"
#include "ui/respond/AllianceChatRoutes.h"
#include "ui/respond/AnyDataChangeListener.h"
#include "ui/respond/BattleRespondReactions.h"
#include "ui/respond/EventRespondReactions.h"
#include "ui/respond/HeroEquipmentRoutes.h"
#include "ui/respond/MailTaskRoutes.h"
#include "ui/respond/PassRespondReactions.h"
#include "ui/respond/PurchaseRespondReactions.h"
#include "ui/respond/RankingProfileRoutes.h"
#include "ui/respond/RespondFeatureHooks.h"
#include "ui/respond/RespondRoutes.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/respond/WarCoopBossRoutes.h"
#include "ui/widgets/TableView.h"
#include "ui/widgets/UiEffectHelper.h"
#include "ui/widgets/UiWidgetTypes.h"

namespace editteampage_test {

namespace {

// Where an opened page sits in the UI tree. Tap puts this in front of its argument, so tests write
// paths from the page downwards.
constexpr const char* kPagePath = "UiCanvas/Normal/EditTeamPage/";

// A path counts from the root of the template it is used in. "Battle/Fight" means the node, and
// "Battle/Fight#engine::Button" the button component on it.
Json Ref(const std::string& path) { return Json{{"ref", path}}; }
// Without a rect the node is 80 x 80 with no offset, which is enough for parts that are read but
// not tapped.
Json Node(const std::string& name, Json components = Json::array(), Json children = Json::array(),
          Json rect = Json{{"sizeDelta", {80, 80}}}) {
    return Json{{"name", name},
                {"rect", std::move(rect)},
                {"components", std::move(components)},
                {"children", std::move(children)}};
}
Json At(float x, float y, float w, float h) { return Json{{"anchoredPosition", {x, y}}, {"sizeDelta", {w, h}}}; }
// Text does not take taps, so it cannot cover a button beneath it.
Json Text(const std::string& name) {
    return Node(name, Json::array({{{"type", "engine::Text"}, {"fields", {{"raycastTarget", false}}}}}));
}
// The image comes with the button because a tap needs a graphic to hit.
Json Button(const std::string& name, Json rect, Json children = Json::array()) {
    return Node(name, Json::array({{{"type", "engine::Image"}}, {{"type", "engine::Button"}}}), std::move(children),
                std::move(rect));
}
// Anchors from 0 to 1 with a size difference of 0 stretch the node over its parent. It has no
// image, so the stacked groups do not block taps on the buttons under them.
Json Group(const std::string& name, Json children = Json::array()) {
    return Node(name, Json::array({{{"type", "engine::CanvasGroup"}}}), std::move(children),
                Json{{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}});
}
Json Template(const Json& root) { return Json{{"format", "template/1"}, {"root", root}}; }

// A team group of 1000 x 400: its buttons along the top, its five team items in "Items".
Json TeamGroupCell() {
    // The cell is part of the page template, so its references start at the page's root and not at
    // the cell. Moving the table means changing this prefix too.
    const std::string g = "Groups/Table/Cell/";
    Json fields = {{"ChangeFormationButton", Ref(g + "Formation#engine::Button")},
                   {"ShareButton", Ref(g + "Share#engine::Button")},
                   {"SetDefaultButton", Ref(g + "SetDefault#engine::Button")},
                   {"TeamNumberText", Ref(g + "Number#engine::Text")},
                   {"TeamNameInput", Ref(g + "Name#engine::InputField")},
                   {"EditMark", Ref(g + "EditMark")},
                   {"PowerText", Ref(g + "Power#engine::Text")},
                   {"CostText", Ref(g + "Cost#engine::Text")},
                   {"CurrentTeamMark", Ref(g + "Current")},
                   {"DefaultTeamMark", Ref(g + "Default")},
                   {"TeamItemContent", Ref(g + "Items")},
                   {"BattleItemRow", Ref(g + "ItemRow")},
                   {"ItemSlotContent", Ref(g + "ItemRow/Slots")},
                   {"ArenaItemTip", Ref(g + "ArenaTip")}};
    // The areas do not overlap: the buttons span 120 to 180 in height, the team items -100 to 100
    // and the item row -190 to -110. A tap therefore reaches one of them.
    Json children = Json::array(
        {Button("Formation", At(-400, 150, 100, 60)), Button("Share", At(-250, 150, 100, 60)),
         Button("SetDefault", At(-100, 150, 100, 60)), Text("Number"), Text("Power"), Text("Cost"),
         Node("Name", Json::array({{{"type", "engine::Image"}}, {{"type", "engine::InputField"}}}), Json::array(),
              At(300, 150, 200, 60)),
         Node("EditMark"), Node("Current"), Node("Default"),
         Node("Items", Json::array(), Json::array(), At(0, 0, 1000, 200)),
         Node("ItemRow", Json::array(), Json::array({Node("Slots")}), At(0, -150, 1000, 80)), Node("ArenaTip")});
    Json cell =
        Node("Cell", Json::array({{{"type", "TeamGroupView"}, {"fields", fields}}}), children, At(0, 0, 1000, 400));
    // The pattern for the table's rows is itself hidden. Group looks for the built rows as
    // "Cell0", "Cell1" under "Content".
    cell["active"] = false;
    return cell;
}

Json PageTemplate() {
    // Each key is a field of the page view and each path must name a node in the children below.
    // Renaming a node there means changing its reference here.
    Json fields = {{"CloseButtons", Json::array({Ref("Close#engine::Button")})},
                   {"BattleButtonContainer", Ref("Battle")},
                   {"FightButton", Ref("Battle/Fight#engine::Button")},
                   {"FightButtonBackground", Ref("Battle/Fight#engine::Image")},
                   {"NormalButtonContainer", Ref("Normal")},
                   {"ApplyButton", Ref("Normal/Apply#engine::Button")},
                   {"EnergyCostText", Ref("Cost#engine::Text")},
                   {"TeamGroupsPanel", Ref("Groups#engine::CanvasGroup")},
                   {"HeroPanelGroup", Ref("HeroGroup#engine::CanvasGroup")},
                   {"TroopPanelGroup", Ref("TroopGroup#engine::CanvasGroup")},
                   {"ItemPanelGroup", Ref("ItemGroup#engine::CanvasGroup")},
                   {"EnergyView", Ref("Energy#EnergyView")},
                   {"TeamGroupTableView", Ref("Groups/Table#TableView")},
                   {"InSeasonEventMarks", Json::array({Ref("SeasonMark")})},
                   {"CostReducedMarks", Json::array({Ref("ReducedMark")})},
                   {"ChangeFormationButton", Ref("Formation#engine::Button")},
                   {"RaidPanel", Ref("Raid")},
                   {"RaidTicketText", Ref("Raid/Tickets#engine::Text")},
                   {"RaidOpenButton", Ref("Raid/Open#engine::Button")}};
    // 1200 in height holds three groups of 400, so the first three teams are visible without
    // scrolling.
    Json table =
        Node("Table",
             Json::array({{{"type", "engine::ScrollRect"},
                           {"fields", {{"horizontal", false}, {"content", Ref("Groups/Table/Content")}}}},
                          {{"type", "TableView"}, {"fields", {{"MCell", Ref("Groups/Table/Cell")}}}}}),
             Json::array({Node("Content", Json::array(), Json::array(), At(0, 0, 1000, 1200)), TeamGroupCell()}),
             At(0, 200, 1000, 1200));
    Json energy = Node(
        "Energy",
        Json::array({{{"type", "EnergyView"},
                      {"fields", {{"UseConfigOnEnable", false}, {"NumberText", Ref("Energy/Number#engine::Text")}}}}}),
        Json::array({Text("Number")}), At(300, 900, 200, 60));
    // Fight and Apply sit at -300 and 300, apart from each other even if both containers are
    // active. The three panel groups start empty; AttachHeroPanel fills the hero one on request.
    Json children = Json::array(
        {Button("Close", At(480, 880, 100, 100)),
         Node("Battle", Json::array(), Json::array({Button("Fight", At(-300, -850, 200, 100))}), At(0, 0, 1080, 1920)),
         Node("Normal", Json::array(), Json::array({Button("Apply", At(300, -850, 200, 100))}), At(0, 0, 1080, 1920)),
         Text("Cost"), energy, Group("Groups", Json::array({table})), Group("HeroGroup"), Group("TroopGroup"),
         Group("ItemGroup"), Node("SeasonMark"), Node("ReducedMark"), Button("Formation", At(-480, 880, 100, 100)),
         Node("Raid", Json::array(), Json::array({Text("Tickets"), Button("Open", At(0, 700, 100, 60))}))});
    Json root = Node("EditTeamPage", Json::array({{{"type", "EditTeamPage"}, {"fields", fields}}}), children,
                     Json{{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}});
    return Template(root);
}

// A team item whose empty part is a 180 x 180 button; its content holds no cards.
Json TeamItemTemplate() {
    // This template is loaded on its own, so its references start at the team item, unlike those
    // of the team group cell.
    Json fields = {{"EmptyPart", Ref("Empty")},
                   {"ContentPart", Ref("Content")},
                   {"EmptyBtn", Ref("Empty#engine::Button")},
                   {"EquipmentLock", Ref("Lock")},
                   {"EquipmentUnlock", Ref("Unlock")}};
    return Template(
        Node("TeamItem", Json::array({{{"type", "TeamItemView"}, {"fields", fields}}}),
             Json::array({Button("Empty", At(0, 0, 180, 180)), Node("Content"), Node("Lock"), Node("Unlock")}),
             At(0, 0, 180, 180)));
}

Json RemindTemplate() {
    // The label button refers to the button on its own node by bare name, which works just for
    // direct children of the template's root.
    auto labelButton = [](const std::string& name, float x) {
        return Node(name,
                    Json::array({{{"type", "engine::Image"}},
                                 {{"type", "engine::Button"}},
                                 {{"type", "LabelButton"}, {"fields", {{"Btn", Ref(name + "#engine::Button")}}}}}),
                    Json::array(), At(x, -250, 200, 100));
    };
    // These fields take the LabelButton component, not the engine button that it wraps.
    Json fields = {{"DiscardBtn", Ref("Discard#LabelButton")}, {"SaveBtn", Ref("Save#LabelButton")}};
    // The view's name serves as both node name and component type, so the template follows if that
    // constant changes.
    return Template(Node(RemindTipPopupView::Name,
                         Json::array({{{"type", RemindTipPopupView::Name}, {"fields", fields}}}),
                         Json::array({labelButton("Discard", -200), labelButton("Save", 200)}),
                         Json{{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}));
}

// Runs at the start and at the end of each test: at the start against leftovers from other suites
// in the same process, at the end so that nothing is handed on. A new static that the page touches
// belongs in this list.
void ResetStatics() {
    EditTeamPageModelView::ResetStaticFields();
    EditTeamPageView::ResetStaticFields();
    TeamGroupView::ResetStaticFields();
    TeamItemView::ResetStaticFields();
    TeamGroupItemSlot::ResetStaticFields();
    EditTeamTopHeroSlot::ResetStaticFields();
    HeroCardView::ResetStaticFields();
    TableView::ResetStaticFields();
    DefenderFormationSettingMainView::ResetStaticFields();
    QuestListView::ResetStaticFields();
    DataLogUtility::ResetStaticFields();
    PveFightCommand::ResetStaticFields();
    TitanFightBeginCommand::ResetStaticFields();
    BattleSceneView::ResetStaticFields();
    GateView::ResetStaticFields();
    GateView::ResetResourceStaticFields();
    // These two have no reset of their own here and are set by hand: no battle running, and the
    // city as the current scene.
    BattleViewEventListener::BattleHasStart = false;
    SceneController::CurrentSceneState = SceneEnum::City;
    CommonData::ResetStaticFields();
    UserData::ResetStaticFields();
    // Drops the listeners from SetUp, whose callbacks hold a pointer to this fixture and must not
    // outlive it.
    Messenger::ResetStaticFields();
    GdsAbstractFighter::ResetStaticFields();
    UserDataUpdateManager::UserDataInstance = nullptr;
    UserDataUpdateManager::AllianceInstance = nullptr;
    UserDataUpdateManager::AccountDataInstance = nullptr;
    UiEffectHelper::ResetStaticFields();
    RespondRoutes::Clear();
    ViewRespondListener::ResetStaticFields();
    AnyDataChangeListener::ResetStaticFields();
    // This hook captures the fixture as well when response routing is installed, so it has to go
    // before the fixture does.
    RespondFeatureHooks::HudChangeSceneEvent = nullptr;
    NetworkManager::Hooks::LoginToken = nullptr;
    GameConfig::LOGIN_IP.clear();
    GameConfig::LOGIN_PORT = 0;
}

}  // namespace

// The server is built from the harness, so the harness has to be constructed first. C++ follows
// the order of declaration in the class, not the order written here.
EditTeamPageFixture::EditTeamPageFixture() : server(testsupport::GameServer::WakingHarness(h)) {}

// The order matters: statics are cleared first, then types and commands are registered, then
// content and design data are supplied, and the connection comes last. Tests add their player and
// open the page after this.
void EditTeamPageFixture::SetUp() {
    testsupport::LoopbackNetwork::ResetStatics();
    ResetStatics();
    AssetBundleManager::ResetStaticFields();
    // Sets the test server's own key on the client side before the connection is made.
    ConnectionSettings::Set({testsupport::GameServer::TestKey});
    ui = std::make_unique<testsupport::UiFixture>(h);
    InstallViewHelperHooks();
    RegisterFoundationComponentTypes();
    RegisterUiWidgetTypes();
    RegisterBattlePopupTypes();
    // Cleared first, so that the registrations below start from an empty catalogue.
    CommandCatalogue::Clear();
    RegisterBattleFlowCommands();
    RegisterHeroes();
    RegisterHeroGrowthCommands();
    EnergyView::RegisterType();
    RegisterBattleHudWidgetTypes();

    h.Content().Put(AssetBundleManager::kSpriteAtlasAsset, "{}");
    // FightGreyed recognises the greyed button by this material name, so the two have to agree.
    h.Content().Put(UiEffectHelper::UiGrayMaterialPath, R"({"name": "UiGray"})");
    // The path is taken from the screen registry, so the template lands where the UI manager loads
    // the page from. The lookup result is used unchecked, so the screen must be registered by now.
    h.Content().Put(std::string(ScreenRegistry::Find(EditTeamPageView::Name)->path), PageTemplate().dump());
    h.Content().Put(EditTeamPageView::TeamItemViewPath, TeamItemTemplate().dump());
    h.Content().Put(EditTeamPageView::TeamGroupItemSlotPath, team_editor_test::ItemSlotTemplate().dump());
    h.Content().Put(std::string(ScreenRegistry::Find(RemindTipPopupView::Name)->path), RemindTemplate().dump());
    // The real battle page, bare: the fight start only opens it and waits for it.
    h.Content().Put(std::string(ScreenRegistry::Find(BattleUiView::Name)->path),
                    Template(Node(BattleUiView::Name, Json::array({{{"type", BattleUiView::Name}}}), Json::array(),
                                  Json{{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}))
                        .dump());
    // The tests need these screens just to open. DialogueTitle reads the common dialogue back as a
    // test screen, with the parameter it was shown with.
    for (const char* screen :
         {"CommonDialogue", "TeamShareView", "HeroFullPopUpView", "UseEnergyGoodsView", "NormalItemDetailsView",
          "ArenaView", "RankArenaView", "DefenderFormationSettingMainView", "RaidPopupView"})
        ui->AddScreenTemplate(screen);
    testsupport::AddHeroCardArt(h);
    // The mask is a sibling of the popup layer, hence the step up to the parent. It gets an image
    // here and is handed to the manager as its template.
    mask = ui->Layer(UiLayerEnum::Popup)->Parent()->Find("CommonMask");
    ui->Manager().CommonMaskTemplate = mask->AddComponent<engine::Image>();

    // The battle board, in a scene of its own as at start-up.
    engine::Scene* battle = h.Engine().CreateScene("Battle");
    gate = battle->CreateRoot("GateView")->AddComponent<GateView>();

    data.AddHeroBasics();
    data.AddEquipmentBasics();
    data.AddHeroDisplayBasics();
    // The five heroes that Player creates are all based on this "red" row, so it has to be loaded
    // before any player is parsed.
    Json hero = testsupport::PlayerDesignData::HeroRow("red", 5, "0", 3);
    hero["avatar"] = "Avatars/hero";
    data.Add("Hero", hero);
    // A bag troop of the red element.
    data.Add("Troop", testsupport::PlayerDesignData::TroopRow("red_troop", 3, 3));
    data.Add("Item", testsupport::ItemRow("1072"));
    // The ids form a chain: season "1" holds province "p1", which holds stage "s1". Breaking a
    // link takes the stage out of its season.
    data.Add("Season", testsupport::SeasonRow("1", {"p1"}));
    data.Add("Province", testsupport::ProvinceRow("p1", {"s1"}));
    Json mode = testsupport::StageModeRow("me", {});
    mode["mode_name"] = "easy";
    data.Add("StageModesData", mode);
    Json stage = testsupport::StageRow("s1", "fights");
    // One mode, so each cost list has one entry. A fight costs 6 world energy: the default player
    // with 20 can pay for three, 18 in all, and has 2 left. Looting costs nothing.
    stage["modes_data"] = Json::array({"me"});
    stage["fight_cost"] = Json::array({Json::parse(R"([["c", ["p-world_energy", 6]]])")});
    stage["loot_cost"] = Json::array({Json::array()});
    data.Add("Stage", stage);
    // "lone" lies in no season; the season event "half" cuts the fights of season 1 by a quarter.
    stage["id"] = "lone";
    data.Add("Stage", stage);
    Json event = testsupport::SeasonEventRow("half", {500, 1000, 2000, 2500}, {"1"});
    event["fight_cost_reduce"] = 2500;
    data.Add("SeasonEvent", event);
    data.Add("EnemyFormation",
             Json{{"id", "f1"}, {"name", "f1"}, {"pos_list", Json::array()}, {"pos_dic", Json::object()}});
    // Carries the id "fights" that the stage rows above refer to.
    Json layout = testsupport::BattleLayoutRow("fights", {"m1", ""}, {"boss"});
    data.Add("BattleView", layout);
    // The junior arena opens for every player.
    data.Add("ArenaSetting", Json::parse(R"({"id": "1", "name": "arena", "battle_life": 180, "countdown": 30,
        "stages": [], "season_reward": [], "daily_reward": [], "battle_record_count": 20, "revenge_times": 3,
        "daily_mail_title": "", "season_mail_content": "", "battle_cost": [], "player_group_config": {"default": []}})"));
    // The ranked arena's first season offers the formations "fs1" from the player level 10.
    Json ranked = testsupport::PlayerDesignData::RankingArenaRow("ra", {});
    // Changes just the first schedule entry of the row.
    ranked["schedule"][0]["formation_setting"] = "fs1";
    data.Add("RankingArena", ranked);
    // The default player is level 5 and so below the required 10. A test of the unlocked
    // formations passes a higher level to Player.
    data.Add("DefenderFormationSetting", Json::parse(R"({"id": "d1", "name": "d", "formation_list": [], "cool_down": 0,
                             "unlock_cost": [["b", ["p-level", 10, -1]]]})"));
    data.Load();
    // The texts the tests read stand for themselves.
    testsupport::LoadLanguage(
        {"ui_team=Team", "ui_download_assets=Downloading", "ui_defender_formation_unlock_tips=Unlocks at {0}",
         "ui_defense_team_empty_title=ui_defense_team_empty_title",
         "ui_defense_team_empty_content=ui_defense_team_empty_content",
         "ui_team_must_has_five_heroes=ui_team_must_has_five_heroes",
         "ui_loot_energy_not_enough=ui_loot_energy_not_enough",
         "ui_out_of_world_energy_info=ui_out_of_world_energy_info", "titan_over_title=titan_over_title",
         "titan_over_desc=titan_over_desc", "error_208=error_208", "error_300=error_300",
         "common_dialogue_title=common_dialogue_title", "ui_ok=ui_ok"});

    // The three sources below write to one list, each with its own prefix, so a test can check the
    // order across tips, steps and guide conditions.
    tips_ = CommonNoticeTip::ShowNoticeTipAction.Subscribe(
        [this](const std::string& text, bool) { events.push_back("tip " + text); });
    Messenger::AddListener<TutorialStepEventEnum>(TutorialStepEventName, [this](TutorialStepEventEnum step) {
        events.push_back("step " + std::to_string(static_cast<int32_t>(step)));
    });
    Messenger::AddListener<std::string, TutorialGuideCondition>(
        TutorialGuideEvent,
        [this](std::string condition, TutorialGuideCondition) { events.push_back("guide " + condition); });
    network.emplace(h, true);
    // A failed connection here is fatal: googletest then skips the test body but still runs
    // TearDown.
    ASSERT_TRUE(network->Connect(server));
}

// The tip subscription goes first, so closing the screens adds nothing to the log. The screens
// then go while the network and the static registries they may use still exist, and the statics
// are cleared last.
void EditTeamPageFixture::TearDown() {
    tips_.Reset();
    ui.reset();
    network.reset();
    testsupport::LoopbackNetwork::ResetStatics();
    ResetStatics();
    CommandCatalogue::Clear();
    ConnectionSettings::ResetStaticFields();
    I18N::ResetStaticFields();
    AssetBundleManager::ResetStaticFields();
}

// Installs the global user data, so it belongs after SetUp, which loads the design rows, and
// before Open.
void EditTeamPageFixture::Player(const Json& members) {
    Json player = {{"id", "p1"}, {"level", 5}, {"update_time", 1500}, {"world_energy", 20}};
    Json heroes = Json::object();
    // Five heroes, enough for one full team, all with the same base and values so that their
    // powers are alike.
    for (const char* id : {"h1", "h2", "h3", "h4", "h5"})
        heroes[id] = Json{{"id", id}, {"base_id", "red"}, {"level", 1}, {"ascension_level", 1}, {"grow_star", 50}};
    player["heroes"] = heroes;
    // Replaces whole top-level keys: passing "heroes" drops all five defaults and does not merge
    // with them.
    player.update(members);
    user = UserData::GetUserDataFromJson(player.dump());
    user->MaxTeamCost = 100;
    user->InitSeasonEvent();
    // The powers are worked out here, before the player is installed, so the page's power texts
    // have values to add up.
    for (const auto& each : user->GetAllHeroes()) each->RefreshPower();
    UserDataUpdateManager::UserDataInstance = user;
    // The clock equals the player's default update time, so no time has passed between the two.
    UserDataUpdateManager::Time = 1500;
}

// Shows the page with its own copy of the parameter, waits until it is in the stack and returns
// it. If it does not appear, the cast of a null pointer gives null, and so does this method.
EditTeamPageView* EditTeamPageFixture::Open(const EditTeamPageParam& param) {
    ui->Manager().ShowUi(EditTeamPageView::Name, std::make_shared<EditTeamPageParam>(param));
    h.RunUntil([this] { return !ui->Manager().GetInStackUi(EditTeamPageView::Name) ? false : true; }, 60);
    page = dynamic_cast<EditTeamPageView*>(ui->Manager().GetInStackUi(EditTeamPageView::Name));
    // The table needs some frames to build its groups; before that there are no team items to
    // place.
    h.StepFrames(6);
    // The team items side by side, as the template's layout would place them.
    for (int row = 0; TeamGroupView* group = Group(row); ++row) {
        // Five items get the centres -400, -200, 0, 200 and 400. At 180 wide they leave gaps of
        // 20, so each one can be tapped by itself.
        float x = -400;
        for (const auto& item : group->TeamItemViews()) {
            item->GetNode()->Rect().anchoredPosition = {x, 0};
            x += 200;
        }
    }
    return page;
}

// For tests in which the server's answers must reach the game's own reactions. It needs the
// network that SetUp created, and is separate because other tests can do without the routes.
void EditTeamPageFixture::InstallResponseRouting() {
    // Emptied first, so that calling this does not stack the routes on top of earlier ones.
    RespondRoutes::Clear();
    for (void (*registration)() :
         {&RegisterWarCoopBossRoutes, &RegisterHeroEquipmentRoutes, &RegisterBattleRespondRoutes,
          &RegisterEventRespondRoutes, &RegisterPurchaseRespondRoutes, &RegisterPassRespondRoutes,
          &RegisterMailTaskRoutes, &RegisterRankingProfileRoutes, &RegisterAllianceChatRoutes})
        registration();
    network->ServeScene(server);
    UserDataUpdateManager::AccountDataInstance = std::make_shared<AccountData>();
    NetworkManager::Hooks::LoginToken = [] { return std::string("token-1"); };
    // Scene changes go into the same log as "hud " plus the number of the scene, in order with
    // tips and steps.
    RespondFeatureHooks::HudChangeSceneEvent = [this](SceneEnum scene) {
        events.push_back("hud " + std::to_string(static_cast<int>(scene)));
    };
    // The listener is a component and needs a node in the active scene to live on. The step at the
    // end lets it start before a test sends anything.
    h.Engine().ActiveScene()->CreateRoot("Respond")->AddComponent<ViewRespondListener>();
    AnyDataChangeListener::EnterGameBefore = true;
    h.Step();
}

// False also when there is no open page, no background image or no material, so a test for "not
// greyed" should make sure the page is open.
bool EditTeamPageFixture::FightGreyed() const {
    const engine::Image* image = page ? page->FightButtonBackground.Get() : nullptr;
    return image && image->material && image->material->name == "UiGray";
}

// Call after Open, since it hangs the panel under the page's own hero group.
void EditTeamPageFixture::AttachHeroPanel() {
    engine::Node* groupNode = page->HeroPanelGroup->GetNode();
    engine::Node* panelNode = groupNode->CreateChild("HeroPanel");
    // Inactive while its parts are built, so the panel does not wake half wired. This method
    // leaves it inactive.
    panelNode->SetActive(false);
    panelNode->Rect().sizeDelta = {1080, 1920};
    auto* panel = panelNode->AddComponent<EditTeamHeroPanelView>();
    team_editor_test::BuildHeroPanelParts(*panel, 600, {1080, 1000}, -300);
    // Handed to the page last, once all its parts are in place.
    page->HeroPanel = panel;
}

// Takes a path below the page, such as "Battle/Fight", and lets three frames pass so that the
// effects of the tap show.
void EditTeamPageFixture::Tap(const std::string& pathBelowPage) {
    h.Tap(kPagePath + pathBelowPage);
    h.StepFrames(3);
}

TeamGroupView* EditTeamPageFixture::Group(int row) {
    if (!page) return nullptr;
    engine::Node* cell = page->GetNode()->Find("Groups/Table/Content/Cell" + std::to_string(row));
    // An inactive cell counts as no row, so the loop in Open ends there and a test sees just the
    // groups on display.
    return cell && cell->ActiveSelf() ? cell->GetComponent<TeamGroupView>() : nullptr;
}

std::vector<std::string> EditTeamPageFixture::Sent() const {
    std::vector<std::string> names;
    for (const auto& request : server.Requests())
        if (request.name != "heart_beat") names.push_back(request.name);
    return names;
}

// The assertion leaves this helper, not the calling test, which goes on with the failure recorded.
// The number waited for is printed with it.
void EditTeamPageFixture::UntilAnswered(size_t n) { ASSERT_TRUE(network->UntilAnswered(server, n)) << n; }

// Gives "title / contents", for example "titan_over_title / titan_over_desc", as the loaded texts
// equal their keys. The result is empty when no dialogue was opened, when it is hidden, or when
// its parameter is of another type.
std::string EditTeamPageFixture::DialogueTitle() {
    testsupport::TestScreen* dialogue = ui->Screen("CommonDialogue");
    if (!dialogue || !dialogue->GetNode()->ActiveSelf()) return {};
    auto param = UiViewParam::ParamAs<CommonDialogueViewParam>(dialogue->LastParam);
    return param ? param->Title + " / " + param->Contents : std::string();
}

// Despite sharing its name with the method that shows the page, this overload opens nothing; it
// asks whether the named screen is in the stack.
bool EditTeamPageFixture::Open(const std::string& screen) { return ui->Manager().CheckUiExistInStack(screen); }

}  // namespace editteampage_test
