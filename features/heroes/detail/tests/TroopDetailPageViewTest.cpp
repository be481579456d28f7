// The troop detail page opened by name on a template built in code and driven by taps: the attribute rows in
// show order at the troop's level or at the cap, the basic slots and their tips, the lock toggle and what a
// close reports, the level-up button's refusals and opening, and troops that are not the player's.

#include "features/heroes/detail/TroopDetailPageView.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "features/heroes/HeroesRegistration.h"
#include "foundation/I18N.h"
#include "foundation/game/GetSpriteUtil.h"
#include "gamedata/store/GdsAbstractFighter.h"
#include "net/AbstractCommand.h"
#include "net/CommandCatalogue.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Scene.h"
#include "player/TroopData.h"
#include "player/UserData.h"
#include "startup/assets/AssetBundleManager.h"
#include "startup/boot/StartupHooks.h"
#include "startup/loading/LoadingItemBase.h"
#include "testsupport/CommandEvents.h"
#include "testsupport/EngineHarness.h"
#include "testsupport/FloatTips.h"
#include "testsupport/LanguageLoader.h"
#include "testsupport/PlayerDesignData.h"
#include "testsupport/UiFixture.h"
#include "ui/cards/AttributeItemView.h"
#include "ui/cards/HeroResourceConfig.h"
#include "ui/cards/UiCardTypes.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/dialogues/tests/DialogueTemplates.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/ScreenRegistry.h"
#include "ui/framework/UiLayer.h"
#include "ui/widgets/FloatView.h"
#include "ui/widgets/NameValueLabel.h"
#include "ui/widgets/UiWidgetTypes.h"

namespace troop_detail_page_view_test {

namespace {

using dialoguetest::Ref;
using Json = nlohmann::ordered_json;
using testsupport::PlayerDesignData;
using Texts = std::vector<std::string>;

constexpr const char* kPage = "TroopDetailPageViewNew";
constexpr int kStars = 5;
constexpr int kCap = 30;  // every star's level cap in the design data

// Gives the full path from the UI root, which the harness needs to find a node to tap: "Lock"
// becomes "UiCanvas/Popup/TroopDetailPageViewNew/Lock". Shown() takes the bare part instead,
// because it searches from the page's own node.
std::string PagePath(const std::string& part) { return std::string("UiCanvas/Popup/") + kPage + "/" + part; }

// Builds an image node with raycastTarget off. The slot icons lie on top of their buttons, so an
// image that caught taps would keep them from the button beneath.
nlohmann::json Picture(const std::string& name, std::pair<float, float> at) {
    return dialoguetest::Node(
        name, nlohmann::json::array({{{"type", "engine::Image"}, {"fields", {{"raycastTarget", false}}}}}),
        nlohmann::json::array(), at);
}

// The page: buttons apart from each other so a tap hits only its own, images and texts that take no taps.
std::string PageTemplate() {
    using nlohmann::json;
    json children =
        json::array({dialoguetest::Button("Lock", {-400, 800}), dialoguetest::Button("LevelUp", {0, -800}),
                     dialoguetest::Button("Close", {400, 800}), dialoguetest::Text("Name"), dialoguetest::Text("Desc"),
                     dialoguetest::Node("Rows", json::array(), json::array(), {0, 400}), dialoguetest::Node("Notice"),
                     Picture("Portrait", {0, 200}), Picture("Frame", {0, 200}), Picture("TopBg", {0, 200}),
                     Picture("BottomBg", {0, 200}), Picture("Bg", {0, 200})});
    // The label's references are written from the page root, as "Level/Name", and not from the
    // Level node. A bare "Name" would point at the page's own name text, which is a different
    // node.
    json level = dialoguetest::Node(
        "Level",
        json::array(
            {{{"type", "NameValueLabel"},
              {"fields",
               {{"NameLabel", Ref("Level/Name#engine::Text")}, {"ValueLabel", Ref("Level/Value#engine::Text")}}}}}),
        json::array({dialoguetest::Text("Name"), dialoguetest::Text("Value")}));
    children.push_back(level);
    json stars = dialoguetest::Node("Stars");
    json starRefs = json::array();
    // Five star nodes, while the design troops have 1, 3 and 4 stars, so at least one node has to
    // be off in each showing.
    for (int i = 0; i < kStars; ++i) {
        stars["children"].push_back(dialoguetest::Node("S" + std::to_string(i)));
        starRefs.push_back(Ref("Stars/S" + std::to_string(i)));
    }
    children.push_back(stars);
    json slots = json::array();
    for (int i = 0; i < 4; ++i) {
        const std::string name = "Slot" + std::to_string(i);
        // The slots sit in a row at x = -300, -100, 100 and 300, with y = -400, clear of the
        // level-up button at y = -800.
        json slot = dialoguetest::Button(name, {-300.0f + 200.0f * static_cast<float>(i), -400});
        slot["children"].push_back(dialoguetest::Text("Bonus"));
        slot["children"].push_back(Picture("Icon", {0, 0}));
        children.push_back(slot);
        // One entry per slot, in slot order, so BasicAttrs[3] is the node named Slot3. The Label
        // that Name points to is not among the children added above; it comes with the button node
        // itself.
        slots.push_back({{"BasicAttrNode", Ref(name + "#engine::Button")},
                         {"Icon", Ref(name + "/Icon#engine::Image")},
                         {"Text", Ref(name + "/Bonus#engine::Text")},
                         {"Name", Ref(name + "/Label#engine::Text")}});
    }
    // The keys have to match the field names the page registers. The two lock sprites are plain
    // address strings rather than node references, which lets LockSprite() compare them directly.
    json fields = {{"LockButton", Ref("Lock#engine::Button")},
                   {"LockSprite", "Lock/On"},
                   {"UnlockSprite", "Lock/Off"},
                   {"NameText", Ref("Name#engine::Text")},
                   {"TroopImage", Ref("Portrait#engine::Image")},
                   {"LevelText", Ref("Level#NameValueLabel")},
                   {"StarGroup", starRefs},
                   {"AttributeContent", Ref("Rows")},
                   {"TroopFrame", Ref("Frame#engine::Image")},
                   {"TroopTopBg", Ref("TopBg#engine::Image")},
                   {"TroopBottomBg", Ref("BottomBg#engine::Image")},
                   {"TroopBgImage", Ref("Bg#engine::Image")},
                   {"LevelUpButton", Ref("LevelUp#engine::Button")},
                   {"DescriptionText", Ref("Desc#engine::Text")},
                   {"BasicAttrs", slots},
                   {"NoticeKeyTip", Ref("Notice")},
                   {"CloseButtons", json::array({Ref("Close#engine::Button")})}};
    return dialoguetest::TemplateText(kPage, "TroopDetailPageView", fields, children);
}

// The attribute row is a template of its own, stored in SetUp under
// AttributeItemView::TemplatePath, so its references start at the row's root and not at the
// page's.
std::string RowTemplate() {
    using nlohmann::json;
    json root = {
        {"name", "AttributeItemView"},
        {"children", json::array({dialoguetest::Text("Bonus"), dialoguetest::Text("Name"), Picture("Icon", {0, 0})})},
        {"components", json::array({{{"type", "AttributeItemView"},
                                     {"fields",
                                      {{"AttributeText", Ref("Bonus#engine::Text")},
                                       {"attrNameText", Ref("Name#engine::Text")},
                                       {"AttributeImage", Ref("Icon#engine::Image")}}}}})}};
    return json{{"format", "template/1"}, {"root", root}}.dump();
}

// Attribute values by level: attack = level, defence = 2 x level, health = 3 x level, critical = 4 x level.
Json Values(int32_t factor) {
    Json values = Json::array();
    // The list has kCap + 1 entries, with one for level 0, so that a level is also its index:
    // Values(2) holds 20 at index 10, which a level 10 troop shows as "+20%".
    for (int32_t level = 0; level <= kCap; ++level) values.push_back(factor * level);
    return values;
}

// Design troops "5" (a basic troop), "6" (Health, Attack, Defence at show orders 3, 1, 2; Critical without an
// order) and "7" (four attributes, Attack and Health sharing order 2). The player owns "11" (a "6" at level
// 10), "12" (a "7" at its cap) and "13" (a "5"), and has a barrack.
struct TroopDetailPageViewTest : ::testing::Test {
    // Declared before ui, which is built on it, so it is also destroyed after it.
    testsupport::EngineHarness h;
    std::unique_ptr<testsupport::UiFixture> ui;
    PlayerDesignData data;
    std::shared_ptr<UserData> user;
    testsupport::CommandEventRecorder commands;
    // Texts passed to the notice tip action, oldest first. A test that loops over cases has to
    // clear them itself.
    Texts tips;
    int lockChanges = 0, closes = 0;
    // The argument of each ControlSummonScrollAction call, in call order.
    std::vector<bool> summonScrolls;
    int clickSounds = 0;
    // The click sound hook found at the start of the test, put back by TearDown because the
    // replacement captures this fixture.
    std::function<void()> previousSound;

    // Builds the world from the bottom up: clean statics, registered types, the UI fixture,
    // templates and sprites, design data, the player, then the listeners. The loading event comes
    // last, when everything a page may read is in place.
    void SetUp() override {
        // Static state outlives a single test, so it is reset here as well as in TearDown; a test
        // then starts the same way whatever ran before it in the process.
        AssetBundleManager::ResetStaticFields();
        AbstractCommand::ResetStaticFields();
        RegisterUiWidgetTypes();
        RegisterUiCardTypes();
        // Emptied before RegisterHeroes, so that registration starts from an empty catalogue in
        // every test.
        CommandCatalogue::Clear();
        RegisterHeroes();
        ui = std::make_unique<testsupport::UiFixture>(h);
        InstallViewHelperHooks();
        h.Content().Put(AssetBundleManager::kSpriteAtlasAsset, "{}");
        // The result of Find is dereferenced directly, so the page must already be in the screen
        // registry when this line runs. Storing the template under the registered path keeps the
        // test independent of where that path points.
        h.Content().Put(std::string(ScreenRegistry::Find(kPage)->path), PageTemplate());
        h.Content().Put(AttributeItemView::TemplatePath, RowTemplate());
        ui->AddScreenTemplate(TroopDetailPageView::LevelUpPageName);
        testsupport::PutFloatTipTemplates(h);
        // The content of a sprite asset is a dummy word, since the tests compare sprite addresses
        // and never the picture.
        for (const char* icon : ViewHelper::CommonSpritePaths) h.Content().Put(icon, "sprite");
        h.Engine().ActiveScene()->CreateRoot("ViewHelper")->AddComponent<ViewHelper>();

        // The page's frame and backgrounds are addressed as one of these prefixes plus the
        // element's name, for example "TroopFrameV2/Red". Every design troop here is Red, so one
        // asset per prefix is enough.
        auto* config = h.Engine().ActiveScene()->CreateRoot("CardArt")->AddComponent<HeroResourceConfig>();
        config->TroopCardFramePathV2 = "TroopFrameV2/";
        config->HeroCardAvatarBgPath = "HeroAvatarBg/";
        config->TroopCardBottomBgPath = "TroopBottom/";
        config->TroopCardBgPath = "TroopBg/";
        for (const char* prefix : {"TroopFrameV2/", "HeroAvatarBg/", "TroopBottom/", "TroopBg/"})
            h.Content().Put(std::string(prefix) + "Red", "sprite");
        h.Content().Put("Avatars/troop", "sprite");
        // The file names are capitalised while the attribute keys in the design data are lower
        // case: "attack" has its icon at the sprite root plus "Attack".
        for (const char* attr : {"Attack", "Defence", "Health", "Critical"})
            h.Content().Put(std::string(GetSpriteUtil::TroopAttributeSpriteRoot) + attr, "sprite");

        Gds::Troop& troops = data.TroopSection();
        Array2Of<int32_t> levels;
        // The same costs row for each level from 0 to 30, so the level-up table is as long as the
        // attribute value lists.
        for (int32_t level = 0; level <= kCap; ++level) levels.push_back(std::vector<int32_t>{10, 1, 1});
        // All stars share the cap of 30, which keeps the expected numbers the same for the star 1,
        // 3 and 4 troops. Note the key types: _levelupData is keyed by the star as text, the other
        // two by the number.
        for (int32_t star = 1; star <= 6; ++star) {
            troops.MaxLevel.insert_or_assign(star, kCap);
            troops._levelupData.insert_or_assign(std::to_string(star), levels);
            troops._power.insert_or_assign(star, 100);
        }
        // Adds one design row. The attributes argument is the id of a TroopAttributes row, so
        // several troops can share a table. The name and description are language keys: troop "6"
        // gets "name_6", which the texts loaded below turn into "Pikes".
        auto troop = [&](const char* id, int32_t star, const char* attributes) {
            Json row = PlayerDesignData::TroopRow(id, star, static_cast<int32_t>(ElementEnum::Red));
            row["attributes"] = attributes;
            row["avatar"] = "Avatars/troop";
            row["display_name"] = std::string("name_") + id;
            row["description"] = std::string("desc_") + id;
            data.Add("Troop", row);
        };
        troop("5", 1, "ordered");
        troop("6", 3, "ordered");
        troop("7", 4, "four");
        // The attributes are listed in an order that differs from their show orders, so a page
        // that simply followed the table would put Health first and fail. The ordered JSON type
        // matters here, as a plain one would sort the keys.
        data.Add(
            "TroopAttributes",
            Json{{"id", "ordered"},
                 {"name", ""},
                 {"attr",
                  Json{{"health", Values(3)}, {"attack", Values(1)}, {"defence", Values(2)}, {"critical", Values(4)}}},
                 {"attr_show", Json{{"health", 3}, {"attack", 1}, {"defence", 2}}}});
        // Attack and Health tie at order 2, and the two objects list them in opposite order. The
        // tests expect Attack first, so a tie is settled by the position in attr and not by the
        // one in attr_show.
        data.Add(
            "TroopAttributes",
            Json{{"id", "four"},
                 {"name", ""},
                 {"attr",
                  Json{{"attack", Values(1)}, {"defence", Values(2)}, {"health", Values(3)}, {"critical", Values(4)}}},
                 {"attr_show", Json{{"critical", 3}, {"health", 2}, {"defence", 1}, {"attack", 2}}}});
        data.Load();
        // Only Critical has a description text, which is why the slot tip test taps that
        // attribute. The language key for defence is spelled "ui_defense", unlike the attribute's
        // own key.
        testsupport::LoadLanguage(
            {"name_6=Pikes\nname_7=Bows\nname_5=Militia\ndesc_6=Holds the line\ndesc_7=Shoots far\n"
             "ui_attack=Attack\nui_defense=Defence\nui_health=Health\nui_critical=Critical\n"
             "ui_critical_desc=Sometimes hits twice\nbuild_barrack_first_info=Build a barrack first\n"
             "troop_level_maxed_info=Troop at its highest level"});

        // Owned ids and design ids are kept apart on purpose: "11" exists only in the bag and "6"
        // only in the design data, so a test can tell which of the two lookups the page made.
        // Troop "12" is at level 30, the cap.
        user = UserData::GetUserDataFromJson(R"({"id": "p1", "update_time": 1,
            "troops": {"11": {"id": "11", "base_id": "6", "level": 10},
                       "12": {"id": "12", "base_id": "7", "level": 30},
                       "13": {"id": "13", "base_id": "5", "level": 3}},
            "buildings": {"40": {"id": "40", "base_id": "10", "level": 1}}})");
        UserDataUpdateManager::UserDataInstance = user;
        // Well past the player's update_time of 1, and Tap() moves it on by one before each tap.
        UserDataUpdateManager::Time = 1000;

        commands.Listen();
        // This hook is a single function that gets replaced, not a list to add to, so the old
        // value has to be read before the assignment.
        previousSound = StartupHooks::SoundManagerNormalButtonClick;
        StartupHooks::SoundManagerNormalButtonClick = [this] { ++clickSounds; };
        // These listeners sit in static events and capture this, so they have to be gone before
        // the fixture is destroyed; TearDown's resets of CommonNoticeTip and TroopDetailPageView
        // see to that.
        CommonNoticeTip::ShowNoticeTipAction.Add([this](const std::string& text, bool) { tips.push_back(text); });
        TroopDetailPageView::TroopLockChange.Add([this] { ++lockChanges; });
        TroopDetailPageView::TroopDetailPageCloseAction.Add([this] { ++closes; });
        TroopDetailPageView::ControlSummonScrollAction.Add([this](bool on) { summonScrolls.push_back(on); });
        LoadingItemBase::AllCompleteEvent.Invoke();
        h.StepFrames(2);
    }
    // Callbacks that point into this fixture are dropped first. The UI is destroyed next, while
    // the texts, design data and assets its screens may still refer to exist, and those are reset
    // last.
    void TearDown() override {
        StartupHooks::SoundManagerNormalButtonClick = previousSound;
        TroopDetailPageView::ResetStaticFields();
        CommonNoticeTip::ResetStaticFields();
        AbstractCommand::ResetStaticFields();
        UserDataUpdateManager::UserDataInstance = nullptr;
        CommandCatalogue::Clear();
        ui.reset();
        AttributeItemView::ResetStaticFields();
        I18N::ResetStaticFields();
        GdsAbstractFighter::ResetStaticFields();
        AssetBundleManager::ResetStaticFields();
    }

    // Opens the page through the same helper the game uses and waits until it is on the stack.
    // With fromBag the id is that of an owned troop, otherwise a design id, unless a record is
    // given. A failed assertion in here ends only this helper, and the test body carries on.
    void Open(const std::string& id, bool fromBag, bool levelButton = false, bool maxAttr = false,
              std::shared_ptr<TroopData> record = nullptr) {
        ViewHelper::OpenTroopDetailPage(id, fromBag, false, levelButton, maxAttr, std::move(record));
        ASSERT_TRUE(h.RunUntil([&] { return IsOpen(); }, 10));
        // Being on the stack comes before being filled in, so a few more frames pass before a test
        // reads any text.
        h.StepFrames(4);
    }
    // Asks the stack and not the node tree: a closed page leaves the stack, while its node is kept
    // for the next opening.
    bool IsOpen() { return ui->Manager().CheckUiExistInStack(kPage); }
    // Null when no page node exists. The readers below use the result unchecked, so they need an
    // Open() that succeeded earlier in the test.
    TroopDetailPageView* Page() {
        engine::Node* node = UiLayer::GetUiNode(kPage);
        return node ? node->GetComponent<TroopDetailPageView>() : nullptr;
    }
    // The server clock moves on between taps, as a command needs a time after the last change.
    void Tap(const std::string& part) {
        ++UserDataUpdateManager::Time;
        h.Tap(PagePath(part));
        h.StepFrames(2);
    }

    // The names and bonuses of the shown attribute rows, top to bottom.
    Texts Rows() {
        Texts rows;
        for (engine::Node* child : Page()->AttributeContent->Children())
            if (child->ActiveSelf())
                if (auto* row = child->GetComponent<AttributeItemView>())
                    rows.push_back(row->attrNameText->text + " " + row->AttributeText->text);
        return rows;
    }
    // The shown basic slots: bonus text, and for the last slot its name.
    Texts Slots() {
        Texts slots;
        // Collects bonus texts only; the name in the fourth slot is checked on its own. A slot
        // counts as shown by its own active flag, so hiding just a parent node would not empty
        // this list.
        for (const BasicAttr& slot : Page()->BasicAttrs)
            if (slot.BasicAttrNode->GetNode()->ActiveSelf()) slots.push_back(slot.Text->text);
        return slots;
    }
    std::string Level() { return Page()->LevelText->ValueLabel->text; }
    int ShownStars() {
        int count = 0;
        // Counts the active stars without checking which ones they are.
        for (const engine::NodeRef& star : Page()->StarGroup) count += star->ActiveSelf() ? 1 : 0;
        return count;
    }
    bool Shown(const std::string& part) {
        // A part that cannot be found counts as not shown, and the active state of its parents is
        // not looked at.
        engine::Node* node = Page()->GetNode()->Find(part);
        return node && node->ActiveSelf();
    }
    std::string LockSprite() { return Page()->GetNode()->Find("Lock")->GetComponent<engine::Image>()->sprite.address; }
};

// Shows three owned troops one after another on the same page instance, so each step also checks
// that nothing is left over from the troop before.
TEST_F(TroopDetailPageViewTest, TheRowsFollowTheShowOrderAndTheSlotsTheirEntriesUnlessTheTroopIsBasic) {
    Open("11", true);
    TroopDetailPageView* page = Page();
    ASSERT_TRUE(page);
    // Health, Attack, Defence listed at orders 3, 1, 2; Critical has no order and is left out.
    EXPECT_EQ(Rows(), (Texts{"Attack +10%", "Defence +20%", "Health +30%"}));
    EXPECT_EQ(page->NameText->text, "Pikes");
    EXPECT_EQ(page->LevelText->NameLabel->text, "LVL");
    EXPECT_EQ(Level(), "10");
    // Troop "11" is of design "6", which has three stars.
    EXPECT_EQ(ShownStars(), 3);
    EXPECT_EQ(page->TroopFrame->sprite.address, "TroopFrameV2/Red");
    EXPECT_EQ(page->TroopTopBg->sprite.address, "HeroAvatarBg/Red");
    EXPECT_EQ(page->TroopBottomBg->sprite.address, "TroopBottom/Red");
    EXPECT_EQ(page->TroopBgImage->sprite.address, "TroopBg/Red");
    EXPECT_EQ(page->TroopImage->sprite.address, "Avatars/troop");
    // Base id 6 with three shown attributes: three slots, the fourth hidden.
    EXPECT_TRUE(Shown("Desc"));
    EXPECT_EQ(page->DescriptionText->text, "Holds the line");
    EXPECT_EQ(Slots(), (Texts{"+10%", "+20%", "+30%"}));
    EXPECT_EQ(page->BasicAttrs[0].Icon->sprite.address,
              std::string(GetSpriteUtil::TroopAttributeSpriteRoot) + "Attack");
    EXPECT_FALSE(Shown("Notice"));
    // Open() leaves the level-up button off unless it is asked for.
    EXPECT_FALSE(Shown("LevelUp"));

    // The reused page shows the next troop afresh. Equal orders keep the table's order (Attack before
    // Health); the fourth slot names its attribute.
    ui->Manager().CloseUi(kPage);
    h.StepFrames(2);
    Open("12", true);
    // Getting the same pointer proves that the page was reused; with a new instance, the checks
    // below could not catch leftovers.
    ASSERT_EQ(Page(), page);
    // Level 30 gives Defence 2 x 30, Attack 1 x 30, Health 3 x 30 and Critical 4 x 30, in show
    // orders 1, 2, 2 and 3.
    EXPECT_EQ(Rows(), (Texts{"Defence +60%", "Attack +30%", "Health +90%", "Critical +120%"}));
    EXPECT_EQ(Slots(), (Texts{"+60%", "+30%", "+90%", "+120%"}));
    EXPECT_EQ(page->BasicAttrs[3].Name->text, "Critical");
    EXPECT_EQ(ShownStars(), 4);

    // Base id 5: neither description nor slots.
    ui->Manager().CloseUi(kPage);
    h.StepFrames(2);
    Open("13", true);
    // The basic troop still gets its attribute rows, here at level 3; only the description and the
    // slots are held back.
    EXPECT_EQ(Rows(), (Texts{"Attack +3%", "Defence +6%", "Health +9%"}));
    EXPECT_FALSE(Shown("Desc"));
    EXPECT_TRUE(Slots().empty());
}

TEST_F(TroopDetailPageViewTest, ShowMaxAttrShowsTheStarsLevelCapAndTheBonusesThereWithTheNotice) {
    // The troop itself is at level 10, so each number below must come from the cap: Attack is 30
    // and not 10, Defence 60 and not 20.
    Open("11", true, false, true);
    EXPECT_EQ(Level(), std::to_string(kCap));
    EXPECT_EQ(Rows(), (Texts{"Attack +30%", "Defence +60%", "Health +90%"}));
    EXPECT_EQ(Slots(), (Texts{"+30%", "+60%", "+90%"}));
    EXPECT_TRUE(Shown("Notice"));
}

// Three showings of one troop, with one, two and no toggles. The lock changes go from 1 to 2 and
// stay there, so they count showings with a toggle, not taps.
TEST_F(TroopDetailPageViewTest, ToggledLockIsReportedOnceOnCloseAndAShowingWithoutAToggleReportsNone) {
    Open("11", true);
    ASSERT_TRUE(Shown("Lock"));
    EXPECT_EQ(LockSprite(), "Lock/Off");
    Tap("Lock");
    EXPECT_TRUE(user->GetTroopDataById("11")->IsLock) << "flipped at once";
    EXPECT_EQ(LockSprite(), "Lock/On");
    EXPECT_EQ(clickSounds, 1);
    // Each toggle runs a command that is checked locally first; one tap must give exactly one such
    // success.
    const auto local = commands.SuccessesOf(AbstractCommand::CommandExecuteEnum::LocalCheckSuccess);
    ASSERT_EQ(local.size(), 1u);
    EXPECT_EQ(local[0]->name, "change_troop_lock");
    EXPECT_EQ(lockChanges, 0) << "reported on close, not before";
    Tap("Close");
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(lockChanges, 1);
    EXPECT_EQ(closes, 1);
    // Closing sends false to the summon scroll action, and does so whether or not the lock was
    // touched, as the third showing confirms.
    EXPECT_EQ(summonScrolls, std::vector<bool>{false});

    // Toggling twice, back to where the showing began, still counts as a lock change.
    Open("11", true);
    EXPECT_EQ(LockSprite(), "Lock/On");
    Tap("Lock");
    Tap("Lock");
    // The first showing left the troop locked, so two more taps unlock it and lock it again.
    EXPECT_TRUE(user->GetTroopDataById("11")->IsLock) << "locked again";
    EXPECT_EQ(LockSprite(), "Lock/On");
    Tap("Close");
    EXPECT_EQ(lockChanges, 2);

    // A showing without a toggle reports none, whatever the page did before.
    Open("11", true);
    Tap("Close");
    EXPECT_EQ(lockChanges, 2);
    // Every close is reported, unlike the lock change, so this counter is one ahead of the other
    // by now.
    EXPECT_EQ(closes, 3);
    EXPECT_EQ(summonScrolls, (std::vector<bool>{false, false, false}));
}

TEST_F(TroopDetailPageViewTest, TheLevelUpButtonRefusesWithoutABarrackOrAtTheCapElseOpensTheLevelUpPage) {
    struct Case {
        const char* name;
        const char* troop;
        bool barrack;
        const char* tip;  // none: the level-up page opens
    };
    // The second case has both reasons to refuse and expects the barrack tip, which pins down that
    // the barrack is checked before the cap.
    const Case cases[] = {
        {"no barrack", "11", false, "Build a barrack first"},
        {"no barrack, at the cap", "12", false, "Build a barrack first"},
        {"at the cap", "12", true, "Troop at its highest level"},
        {"below the cap", "11", true, nullptr},
    };
    // Kept so that the later cases can put the buildings back after the earlier ones have taken
    // them away.
    const auto buildings = user->Buildings;
    for (const Case& c : cases) {
        // The fixture lives through the whole loop, so what the previous case recorded has to be
        // cleared.
        tips.clear();
        clickSounds = 0;
        if (c.barrack)
            user->Buildings = buildings;
        else
            user->Buildings.reset();
        Open(c.troop, true, true);
        ASSERT_TRUE(Shown("LevelUp")) << c.name;
        Tap("LevelUp");
        EXPECT_EQ(clickSounds, 0) << c.name << ": the level-up button plays no sound";
        if (c.tip) {
            // Compares the whole list, so a second tip would fail as well.
            EXPECT_EQ(tips, Texts{c.tip}) << c.name;
            EXPECT_TRUE(IsOpen()) << c.name;
            EXPECT_FALSE(ui->Manager().CheckUiExistInStack(TroopDetailPageView::LevelUpPageName)) << c.name;
            // A refusal leaves the page open. Without this close, the next Open() would find the
            // page on the stack at once and wait for nothing.
            ui->Manager().CloseUi(kPage);
            h.StepFrames(2);
        } else {
            EXPECT_TRUE(tips.empty()) << c.name;
            EXPECT_FALSE(IsOpen()) << c.name;
            testsupport::TestScreen* levelUp = ui->Screen(TroopDetailPageView::LevelUpPageName);
            ASSERT_TRUE(levelUp && ui->Manager().CheckUiExistInStack(TroopDetailPageView::LevelUpPageName)) << c.name;
            // The level-up page receives the owned troop's id as a std::string, not the design id
            // "6". The cast throws if the parameter has another type.
            EXPECT_EQ(std::any_cast<std::string>(levelUp->LastParam), "11");
        }
    }
}

// Goes through the three ways to show a troop the player does not own: by design id, by a bag id
// that is not found, and by a given record. None of them may offer the lock.
TEST_F(TroopDetailPageViewTest, ATroopThatIsNotThePlayersShowsItsOwnLevelAndNoLock) {
    // A design id outside the bag: level 1, or the cap with ShowMaxAttr.
    Open("7", false);
    EXPECT_EQ(Page()->NameText->text, "Bows");
    EXPECT_EQ(Level(), "1");
    EXPECT_EQ(Rows(), (Texts{"Defence +2%", "Attack +1%", "Health +3%", "Critical +4%"}));
    EXPECT_FALSE(Shown("Lock"));
    ui->Manager().CloseUi(kPage);
    h.StepFrames(2);
    Open("7", false, false, true);
    EXPECT_EQ(Level(), std::to_string(kCap));

    // Asked for from the bag but not owned: shown as a design, and there is no lock to toggle.
    ui->Manager().CloseUi(kPage);
    h.StepFrames(2);
    // The id "6" is a design but not among the owned ids 11, 12 and 13, so the page falls back to
    // the design at level 1.
    Open("6", true);
    EXPECT_EQ(Level(), "1");
    EXPECT_FALSE(Shown("Lock"));

    // Another player's troop is shown as given, even when its id is one of the player's.
    auto other = std::make_shared<TroopData>();
    // The id clashes with the player's own "11", a level 10 "Pikes". Seeing "Bows" at level 5
    // proves that the record was used and not the bag. The record is locked, and still no lock
    // button may appear.
    other->Id = "11";
    other->BaseId = "7";
    other->Level = 5;
    other->IsLock = true;
    ui->Manager().CloseUi(kPage);
    h.StepFrames(2);
    Open("11", false, false, false, other);
    EXPECT_EQ(Page()->NameText->text, "Bows");
    EXPECT_EQ(Level(), "5");
    EXPECT_FALSE(Shown("Lock"));
}

// Opens a good troop first and then sends requests the page has to ignore, comparing with what it
// showed before.
TEST_F(TroopDetailPageViewTest, ATroopThatCannotBeShownOrAnotherParameterLeavesThePageAsItWas) {
    Open("11", true);
    TroopDetailPageView* page = Page();
    const Texts rows = Rows();
    for (const char* id : {"99", ""}) {
        // Both flags differ from the first opening, so a page that took over the flags before
        // finding the troop would show the notice or level 30.
        ViewHelper::OpenTroopDetailPage(id, true, false, true, true);
        h.StepFrames(4);
        EXPECT_EQ(Rows(), rows) << id;
        EXPECT_EQ(Level(), "10") << id;
        EXPECT_EQ(page->NameText->text, "Pikes") << id;
        EXPECT_FALSE(Shown("Notice")) << id;
    }
    // Another player's troop of an unknown design.
    auto unknown = std::make_shared<TroopData>();
    // A given record skips the bag, but its base id must still lead to a design, and "gone" does
    // not.
    unknown->BaseId = "gone";
    ViewHelper::OpenTroopDetailPage("x", false, false, false, false, unknown);
    h.StepFrames(4);
    EXPECT_EQ(page->NameText->text, "Pikes");
    // The string names a troop the player owns, yet it is not the parameter type the page expects,
    // so it must not be taken for an id.
    page->SetData(std::string("11"));
    EXPECT_EQ(Level(), "10");
}

TEST_F(TroopDetailPageViewTest, ASlotTapExplainsItsAttributeAndAClosedPageKeepsNoSlotHandlers) {
    Open("12", true);
    // Slot3 is the fourth slot, which holds Critical for this troop as it has the last show order.
    Tap("Slot3");
    engine::Node* tipNode = UiLayer::GetUiNode("NormalFloatView");
    ASSERT_NE(tipNode, nullptr);
    auto* tip = tipNode->GetComponent<FloatView>();
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(tipNode->ActiveSelf());
    EXPECT_EQ(tip->Name->text, "Critical");
    EXPECT_EQ(tip->Desc->text, "Sometimes hits twice");

    // The pointer is taken before the close and used after it, which works because a closed page
    // is kept for reuse.
    TroopDetailPageView* page = Page();
    ui->Manager().CloseUi(kPage);
    h.StepFrames(2);
    // Handlers are attached again at each showing. If a close left them behind, the next tap would
    // run them twice, and a doubled lock toggle would cancel itself out.
    for (const BasicAttr& slot : page->BasicAttrs) EXPECT_EQ(slot.BasicAttrNode->onClick.ListenerCount(), 0u);
    EXPECT_EQ(page->LevelUpButton->onClick.ListenerCount(), 0u);
    EXPECT_EQ(page->LockButton->onClick.ListenerCount(), 0u);
}

}  // namespace

}  // namespace troop_detail_page_view_test
