// The level-up pop-up opened by name as the result pages open it, on templates built in code: what a level gain
// queues in the forced pop-ups, the attribute rows, the merged rewards and energy sums of the levels gained, and
// the guide task screen that closing may open once.

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/flow/TutorialStepEventEnum.h"
#include "battle/scene/PlayerLevelUpPopupView.h"
#include "foundation/I18N.h"
#include "foundation/Messenger.h"
#include "foundation/game/AwardItem.h"
#include "foundation/game/FoundationComponentTypes.h"
#include "foundation/ui/FloatTarget.h"
#include "foundation/ui/ImageText.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/rules/UnifiedAttr.h"
#include "gamedata/rules/Yield.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Settings.h"
#include "player/UserData.h"
#include "startup/assets/AssetBundleManager.h"
#include "startup/loading/LoadingItemBase.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/GameDataLoader.h"
#include "testsupport/PlayerDesignData.h"
#include "testsupport/UiFixture.h"
#include "ui/facade/ViewHelper.h"
#include "ui/forcepopup/ForcePopUpManager.h"
#include "ui/forcepopup/ForcePopupKinds.h"
#include "ui/framework/ScreenRegistry.h"
#include "ui/framework/UiLayer.h"
#include "ui/widgets/FloatView.h"
#include "ui/widgets/UiWidgetTypes.h"

namespace player_level_up_popup_view_test {

namespace {

using Json = nlohmann::json;
using Trace = std::vector<std::string>;

// A queued forced pop-up, known by what queued it.
struct QueuedPop : AbstractPopInfo {
    // The label is the only thing that tells one queued pop-up from another, so the tests compare
    // labels such as "alliance" and "fund 1"; the overrides below return fixed answers.
    explicit QueuedPop(std::string what) : what(std::move(what)) {}
    int32_t Order() const override { return 0; }
    GdsEnumForcedPopupType ForcedPopupType() const override { return GdsEnumForcedPopupType::Summon; }
    SceneEnum PopScene() const override { return SceneEnum::City; }
    // The callback gets nullptr at once because this pop-up opens no view, so a caller waiting on
    // the callback is not held up.
    void DoPop(PopCallback callback) override { callback(nullptr); }
    std::optional<std::string> GetPopupTemplatePath() const override { return std::nullopt; }
    std::string what;
};

// The path is counted from the template's root, and a part after # picks a component on the node:
// "Titan/Num#engine::Text" is the Text on Num under Titan, while plain "Attrs" is the node itself.
Json RefTo(const std::string& path) { return Json{{"ref", path}}; }

// A node is 100 by 100, and y alone moves it, which lets PutTemplates keep the nodes that are
// tapped clear of their siblings.
Json Child(const std::string& name, Json components, Json children = Json::array(), float y = 0) {
    return Json{{"name", name},
                {"rect", {{"anchoredPosition", {0, y}}, {"sizeDelta", {100, 100}}}},
                {"components", std::move(components)},
                {"children", std::move(children)}};
}

// The explicit array matters for a list of one: nlohmann may take bare braces around a single
// value as that value itself, which would leave an object where a list of components is expected.
Json TextNode(const std::string& name) { return Child(name, Json::array({{{"type", "engine::Text"}}})); }

std::string TemplateOf(const Json& root) { return Json{{"format", "template/1"}, {"root", root}}.dump(); }

// Each pair becomes one entry in the order given, so {"p-gem", 10} turns into [0, 0, ["u",
// ["p-gem", 10]]]. The nested array calls keep the lists that start with a string from being read
// as object members.
std::shared_ptr<Yield> Reward(const std::vector<std::pair<std::string, int32_t>>& items) {
    nlohmann::ordered_json entries = nlohmann::ordered_json::array();
    for (const auto& [address, amount] : items)
        entries.push_back(nlohmann::ordered_json::array(
            {0, 0, nlohmann::ordered_json::array({"u", nlohmann::ordered_json::array({address, amount})})}));
    return std::make_shared<Yield>(entries);
}

// A test sets the new level with Player, opens from the old level with Open, and ends the round
// with Close. Meanwhile the listeners from SetUp collect what was queued and which tutorial steps
// were sent, and both records run on across several openings of one test.
class PlayerLevelUpPopupTest : public ::testing::Test {
protected:
    void SetUp() override {
        // These registries and static fields are shared by the whole process, so they are emptied
        // before this test registers its own entries as well as after it.
        ForcePopupKinds::Clear();
        ForcePopUpManager::ResetStaticFields();
        PlayerLevelUpAttrItemCard::ResetStaticFields();
        PlayerLevelUpRewardsItemCard::ResetStaticFields();
        // Levels 0 to 7: rewards on rising from 5 and 6, and the four attributes the pop-up reads.
        data.PlayerSection().RewardPerLevel = {nullptr,
                                               nullptr,
                                               nullptr,
                                               nullptr,
                                               nullptr,
                                               Reward({{"p-gem", 10}, {"p-food", 7}}),
                                               Reward({{"p-gem", 5}})};
        // The lists are indexed by level and end at index 7: rising from 3 to 4 compares 30 with
        // 32 here, and a level of 8 or more lies past the end, which some tests rely on.
        Buff(BuffEffectEnum::MaxWorldEnergy, "p-max_world_energy", {0, 30, 30, 30, 32, 34, 36, 38});
        Buff(BuffEffectEnum::BuffMaxHeroNum, "p-buff_max_hero_num", {0, 20, 20, 20, 22, 22, 22, 24});
        Buff(BuffEffectEnum::MaxArenaEnergy, "p-max_arena_energy", {0, 5, 5, 5, 6, 7, 8, 9});
        Buff(BuffEffectEnum::MaxTitanEnergy, "p-max_titan_energy", {0, 3, 3, 3, 4, 4, 5, 5});
        // Team cost stays at 10 from level 1 on, so it is the attribute that must never produce a
        // row between two such levels.
        Buff(BuffEffectEnum::MaxTeamCost, "p-max_team_cost", {0, 10, 10, 10, 10, 10, 10, 10});
        // The level fund of level 5.
        data.Add("Fund", Json{{"id", "1"},
                              {"name", "1"},
                              {"sku", "fund_1"},
                              {"start_time", 0},
                              {"view_cost", Json::array()},
                              {"purchase_cost", Json::array()},
                              {"quests", Json::array({Json{{"id", "q1"},
                                                           {"requirement", Json::parse(R"([["b", ["level", 5]]])")},
                                                           {"can_trigger", true},
                                                           {"rewards", Json::array()}}})}});
        // The icon path has to match the "Items/Axe" sprite put in PutTemplates; the axe is the
        // one reward here that is an item and not a resource.
        nlohmann::ordered_json axe = testsupport::ItemRow("axe");
        axe["icon_path"] = "Items/Axe";
        data.Add("Item", axe);
        // Tests go on changing the player section and the settings after this call, and the next
        // opening works with the new values.
        data.Load();

        // The kinds are registered by name, and the fund's factory takes an id, which ends up in
        // the label: the fund with id 1 is seen as "fund 1".
        ForcePopupKinds::Add<>("AllianceUnlockPopupInfo", [] { return std::make_shared<QueuedPop>("alliance"); });
        ForcePopupKinds::Add<std::string>("FundPopInfo",
                                          [](std::string id) { return std::make_shared<QueuedPop>("fund " + id); });
        // The cast lets through only the pop-ups made by the two factories above, so anything else
        // pushed to the queue leaves no trace in the record.
        queue = ForcePopUpManager::PushPopInfoAction.Subscribe([this](const ForcePopUpManager::PopInfoPtr& pop) {
            if (auto* known = dynamic_cast<QueuedPop*>(pop.get())) queued.push_back(known->what);
        });
        // The listener holds this fixture's address, so the Messenger reset in TearDown has to
        // remove it before the fixture is destroyed.
        Messenger::AddListener<TutorialStepEventEnum>(TutorialStepEventName, [this](TutorialStepEventEnum step) {
            tutorial.push_back(static_cast<int32_t>(step));
        });

        // Rows are compared by these titles, and {0} is where a sum goes: 74 gives "world +74".
        // Team has a title as well, so a wrongly added team cost row would be readable in a
        // failure.
        I18N::Dictionary()["ui_hero_capcity_up"] = "Heroes";
        I18N::Dictionary()["ui_world_energy_up"] = "Energy";
        I18N::Dictionary()["ui_team_power_up"] = "Team";
        I18N::Dictionary()["use_expedition_energy_item_success"] = "world +{0}";
        I18N::Dictionary()["use_titan_energy_item_success"] = "titan +{0}";
        I18N::Dictionary()["use_arena_energy_item_success"] = "arena +{0}";
        PutTemplates();
        // The guide task screen needs only a template that can open; the test looks at whether it
        // is open and at the parameter it was given.
        ui.AddScreenTemplate("NewGuideTaskMainView");
        h.Step();
    }
    void TearDown() override {
        // The subscription is given up while the action it belongs to is still as the test left
        // it, ahead of the manager's reset below.
        queue.Reset();
        Messenger::ResetStaticFields();
        // The digit test installs spawn and despawn functions that capture the fixture, and this
        // reset keeps them from being called after it is gone.
        ImageText::ResetStaticFields();
        ForcePopupKinds::Clear();
        ForcePopUpManager::ResetStaticFields();
        PlayerLevelUpAttrItemCard::ResetStaticFields();
        PlayerLevelUpRewardsItemCard::ResetStaticFields();
        I18N::Dictionary().clear();
        // Player publishes its user through this static, so it is cleared to keep the next test
        // from starting with this one's player.
        UserDataUpdateManager::UserDataInstance = nullptr;
        AssetBundleManager::ResetStaticFields();
    }

    // Assigning over an existing entry lets a test call this again between two openings to change
    // one attribute's list, as the row test does with the hero capacity.
    void Buff(BuffEffectEnum kind, const char* address, std::vector<int32_t> values) {
        data.PlayerSection().AttrPerLevel.insert_or_assign(
            kind, std::make_shared<BuffEffect>(std::move(values), UnifiedAttr::Create(address)));
    }

    void PutTemplates() {
        // Templates name their components by text, so the types must be registered before the
        // first template is turned into nodes. The order against the Put calls below is free,
        // since those only store text.
        RegisterFoundationComponentTypes();
        RegisterUiWidgetTypes();
        PlayerLevelUpPopupView::RegisterType();
        h.Content().Put(AssetBundleManager::kSpriteAtlasAsset, "{}");
        // These are the icons of the rows and cells that the tests make. Arena and titan energy
        // have none because they never get a row.
        for (const char* sprite :
             {"Common/Sprites/CommonIconAttr/AttrMaxWorldEnergy", "Common/Sprites/CommonIconAttr/AttrMaxTeamCost",
              "Common/Sprites/CommonIconAttr/AttrMaxHeroes", "Common/Sprites/CommonIconAttr/AttrGem",
              "Common/Sprites/CommonIconAttr/AttrFood", "Items/Axe"})
            h.Content().Put(sprite, "sprite");
        // The root node carries the view's own name, which is how Open, Shown and the tap paths
        // find it later.
        const std::string view = PlayerLevelUpPopupView::Name;
        // The titan and arena images point at the parents of their Num texts, so hiding one of
        // these nodes hides its number with it. World energy has a text only and no such switch.
        Json fields = {{"LevelNumberTextField", RefTo("Level#ImageText")},
                       {"AttrContent", RefTo("Attrs")},
                       {"RewardsContent", RefTo("Rewards")},
                       {"TitanEnergyImg", RefTo("Titan")},
                       {"ArenaEnergyImg", RefTo("Arena")},
                       {"WorldEnergyText", RefTo("World#engine::Text")},
                       {"TitanEnergyText", RefTo("Titan/Num#engine::Text")},
                       {"ArenaEnergyText", RefTo("Arena/Num#engine::Text")},
                       {"CloseButtons", Json::array({RefTo("Close#engine::Button")})}};
        // Close sits at -400 and Rewards at 300, clear of the nodes left at 0 and of Level at
        // -200, so a tap aimed at one does not land on another. The tapped nodes carry an Image
        // next to the component that answers the tap.
        Json root = Child(
            view, Json::array({{{"type", "PlayerLevelUpPopupView"}, {"fields", fields}}}),
            Json::array(
                {Child("Level",
                       Json::array({{{"type", "ImageText"}, {"fields", {{"RootTransform", RefTo("Level/Pieces")}}}}}),
                       Json::array({Child("Pieces", Json::array())}), -200),
                 Child("Attrs", Json::array()), Child("Rewards", Json::array(), Json::array(), 300),
                 Child("Titan", Json::array(), Json::array({TextNode("Num")})),
                 Child("Arena", Json::array(), Json::array({TextNode("Num")})), TextNode("World"),
                 Child("Close", Json::array({{{"type", "engine::Image"}}, {{"type", "engine::Button"}}}), Json::array(),
                       -400)}));
        // The path comes from the registry, so the template lies exactly where opening the screen
        // by name looks for it.
        h.Content().Put(std::string(ScreenRegistry::Find(view)->path), TemplateOf(root));
        // A row has no Glow child, and for that reason Shown never adds the glow mark to an
        // attribute line.
        Json row = Child("Row",
                         Json::array({{{"type", "PlayerLevelUpAttrItemCard"},
                                       {"fields",
                                        {{"TitleText", RefTo("Title#engine::Text")},
                                         {"Image", RefTo("Icon#engine::Image")},
                                         {"OldValueText", RefTo("Old#engine::Text")},
                                         {"NewValueText", RefTo("New#engine::Text")}}}}}),
                         Json::array({TextNode("Title"), Child("Icon", Json::array({{{"type", "engine::Image"}}})),
                                      TextNode("Old"), TextNode("New")}));
        h.Content().Put(PlayerLevelUpAttrItemCard::TemplatePath, TemplateOf(row));
        // The cell has its FloatTarget on the root node, so a tap on the cell itself is what
        // brings up the tip.
        Json cell = Child("Cell",
                          Json::array({{{"type", "PlayerLevelUpRewardsItemCard"},
                                        {"fields",
                                         {{"NumberText", RefTo("Num#engine::Text")},
                                          {"RewardsImage", RefTo("Icon#engine::Image")},
                                          {"GemGlow", RefTo("Glow")}}}},
                                       {{"type", "engine::Image"}},
                                       {{"type", "FloatTarget"}}}),
                          Json::array({TextNode("Num"), Child("Icon", Json::array({{{"type", "engine::Image"}}})),
                                       Child("Glow", Json::array())}));
        h.Content().Put(PlayerLevelUpRewardsItemCard::TemplatePath, TemplateOf(cell));
    }

    // The player now at `level`.
    void Player(int32_t level, const std::string& guideTask = {}) {
        // The 5 extra hero slots are added to the hero capacity in the shown rows: a design value
        // of 20 appears as 25.
        Json player = {{"id", "p1"}, {"level", level}, {"extra_max_hero_num", 5}};
        // Without a task the key is left out altogether, so the player has no guide task and not
        // one with an empty id.
        if (!guideTask.empty()) player["guide_task"] = {{"id", guideTask}};
        user = UserData::GetUserDataFromJson(player.dump());
        UserDataUpdateManager::UserDataInstance = user;
    }

    // Opens the pop-up as a result page does, and waits for its cards.
    PlayerLevelUpPopupView* Open(std::any param) {
        // The parameter is the level before the gain and is passed on untouched, so a test can
        // hand over a wrong type. The new level is not passed at all: it is read from the player,
        // which is why Player must be called first.
        UiManager::Instance()->ShowUi(PlayerLevelUpPopupView::Name, param);
        h.RunUntil([&] { return IsOpen(PlayerLevelUpPopupView::Name); }, 30);
        // Being in the stack does not mean that the cards are there yet, so a few more frames go
        // by before anything is read.
        h.StepFrames(4);
        engine::Node* node = ui.Layer(UiLayerEnum::Popup)->Find(PlayerLevelUpPopupView::Name);
        // The node owns the view, so the returned pointer is only borrowed; null means that the
        // pop-up is not under the popup layer.
        return node ? node->GetComponent<PlayerLevelUpPopupView>() : nullptr;
    }
    // Tapping the button runs the view's own closing steps, such as the tutorial event and the
    // guide task check, in the way a player would set them off.
    void Close() {
        h.Tap(std::string("UiCanvas/Popup/") + PlayerLevelUpPopupView::Name + "/Close");
        h.StepFrames(3);
    }
    bool IsOpen(const std::string& name) { return ui.Manager().CheckUiExistInStack(name); }

    // The shown rows or cells under a content node, each as its texts joined.
    std::vector<std::string> Shown(const char* content, std::vector<const char*> texts) {
        std::vector<std::string> shown;
        engine::Node* root =
            ui.Layer(UiLayerEnum::Popup)->Find(std::string(PlayerLevelUpPopupView::Name) + "/" + content);
        // A missing content node gives a line of its own, so a test that expects no rows cannot
        // pass merely because the node was not found.
        if (!root) return {"no " + std::string(content)};
        for (size_t i = 0; i < root->ChildCount(); ++i) {
            engine::Node* child = root->Child(i);
            // Cards left over from an earlier opening are hidden and kept for reuse, so only
            // active children count as shown.
            if (!child->ActiveSelf()) continue;
            std::string line;
            for (const char* text : texts) {
                engine::Node* node = child->Find(text);
                engine::Text* label = node ? node->GetComponent<engine::Text>() : nullptr;
                // A missing text shows as "?" so that the mismatch names the column. With Title,
                // Old and New, a row reads "Energy 30 32".
                line += (line.empty() ? "" : " ") + (label ? label->text : std::string("?"));
            }
            if (engine::Node* glow = child->Find("Glow")) line += glow->ActiveSelf() ? " glow" : "";
            shown.push_back(line);
        }
        return shown;
    }

    // The order of the members matters: the UI fixture is built on the harness, and as members are
    // destroyed in reverse, the harness goes last.
    testsupport::EngineHarness h;
    testsupport::UiFixture ui{h};
    testsupport::PlayerDesignData data;
    // Kept here as well as in the static so that a test can change the player after Player has
    // returned, for instance its id.
    std::shared_ptr<UserData> user;
    Trace queued;
    std::vector<int32_t> tutorial;
    Event<ForcePopUpManager::PopInfoPtr>::Subscription queue;
};

// The alliance unlock needs a start at 3 or below and an end at 4 or above: 4 to 5 starts too late
// and 1 to 3 ends too early. The fund asks only for level 5, whatever the old level was.
TEST_F(PlayerLevelUpPopupTest, RisingPastLevel3QueuesTheAllianceUnlockAndEveryOpeningExaminesTheFunds) {
    struct Case {
        int32_t from;
        int32_t to;
        Trace queued;
    };
    for (const Case& c : {Case{3, 4, {"alliance"}}, Case{1, 4, {"alliance"}}, Case{4, 5, {"fund 1"}}, Case{1, 3, {}},
                          Case{2, 5, {"alliance", "fund 1"}}}) {
        Player(c.to);
        ASSERT_NE(Open(c.from), nullptr) << c.from << " to " << c.to;
        // The exchange empties the record for the next case. The comparison also fixes the order,
        // with the alliance unlock ahead of the fund in the rise from 2 to 5.
        EXPECT_EQ(std::exchange(queued, {}), c.queued) << c.from << " to " << c.to;
        Close();
    }
}

TEST_F(PlayerLevelUpPopupTest, AParameterThatIsNotAnIntShowsNothingButTheFundsAreStillExamined) {
    Player(5);
    // std::any gives its value back only for the exact type, so even the 64-bit 3 is not read as a
    // level, just like the text and the empty value.
    for (const std::any& param : {std::any(std::string("3")), std::any(), std::any(int64_t{3})}) {
        PlayerLevelUpPopupView* view = Open(param);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(std::exchange(queued, {}), Trace{"fund 1"}) << "no alliance unlock from an unread level";
        EXPECT_TRUE(view->Attributes().empty());
        EXPECT_TRUE(view->Rewards().empty());
        EXPECT_EQ(Shown("Attrs", {"Title"}), std::vector<std::string>{});
        EXPECT_EQ(Shown("Rewards", {"Num"}), std::vector<std::string>{});
        Close();
    }
}

TEST_F(PlayerLevelUpPopupTest, RowsShowTheAttributesThatChangedAndTheHeroCapacityCountsTheBoughtSlots) {
    // 3 -> 4: world energy 30 -> 32 and hero capacity 20 -> 22 changed, team cost stayed 10; arena and titan
    // energy changed but never get a row.
    Player(4);
    PlayerLevelUpPopupView* view = Open(3);
    ASSERT_NE(view, nullptr);
    // The attributes hold the plain design values, 20 and 22 for the hero capacity, without the
    // player's own extra slots.
    EXPECT_EQ(view->Attributes(), (std::vector<PlayerAttrData>{{BuffEffectEnum::MaxWorldEnergy, 30, 32},
                                                               {BuffEffectEnum::BuffMaxHeroNum, 20, 22}}));
    // The 5 extra slots from Player are added to both sides here: 20 + 5 = 25 and 22 + 5 = 27.
    EXPECT_EQ(Shown("Attrs", {"Title", "Old", "New"}), (std::vector<std::string>{"Energy 30 32", "Heroes 25 27"}));
    Close();

    // Reopened from 6 to 7 the second row goes away and the first is reused.
    Player(7);
    view = Open(6);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(Shown("Attrs", {"Title", "Old", "New"}), (std::vector<std::string>{"Energy 36 38", "Heroes 27 29"}));
    // Level 7 now has the same 22 as level 6, so the hero capacity no longer changes. Until this
    // call it rose from 22 to 24, and the opening above still showed two rows.
    Buff(BuffEffectEnum::BuffMaxHeroNum, "p-buff_max_hero_num", {0, 20, 20, 20, 22, 22, 22, 22});
    Close();
    view = Open(6);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(Shown("Attrs", {"Title", "Old", "New"}), (std::vector<std::string>{"Energy 36 38"}));
}

TEST_F(PlayerLevelUpPopupTest, TheRewardsAndEnergiesOfEveryLevelGainedAddUp) {
    Player(7);
    PlayerLevelUpPopupView* view = Open(5);
    ASSERT_NE(view, nullptr);
    // Rewards of rising from 5 and 6, merged; the energies of levels 6 and 7.
    EXPECT_EQ(Shown("Rewards", {"Num"}), (std::vector<std::string>{"15 glow", "7"}));
    // The sum takes the full value of each level reached and not the difference between levels: 36
    // for level 6 and 38 for level 7. The 34 of the starting level 5 is left out.
    EXPECT_EQ(view->WorldEnergyNum(), 36 + 38);
    EXPECT_EQ(view->ArenaEnergyNum(), 8 + 9);
    EXPECT_EQ(view->TitanEnergyNum(), 5 + 5);
    engine::Node* page = ui.Layer(UiLayerEnum::Popup)->Find(PlayerLevelUpPopupView::Name);
    EXPECT_EQ(page->Find("World")->GetComponent<engine::Text>()->text, "world +74");
    EXPECT_EQ(page->Find("Arena/Num")->GetComponent<engine::Text>()->text, "arena +17");
    // The sum is worked out in any case; the unlock cost decides only whether the line can be
    // seen.
    EXPECT_FALSE(page->Find("Titan")->ActiveSelf()) << "no alliance unlock cost in the design data";
    EXPECT_FALSE(page->Find("Arena")->ActiveSelf()) << "no arena unlock cost for the player's group";
    Close();

    // The titan line shows once the alliance's unlock cost passes: from level 8 here.
    data.Setting.Alliance = std::make_shared<Alliance>();
    data.Setting.Alliance->UnLockCost =
        std::make_shared<Cost>(nlohmann::ordered_json::parse(R"([["b", ["p-level", 8, -1]]])"));
    // Both openings start from level 5, so the player's level against the cost is what turns the
    // line on.
    for (const auto& [level, shown] : {std::pair{7, false}, std::pair{8, true}}) {
        Player(level);
        ASSERT_NE(Open(5), nullptr);
        page = ui.Layer(UiLayerEnum::Popup)->Find(PlayerLevelUpPopupView::Name);
        EXPECT_EQ(page->Find("Titan")->ActiveSelf(), shown) << level;
        Close();
    }

    // Levels past the design data's lists: no rewards, and an attribute that does not reach the new level is
    // left out of the sums too.
    Player(9);
    view = Open(6);
    ASSERT_NE(view, nullptr);
    // The rise from 6 to 9 asks for the rewards of indexes 6, 7 and 8, but the list ends at 6, so
    // only its 5 gems remain.
    EXPECT_EQ(Shown("Rewards", {"Num"}), (std::vector<std::string>{"5 glow"}));
    // Level 7 has a value of 38, yet it is not counted: the list does not reach level 9, so the
    // whole attribute drops out and not just the levels without a value.
    EXPECT_EQ(view->WorldEnergyNum(), 0);
    EXPECT_TRUE(view->Attributes().empty());
}

TEST_F(PlayerLevelUpPopupTest, TheLevelIsDrawnInDigitImagesWithoutALeadingZero) {
    // Every digit image is a piece of the level text; a piece node is named by its image.
    ImageText::GetInfoFromStringMethod = [](std::string_view piece, int32_t) -> std::optional<std::string> {
        const std::string_view prefix = PlayerLevelUpPopupView::DigitImagePrefix;
        // Only the prefix with exactly one digit is accepted, so "NumPlayerLevel4" is a piece and
        // "NumPlayerLevel40" is not. The length check comes first and makes sure that there is a
        // last character to look at.
        const bool digit = piece.size() == prefix.size() + 1 && piece.starts_with(prefix) && piece.back() >= '0' &&
                           piece.back() <= '9';
        return digit ? std::optional<std::string>(std::string(piece)) : std::nullopt;
    };
    // The node is handed over within the same call and named by its image, which is what lets the
    // test read the digits back from the names.
    ImageText::SpawnMethod = [this](const std::string& path, std::function<void(engine::Node*)> done,
                                    engine::Component*) { done(h.Engine().ActiveScene()->CreateRoot(path)); };
    // Detaching the node first takes it out of the Pieces node at once, so the digits of one level
    // are not counted with those of the next.
    ImageText::DespawnMethod = [this](engine::Node* node) {
        node->SetParent(nullptr, true);
        h.Engine().Destroy(node);
    };
    struct Case {
        int32_t level;
        std::vector<std::string> pieces;
    };
    // 40 and 105 show that a zero at the end or in the middle stays. Both levels lie far past the
    // attribute and reward lists, and the number is still drawn.
    for (const Case& c : {Case{7, {"NumPlayerLevel7"}}, Case{40, {"NumPlayerLevel4", "NumPlayerLevel0"}},
                          Case{105, {"NumPlayerLevel1", "NumPlayerLevel0", "NumPlayerLevel5"}}}) {
        Player(c.level);
        ASSERT_NE(Open(c.level - 1), nullptr);
        engine::Node* pieces =
            ui.Layer(UiLayerEnum::Popup)->Find(std::string(PlayerLevelUpPopupView::Name) + "/Level/Pieces");
        ASSERT_NE(pieces, nullptr);
        std::vector<std::string> shown;
        for (size_t i = 0; i < pieces->ChildCount(); ++i) shown.push_back(pieces->Child(i)->Name());
        EXPECT_EQ(shown, c.pieces) << c.level;
        Close();
    }
}

TEST_F(PlayerLevelUpPopupTest, ClosingAtLevel2WithAGuideTaskOpensTheGuideTaskScreenTheFirstTimeOnly) {
    Player(2, "g7");
    ASSERT_NE(Open(1), nullptr);
    Close();
    // One step is sent per closing, and this record is never emptied, so the last check of the
    // test can count all four closings.
    EXPECT_EQ(tutorial, std::vector<int32_t>{63});
    EXPECT_FALSE(IsOpen(PlayerLevelUpPopupView::Name));
    ASSERT_TRUE(IsOpen("NewGuideTaskMainView"));
    EXPECT_EQ(std::any_cast<std::string>(ui.Screen("NewGuideTaskMainView")->LastParam), "g7");
    // The key ends with the player's id, here p1, so another player on the same device has a flag
    // of their own.
    EXPECT_EQ(h.Engine().GetSettings().GetString("FinishNewbieShowGuideTaskp1"), "1");
    // The screen is closed by hand, since otherwise the check after the second closing would find
    // it still open from the first.
    ui.Manager().CloseUi("NewGuideTaskMainView");
    h.StepFrames(2);

    ASSERT_NE(Open(1), nullptr);
    Close();
    EXPECT_FALSE(IsOpen("NewGuideTaskMainView")) << "once per player and device";

    struct Case {
        int32_t level;
        std::string guideTask;
        std::string player;
    };
    // Each case breaks one condition: the first has a task but stands at level 3, the second is at
    // level 2 without a task.
    for (const Case& c : {Case{3, "g7", "p2"}, Case{2, "", "p3"}}) {
        Player(c.level, c.guideTask);
        // Player gives the id p1 each time, and that player's flag is already set. A fresh id
        // makes sure that the level or the missing task is what keeps the screen shut.
        user->Id = c.player;
        ASSERT_NE(Open(1), nullptr);
        Close();
        EXPECT_FALSE(IsOpen("NewGuideTaskMainView")) << c.level << " " << c.guideTask;
    }
    EXPECT_EQ(tutorial, (std::vector<int32_t>{63, 63, 63, 63}));
}

TEST_F(PlayerLevelUpPopupTest, ATappedRewardOpensTheGemTipForAnyResourceAndTheItemTipForAnItem) {
    // Every tip panel the view helper preloads, each a name and a description.
    for (const char* name :
         {"ResourceFloatView", "ItemFloatView", "NormalFloatView", "NormalFloatViewFat", "HeroFloatView",
          "TroopFloatView", "MonsterFloatView", "AllianceInfoFloatView", "AllianceScoreFloatView",
          "WantedDescFloatView", "WantedSkipFloatView", "ChatPlayerInfoFloatView", "ChatLanguageRoomSettingFloatView",
          "LuckyItemFloatView", "OnlineTreasureFloat", "TalentFloatView", "AlliancePositionFloatView",
          "ArenaInfoFloatView"}) {
        Json tip = Child(
            name,
            Json::array({{{"type", "engine::Image"}},
                         {{"type", "FloatView"},
                          {"fields", {{"Name", RefTo("Name#engine::Text")}, {"Desc", RefTo("Desc#engine::Text")}}}}}),
            Json::array({TextNode("Name"), TextNode("Desc")}));
        h.Content().Put(std::string("Common/Templates/") + name, TemplateOf(tip));
    }
    for (const char* icon : ViewHelper::CommonSpritePaths) h.Content().Put(icon, "sprite");
    // Templates and icons are in place before the helper is made, and the helper exists before
    // loading is reported complete, because an event reaches only those who are listening when it
    // is raised.
    h.Engine().ActiveScene()->CreateRoot("ViewHelper")->AddComponent<ViewHelper>();
    LoadingItemBase::AllCompleteEvent.Invoke();
    I18N::Dictionary()["attr_gem"] = "Gems";
    I18N::Dictionary()["attr_food"] = "Food";
    Player(7);
    ASSERT_NE(Open(5), nullptr);
    engine::Node* rewards = ui.Layer(UiLayerEnum::Popup)->Find(std::string(PlayerLevelUpPopupView::Name) + "/Rewards");
    ASSERT_EQ(rewards->ChildCount(), 2u);
    // Cells made from one template share a name, so this one is renamed to give the tap a path
    // that fits it alone.
    rewards->Child(1)->SetName("FoodCell");
    auto* food = rewards->Child(1)->GetComponent<PlayerLevelUpRewardsItemCard>();
    EXPECT_TRUE(food->IsResource());

    h.Tap(std::string("UiCanvas/Popup/") + PlayerLevelUpPopupView::Name + "/Rewards/FoodCell");
    engine::Node* panel = nullptr;
    // The panel is kept as soon as it is found, even if it is not active yet. If the wait runs out
    // it may therefore be set but hidden, which is why being active is checked again below.
    h.RunUntil([&] { return (panel = UiLayer::GetUiNode("ResourceFloatView")) && panel->ActiveInHierarchy(); }, 30);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->ActiveInHierarchy());
    // The tapped cell is food, and "Food" is in the dictionary too, so "Gems" shows that the gem
    // tip is used for this resource as well.
    EXPECT_EQ(panel->Find("Name")->GetComponent<engine::Text>()->text, "Gems");
    Close();

    // An item reward opens the item's tip.
    data.PlayerSection().RewardPerLevel.push_back(Reward({{"i-axe", 2}}));
    Player(8);
    ASSERT_NE(Open(7), nullptr);
    EXPECT_EQ(Shown("Rewards", {"Num"}), std::vector<std::string>{"2"}) << "the reused gem cell drops its glow";
    // The one cell shown is the first made, reused and moved last; the other is hidden.
    engine::Node* axeCell = rewards->Child(rewards->ChildCount() - 1);
    ASSERT_TRUE(axeCell->ActiveSelf());
    auto* axe = axeCell->GetComponent<PlayerLevelUpRewardsItemCard>();
    EXPECT_FALSE(axe->IsResource());
    // The reward's address is "i-axe", and the card keeps the id without the prefix.
    EXPECT_EQ(axe->ItemId(), "axe");
    axeCell->SetName("AxeCell");
    h.Tap(std::string("UiCanvas/Popup/") + PlayerLevelUpPopupView::Name + "/Rewards/AxeCell");
    panel = nullptr;
    h.RunUntil([&] { return (panel = UiLayer::GetUiNode("ItemFloatView")) && panel->ActiveInHierarchy(); }, 30);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->ActiveInHierarchy());
    // These three hooks are static and TearDown does not reset them, so they are cleared here to
    // keep them from reaching into this test's scene later.
    FloatTarget::ShowSimpleFloatTip = nullptr;
    AwardItem::ShowResourceFloatMethod = nullptr;
    AwardItem::ShowItemFloatMethod = nullptr;
}

}  // namespace

}  // namespace player_level_up_popup_view_test
