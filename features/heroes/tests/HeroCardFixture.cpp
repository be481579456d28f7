#include "features/heroes/tests/HeroCardFixture.h"

#include "features/coop/GveMapViewManager.h"
#include "features/hero_growth/EditTeamPageModelView.h"
#include "features/hero_growth/TeamEditorEvents.h"
#include "features/heroes/cards/HeroCardRegistration.h"
#include "features/heroes/cards/HeroCardViewHelper.h"
#include "foundation/FoundationComponentTypes.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/ui/DragItem.h"
#include "gamedata/store/GdsAbstractFighter.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RectTransformUtility.h"
#include "platform/engine/ui/ScrollRect.h"
#include "startup/assets/AssetBundleManager.h"
#include "startup/boot/StartupHooks.h"
#include "testsupport/LanguageLoader.h"
#include "ui/cards/HeroResourceConfig.h"
#include "ui/dialogues/CommonNoticeTip.h"

using testsupport::PlayerDesignData;

namespace {

template <class C>
C* Part(engine::Node* parent, const std::string& name) {
    return parent->CreateChild(name)->AddComponent<C>();
}

std::vector<engine::NodeRef> Nodes(engine::Node* parent, const std::string& prefix, int count) {
    std::vector<engine::NodeRef> nodes;
    for (int i = 0; i < count; ++i) nodes.emplace_back(parent->CreateChild(prefix + std::to_string(i)));
    return nodes;
}

// A small button in a corner of the card, clear of the card's own tap point.
engine::Button* CornerButton(engine::Node* card, const std::string& name, engine::Vector2 position) {
    engine::Node* node = card->CreateChild(name);
    node->Rect().sizeDelta = {60, 60};
    node->Rect().anchoredPosition = position;
    node->AddComponent<engine::Image>();
    return node->AddComponent<engine::Button>();
}

const char* const kElements[] = {"Yellow", "Purple", "Red", "Blue", "Green", "None"};

}  // namespace

void HeroCardFixture::SetUp() {
    AssetBundleManager::ResetStaticFields();
    RegisterFoundationComponentTypes();
    RegisterHeroCards();
    h.Content().Put(AssetBundleManager::kSpriteAtlasAsset, "{}");
    ui.AddScreenTemplate("HeroDetailPage");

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
    // What the display model reads of every star: team costs, experience and the level tables.
    Gds::Hero& section = data.HeroSection();
    section.TeamCost.emplace();
    section.ExpHeroAdd = Gds::StringIntMap{};
    section.AddExpRate = std::vector<int32_t>{0, 5000};
    section._levelupData.emplace();
    section.TeamCost->insert_or_assign("0", std::vector<int32_t>{1, 2});
    for (int32_t star = 1; star <= 6; ++star) {
        for (int32_t step = 0; step <= 3; ++step)
            section.TeamCost->insert_or_assign(std::to_string(star * 10 + step), std::vector<int32_t>{1, 2});
        (*section.ExpHeroAdd)[std::to_string(star)] = 100;
        Gds::LevelupTable table(3);
        for (int32_t ascend = 1; ascend <= 2; ++ascend) {
            table[ascend].emplace();
            for (int32_t level = 0; level <= 20; ++level)
                table[ascend]->push_back(std::vector<int32_t>{100 + level, level, 0});
        }
        section._levelupData->insert_or_assign(std::to_string(star), table);
    }
    data.Add("GrowStar", Json::parse(R"({"id": "0", "name": "grow", "decomposition_rules": {},
        "ascent_ceiling": {"3": "31", "4": "42", "5": "60"}, "ascent_rules": {},
        "ascent_attr_3": {"0": {"31": [1, 1, 1]}}, "ascent_attr_4": {"0": {"41": [1, 1, 1]}},
        "ascent_attr_5": {"0": {"53": [1, 1, 1]}}, "unlock_cost": [], "block_star_rules": [],
        "grow_star_mark": []})"));
    Design("h5", 5, "0");
    Design("h4", 4, "0");
    Design("h2", 2, "0");
    Design("xp4", 4, "1");
    Design("red5", 5, "0", 3, 2, "Avatars/red");

    auto* config = h.Engine().CreateScene("Art")->CreateRoot("CardArt")->AddComponent<HeroResourceConfig>();
    config->HeroCardAvatarBgPathV2 = "HeroBg/";
    config->HeroCardFramePathV2 = "HeroFrame/";
    config->HeroCardBottomBgPath = "HeroBottom/";
    config->heroCardNewImgPath = "Label/New";
    config->heroCardRealmImgPath = "Label/Realm";
    config->heroCardQualityImgPath = "Label/Quality";
    for (const char* element : kElements)
        for (const char* prefix : {"HeroBg/", "HeroFrame/", "HeroBottom/"})
            h.Content().Put(std::string(prefix) + element, "sprite");
    h.Content().Put("Avatars/hero", "sprite");
    h.Content().Put("Avatars/red", "sprite");
    h.Content().Put("Label/NewEn", "sprite");
    for (const char* realm : {"Wei", "Shu", "Wu", "Qun"})
        h.Content().Put(std::string("Label/Realm") + realm + "En", "sprite");
    for (const char* label : {"Normal", "Good", "Famous", "SSR", "SSRSP", "SP", "DogExpr", "DogSkill"}) {
        h.Content().Put(std::string("Label/QualityTop") + label + "En", "sprite");
        h.Content().Put(std::string("Label/QualityBottom") + label, "sprite");
    }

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
    Json row = PlayerDesignData::HeroRow(id, star, heroType, element);
    row["avatar"] = avatar;
    row["realm"] = std::to_string(realm);
    data.Add("Hero", row);
}

void HeroCardFixture::LoadData() { data.Load(); }

void HeroCardFixture::SignIn(const Json& heroes, Json player) {
    player["heroes"] = heroes;
    user = UserData::GetUserDataFromJson(player.dump());
    for (const auto& hero : user->GetAllHeroes()) hero->RefreshPower();
    UserDataUpdateManager::UserDataInstance = user;
}

void HeroCardFixture::BuildGrid() {
    h.Engine().GetApplication().SetScreenSize(1080, 1920);
    engine::Node* canvas = h.Engine().CreateScene("Cards")->CreateRoot("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::Node* view = canvas->CreateChild("Grid");
    view->Rect().sizeDelta = {1080, 1920};
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->horizontal = false;
    engine::Node* content = view->CreateChild("Content");
    content->Rect().sizeDelta = {1080, 0};
    scroll->content = content;
    scroll->viewport = view;

    // The card template: every part of the card, the labels helper and the drag forwarder.
    engine::Node* root = view->CreateChild("Card");
    root->SetActive(false);
    root->Rect().sizeDelta = {300, 400};
    root->AddComponent<engine::Image>();
    auto* card = root->AddComponent<HeroCardView>();
    card->Button = root->AddComponent<engine::Button>();
    card->Animator = root->AddComponent<engine::Animator>();
    for (const char* trigger : {"Preparing", "Show"})
        card->Animator->controller.parameters.push_back({.name = trigger});
    card->CanvasGroup = root->AddComponent<engine::CanvasGroup>();
    card->DragItem = root->AddComponent<DragItem>();
    card->PortraitBgImage = Part<engine::Image>(root, "PortraitBg");
    card->BorderImage0 = Part<engine::Image>(root, "Border");
    card->PortraitImage = Part<engine::Image>(root, "Portrait");
    card->BottomBg = Part<engine::Image>(root, "Bottom");
    card->HeroNameText = Part<engine::Text>(root, "Name");
    card->LvlText = Part<engine::Text>(root, "Level");
    card->PowerNumText = Part<engine::Text>(root, "Power");
    engine::Node* steps = root->CreateChild("Steps");
    card->StepsContent = steps;
    card->Steps = Nodes(steps, "Step", kSteps);
    card->MaxSteps = Nodes(steps, "MaxStep", kSteps);
    card->IsXpHeroNode = root->CreateChild("XpMark");
    card->SmallDetailButton = CornerButton(root, "Detail", {-110, 160});
    card->RemoveButton = CornerButton(root, "Remove", {110, 160});
    card->SelectEffect = root->CreateChild("Selected");
    // Hidden in the template: the placing screen shows them.
    card->SelectEffect->SetActive(false);
    card->SmallDetailButton->GetNode()->SetActive(false);
    engine::Node* mask = root->CreateChild("Mask");
    mask->Rect().sizeDelta = {300, 400};
    mask->AddComponent<engine::Image>();
    card->MaskObject = mask;
    card->MaskText = Part<engine::Text>(mask, "Text");
    card->SpMaskObject = root->CreateChild("SpMask");
    engine::Node* tip = root->CreateChild("TeamTip");
    card->TeamTip = tip;
    card->TeamTipText = Part<engine::Text>(tip, "Text");
    card->ArenaDefenceTeamFlag = root->CreateChild("ArenaFlag");
    engine::Node* redPoint = root->CreateChild("RedPoint");
    card->HeroRedPoint = redPoint;
    card->HeroRedPointText = Part<engine::Text>(redPoint, "Text");
    engine::Node* grow = root->CreateChild("Grow");
    card->ShowGrowStarTimes = grow;
    card->GrowStarTimes = Part<engine::Text>(grow, "Text");
    engine::Node* stars = root->CreateChild("Stars");
    card->StarListsContent = stars;
    card->StarLists = Nodes(stars, "Star", kStars);
    card->SpecialRuleBoostText = Part<engine::Text>(root, "Boost");
    card->InTeamMark = root->CreateChild("InTeam");
    auto* labels = Part<HeroCardViewHelper>(root, "Labels");
    engine::Node* labelNode = labels->GetNode();
    labels->NewImg = Part<engine::Image>(labelNode, "New");
    engine::Node* realm = labelNode->CreateChild("Realm");
    labels->RealmRoot = realm;
    labels->RealmImg = Part<engine::Image>(realm, "Image");
    engine::Node* top = labelNode->CreateChild("Top");
    labels->QualityTopRoot = top;
    labels->QualityTopImg = Part<engine::Image>(top, "Image");
    engine::Node* bottom = labelNode->CreateChild("Bottom");
    labels->QualityBottomRoot = bottom;
    labels->QualityBottomImg = Part<engine::Image>(bottom, "Image");
    labels->MaskQuality = Nodes(labelNode, "Quality", kQualityFrames);
    card->CardViewHelper = labels;
    cardTemplate = root;

    grid = view->AddComponent<engine::LoopGridView>();
    grid->itemTemplates = {root};
    h.Step();
}

void HeroCardFixture::Bind(std::vector<std::string> ids, HeroCardType type,
                           std::shared_ptr<const std::vector<std::string>> selection) {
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
    ADD_FAILURE() << "no card shows " << id;
    return nullptr;
}

void HeroCardFixture::TapCard(const std::string& id, const std::string& part) {
    HeroCardView* card = Card(id);
    if (!card) return;
    engine::Node* node = part.empty() ? card->GetNode() : card->GetNode()->Find(part);
    ASSERT_TRUE(node) << part;
    h.TapAt(engine::RectTransformUtility::ScreenCentre(*node));
    h.Step();
}

std::vector<std::string> HeroCardFixture::Take() { return std::exchange(events, {}); }

std::vector<int> HeroCardFixture::Shown(const std::vector<engine::NodeRef>& nodes) {
    std::vector<int> shown;
    for (size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i]->ActiveSelf()) shown.push_back(static_cast<int>(i));
    return shown;
}
