// The reward cell as the player meets it: a cell on the Base layer is filled with a reward, its images arrive on
// later frames, and a tap on it (through the raycaster) shows a float tip on the Popup layer or opens a screen.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "foundation/I18N.h"
#include "foundation/game/AwardItem.h"
#include "foundation/ui/FloatTarget.h"
#include "gamedata/rules/YieldItem.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/ui/Canvas.h"
#include "player/EquipmentData.h"
#include "startup/assets/AssetBundleManager.h"
#include "startup/loading/LoadingItemBase.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/FloatTips.h"
#include "testsupport/LanguageLoader.h"
#include "testsupport/LogCapture.h"
#include "testsupport/PlayerDesignData.h"
#include "testsupport/UiFixture.h"
#include "ui/cards/CommonStar.h"
#include "ui/dialogues/LuckyItemFloatViewParam.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiLayer.h"
#include "ui/params/EquipmentParams.h"
#include "ui/params/HeroParams.h"
#include "ui/widgets/CollectFlyAnimationManager.h"
#include "ui/widgets/FloatView.h"
#include "ui/widgets/UiWidgetTypes.h"
#include "ui/widgets/UiYieldItem.h"

namespace {

using Json = nlohmann::ordered_json;
using testsupport::PlayerDesignData;
// A float tip's (name, description).
using TextPair = std::pair<std::string, std::string>;

// The outer list becomes a JSON object because its elements are pairs led by a string, while the
// inner pairs of numbers stay arrays.
Json Rect(float w, float h) { return {{"anchoredPosition", {0, 0}}, {"sizeDelta", {w, h}}}; }

// An animated avatar frame.
std::string FrameTemplate(const std::string& name) {
    return Json{{"format", "template/1"}, {"root", {{"name", name}, {"rect", Rect(80, 80)}}}}.dump();
}

std::shared_ptr<YieldItem> Reward(const Json& entry) { return YieldItem::Create(entry); }
// Attr("p-food", 120) builds [0, 0, ["u", ["p-food", 120]]]. Json::array is spelled out because
// nlohmann/json may read a nested brace list as an object.
std::shared_ptr<YieldItem> Attr(const std::string& address, int32_t value) {
    return Reward(Json::array({0, 0, Json::array({"u", Json::array({address, value})})}));
}
// The tag decides which kind of reward is created, and the arguments have to fit it: "h" takes an
// id and a count, "pa" just an id and "amp" just a count.
std::shared_ptr<YieldItem> Kind(const std::string& tag, const Json& args) {
    return Reward(Json::array({0, 0, Json::array({tag, args})}));
}

// A reward's kind tag and id, for traces.
std::string Label(const YieldItem& reward) {
    // An attribute reward carries its name in UnifiedAttr. If that is null, it falls through to
    // the type and id like the other kinds.
    if (const auto* attr = dynamic_cast<const YieldItemUnifiedAttr*>(&reward))
        if (attr->UnifiedAttr) return "u:" + attr->UnifiedAttr->AttrName.value_or("");
    return reward.Type.value_or("") + ":" + reward.Id.value_or("");
}

// Addresses the harness can serve as sprites, together with ViewHelper::CommonSpritePaths. A new
// case that checks a loaded sprite needs its address in one of the two. The attribute table test
// names icons that are not listed here, which works because it reads the rows and loads nothing.
const char* const Sprites[] = {
    "Common/Sprites/CommonIconAttr/AttrFood",
    "Common/Sprites/CommonIconAttr/AttrGem",
    "Common/Sprites/CommonIconAttr/AttrRecruits",
    "Common/Sprites/CommonIconAttr/AttrMaxWorldEnergy",
    "Icons/Axe",
    "Icons/Box",
    "Icons/Hero",
    "Icons/Troop",
    "Icons/Sword",
    "Icons/Avatar",
    "Common/Sprites/CommonElementIconRed",
    "Common/Sprites/CommonYieldItem/CommonYieldItemBgRed",
    "Common/Sprites/CommonIconAttr/AttrPassIBasic51d",
    "Common/Sprites/CommonIconAttr/AttrPassIBasic52d",
    "Common/Sprites/CommonIconAttr/AttrPass1d",
    "Common/Sprites/CommonIconAttr/AttrPass2d",
    "Mission/Sprites/BattlePassPoint",
    "SpringFestival2022/Sprites/MagatamaUp",
    "Alliance/Sprites/AllianceMission/AllianceMissionPointsIcon",
};

struct RewardCellTest : ::testing::Test {
    testsupport::EngineHarness h;
    // Held by pointer so that it can be built in the middle of SetUp and released in the middle of
    // TearDown, while the harness exists on both occasions.
    std::unique_ptr<testsupport::UiFixture> ui;
    PlayerDesignData data;
    // The cell and its node belong to the engine. BuildCell destroys the old pair and sets both
    // pointers anew, so a pointer copied before that call must not be used after it.
    UiYieldItem* cell = nullptr;
    engine::Node* node = nullptr;

    void SetUp() override {
        AssetBundleManager::ResetStaticFields();
        // Templates name their components by type, so the types are registered before a template
        // is instantiated.
        RegisterUiWidgetTypes();
        ui = std::make_unique<testsupport::UiFixture>(h);
        InstallViewHelperHooks();
        h.Content().Put(AssetBundleManager::kSpriteAtlasAsset, "{}");
        // Tip() looks the panels up by these same names.
        for (const char* name : {"NormalFloatView", "ItemFloatView", "ResourceFloatView"})
            h.Content().Put(std::string("Common/Templates/") + name, testsupport::FloatTipTemplate(name));
        for (const char* sprite : Sprites) h.Content().Put(sprite, "sprite");
        for (const char* icon : ViewHelper::CommonSpritePaths) h.Content().Put(icon, "sprite");
        h.Content().Put("Avatars/Frame", FrameTemplate("Frame"));
        // The same four names are listed in Opened(). A screen added here is not reported there
        // until it is added to that list too.
        for (const char* screen :
             {"LuckyItemFloatView", "HeroDetailPage", "TroopDetailPageViewNew", "HeroEquipmentFloatView"})
            ui->AddScreenTemplate(screen);
        h.Engine().ActiveScene()->CreateRoot("ViewHelper")->AddComponent<ViewHelper>();

        AddItem("axe", 0, "Icons/Axe", 3);
        // Has item type 4 like lucky_box below, but no reward display. The table test expects the
        // SummonCards tip for this one and LuckyLoot for the other, while type 5 gives ChoiceItem.
        AddItem("summon_cards", 4, "Icons/Box", 2);
        AddItem("lucky_box", 4, "Icons/Box", 4,
                Json::array({Json::array({0, 0, Json::array({"u", Json::array({"p-food", 5})})})}));
        AddItem("choice_box", 5, "Icons/Box", 4);
        // The first element spells out std::tuple so that the list has a type and the others can
        // be plain braces. The last value is the hero type: "jade" has type 2, and a tap on it
        // shows a text tip where "knight" opens the hero screen.
        for (auto [id, star, type] : {std::tuple{"knight", 5, "0"}, {"squire", 2, "0"}, {"jade", 4, "2"}}) {
            Json hero = PlayerDesignData::HeroRow(id, star, type);
            hero["avatar"] = "Icons/Hero";
            data.Add("Hero", hero);
        }
        Json sp = PlayerDesignData::HeroRow("sage", 3, "0");
        sp["avatar"] = "Icons/Hero";
        // This flag is what sends the stars of "sage" to SpHeroStars instead of HeroStars.
        sp["is_after_sp"] = 1;
        data.Add("Hero", sp);
        data.AddHeroBasics();
        Json troop = PlayerDesignData::TroopRow("archer", 3, 3);
        troop["avatar"] = "Icons/Troop";
        data.Add("Troop", troop);
        data.AddEquipmentBasics();
        // The two pieces lie on either side of the limit for the rare effect: three stars leave it
        // alone and four switch it on.
        for (auto [id, star] : {std::pair{"dagger3", 3}, {"blade4", 4}}) {
            Json piece = PlayerDesignData::EquipmentRow(id, 1, star);
            piece["icon"] = "Icons/Sword";
            data.Add("Equipment", piece);
        }
        // "crown" has no prefab and shows a still icon. "flame" below names one, so the cell loads
        // that template as an animated frame.
        Json still = PlayerDesignData::AvatarRow("crown", 1, 0);
        still["path"] = "Icons/Avatar";
        still["display_name"] = "avatar_crown";
        still["description"] = "avatar_crown_desc";
        data.Add("PlayerAvatar", still);
        Json animated = PlayerDesignData::AvatarRow("flame", 1, 3600);
        animated["path"] = "Icons/Avatar";
        animated["prefab"] = "Avatars/Frame";
        data.Add("PlayerAvatar", animated);
        // Comes after the last row has been added, since the cells read the loaded tables.
        data.Load();

        // Some keys are left without a text, such as those of the boxes and the gem description.
        // They show as "~" plus the key, and the tests expect exactly that. In the pass texts {0}
        // is replaced by the number of days.
        testsupport::LoadLanguage(
            {"attr_food=Food\nattr_gem=Gems\nattr_world_energy=Stamina\nitem_axe=Axe\nname_knight=Knight\n"
             "name_squire=Squire\narcher=Archer\nitem_axe_desc=Sharp\nname_jade=Jade "
             "Slip\nname_sage=Sage\nskill_jade_desc=Teaches a skill\n"
             "attr_pass_i_basic_5_name=Basic pass {0} days\nattr_pass_i_basic_5_desc=Lasts {0} days\n"
             "avatar_crown=Crown\navatar_crown_desc=Worn by kings\nsuit=Wolf set\n"
             "ui_magatamaup_name=Magatama\nui_magatamaup_desc=Festival loot\n"
             "alliance_active_point_name=Mission points\nalliance_active_point_desc=Earned together"});
        // Raised once the records and texts are there. The two frames let the work it starts run
        // before the first cell is built.
        LoadingItemBase::AllCompleteEvent.Invoke();
        h.StepFrames(2);
        BuildCell();
    }
    void TearDown() override {
        // These function hooks are static and would otherwise outlive the test and the UI they act
        // on.
        FloatTarget::ShowSimpleFloatTip = nullptr;
        AwardItem::ShowResourceFloatMethod = nullptr;
        AwardItem::ShowItemFloatMethod = nullptr;
        UserDataUpdateManager::UserDataInstance.reset();
        I18N::ResetStaticFields();
        // Released before the asset manager's static state is reset on the next line.
        ui.reset();
        AssetBundleManager::ResetStaticFields();
    }

    // The name and description keys follow from the id, so "axe" uses item_axe and item_axe_desc.
    // Without a display argument the reward column stays as ItemRow made it.
    void AddItem(const std::string& id, int32_t type, const std::string& icon, int32_t star,
                 std::optional<Json> display = std::nullopt) {
        Json row = testsupport::ItemRow(id);
        // The item type is stored as a string, while the star below is stored as a number.
        row["type"] = std::to_string(type);
        row["icon_path"] = icon;
        row["star"] = star;
        row["display_name"] = "item_" + id;
        row["description"] = "item_" + id + "_desc";
        if (display) row["conditional_reward_display"] = *display;
        data.Add("Item", row);
    }

    // Without a parent the child goes under the current cell, so node must already be set;
    // BuildCell does that before it adds children.
    engine::Node* Child(const std::string& name, engine::Node* parent = nullptr) {
        engine::Node* child = (parent ? parent : node)->CreateChild(name);
        child->Rect().sizeDelta = {20, 20};
        return child;
    }
    engine::Image* ImageChild(const std::string& name) {
        auto* image = Child(name)->AddComponent<engine::Image>();
        // The children lie on top of the cell. If they took raycasts, a tap would hit them instead
        // of the cell's own image.
        image->raycastTarget = false;
        return image;
    }
    engine::Text* TextChild(const std::string& name) {
        auto* text = Child(name)->AddComponent<engine::Text>();
        text->raycastTarget = false;
        return text;
    }
    CommonStar* StarsChild(const std::string& name) {
        engine::Node* row = Child(name);
        auto* stars = row->AddComponent<CommonStar>();
        // Six stars are more than the five that the best reward here needs, so Shown() can tell a
        // correct count from a full row.
        for (int i = 0; i < 6; ++i) stars->Stars.push_back(Child("Star" + std::to_string(i), row));
        return stars;
    }

    // A cell with every kind's references and a tap source, 100 x 100 in the middle of the screen.
    // An earlier cell goes first, so that a tap by path finds the new one.
    void BuildCell() {
        if (engine::Node* old = ui->Layer(UiLayerEnum::Base)->Find("Cell")) {
            old->GetEngine()->Destroy(old);
            // Lets the Destroy take effect before a new node of the same name is created.
            h.Step();
        }
        node = ui->Layer(UiLayerEnum::Base)->CreateChild("Cell");
        node->Rect().sizeDelta = {100, 100};
        // Gives the cell a graphic for the raycaster to hit, as its child images and texts take no
        // raycasts.
        node->AddComponent<engine::Image>();
        node->AddComponent<FloatTarget>()->FloatViewAlignmentType = FloatViewAlignmentType::TopMiddle;
        cell = node->AddComponent<UiYieldItem>();
        cell->UnifiedAttrIconImage = ImageChild("Icon");
        cell->UnifiedAttrNameText = TextChild("Name");
        cell->UnifiedAttrNumberText = TextChild("Number");
        cell->UnifiedAttrStars = StarsChild("Stars");
        cell->HighItemEffectNode = Child("High");
        cell->PlayerAvatarIconImage = ImageChild("AvatarIcon");
        cell->LimitedAvatar = Child("Limited");
        cell->AvatarFrameName = TextChild("FrameName");
        cell->AvatarContent = Child("AvatarContent");
        cell->HeroAvatarImage = ImageChild("HeroAvatar");
        cell->HeroBackgroundImage = ImageChild("HeroBg");
        cell->HeroNatureElementImage = ImageChild("HeroElement");
        cell->HeroStars = StarsChild("HeroStars");
        cell->SpHeroStars = StarsChild("SpHeroStars");
        cell->HeroNumberText = TextChild("HeroNumber");
        cell->HeroNameText = TextChild("HeroName");
        cell->TroopAvatarImage = ImageChild("TroopAvatar");
        cell->TroopBackgroundImage = ImageChild("TroopBg");
        cell->TroopNatureElementImage = ImageChild("TroopElement");
        cell->TroopStars = StarsChild("TroopStars");
        cell->TroopNumberText = TextChild("TroopNumber");
        cell->TroopNameText = TextChild("TroopName");
        cell->PassImage = ImageChild("PassImage");
        cell->PassNameText = TextChild("PassName");
        cell->EquipmentAvatarImage = ImageChild("EquipmentIcon");
        cell->EquipmentStars = StarsChild("EquipmentStars");
        cell->EquipmentNum = TextChild("EquipmentNum");
        cell->EquipmentSuitPanel = Child("SuitPanel");
        cell->EquipmentSuitNameText = TextChild("SuitName");
        cell->RareEquipEffect = Child("RareEffect");
        // New nodes start active, and the cell does not switch this effect off, so it has to begin
        // hidden for the equipment test to see it come on.
        cell->RareEquipEffect->SetActive(false);
        // The sprites of "sepl" and "amp" rewards are nevertheless expected in
        // UnifiedAttrIconImage; see the test of the point rewards.
        cell->SeasonEventSpecialLootImage = ImageChild("LootOwner");
        cell->AllianceMissionPointImage = ImageChild("MissionOwner");
        cell->AllianceMissionText = TextChild("MissionText");
    }

    // Fills the cell and lets its images arrive.
    void Show(std::shared_ptr<YieldItem> reward) {
        cell->Init(std::move(reward));
        // Two frames are enough for art without added latency. Tests that set a latency of 3 call
        // Init themselves and step five frames.
        h.StepFrames(2);
    }
    static std::string TextOf(const engine::Ref<engine::Text>& text) { return text ? text->text : "<none>"; }
    static std::string SpriteOf(const engine::Ref<engine::Image>& image) {
        return image ? image->sprite.address : "<none>";
    }
    static int Shown(const engine::Ref<CommonStar>& stars) {
        int shown = 0;
        // Looks at a star's own switch, not at whether its row is visible. A hidden row can still
        // count stars, so the special hero test checks the rows separately.
        for (const engine::NodeRef& star : stars->Stars) shown += star->ActiveSelf() ? 1 : 0;
        return shown;
    }

    void Tap() {
        // The tap goes by path through the canvas, so it needs exactly this node name and a cell
        // that can be hit.
        h.Tap("UiCanvas/Base/Cell");
        h.StepFrames(2);
    }
    // The tip of that panel when it is showing: (name, description).
    static std::optional<std::pair<std::string, std::string>> Tip(const std::string& panel) {
        engine::Node* tip = UiLayer::GetUiNode(panel);
        // A hidden tip keeps its node and its old texts, so finding the node is not enough to say
        // that it is showing.
        if (!tip || !tip->ActiveInHierarchy()) return std::nullopt;
        auto* view = tip->GetComponent<FloatView>();
        return std::pair(view->Name->text, view->Desc->text);
    }
    // The screens of the stack, in the order of the names asked for.
    std::vector<std::string> Opened() {
        // Gives a screen opened by the last tap time to reach the stack, so an empty result means
        // that nothing opened and not that it was too early.
        h.StepFrames(2);
        std::vector<std::string> open;
        for (const char* name :
             {"LuckyItemFloatView", "HeroDetailPage", "TroopDetailPageViewNew", "HeroEquipmentFloatView"})
            if (ui->Manager().CheckUiExistInStack(name)) open.push_back(name);
        return open;
    }
    template <class P>
    std::shared_ptr<P> ParamOf(const std::string& screen) {
        testsupport::TestScreen* view = ui->Screen(screen);
        // Null when the screen is not there, which the callers catch with ASSERT_NE before they
        // read the fields.
        return view ? UiViewParam::ParamAs<P>(view->LastParam) : nullptr;
    }
};

// ---- Attributes and items ----

TEST_F(RewardCellTest, AnAttributeShowsItsRowsNameIconAndCountAndAnEmptyRowHidesTheCell) {
    // Three outcomes are covered. A normal row fills the cell, with a count of 0 shown as an empty
    // text. "p-gem_point" is a known name with an empty row, so the cell hides silently.
    // "p-mystery" is an unknown name, so the cell hides and a warning names it.
    struct Case {
        std::string address;
        int32_t value;
        bool shown;
        std::string name, icon, count;
        int stars;
        std::string warning;
    };
    const Case cases[] = {
        {"p-food", 0, true, "Food", "Common/Sprites/CommonIconAttr/AttrFood", "", 0, ""},
        {"p-food", 120, true, "Food", "Common/Sprites/CommonIconAttr/AttrFood", "120", 0, ""},
        {"p-world_energy", 5, true, "Stamina", "Common/Sprites/CommonIconAttr/AttrMaxWorldEnergy", "5", 0, ""},
        {"i-axe", 7, true, "Axe", "Icons/Axe", "7", 3, ""},
        {"p-gem_point", 9, false, "", "", "", 0, ""},
        {"p-mystery", 9, false, "", "", "", 0, "找不到这个字段名称:mystery"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        BuildCell();
        // Opened after BuildCell, so the log covers just the fill of this case.
        testsupport::LogCapture log;
        Show(Attr(c.address, c.value));
        EXPECT_EQ(node->ActiveSelf(), c.shown);
        // Searches for the common start of the message, which also proves that the other rows do
        // not warn.
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "找不到这个字段名称"), !c.warning.empty());
        if (!c.warning.empty()) {
            EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.warning));
        }
        EXPECT_EQ(cell->ItemStar, c.stars);
        if (!c.shown) {
            // A hidden cell ends with the plain tip kind and has no texts to compare, so the
            // remaining checks are skipped.
            EXPECT_EQ(cell->CurrentFloatViewType(), FloatViewType::Normal);
            continue;
        }
        EXPECT_EQ(TextOf(cell->UnifiedAttrNameText), c.name);
        EXPECT_EQ(SpriteOf(cell->UnifiedAttrIconImage), c.icon);
        EXPECT_EQ(TextOf(cell->UnifiedAttrNumberText), c.count);
        EXPECT_EQ(Shown(cell->UnifiedAttrStars), c.stars);
        EXPECT_FALSE(cell->HighItemEffectNode->ActiveSelf());
    }
}

// Asks UnifiedAttrData directly, with no Init and no frames, so the icons are compared as paths
// and need not exist as sprites.
TEST_F(RewardCellTest, TheAttributeTableGivesEachNameItsKeyIconStarAndTip) {
    // The rows whose resource kind or icon does not follow from the name, and the item counts by item type.
    using R = PlayerResourceEnum;
    using Data = UiYieldItem::FloatData;
    struct Case {
        std::string address;
        std::string nameKey, icon;
        int32_t star;
        FloatViewType tip;
        // Holds a resource kind for the p- rows, the item id for the i- rows, and nothing for the
        // empty row.
        Data data;
    };
    const Case cases[] = {
        {"p-jade", "attr_jade", "Common/Sprites/CommonIconAttr/AttrJade", 0, FloatViewType::Resource, R::Jade},
        {"p-exp", "attr_exp", "Common/Sprites/CommonIconAttr/AttrExp", 0, FloatViewType::Resource, R::Exp},
        {"p-titan_energy", "attr_titan_energy", "Common/Sprites/CommonIconTitanEnergy", 0, FloatViewType::Resource,
         R::TitanEnergy},
        {"p-normal_gve_hero_active_times", "attr_normal_gve_hero_active_times", "GVE/Sprites/GveRevive", 0,
         FloatViewType::Resource, R::GveActiveTimes},
        {"p-active_gve_hero_active_times", "attr_active_gve_hero_active_times", "GVE/Sprites/GveRevive", 0,
         FloatViewType::Resource, R::GveActiveTimes},
        {"p-alliance_war_ticket", "attr_alliance_war_ticket", "Common/Sprites/CommonIconGvgEnergy", 0,
         FloatViewType::Resource, R::GvgEnergy},
        {"p-rank_arena_fight_times", "attr_rank_arena_fight_times", "Common/Sprites/AttrRankArenaFightTimes", 0,
         FloatViewType::Resource, R::RankArenaFightTimes},
        {"i-axe", "item_axe", "Icons/Axe", 3, FloatViewType::Item, std::string("axe")},
        {"i-summon_cards", "item_summon_cards", "Icons/Box", 2, FloatViewType::SummonCards,
         std::string("summon_cards")},
        {"i-lucky_box", "item_lucky_box", "Icons/Box", 4, FloatViewType::LuckyLoot, std::string("lucky_box")},
        {"i-choice_box", "item_choice_box", "Icons/Box", 4, FloatViewType::ChoiceItem, std::string("choice_box")},
        {"p-gem_point", "", "", 0, FloatViewType::Normal, Data{}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        const auto reward = std::dynamic_pointer_cast<YieldItemUnifiedAttr>(Attr(c.address, 12));
        ASSERT_NE(reward, nullptr);
        const auto row = UiYieldItem::UnifiedAttrData(*reward);
        // Holds for "p-gem_point" as well: an empty row is still a row, and its empty name is what
        // marks it.
        ASSERT_TRUE(row.has_value());
        EXPECT_EQ(row->NameKey, c.nameKey);
        EXPECT_EQ(row->IconPath, c.icon);
        // The reward asks for 12, but the empty row reports 0.
        EXPECT_EQ(row->Count, c.nameKey.empty() ? 0 : 12);
        EXPECT_EQ(row->Star, c.star);
        EXPECT_EQ(row->TipKind, c.tip);
        EXPECT_EQ(row->TipData, c.data);
    }
}

// The fill stops half way. The tip kind is already Item when the address fails to parse, but no
// text has been written and the cell is not hidden, in contrast to an unknown attribute name.
TEST_F(RewardCellTest, AnItemCountOnAnAddressThatIsNoItemWarnsAndLeavesTheCellUnfilled) {
    testsupport::LogCapture log;
    Show(Attr("p-num", 3));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "解析失败"));
    EXPECT_TRUE(node->ActiveSelf());
    EXPECT_EQ(TextOf(cell->UnifiedAttrNameText), "");
    EXPECT_EQ(TextOf(cell->UnifiedAttrNumberText), "");
    EXPECT_EQ(cell->CurrentFloatViewType(), FloatViewType::Item);
}

TEST_F(RewardCellTest, AnItemIdShowsTheItemAndAnUnknownIdHidesTheCell) {
    cell->Init("axe", UiYieldItemType::Item);
    h.StepFrames(2);
    EXPECT_TRUE(node->ActiveSelf());
    EXPECT_EQ(TextOf(cell->UnifiedAttrNameText), "Axe");
    EXPECT_EQ(SpriteOf(cell->UnifiedAttrIconImage), "Icons/Axe");
    EXPECT_EQ(Shown(cell->UnifiedAttrStars), 3);
    // The reveal star is the reward's, not the item's.
    EXPECT_EQ(cell->ItemStar, 0);
    Tap();
    EXPECT_EQ(Tip("ItemFloatView"), TextPair("Axe", "Sharp"));

    // By id a lucky box is a plain item: its tap shows the item tip, not the box's rewards.
    UiLayer::GetUiNode("ItemFloatView")->GetComponent<FloatView>()->Hide();
    // The tip from the first tap was hidden just before, so the one read below can only come from
    // this item.
    cell->Init("lucky_box", UiYieldItemType::Item);
    h.StepFrames(2);
    Tap();
    EXPECT_EQ(Tip("ItemFloatView"), TextPair("~item_lucky_box", "~item_lucky_box_desc"));
    EXPECT_EQ(Opened(), std::vector<std::string>{});

    // Through this overload an unknown item id just hides the cell. The same situation as a
    // reward, "i-ghost", throws instead, as the test of missing records shows. No frame is needed
    // for the hiding.
    cell->Init("no_such_item", UiYieldItemType::Item);
    EXPECT_FALSE(node->ActiveSelf());
}

// ---- Heroes, troops and equipment ----

TEST_F(RewardCellTest, HeroAndTroopCountsStarsAndArt) {
    // A count of zero is treated differently by the two kinds: a hero shows an empty text and a
    // troop shows "0".
    struct Case {
        std::shared_ptr<YieldItem> reward;
        // A pointer to member, so that one loop can read either the hero's or the troop's count
        // text from the cell built for the case.
        engine::Ref<engine::Text> UiYieldItem::*count;
        std::string shownCount;
        int stars;
    };
    const Case cases[] = {
        {Kind("h", Json::array({"knight", 0})), &UiYieldItem::HeroNumberText, "", 5},
        {Kind("h", Json::array({"knight", 2})), &UiYieldItem::HeroNumberText, "2", 5},
        {Kind("t", Json::array({"archer", 0})), &UiYieldItem::TroopNumberText, "0", 3},
        {Kind("t", Json::array({"archer", 4})), &UiYieldItem::TroopNumberText, "4", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Label(*c.reward) + " x" + std::to_string(c.reward->Value));
        BuildCell();
        Show(c.reward);
        EXPECT_EQ(TextOf(cell->*c.count), c.shownCount);
        // Heroes and troops pass their record's star on as the reveal star. Equipment leaves it at
        // 0, whatever stars it shows.
        EXPECT_EQ(cell->ItemStar, c.stars);
        const bool hero = c.reward->Type == "h";
        EXPECT_EQ(SpriteOf(hero ? cell->HeroAvatarImage : cell->TroopAvatarImage), hero ? "Icons/Hero" : "Icons/Troop");
        EXPECT_EQ(SpriteOf(hero ? cell->HeroNatureElementImage : cell->TroopNatureElementImage),
                  "Common/Sprites/CommonElementIconRed");
        EXPECT_EQ(SpriteOf(hero ? cell->HeroBackgroundImage : cell->TroopBackgroundImage),
                  "Common/Sprites/CommonYieldItem/CommonYieldItemBgRed");
        EXPECT_EQ(Shown(hero ? cell->HeroStars : cell->TroopStars), c.stars);
        EXPECT_EQ(TextOf(hero ? cell->HeroNameText : cell->TroopNameText), hero ? "Knight" : "Archer");
    }
}

// Both star rows are present in the cell, so the reward has to switch one off as well as fill the
// other.
TEST_F(RewardCellTest, ASpecialHeroUsesItsOwnStarRow) {
    Show(Kind("h", Json::array({"sage", 1})));
    EXPECT_FALSE(cell->HeroStars->GetNode()->ActiveSelf());
    EXPECT_TRUE(cell->SpHeroStars->GetNode()->ActiveSelf());
    EXPECT_EQ(Shown(cell->SpHeroStars), 3);

    // Without a special row the ordinary one shows the stars.
    BuildCell();
    // Cleared before the fill, since that is when the cell chooses between the rows.
    cell->SpHeroStars = nullptr;
    Show(Kind("h", Json::array({"sage", 1})));
    EXPECT_TRUE(cell->HeroStars->GetNode()->ActiveSelf());
    EXPECT_EQ(Shown(cell->HeroStars), 3);
}

TEST_F(RewardCellTest, EquipmentShowsItsCountStarsSuitAndTheRareEffectAboveThreeStars) {
    // The rare effect is only ever switched on: at 3 stars it stays as the template has it.
    struct Case {
        std::string baseId;
        int stars;
        // The start state matters because of that: "dagger3" appears twice, once with the effect
        // off and once with it on, and ends as it began both times.
        bool rareAtStart, rare;
        bool suit;
    };
    const Case cases[] = {
        {"dagger3", 3, false, false, false},
        {"dagger3", 3, true, true, false},
        {"blade4", 4, false, true, false},
        {"w5", 5, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.baseId);
        BuildCell();
        cell->RareEquipEffect->SetActive(c.rareAtStart);
        // Starts as the opposite of what is expected, so the check passes only if the cell really
        // sets the panel.
        cell->EquipmentSuitPanel->SetActive(!c.suit);
        Show(Kind("e", Json::array({c.baseId, 1})));
        EXPECT_EQ(TextOf(cell->EquipmentNum), "1");
        EXPECT_EQ(Shown(cell->EquipmentStars), c.stars);
        EXPECT_EQ(cell->RareEquipEffect->ActiveSelf(), c.rare);
        EXPECT_EQ(cell->EquipmentSuitPanel->ActiveSelf(), c.suit);
        if (c.suit) {
            EXPECT_EQ(TextOf(cell->EquipmentSuitNameText), "Wolf set");
        }
        EXPECT_EQ(cell->ItemStar, 0);
    }
}

// The error comes out of Init itself and is not put off to a later frame, so a caller that fills
// cells from outside data has to expect it there.
TEST_F(RewardCellTest, AMissingRecordIsTheTablesNotFoundError) {
    struct Case {
        std::string label;
        // Wraps the call so that both forms of Init, by reward and by id, go through the same
        // loop.
        std::function<void(UiYieldItem&)> fill;
    };
    const Case cases[] = {
        {"hero",
         [](UiYieldItem& c) {
             c.Init(Kind("h", Json::array({"ghost", 1})));
         }},
        {"hero by id", [](UiYieldItem& c) { c.Init("ghost", UiYieldItemType::Hero); }},
        {"troop",
         [](UiYieldItem& c) {
             c.Init(Kind("t", Json::array({"ghost", 1})));
         }},
        {"troop by id", [](UiYieldItem& c) { c.Init("ghost", UiYieldItemType::Troop); }},
        {"equipment",
         [](UiYieldItem& c) {
             c.Init(Kind("e", Json::array({"ghost", 1})));
         }},
        {"avatar", [](UiYieldItem& c) { c.Init(Kind("pa", Json::array({"ghost"}))); }},
        {"item count", [](UiYieldItem& c) { c.Init(Attr("i-ghost", 1)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        BuildCell();
        try {
            c.fill(*cell);
            // Reached when nothing was thrown. By default ADD_FAILURE records the failure without
            // throwing, so the catch below does not swallow it.
            ADD_FAILURE() << "no error";
        } catch (const std::exception& e) {
            // The whole text is compared, so the tables must agree on the wording and report the
            // id they were asked for.
            EXPECT_EQ(std::string(e.what()), "not found data with Id:ghost");
        }
    }
}

// ---- Passes, avatars and points ----

TEST_F(RewardCellTest, APassShowsWholeDaysFromOneDayOn) {
    // The days are the duration divided by 86400, rounded down. 86399 gives 0 and leaves the cell
    // empty, and 172800 + 86399 = 259199 still gives 2. The day count also ends the icon's name,
    // as in "51d" and "52d" for the pass with the id ending in 5.
    struct Case {
        int32_t duration;
        std::string name, icon;
    };
    const Case cases[] = {
        {86399, "", ""},
        {86400, "Basic pass 1 days", "Common/Sprites/CommonIconAttr/AttrPassIBasic51d"},
        {172800, "Basic pass 2 days", "Common/Sprites/CommonIconAttr/AttrPassIBasic52d"},
        {172800 + 86399, "Basic pass 2 days", "Common/Sprites/CommonIconAttr/AttrPassIBasic52d"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.duration);
        BuildCell();
        Show(Kind("ps", Json::array({"pass_i_basic_5", c.duration})));
        EXPECT_EQ(TextOf(cell->PassNameText), c.name);
        EXPECT_EQ(SpriteOf(cell->PassImage), c.icon);
        // The pass below one day has no name to look for in a tip, so it is not tapped.
        if (!c.name.empty()) {
            Tap();
            EXPECT_EQ(Tip("NormalFloatView"),
                      std::pair(c.name, std::string(c.duration < 172800 ? "Lasts 1 days" : "Lasts 2 days")));
        }
    }
}

// The frame is a loaded template placed under AvatarContent, while the still icon is a sprite on
// an image. Switching between the two has to remove one as well as show the other.
TEST_F(RewardCellTest, AnAvatarShowsItsStillIconOrItsFrameAndANewDisplayReplacesTheFrame) {
    Show(Kind("pa", Json::array({"flame"})));
    EXPECT_FALSE(cell->PlayerAvatarIconImage->GetNode()->ActiveSelf());
    EXPECT_TRUE(cell->LimitedAvatar->ActiveSelf());
    ASSERT_EQ(cell->AvatarContent->ChildCount(), 1u);
    // A NodeRef turns false when its node is destroyed. Checking it after the refresh shows that
    // the frame was replaced; the child count is 1 in either case.
    engine::NodeRef first = cell->AvatarContent->Child(0);

    cell->Refresh();
    h.StepFrames(2);
    EXPECT_FALSE(first);
    EXPECT_EQ(cell->AvatarContent->ChildCount(), 1u);

    Show(Kind("pa", Json::array({"crown"})));
    // The frame is gone although the new avatar has none of its own to put in its place.
    EXPECT_EQ(cell->AvatarContent->ChildCount(), 0u);
    EXPECT_TRUE(cell->PlayerAvatarIconImage->GetNode()->ActiveSelf());
    EXPECT_EQ(SpriteOf(cell->PlayerAvatarIconImage), "Icons/Avatar");
    EXPECT_FALSE(cell->LimitedAvatar->ActiveSelf());
    EXPECT_EQ(TextOf(cell->AvatarFrameName), "Crown");
    Tap();
    EXPECT_EQ(Tip("NormalFloatView"), TextPair("Crown", "Worn by kings"));

    // A frame still loading when a still avatar replaces it never joins the cell.
    h.SetLatency("Avatars/Frame", 3);
    cell->Init(Kind("pa", Json::array({"flame"})));
    cell->Init(Kind("pa", Json::array({"crown"})));
    // Five frames outlast the latency of three, so the late frame has had its chance to appear.
    h.StepFrames(5);
    EXPECT_EQ(cell->AvatarContent->ChildCount(), 0u);
    EXPECT_TRUE(cell->PlayerAvatarIconImage->GetNode()->ActiveSelf());
    EXPECT_FALSE(cell->LimitedAvatar->ActiveSelf());
}

// Loads finish in their own time, so a fill must make the earlier ones void. Otherwise the slow
// sprite of the first reward would overwrite the second reward's icon.
TEST_F(RewardCellTest, ALoadThatArrivesAfterALaterFillIsDropped) {
    // The first reward's art is slow; the second fill comes before it arrives.
    h.SetLatency("Common/Sprites/CommonIconAttr/AttrFood", 3);
    cell->Init(Attr("p-food", 1));
    cell->Init(Attr("p-gem", 2));
    h.StepFrames(5);
    EXPECT_EQ(SpriteOf(cell->UnifiedAttrIconImage), "Common/Sprites/CommonIconAttr/AttrGem");

    BuildCell();
    h.SetLatency("Icons/Axe", 3);
    cell->Init(Attr("i-axe", 1));
    // Both kinds use the same icon image, so the late axe would be visible here if it were let
    // through.
    cell->Init(Kind("bpp", Json::array({"s", 4})));
    h.StepFrames(5);
    EXPECT_EQ(SpriteOf(cell->UnifiedAttrIconImage), "Mission/Sprites/BattlePassPoint");

    // An animated frame still loading when the cell turns to another kind never joins it.
    BuildCell();
    h.SetLatency("Avatars/Frame", 3);
    cell->Init(Kind("pa", Json::array({"flame"})));
    cell->Init(Kind("h", Json::array({"knight", 1})));
    h.StepFrames(5);
    // The hero has no frame of its own, so a child here could only be the late one.
    EXPECT_EQ(cell->AvatarContent->ChildCount(), 0u);
}

TEST_F(RewardCellTest, PointRewardsShowTheirFixedIconsAndCounts) {
    // The id plays no part in the icon: "season1" here and "s" in the test above give the same
    // sprite.
    Show(Kind("bpp", Json::array({"season1", 40})));
    EXPECT_EQ(SpriteOf(cell->UnifiedAttrIconImage), "Mission/Sprites/BattlePassPoint");
    EXPECT_EQ(TextOf(cell->UnifiedAttrNumberText), "40");

    BuildCell();
    Show(Kind("amp", Json::array({25})));
    EXPECT_EQ(SpriteOf(cell->UnifiedAttrIconImage), "Alliance/Sprites/AllianceMission/AllianceMissionPointsIcon");
    // The mission points write their count to a text of their own, not to UnifiedAttrNumberText.
    EXPECT_EQ(TextOf(cell->AllianceMissionText), "25");

    BuildCell();
    Show(Kind("sepl", Json::array({"spring"})));
    EXPECT_EQ(SpriteOf(cell->UnifiedAttrIconImage), "SpringFestival2022/Sprites/MagatamaUp");
}

// ---- Taps ----

TEST_F(RewardCellTest, ATapShowsTheTipOfItsKind) {
    // The two texts with "~" have no entry in the loaded language, so the tip shows their keys.
    struct Case {
        std::shared_ptr<YieldItem> reward;
        std::string panel;
        std::pair<std::string, std::string> tip;
    };
    const Case cases[] = {
        {Attr("i-axe", 1), "ItemFloatView", {"Axe", "Sharp"}},
        {Attr("i-summon_cards", 1), "ItemFloatView", {"~item_summon_cards", "~item_summon_cards_desc"}},
        {Attr("p-gem", 30), "ResourceFloatView", {"Gems", "~attr_gem_desc"}},
        {Kind("h", Json::array({"jade", 1})), "NormalFloatView", {"Jade Slip", "Teaches a skill"}},
        {Kind("sepl", Json::array({"spring"})), "NormalFloatView", {"Magatama", "Festival loot"}},
        {Kind("amp", Json::array({3})), "NormalFloatView", {"Mission points", "Earned together"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Label(*c.reward));
        BuildCell();
        Show(c.reward);
        Tap();
        // Tip() returns an optional, so a tip that is hidden or was never created fails here as
        // well as one with wrong texts.
        EXPECT_EQ(Tip(c.panel), c.tip);
        EXPECT_EQ(Opened(), std::vector<std::string>{});
        // The panels outlive the cell. Left showing, the tip of one case could answer for the
        // next.
        for (const char* panel : {"NormalFloatView", "ItemFloatView", "ResourceFloatView"})
            if (engine::Node* tip = UiLayer::GetUiNode(panel)) tip->GetComponent<FloatView>()->Hide();
    }
}

TEST_F(RewardCellTest, ATapOpensTheScreenOfLuckyBoxesHeroesTroopsAndEquipment) {
    struct Case {
        std::shared_ptr<YieldItem> reward;
        std::string screen;
        // The defaults let the rows for heroes, troops and equipment leave out the two lucky box
        // values.
        std::string luckyItem = {};
        bool choice = false;
    };
    const Case cases[] = {
        {Attr("i-lucky_box", 1), "LuckyItemFloatView", "lucky_box", false},
        {Attr("i-choice_box", 1), "LuckyItemFloatView", "choice_box", true},
        {Kind("h", Json::array({"knight", 1})), "HeroDetailPage"},
        {Kind("t", Json::array({"archer", 1})), "TroopDetailPageViewNew"},
        {Kind("e", Json::array({"blade4", 1})), "HeroEquipmentFloatView"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen + " " + c.luckyItem);
        BuildCell();
        Show(c.reward);
        Tap();
        EXPECT_EQ(Opened(), std::vector<std::string>{c.screen});
        // The panel must not even have been created, which is stricter than being hidden.
        EXPECT_EQ(UiLayer::GetUiNode("NormalFloatView"), nullptr);
        if (c.screen == "LuckyItemFloatView") {
            auto param = ParamOf<LuckyItemFloatViewParam>(c.screen);
            ASSERT_NE(param, nullptr);
            EXPECT_EQ(param->ItemId, c.luckyItem);
            EXPECT_EQ(param->IsChoiceItem, c.choice);
            // The box screen is handed the tapped cell's node along with the item.
            EXPECT_EQ(param->Transform.Get(), node);
        } else if (c.screen == "HeroDetailPage") {
            auto param = ParamOf<HeroDetailPageViewIps>(c.screen);
            ASSERT_NE(param, nullptr);
            EXPECT_EQ(param->ShowType, HeroDetailShowType::DisplayMaxMode);
            EXPECT_EQ(param->BaseId, "knight");
        } else if (c.screen == "TroopDetailPageViewNew") {
            auto param = ParamOf<TroopDetailPageViewParam>(c.screen);
            ASSERT_NE(param, nullptr);
            EXPECT_EQ(param->TroopId, "archer");
            // The four flags are joined so that one check covers them: a single true makes it
            // fail.
            EXPECT_FALSE(param->IsFromBag || param->NotClick || param->ShowLevelButton || param->ShowMaxAttr);
            EXPECT_EQ(param->TroopData, nullptr);
        } else {
            auto param = ParamOf<HeroEquipmentFloatViewIps>(c.screen);
            ASSERT_NE(param, nullptr);
            EXPECT_EQ(param->ShowType, EquipmentFloatShowType::AttributeMax);
            ASSERT_EQ(param->EquipmentInfos.size(), 1u);
            EXPECT_EQ(param->EquipmentInfos[0]->BaseId, "blade4");
            // The piece is described by its base id alone; the empty Id says that it is not one of
            // the player's own.
            EXPECT_EQ(param->EquipmentInfos[0]->Id, "");
            EXPECT_EQ(param->EquipmentInfos[0]->Level, 4);
        }
        // Empties the stack so that Opened() reports just the screen of the next case.
        ui->Manager().ClearAllNormalAndPopUpView();
    }
}

TEST_F(RewardCellTest, ACellWithoutATipOfItsOwnShowsNothingWhenTapped) {
    // A hero or troop shown by id shows its record without a count; a kind the cell does not show, by id or as a
    // reward, leaves the template as it is. None of them has a tip, and the item tip shown before stays hidden.
    struct Case {
        std::string label;
        std::function<void(UiYieldItem&)> fill;
        // Names the text in which this kind would show its name, so the loop can check the right
        // field for each row.
        engine::Ref<engine::Text> UiYieldItem::*name;
        std::string shownName;
        engine::Ref<engine::Text> UiYieldItem::*count;
    };
    const Case cases[] = {
        {"hero by id", [](UiYieldItem& c) { c.Init("knight", UiYieldItemType::Hero); }, &UiYieldItem::HeroNameText,
         "Knight", &UiYieldItem::HeroNumberText},
        {"troop by id", [](UiYieldItem& c) { c.Init("archer", UiYieldItemType::Troop); }, &UiYieldItem::TroopNameText,
         "Archer", &UiYieldItem::TroopNumberText},
        {"avatar by id", [](UiYieldItem& c) { c.Init("crown", UiYieldItemType::Avatar); },
         &UiYieldItem::AvatarFrameName, "", &UiYieldItem::UnifiedAttrNumberText},
        {"discount reward",
         [](UiYieldItem& c) {
             c.Init(Kind("cpd", Json::array({"cp", 1})));
         },
         &UiYieldItem::UnifiedAttrNameText, "", &UiYieldItem::UnifiedAttrNumberText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        BuildCell();
        // Showing an item first makes sure that the tip panel exists and holds texts. Without it,
        // the final check would pass merely because no panel had been created.
        Show(Attr("i-axe", 1));
        Tap();
        ASSERT_EQ(Tip("ItemFloatView"), TextPair("Axe", "Sharp"));
        UiLayer::GetUiNode("ItemFloatView")->GetComponent<FloatView>()->Hide();

        // A fresh cell, so that an empty text below means the fill wrote nothing and not that it
        // cleared the axe.
        BuildCell();
        testsupport::LogCapture log;
        c.fill(*cell);
        h.StepFrames(2);
        EXPECT_TRUE(node->ActiveSelf());
        EXPECT_EQ(TextOf(cell->*c.name), c.shownName);
        EXPECT_EQ(TextOf(cell->*c.count), "");
        Tap();
        EXPECT_EQ(Opened(), std::vector<std::string>{});
        EXPECT_EQ(Tip("ItemFloatView"), std::nullopt);
        // Leaving a kind unshown is ordinary behaviour here and must not be logged as an error.
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    }
}

TEST_F(RewardCellTest, AnotherInitReplacesTheTapAndACellWithoutTapSourceIgnoresTaps) {
    // Both fills go to the same cell. If the tap handlers added up, the gem's resource tip would
    // appear next to the new one.
    Show(Attr("p-gem", 1));
    Show(Kind("sepl", Json::array({"spring"})));
    Tap();
    EXPECT_EQ(Tip("ResourceFloatView"), std::nullopt);
    EXPECT_EQ(Tip("NormalFloatView"), TextPair("Magatama", "Festival loot"));

    BuildCell();
    node->GetEngine()->Destroy(node->GetComponent<FloatTarget>());
    // The component has to be gone before the fill that follows, so that the fill finds no tap
    // source.
    h.Step();
    Show(Attr("i-axe", 1));
    Tap();
    EXPECT_EQ(Tip("ItemFloatView"), std::nullopt);
}

// ---- Fly data and icons ----

TEST_F(RewardCellTest, FlyDataReportsTheEndKindRectangleAndSpriteOfTheRewardsKind) {
    // The rectangle is where the fly animation starts. It is compared by node name, using the
    // names given in BuildCell, and "Cell" means that the kind has no image of its own to start
    // from.
    struct Case {
        std::shared_ptr<YieldItem> reward;
        EndPosType end;
        std::string rect;
        std::string sprite;
    };
    const Case cases[] = {
        {Attr("p-gem", 5), EndPosType::Gem, "Icon", "Common/Sprites/CommonIconAttr/AttrGem"},
        {Attr("p-food", 5), EndPosType::Food, "Icon", "Common/Sprites/CommonIconAttr/AttrFood"},
        {Attr("p-recruits", 5), EndPosType::Item, "Icon", "Common/Sprites/CommonIconAttr/AttrRecruits"},
        {Attr("p-world_energy", 5), EndPosType::WorldEnergy, "Icon",
         "Common/Sprites/CommonIconAttr/AttrMaxWorldEnergy"},
        {Attr("i-axe", 5), EndPosType::Item, "Icon", "Icons/Axe"},
        {Kind("h", Json::array({"knight", 1})), EndPosType::Hero, "HeroAvatar", "Icons/Hero"},
        {Kind("t", Json::array({"archer", 1})), EndPosType::Troop, "TroopAvatar", "Icons/Troop"},
        {Kind("e", Json::array({"blade4", 1})), EndPosType::Item, "Cell", ""},
        {Kind("pa", Json::array({"crown"})), EndPosType::PlayerAvatar, "AvatarIcon", "Icons/Avatar"},
        {Kind("ps", Json::array({"pass_x", 172800})), EndPosType::Pass, "Cell",
         "Common/Sprites/CommonIconAttr/AttrPass2d"},
        // A pass shorter than a day flies as one day, though its cell shows nothing.
        {Kind("ps", Json::array({"pass_x", 3600})), EndPosType::Pass, "Cell",
         "Common/Sprites/CommonIconAttr/AttrPass1d"},
        // A lucky box's tip is no item tip: it flies from the cell with the loaded icon.
        {Attr("i-lucky_box", 1), EndPosType::Item, "Cell", "Icons/Box"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Label(*c.reward));
        BuildCell();
        Show(c.reward);
        // Counted rather than flagged, because the callback must run exactly once, and its checks
        // would pass unnoticed if it did not run at all.
        int calls = 0;
        cell->GetFlyDataAsync([&](engine::Node* rect, EndPosType end, const engine::AssetRef& sprite) {
            ++calls;
            EXPECT_EQ(rect ? rect->Name() : "<none>", c.rect);
            EXPECT_EQ(end, c.end);
            EXPECT_EQ(sprite.address, c.sprite);
        });
        // The callback captures locals of this pass by reference, so it has to have run before the
        // pass ends.
        h.StepFrames(2);
        EXPECT_EQ(calls, 1);
    }
}

// The owner is gone while its load is still under way, so the callback must be dropped and not run
// late with a node that no longer exists.
TEST_F(RewardCellTest, FlyDataOfACellDestroyedBeforeTheIconArrivesCallsNothing) {
    // The pass's fly icon is not the one the cell shows, so it is still to load.
    Show(Kind("ps", Json::array({"pass_i_basic_5", 172800})));
    h.SetLatency("Common/Sprites/CommonIconAttr/AttrPass2d", 3);
    bool called = false;
    cell->GetFlyDataAsync([&](engine::Node*, EndPosType, const engine::AssetRef&) { called = true; });
    // From here on node and cell no longer point to live objects, and the test does not touch them
    // again.
    node->GetEngine()->Destroy(node);
    h.StepFrames(5);
    EXPECT_FALSE(called);
}

TEST_F(RewardCellTest, SetSpriteByYieldItemPicksTheImageOfTheKind) {
    // The item image starts with an old sprite, which only a load or a short pass replaces.
    struct Case {
        std::shared_ptr<YieldItem> reward;
        // The two images exclude each other: no row has both enabled. Heroes and troops use the
        // second one and the other kinds that show something use the first.
        bool itemEnabled, heroEnabled;
        std::string itemSprite, heroSprite;
    };
    const Case cases[] = {
        {Attr("p-gem_point", 1), false, false, "Old", ""},
        {Attr("p-food", 1), true, false, "Common/Sprites/CommonIconAttr/AttrFood", ""},
        {Kind("h", Json::array({"knight", 1})), false, true, "Old", "Icons/Hero"},
        {Kind("t", Json::array({"archer", 1})), false, true, "Old", "Icons/Troop"},
        {Kind("e", Json::array({"blade4", 1})), true, false, "Icons/Sword", ""},
        {Kind("pa", Json::array({"crown"})), true, false, "Icons/Avatar", ""},
        {Kind("ps", Json::array({"pass_i_basic_5", 86399})), false, false, "", ""},
        {Kind("ps", Json::array({"pass_i_basic_5", 86400})), true, false,
         "Common/Sprites/CommonIconAttr/AttrPassIBasic51d", ""},
        {Kind("bpp", Json::array({"s", 1})), true, false, "Mission/Sprites/BattlePassPoint", ""},
        {Kind("sepl", Json::array({"spring"})), true, false, "SpringFestival2022/Sprites/MagatamaUp", ""},
        {Kind("amp", Json::array({3})), true, false, "Alliance/Sprites/AllianceMission/AllianceMissionPointsIcon", ""},
        {Attr("i-axe", 1), true, false, "Icons/Axe", ""},
        {Kind("cpd", Json::array({"cp", 1})), false, false, "Old", ""},
    };
    engine::Node* icons = ui->Layer(UiLayerEnum::Base)->CreateChild("Icons");
    auto* item = icons->CreateChild("Item")->AddComponent<engine::Image>();
    auto* hero = icons->CreateChild("Hero")->AddComponent<engine::Image>();
    for (const Case& c : cases) {
        SCOPED_TRACE(Label(*c.reward));
        // The two images serve all the cases, so they are put back to a known state, including the
        // enabled flags that the previous case may have cleared.
        item->SetEnabled(true);
        hero->SetEnabled(true);
        // A kind that shows nothing leaves this address in place and merely disables the image,
        // whereas the pass of 86399 seconds also clears it.
        item->sprite = {"Old"};
        hero->sprite = {};
        // A static call that works on plain images, so no cell is involved in this test.
        UiYieldItem::SetSpriteByYieldItem(*c.reward, item, hero);
        h.StepFrames(2);
        EXPECT_EQ(item->Enabled(), c.itemEnabled);
        EXPECT_EQ(hero->Enabled(), c.heroEnabled);
        EXPECT_EQ(item->sprite.address, c.itemSprite);
        EXPECT_EQ(hero->sprite.address, c.heroSprite);
    }
}

}  // namespace
