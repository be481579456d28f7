// The language screen on its sample templates: the languages in use in display order, the current language
// pressed (the command with equal numbers, no reload), and another language pressed (stored, reloaded, the
// notice raised once after its last text, and the open profile's texts refreshed by it).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/profile/LanguageButton.h"
#include "features/profile/PlayerAchievementItemCard.h"
#include "features/profile/PlayerInfoView.h"
#include "features/profile/SettingLanguageView.h"
#include "features/profile/tests/ProfileScreenFixture.h"
#include "foundation/EncryptDecrypt.h"
#include "net/NetworkManager.h"
#include "net/UserDataUpdateManager.h"
#include "ui/framework/UiFrameworkTypes.h"

namespace setting_language_view_test {

namespace {

using profile_test::Json;
using profile_test::Names;

// Opens the language screen, presses its buttons by their visible text and watches three results:
// the commands sent, the notices raised and the texts shown.
class SettingLanguageViewTest : public profile_test::ProfileScreenFixture {
protected:
    void SetUp() override {
        ProfileScreenFixture::SetUp();
        // Counts each raising of LanguageChanged, so a test can tell one notice after the last
        // text from one notice per text.
        changed = I18NLoadingItem::LanguageChanged.Subscribe([this] { ++notices; });
    }
    void TearDown() override {
        // The subscribed lambda holds this, so it is released before the fixture is taken down.
        changed.Reset();
        ProfileScreenFixture::TearDown();
    }
    SettingLanguageView* Show() { return Open<SettingLanguageView>(SettingLanguageView::Name); }
    // The shown buttons' texts, in their order under the list.
    Names Listed(SettingLanguageView* view) {
        Names names;
        engine::Node* content = view->Content.Get();
        for (size_t i = 0; content && i < content->ChildCount(); ++i)
            if (engine::Node* child = content->Child(i); child->ActiveSelf())
                names.push_back(child->GetComponent<LanguageButton>()->CountryText.Get()->text);
        return names;
    }
    // Finds a button by the name it shows and returns its node's path for Tap(). The result is
    // empty when no button has that text.
    std::string ButtonPath(SettingLanguageView* view, const std::string& nick) {
        for (const auto& ref : view->LanguageButtons())
            if (LanguageButton* button = ref.Get(); button && button->CountryText.Get()->text == nick)
                return button->GetNode()->Path();
        return "";
    }
    // The old and new language numbers of each command, in the order sent; {10, 40} is a change
    // from language 10 to language 40.
    std::vector<std::pair<int32_t, int32_t>> LanguageCommands() {
        std::vector<std::pair<int32_t, int32_t>> sent;
        for (const Json& p : Sent("change_game_language"))
            sent.emplace_back(p.at("old_game_language").get<int32_t>(), p.at("new_game_language").get<int32_t>());
        return sent;
    }

    int notices = 0;
    Event<>::Subscription changed;
};

TEST_F(SettingLanguageViewTest, TheLanguagesInUseAreListedByTheirOrderAndTheButtonsAreReused) {
    SettingLanguageView* view = Show();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(Listed(view), (Names{"中文", "Deutsch", "English"})) << "orders 1, 2, 3; Italian is not in use";
    // Three buttons for three names: the language not in use gets no button at all, not merely a
    // hidden one.
    EXPECT_EQ(view->LanguageButtons().size(), 3u);
    view->CloseMethod();
    h.StepFrames(3);
    view = Show();
    EXPECT_EQ(Listed(view), (Names{"中文", "Deutsch", "English"}));
    // A second set of buttons would make this six.
    EXPECT_EQ(view->LanguageButtons().size(), 3u) << "the buttons of the first opening are reused";
}

TEST_F(SettingLanguageViewTest, PressingTheCurrentLanguageSendsEqualNumbersAndReloadsNothing) {
    SettingLanguageView* view = Show();
    ASSERT_NE(view, nullptr);
    h.Tap(ButtonPath(view, "English"));
    h.StepFrames(3);
    // English is number 10 and is the current language here, so the command still goes out, with
    // the same number on both sides.
    EXPECT_EQ(LanguageCommands(), (std::vector<std::pair<int32_t, int32_t>>{{10, 10}}));
    EXPECT_FALSE(view->GetNode()->ActiveSelf()) << "the screen's node is hidden";
    EXPECT_EQ(notices, 0);
    EXPECT_EQ(I18N::GetString("t_tower"), "Tower") << "the texts stay loaded";
}

TEST_F(SettingLanguageViewTest, AnotherLanguageIsStoredReloadedAndRefreshesTheOpenProfile) {
    // The hooks and the UserDataUpdateManager component are what this test adds to the fixture,
    // since here the change has to travel on to another open screen.
    InstallForcePostDataChangeHook();
    I18NLoadingItem::InstallHooks();
    h.Engine().ActiveScene()->CreateRoot("Holder")->AddComponent<UserDataUpdateManager>();
    // The paths end in the language's number, so language 40 needs its own copy of the three
    // preload texts and, below, of the two content tables.
    for (const char* base : {I18NLoadingItem::PreloadTextAssetPath, I18NLoadingItem::PlatformCommonTextPath,
                             I18NLoadingItem::PlatformSpecialTextPath})
        h.Resources().Put(std::string(base) + "_40", EncryptDecrypt::Encrypt("preload=40"));
    h.Content().Put("I18N/ui_40", EncryptDecrypt::Encrypt(texts));
    // This table alone holds the changed text for t_tower, so 塔 on the profile proves that the
    // refresh came after this table was read.
    h.Content().Put("I18N/more_40", EncryptDecrypt::Encrypt("t_tower=塔"));
    // Holding one table keeps the change half done, so the state before the notice can be checked.
    h.Hold("I18N/more_40");

    // The profile goes on the Normal layer and is opened first, so it stays open while the
    // language screen comes and goes.
    auto* profile = Open<PlayerInfoView>(PlayerInfoView::Name, {}, UiLayerEnum::Normal);
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->CurrentLanguageText.Get()->text, "English");
    SettingLanguageView* view = Show();
    ASSERT_NE(view, nullptr);
    h.Tap(ButtonPath(view, "中文"));
    h.StepFrames(3);
    EXPECT_EQ(LanguageCommands(), (std::vector<std::pair<int32_t, int32_t>>{{10, 40}}));
    // The choice is stored and in force before the texts have finished loading; only the notice
    // waits for them.
    EXPECT_EQ(h.Engine().GetSettings().GetInt(I18NLoadingItem::PrefsKey), 40);
    EXPECT_EQ(I18NLoadingItem::SystemLanguage(), 40);
    EXPECT_FALSE(view->GetNode()->ActiveSelf());
    EXPECT_EQ(notices, 0) << "the last text table is still loading";
    h.Unhold("I18N/more_40");
    h.StepFrames(3);
    // Exactly one, although five texts were provided for the new language.
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(profile->CurrentLanguageText.Get()->text, "中文") << "the open profile refreshed";
    EXPECT_EQ(profile->AchievementCards().front().Get()->TitleText.Get()->text, "塔");
    // These hooks are static and would outlive the test, so they are cleared for the tests that
    // follow.
    UserDataUpdateManager::Hooks::ForcePostDataChange = nullptr;
    UserDataUpdateManager::Hooks::SubscribeLanguageChanged = nullptr;
    NetworkManager::Hooks::GameLanguage = nullptr;
}

TEST_F(SettingLanguageViewTest, ALanguageTheTableLacksGivesEmptyTexts) {
    // Without an argument the current language is looked up, which is 10 here. The flag's path is
    // built on the same number.
    EXPECT_EQ(LanguageButton::GetLanguageData(), (std::pair<std::string, std::string>{"English", "Flags/10"}));
    EXPECT_EQ(LanguageButton::GetLanguageData(15), (std::pair<std::string, std::string>{"Deutsch", "Flags/15"}));
    // An unknown number gives two empty strings, so a caller gets neither a name nor a flag path.
    EXPECT_EQ(LanguageButton::GetLanguageData(99), (std::pair<std::string, std::string>{}));
}

}  // namespace

}  // namespace setting_language_view_test
