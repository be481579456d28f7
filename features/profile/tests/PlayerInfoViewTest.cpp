// The player information screen on its sample template against the loopback game server: the tab the
// parameter chooses, the information tab's values and statistics, the switches (no command of the opening's
// own, one command per change however often the screen was reopened, the broadcast flip, the sound manager
// told), the volumes, the account switch and the statistics pop-up; the HUD's player button opens it on the
// information tab.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "features/alliance/model/AllianceData.h"
#include "features/profile/EditNameView.h"
#include "features/profile/PlayerAchievementItemCard.h"
#include "features/profile/PlayerInfoView.h"
#include "features/profile/tests/ProfileScreenFixture.h"
#include "features/sound/SoundManager.h"
#include "net/LoginManager.h"
#include "player/AccountData.h"
#include "testsupport/LogCapture.h"
#include "ui/dialogues/CommonDialogueViewParam.h"
#include "ui/widgets/FixedNativeBugToggle.h"

namespace player_info_view_test {

namespace {

using profile_test::Json;
using profile_test::Names;
using Tab = PlayerInfoModelView::TabType;
// The screen is opened through Show(), tapped by paths below this prefix, and checked both by its
// shown texts and by what it causes elsewhere: commands at the loopback server, the stored user,
// the settings file, the static login flag and the stack of open screens. UsePlayer() supplies the
// player record and has to run before the screen is opened, as the tests with several players do.
// A closed view is kept and can be shown again, which several tests use to look for work done
// twice or state left behind.
constexpr const char* kProfile = "UiCanvas/Normal/PlayerInfoView/";

class PlayerInfoViewTest : public profile_test::ProfileScreenFixture {
protected:
    void SetUp() override {
        ProfileScreenFixture::SetUp();
        // The screens behind the buttons are simple test screens. The tests need them just to
        // appear in the stack and to keep the parameter they were opened with.
        for (const char* screen : {"BindingAccountPopupView", "EditNameView", "ChoicePanel", "SettingLanguageView",
                                   "RecentActivityView", "SwitchServerPopupView", "LogoutLicensePopupView"})
            ui.AddScreenTemplate(screen);
        ui.AddBuiltinScreenTemplate("PreloadCommonDialogue");
        // The settings are given in full because reading an absent one stores its default and
        // sends a command, which would disturb the tests that count commands.
        UsePlayer(Json{{"exp", 50}, {"kingdom_id", "k1"}, {"combo_highest", 12}, {"challenge_battle_level", 4},
                       {"setting", {{"music", true}, {"sound", true}, {"click_effect", false}, {"popup", true},
                                    {"battle_shake", true}, {"notification", false}}}});
        // A fresh account record without a sign-in address counts as not bound, so the account
        // switch asks first.
        UserDataUpdateManager::AccountDataInstance = std::make_shared<AccountData>();
    }
    void TearDown() override {
        // The flag and the two instances are static and would carry over into the next test.
        LoginManager::IsSwitchAccount = false;
        UserDataUpdateManager::AccountDataInstance = nullptr;
        UserDataUpdateManager::AllianceInstance = nullptr;
        EditNameView::ResetStaticFields();
        ProfileScreenFixture::TearDown();
    }

    // An empty parameter stands for opening the screen with none, in which case the view picks the
    // tab itself.
    PlayerInfoView* Show(std::any param = {}) {
        return Open<PlayerInfoView>(PlayerInfoView::Name, std::move(param), UiLayerEnum::Normal);
    }
    static std::shared_ptr<PlayerInfoViewParam> Param(Tab tab, bool binding) {
        auto param = std::make_shared<PlayerInfoViewParam>();
        param->OpenPageType = tab;
        param->ClickBindingAccountBtnRightNow = binding;
        return param;
    }
    // The closing is given three frames to finish, so that the next Show() is a real reopening.
    void Close(PlayerInfoView* view) {
        view->CloseMethod();
        h.StepFrames(3);
    }
    void Tap(const std::string& path) {
        h.Tap(kProfile + path);
        h.StepFrames(2);
    }
    // The shown statistics as "title=value".
    static Names Rows(const std::vector<engine::Ref<PlayerAchievementItemCard>>& cards) {
        // Cards that are not shown are left out, so a statistic without a row is simply absent.
        // The order is that of the card list, which lets callers check the order too.
        Names rows;
        for (const auto& ref : cards)
            if (PlayerAchievementItemCard* card = ref.Get(); card && card->GetNode()->ActiveSelf())
                rows.push_back(card->TitleText.Get()->text + "=" + card->DataText.Get()->text);
        return rows;
    }
    // Every switch command the server received, as "key value" (broadcast: "close value").
    Names Switches() {
        // Commands still on their way are waited for first; reading the list at once could miss
        // the last one.
        Settle();
        Names sent;
        // The list covers the whole test, not just the time since the last call. A caller
        // interested in one part has to cut off the earlier entries itself.
        for (const auto& request : server.Requests()) {
            if (request.name == "change_setting")
                for (const auto& [key, value] : request.parameters.at("setting").items())
                    sent.push_back(key + " " + value.dump());
            if (request.name == "set_broadcast_switch")
                sent.push_back("close " + request.parameters.at("close").dump());
        }
        return sent;
    }
    // The name is that of the node below the settings panel, such as "Music"; the component is
    // looked up on that node and may be null.
    FixedNativeBugToggle* Toggle(PlayerInfoView* view, const std::string& name) {
        return Below(view, "Panels/Setting/" + name)->GetComponent<FixedNativeBugToggle>();
    }
};

TEST_F(PlayerInfoViewTest, TheParameterChoosesTheTabAndMayOpenTheBindingPopup) {
    PlayerInfoView* view = Show();
    ASSERT_NE(view, nullptr);
    // Without a parameter the information tab is chosen.
    EXPECT_EQ(view->ModelView().CurrentTabType(), Tab::PlayerInformationDisplay) << "no parameter";
    EXPECT_TRUE(Shown(Below(view, "Panels/Info")));
    EXPECT_FALSE(Shown(Below(view, "Panels/Setting")));
    EXPECT_FALSE(view->PageSignButtons[0].Get()->interactable) << "the open tab's button";
    EXPECT_FALSE(ui.Manager().CheckUiExistInStack("BindingAccountPopupView"));
    Tap("Tabs/AboutTab");
    EXPECT_TRUE(Shown(Below(view, "Panels/About")));
    EXPECT_EQ(TextAt(Below(view, "Panels/About/AccountId")), "p1");
    Close(view);
    // The view is still used after it was closed, as closing hides it and does not destroy it. The
    // tab of the last opening must not remain, or the next opening would start from it.
    EXPECT_EQ(view->ModelView().CurrentTabType(), Tab::None) << "an inactive model view falls back";

    view = Show(Param(Tab::SettingDisPlay, true));
    EXPECT_TRUE(Shown(Below(view, "Panels/Setting")));
    // The tab is checked first, then the pop-up is waited for, since it opens over some frames.
    EXPECT_TRUE(h.RunUntil([&] { return ui.Manager().CheckUiExistInStack("BindingAccountPopupView"); }, 30));
}

TEST_F(PlayerInfoViewTest, TheInformationTabShowsThePlayerAndTheStatisticsInTheirStoredOrder) {
    PlayerInfoView* view = Show();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(TextAt(Below(view, "Panels/Info/Name")), "Alice");
    EXPECT_EQ(TextAt(Below(view, "Panels/Info/Level")), "5");
    // The player has 50 points and level 5 needs 500, so the text is "50/500" and the bar stands
    // at 50 / 500 = 0.1.
    EXPECT_EQ(TextAt(Below(view, "Panels/Info/ExpText")), "50/500");
    EXPECT_FLOAT_EQ(view->LevelSlider.Get()->Value(), 0.1f);
    EXPECT_EQ(TextAt(Below(view, "Panels/Info/Server")), "Kingdom One");
    EXPECT_EQ(TextAt(Below(view, "Panels/Info/Alliance")), "No alliance");
    EXPECT_EQ(view->CurrentLanguageText.Get()->text, "English");
    EXPECT_TRUE(Shown(Below(view, "Panels/Info/RenameButton/RedPoint"))) << "the first rename is free";
    EXPECT_TRUE(Shown(Below(view, "Panels/Info/TaskButton/RedPoint")));
    // Unknown keys give no row; the hard campaign's row waits for the Easy mode of the season; no heroes, no
    // strongest hero (and no lookup of an id "-1").
    EXPECT_EQ(Rows(view->AchievementCards()),
              (Names{"Tower=0", "Campaign=1-1", "Stronghold=0", "Challenge=4", "Combo=12", "Hero=",
                     "Alliance=No alliance"}));
    // ActiveSelf() looks at the node's own switch, which matters here because the settings panel
    // around both buttons is hidden as well and would hide them anyway.
    EXPECT_FALSE(Below(view, "Panels/Setting/SwitchServerButton")->ActiveSelf());
    EXPECT_FALSE(Below(view, "Panels/Setting/PlatformAchievementsButton")->ActiveSelf());

    // A rename accepted elsewhere redraws the name and the marks.
    user->Nickname = "Bob";
    user->RenameTimes = 1;
    // The user is changed directly, so the view learns of it through this event alone. With one
    // rename used, both red marks must go.
    EditNameView::RefreshPlayerInfo.Invoke();
    EXPECT_EQ(TextAt(Below(view, "Panels/Info/Name")), "Bob");
    EXPECT_FALSE(Shown(Below(view, "Panels/Info/RenameButton/RedPoint")));
    EXPECT_FALSE(Shown(Below(view, "Panels/Info/TaskButton/RedPoint")));

    Tap("Panels/Info/StatisticsButton");
    auto* popup = Screen<AchievementPopupView>(AchievementPopupView::Name);
    // The single equals sign is meant: the lambda looks the screen up again in each try and stores
    // it, and the pointer itself says whether the wait is over.
    ASSERT_TRUE(h.RunUntil([&] { return (popup = Screen<AchievementPopupView>(AchievementPopupView::Name)); }, 30));
    h.StepFrames(2);
    // The pop-up builds its own cards, and for this player they must show the same rows in the
    // same order as the profile.
    EXPECT_EQ(Rows(popup->AchievementCards()), Rows(view->AchievementCards()));
}

// The two screens differ in the middle case: with the Easy mode of season 1 done and that of
// season 2 not, the pop-up shows the row and the profile does not. Once season 2's Easy mode is
// done as well, both show it. Each case is checked through the lookup and through the cards.
TEST_F(PlayerInfoViewTest, TheHardCampaignRowWaitsForTheEasyModeOfItsSeason) {
    struct Case {
        const char* what;
        std::string stages;
        bool profile, popup;
    };
    // A piece of JSON without its outer braces, so the cases can join it with a second season
    // inside one object.
    const std::string s1Easy = R"("s1": {"id": "s1", "defaulted": 1, "stars": {"easy": 1}})";
    for (const Case& c : {Case{"nothing finished in Easy", R"({"s1": {"id": "s1", "defaulted": 1, "stars": {"normal": 1}}})",
                               false, false},
                          Case{"past season 1, whose Easy mode is done", "{" + s1Easy + R"(, "s2": {"id": "s2", "defaulted": 1, "stars": {"normal": 1}}})",
                               false, true},
                          Case{"the Easy mode of season 2 done too", "{" + s1Easy + R"(, "s2": {"id": "s2", "defaulted": 1, "stars": {"easy": 1, "normal": 1}}})",
                               true, true}}) {
        SCOPED_TRACE(c.what);
        // The stages belong to the player, so the record is replaced before either screen reads
        // it.
        UsePlayer(Json{{"stages", Json::parse(c.stages)}});
        PlayerInfoView* view = Show();
        ASSERT_NE(view, nullptr);
        ui.Manager().ShowUi(AchievementPopupView::Name);
        AchievementPopupView* popup = nullptr;
        ASSERT_TRUE(h.RunUntil([&] { return (popup = Screen<AchievementPopupView>(AchievementPopupView::Name)); }, 30));
        h.StepFrames(2);
        EXPECT_EQ(view->GetAchievementInfo("season_one_hard_progress").has_value(), c.profile);
        EXPECT_EQ(popup->GetAchievementInfo("season_one_hard_progress").has_value(), c.popup);
        // Counting exactly one also catches a row that appears twice, which a plain search would
        // let through.
        const auto hard = [](const Names& rows) { return std::count(rows.begin(), rows.end(), "Hard=1-1") == 1; };
        EXPECT_EQ(hard(Rows(view->AchievementCards())), c.profile);
        EXPECT_EQ(hard(Rows(popup->AchievementCards())), c.popup);
        // Both screens are closed so that the next round opens them again with its own player.
        popup->CloseMethod();
        Close(view);
    }
}

TEST_F(PlayerInfoViewTest, TheStrongestHeroAndTheAllianceComeFromTheirRecords) {
    // The hero record carries no name. The row's "Ada" is found through the text "name_hero_a"
    // loaded below.
    UsePlayer(Json{{"alliance_id", "a1"},
                   {"heroes", {{"hero_a", {{"id", "hero_a"}, {"base_id", "hero_a"}, {"level", 5}, {"ascension_level", 1}}}}}});
    UserDataUpdateManager::AllianceInstance = std::make_shared<AllianceData>("a1", Now, "p1");
    UserDataUpdateManager::AllianceInstance->AllianceName = "Rooks";
    // The fixture's own texts are loaded together with the new one, so the titles such as "Hero"
    // and "Alliance" can still be found.
    testsupport::LoadLanguage({texts + "name_hero_a=Ada\n"});
    PlayerInfoView* view = Show();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(TextAt(Below(view, "Panels/Info/Alliance")), "Rooks");
    EXPECT_EQ(view->GetAchievementInfo("alliance_name"), (player_statistics::Row{"Alliance", "Rooks"}));
    EXPECT_EQ(view->GetAchievementInfo("strongest_hero"), (player_statistics::Row{"Hero", "Ada"}));
    // A key that is not known gives no row at all, as opposed to a row with an empty value like
    // "Hero=" for a player without heroes.
    EXPECT_EQ(view->GetAchievementInfo("unknown_key"), std::nullopt);
}

// At level 9 the next level needs 900, so 450 points fill the bar to 0.5. At the maximum level the
// text becomes "0/0" while the bar keeps its 0.5. A level without an entry and level 0 both need 0
// points, and the bar must then be 0 instead of the result of a division by zero.
TEST_F(PlayerInfoViewTest, TheExperienceBarAtAndBeyondTheListedLevels) {
    struct Case {
        const char* what;
        int32_t level, exp, maxLevel;
        std::string text;
        float bar;
    };
    for (const Case& c : {Case{"below the maximum", 9, 450, 20, "450/900", 0.5f},
                          Case{"at the maximum", 9, 450, 9, "0/0", 0.5f},
                          Case{"a level without an entry", 12, 50, 20, "50/0", 0.0f},
                          Case{"level 0 needs no experience", 0, 0, 20, "0/0", 0.0f}}) {
        SCOPED_TRACE(c.what);
        // The maximum is game data and not part of the player, so it is set apart from the record,
        // before the screen reads it.
        data.PlayerSection().PlayerMaxLevel = c.maxLevel;
        UsePlayer(Json{{"level", c.level}, {"exp", c.exp}});
        PlayerInfoView* view = Show();
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(TextAt(Below(view, "Panels/Info/ExpText")), c.text);
        EXPECT_FLOAT_EQ(view->LevelSlider.Get()->Value(), c.bar);
        Close(view);
    }
}

TEST_F(PlayerInfoViewTest, EachSwitchChangeSendsOneCommandAndTheOpeningSendsNone) {
    // One setting is removed on purpose, to show what the first reading does with it.
    user->Setting->erase("popup");
    // Three openings, one command: the first stores the default, and the other two find it there.
    // The loop also gives the view a chance to add its switch handlers more than once.
    for (int i = 0; i < 3; ++i) Close(Show());
    // Only the missing setting was stored, with its default, by the first reading.
    EXPECT_EQ(Switches(), Names{"popup " + Json(user->Setting->at("popup")).dump()});
    PlayerInfoView* view = Show(Param(Tab::SettingDisPlay, false));
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(Toggle(view, "Music")->isOn());
    EXPECT_FALSE(Toggle(view, "ClickEffect")->isOn());
    EXPECT_TRUE(Toggle(view, "Broadcast")->isOn()) << "broadcasts are not closed";
    // The command for the default is already in the list, so its length is noted and that part is
    // cut off below.
    const size_t before = Switches().size();
    Tap("Panels/Setting/ClickEffect");
    Tap("Panels/Setting/BattleShake");
    Tap("Panels/Setting/Notification");
    Names sent = Switches();
    sent.erase(sent.begin(), sent.begin() + static_cast<std::ptrdiff_t>(before));
    // Each tap turns the value from SetUp around: click effect from false to true, battle shake
    // from true to false, notification from false to true. After four openings, a handler added at
    // each one would show up as repeated entries.
    EXPECT_EQ(sent, (Names{"click_effect true", "battle_shake false", "notification true"}));
    EXPECT_TRUE(user->Setting->at("click_effect"));
    EXPECT_FALSE(user->Setting->at("battle_shake"));
}

TEST_F(PlayerInfoViewTest, TheBroadcastToggleFlipsTheStoredFlagWhateverItReports) {
    PlayerInfoView* view = Show(Param(Tab::SettingDisPlay, false));
    ASSERT_NE(view, nullptr);
    // The stored flag means the opposite of the switch: it is true when broadcasts are closed, so
    // switching off sends "close true".
    Tap("Panels/Setting/Broadcast");
    EXPECT_TRUE(user->BroadcastIsClose);
    // Reported on again (as a re-applied animation would): the flag still flips.
    Toggle(view, "Broadcast")->Set(true, true);
    h.StepFrames(2);
    EXPECT_FALSE(user->BroadcastIsClose);
    EXPECT_EQ(Switches(), (Names{"close true", "close false"}));
}

TEST_F(PlayerInfoViewTest, MusicAndVolumesReachTheSoundManager) {
    // The sound manager is created before the screen opens, so it is there to be told when the
    // switch changes.
    auto* sound = h.Engine().ActiveScene()->CreateRoot("Sound")->AddComponent<SoundManager>();
    h.StepFrames(2);
    PlayerInfoView* view = Show(Param(Tab::SettingDisPlay, false));
    ASSERT_NE(view, nullptr);
    Tap("Panels/Setting/Music");
    EXPECT_EQ(Switches(), Names{"music false"});
    EXPECT_FALSE(user->Setting->at("music"));
    EXPECT_FALSE(sound->CanPlayBgm()) << "the music is switched off";
    view->BgmSlider.Get()->SetValue(0.25f);
    view->SfxSlider.Get()->SetValue(0.75f);
    // The default of -1 is no possible volume, so a key that was not stored cannot pass for a
    // stored value.
    EXPECT_FLOAT_EQ(h.Engine().GetSettings().GetFloat(SoundManager::BgMusicVolumeKey, -1), 0.25f);
    EXPECT_FLOAT_EQ(h.Engine().GetSettings().GetFloat(SoundManager::SfxSoundVolumeKey, -1), 0.75f);
    Close(view);
    // The second opening has to take the slider and the switch from what was stored, not from the
    // initial values of the template.
    view = Show(Param(Tab::SettingDisPlay, false));
    EXPECT_FLOAT_EQ(view->BgmSlider.Get()->Value(), 0.25f) << "the sliders take the stored volumes";
    EXPECT_FALSE(Toggle(view, "Music")->isOn());
}

TEST_F(PlayerInfoViewTest, TheAccountSwitchAsksFirstWithoutABoundSignIn) {
    // Capturing starts before the first tap, as the reload is recognised only by the message
    // logged for it.
    testsupport::LogCapture log;
    PlayerInfoView* view = Show(Param(Tab::SettingDisPlay, false));
    ASSERT_NE(view, nullptr);
    Tap("Panels/Setting/SwitchAccountButton");
    ASSERT_TRUE(h.RunUntil([&] { return ui.Manager().CheckUiExistInStack("PreloadCommonDialogue"); }, 30));
    auto dialogue = UiViewParam::ParamAs<CommonDialogueViewParam>(ui.Screen("PreloadCommonDialogue")->LastParam);
    ASSERT_TRUE(dialogue);
    EXPECT_EQ(dialogue->Title, "~ui_switch_account");
    EXPECT_EQ(dialogue->Contents, "~ui_switch_acc_confirm_info");
    EXPECT_EQ(dialogue->Button0Contents, "~ui_switch_acc_button");
    EXPECT_EQ(dialogue->Button1Contents, "~ui_cancel");
    EXPECT_TRUE(dialogue->ShowCloseBtn);
    EXPECT_FALSE(LoginManager::IsSwitchAccount);
    // The dialogue is a test screen without working buttons, so its callback is called directly.
    // Until then the flag must still be false.
    dialogue->Button0CallBack();
    EXPECT_TRUE(LoginManager::IsSwitchAccount);
    EXPECT_TRUE(log.Contains("no scene to reload into")) << "the soft reload was asked for";

    // The flag is set back so that the second tap has to set it again by itself.
    LoginManager::IsSwitchAccount = false;
    // Any sign-in address makes the account count as bound; its form is not what is tested.
    UserDataUpdateManager::AccountDataInstance->GEmail = "a@b";
    // The callback was called by hand and the dialogue is still open, so it has to be closed
    // before the button below it is tapped again.
    ui.Manager().CloseUi("PreloadCommonDialogue");
    h.StepFrames(2);
    Tap("Panels/Setting/SwitchAccountButton");
    EXPECT_TRUE(LoginManager::IsSwitchAccount) << "a bound sign-in switches at once";
}

TEST_F(PlayerInfoViewTest, ClosingLeavesTheRenamePopupsResultEventsToIt) {
    EditNameView::Register();
    int heard = 0;
    // This subscription plays the part of a rename pop-up that belongs to another screen. It is
    // kept in a variable so that it lasts until the event is raised.
    auto success = ViewRespondListener::ChangeNameSuccessEvent.Subscribe([&] { ++heard; });
    PlayerInfoView* view = Show();
    Close(view);
    // Raised after the profile has closed: if closing cleared the event for everyone, heard would
    // stay 0.
    ViewRespondListener::ChangeNameSuccessEvent.Invoke();
    EXPECT_EQ(heard, 1) << "a rename pop-up opened from the chat still hears its result";
    // The count must be back at zero, or a closed view would go on being redrawn and each opening
    // would add one more subscription.
    EXPECT_EQ(EditNameView::RefreshPlayerInfo.Count(), 0u) << "the profile's own subscription is gone";
}

TEST_F(PlayerInfoViewTest, TheButtonsOpenTheirScreens) {
    PlayerInfoView* view = Show(Param(Tab::SettingDisPlay, false));
    ASSERT_NE(view, nullptr);
    struct Case {
        const char* button;
        const char* screen;
    };
    for (const Case& c : {Case{"Setting/LanguageButton", "SettingLanguageView"},
                          Case{"Setting/RecentActivityButton", "RecentActivityView"},
                          Case{"Setting/BindingButton", "BindingAccountPopupView"},
                          Case{"Setting/LogoutButton", "LogoutLicensePopupView"}}) {
        Tap(std::string("Panels/") + c.button);
        EXPECT_TRUE(h.RunUntil([&] { return ui.Manager().CheckUiExistInStack(c.screen); }, 30)) << c.button;
        // Each opened screen is closed again before the next round, so that it does not lie over
        // the button tapped next.
        ui.Manager().CloseUi(c.screen);
        h.StepFrames(2);
    }
    // The rename button is on the information panel, while the screen was opened on the settings
    // tab, so the tab has to be changed first.
    Tap("Tabs/InfoTab");
    Tap("Panels/Info/RenameButton");
    ASSERT_TRUE(h.RunUntil([&] { return ui.Manager().CheckUiExistInStack("EditNameView"); }, 30));
    auto rename = UiViewParam::ParamAs<EditNameViewParam>(ui.Screen("EditNameView")->LastParam);
    ASSERT_TRUE(rename);
    // The parameter names the profile as the view to refresh, so a rename started here is told
    // apart from one started on another screen.
    EXPECT_EQ(rename->ReFreshView, ReFreshWhichView::PlayInfoView);
}

}  // namespace

}  // namespace player_info_view_test
