/*
 * Builds the world a hero card test runs in and takes it down again. SetUp registers the
 * components, hooks the recorder to the card events, the button sound and the notice tip, queues
 * the common design rows and lays out the grid. It does not load the rows, so a test can still add
 * its own with Design before it calls LoadData, then SignIn, then Bind. TapCard drives a bound
 * card, and what the tap sets off lands in events, which Take hands over. Much of the state
 * touched here is static and outlives a test, so TearDown resets it.
 */
#include "features/heroes/tests/HeroCardFixture.h"

#include "features/coop/coop/GveMapViewManager.h"
#include "features/hero_growth/team_editor/EditTeamPageModelView.h"
#include "features/hero_growth/TeamEditorEvents.h"
#include "features/heroes/cards/HeroCardRegistration.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/game/FoundationComponentTypes.h"
#include "gamedata/store/GdsAbstractFighter.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Scene.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransformUtility.h"
#include "startup/assets/AssetBundleManager.h"
#include "startup/boot/StartupHooks.h"
#include "testsupport/HeroCardTemplate.h"
#include "testsupport/LanguageLoader.h"
#include "ui/dialogues/CommonNoticeTip.h"

using testsupport::PlayerDesignData;

void HeroCardFixture::SetUp() {
    AssetBundleManager::ResetStaticFields();
    RegisterFoundationComponentTypes();
    RegisterHeroCards();
    h.Content().Put(AssetBundleManager::kSpriteAtlasAsset, "{}");
    ui.AddScreenTemplate("HeroDetailPage");

    // The hook is a static function shared by all tests, so the old one is kept for TearDown to
    // put back. The replacement captures this fixture and must not outlive it.
    previousSound_ = StartupHooks::SoundManagerNormalButtonClick;
    StartupHooks::SoundManagerNormalButtonClick = [this] { events.push_back("sound"); };
    clickSubscriptions_.push_back(
        HeroCardView::ClickEvent.Subscribe([this](HeroCardView* card) { events.push_back("Click " + card->Id()); }));
    idSubscriptions_.push_back(HeroCardView::SpHeroClickEvent.Subscribe(
        [this](const std::string& id) { events.push_back("SpHeroClick " + id); }));
    idSubscriptions_.push_back(HeroCardView::ClickInLevelOrBreakDownEvent.Subscribe(
        [this](const std::string& id) { events.push_back("ClickInLevelOrBreakDown " + id); }));
    tipSubscription_ = CommonNoticeTip::ShowNoticeTipAction.Subscribe(
        [this](const std::string& text, bool low) { events.push_back("Tip " + text + (low ? " low" : "")); });

    data.AddHeroBasics();
    data.AddEquipmentBasics();
    data.AddHeroDisplayBasics();
    Design("h5", 5, "0");
    Design("h4", 4, "0");
    Design("h2", 2, "0");
    Design("xp4", 4, "1");
    // red5 has element 3 and a portrait of its own, so a test can hold back that portrait without
    // delaying the cards that use the default one.
    Design("red5", 5, "0", 3, 2, "Avatars/red");

    testsupport::AddHeroCardArt(h);

    testsupport::LoadLanguage(
        {"hero_level_n=Lv.{0}\nname_h5=Five\nname_red5=Red\nui_team=Team\nui_defense_team=Defence\n"
         "ce_event_team_name=Event\nui_new=New\nui_hero_in_team=In a team\nui_hero_locked=Locked\n"
         "stage_star_limit_info=Up to {0} stars\nui_gve_heroes_dormant_info=Resting\n"
         "your_hero_cannot_SP=Cannot become SP"});
    BuildGrid();
}

void HeroCardFixture::TearDown() {
    StartupHooks::SoundManagerNormalButtonClick = previousSound_;
    HeroCardView::ResetStaticFields();
    // SpHeroClickEvent gets its own clear, after the view's static reset.
    HeroCardView::SpHeroClickEvent.Clear();
    EditTeamPageModelView::ResetStaticFields();
    EditTeamPageView::ResetStaticFields();
    GveMapViewManager::ResetStaticFields();
    UserDataUpdateManager::UserDataInstance = nullptr;
    AssetBundleManager::ResetStaticFields();
    I18N::ResetStaticFields();
    GdsAbstractFighter::ResetStaticFields();
}

void HeroCardFixture::Design(const std::string& id, int32_t star, const std::string& heroType, int32_t element,
                             int32_t realm, const std::string& avatar) {
    // The row helper is given no avatar or realm, so both are written onto its result before the
    // row is queued. The realm goes in as text: 5 becomes "5".
    Json row = PlayerDesignData::HeroRow(id, star, heroType, element);
    row["avatar"] = avatar;
    row["realm"] = std::to_string(realm);
    data.Add("Hero", row);
}

void HeroCardFixture::LoadData() { data.Load(); }

void HeroCardFixture::SignIn(const Json& heroes, Json player) {
    // These heroes replace a "heroes" entry the caller may have put in player. The record is
    // turned into text and parsed, and the powers are refreshed before the user is published as
    // the shared instance.
    player["heroes"] = heroes;
    user = UserData::GetUserDataFromJson(player.dump());
    for (const auto& hero : user->GetAllHeroes()) hero->RefreshPower();
    UserDataUpdateManager::UserDataInstance = user;
}

void HeroCardFixture::BuildGrid() {
    h.Engine().GetApplication().SetScreenSize(1080, 1920);
    engine::Node* canvas = h.Engine().CreateScene("Cards")->CreateRoot("Canvas");
    canvas->AddComponent<engine::Canvas>();
    grid = testsupport::BuildLoopGrid(canvas, "Grid", {1080, 1920});
    // The card template: every part of the card, the labels helper and the drag forwarder.
    cardTemplate = testsupport::BuildHeroCard(grid->GetNode(), "Card")->GetNode();
    grid->itemTemplates = {cardTemplate};
    h.Step();
}

void HeroCardFixture::Bind(std::vector<std::string> ids, HeroCardType type,
                           std::shared_ptr<const std::vector<std::string>> selection) {
    // The binding is stored before the refresh because the factory reads these members whenever it
    // builds a cell.
    ids_ = std::move(ids);
    type_ = type;
    selection_ = std::move(selection);
    // The grid keeps the factory of its first refresh, so the factory reads the binding from the fixture.
    PlinthUtils::Utility::LoopGridRefresh(
        *grid,
        [this](engine::LoopGridView& g, int index, int, int) {
            engine::Node* cell = g.NewListViewItem("Card");
            cell->GetComponent<HeroCardView>()->SetData(ids_[static_cast<size_t>(index)], type_, selection_);
            return cell;
        },
        static_cast<int32_t>(ids_.size()));
    h.StepFrames(3);
}

HeroCardView* HeroCardFixture::Card(const std::string& id) {
    for (const auto& [index, cell] : grid->ShownItems()) {
        auto* card = cell->GetComponent<HeroCardView>();
        if (card && card->Id() == id) return card;
    }
    // This failure is not fatal: the caller goes on with a null pointer and has to check it before
    // use.
    ADD_FAILURE() << "no card shows " << id;
    return nullptr;
}

void HeroCardFixture::TapCard(const std::string& id, const std::string& part) {
    HeroCardView* card = Card(id);
    if (!card) return;
    engine::Node* node = part.empty() ? card->GetNode() : card->GetNode()->Find(part);
    // The assertion leaves only this function; the calling test carries on after it.
    ASSERT_TRUE(node) << part;
    h.TapAt(engine::RectTransformUtility::ScreenCentre(*node));
    h.Step();
}

std::vector<std::string> HeroCardFixture::Take() { return std::exchange(events, {}); }

std::vector<int> HeroCardFixture::Shown(const std::vector<engine::NodeRef>& nodes) {
    // With four nodes of which the first and third are active, the result is {0, 2}.
    std::vector<int> shown;
    for (size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i]->ActiveSelf()) shown.push_back(static_cast<int>(i));
    return shown;
}
