/*
 * Drives the profile screen and the statistics pop-up from the shared user data and the game
 * settings. SetData picks the tab, the model copies name, level, experience, server and alliance
 * out of the user, and Refresh writes them to the widgets. Opening puts the toggles and sliders in
 * their stored state and attaches listeners, each paired with a removal in _removals that closing
 * runs. The handlers send setting changes as commands, adjust the sound manager or open other
 * screens. Both screens build their rows through player_statistics and differ in the season they
 * pass for the hard-campaign row.
 */
#include "features/profile/PlayerInfoView.h"

#include <string_view>

#include "base/CompositeFormat.h"

#include "features/alliance/model/AllianceData.h"
#include "features/profile/ChoiceHeadPortraitPanelView.h"
#include "features/profile/EditNameView.h"
#include "features/profile/LanguageButton.h"
#include "features/profile/PlayerAchievementItemCard.h"
#include "features/sound/SoundManager.h"
#include "features/tasks/MainMissionView.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/ui/RedPointButton.h"
#include "gamedata/settings/GdsSetting.h"
#include "gamedata/settings/PlayerSettings.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/GdsSharedEnums.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsHero.h"
#include "gamedata/units/GdsKingdom.h"
#include "net/ChangeSettingCommand.h"
#include "net/LoginManager.h"
#include "net/MarkCommands.h"
#include "net/PlatformAsync.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Settings.h"
#include "player/AccountData.h"
#include "player/UserData.h"
#include "startup/boot/StartupHooks.h"
#include "startup/reload/ReloadManager.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"
#include "ui/params/EditNameViewParam.h"
#include "ui/widgets/FixedNativeBugToggle.h"
#include "ui/widgets/PlayerAvatarUi.h"

namespace {

using PlinthUtils::Utility;

// Returns a borrowed pointer into the game settings, or null when the settings or their player
// section are missing. Callers fetch it for each use and test it.
const ::Player* PlayerSection() {
    const GdsSetting* setting = GdsManager::GdsSetting();
    return setting && setting->Player ? setting->Player.get() : nullptr;
}

// The alliance's name, or the localised "not joined" without one.
std::string AllianceNameOf(const UserData& user) {
    if (user.AllianceId.empty()) return I18N::GetString("ui_not_joined_alliance");
    // A user with an alliance id but no alliance data gets an empty name, not the "not joined"
    // text.
    const std::shared_ptr<AllianceData>& alliance = UserDataUpdateManager::AllianceInstance;
    return alliance ? alliance->AllianceName : std::string();
}

// The text template receives the province first and the stage second, so province 3, stage 7 is
// passed as {3, 7}.
std::string StageProgress(const SeasonProvinceStageInfo& info) {
    return I18N::GetString("cfg_stage_progress", {info.Province, info.Stage});
}

// Without a UiManager the request is dropped silently. The parameter's type is a contract with the
// opened screen, since std::any is read back by its exact type.
void Open(const std::string& name, const std::any& param = {}) {
    if (UiManager* manager = UiManager::Instance()) manager->ShowUi(name, param);
}

void SetToggle(const engine::Ref<FixedNativeBugToggle>& toggle, bool on) {
    if (FixedNativeBugToggle* t = toggle.Get()) t->set_isOn(on);
}

// A toggle that is not bound counts as off.
bool ToggleOn(const engine::Ref<FixedNativeBugToggle>& toggle) {
    const FixedNativeBugToggle* t = toggle.Get();
    return t && t->isOn();
}

// A slider that is not bound reads as 0, and the volume handlers pass that on for the other
// channel.
float SliderValue(const engine::Ref<engine::Slider>& slider) {
    const engine::Slider* s = slider.Get();
    return s ? s->Value() : 0.0f;
}

void Hide(const engine::Ref<engine::Button>& button) {
    if (engine::Button* b = button.Get()) b->GetNode()->SetActive(false);
}

}  // namespace

namespace player_statistics {

// The key chooses how the value is computed, while the title comes from the settings dictionary
// and is empty if the key has no label there. An unknown key leaves the value unset and so gives
// no row.
std::optional<Row> Info(const std::string& key, const std::string& hardSeason) {
    const ::Player* section = PlayerSection();
    const Achievement* achievements = section ? section->Achievement.get() : nullptr;
    const std::string* label = achievements ? achievements->AchievementDictionary.get(key) : nullptr;
    const std::shared_ptr<::UserData> user = PlayerInfoView::UserData();
    if (!user) return std::nullopt;
    const std::string title = label ? I18N::GetString(*label) : std::string();
    std::optional<std::string> value;
    if (key == "trial_tower_floor") {
        // Without tower data or a current stage the row shows floor 0.
        value = std::to_string(user->TrainTower && user->TrainTower->Stage() ? user->TrainTower->Stage()->StageLevel : 0);
    } else if (key == "season_one_progress") {
        value = StageProgress(user->SeasonProvinceStageInfo());
    } else if (key == "season_one_hard_progress") {
        // The gate and the value use different modes: Easy must be finished in hardSeason, and
        // then the Normal progress is shown. Until then the value stays unset and the row is left
        // out.
        if (UserData::FinishCurrentSeason(*user, hardSeason, GdsEnumStageMode::Easy))
            value = StageProgress(UserData::GetSeasonProvinceStageInfo(*user, GdsEnumStageMode::Normal));
    } else if (key == "stronghold_level") {
        value = std::to_string(user->StrongHoldLevel());
    } else if (key == "challenge_battle_level") {
        value = std::to_string(user->ChallengeBattleLevel);
    } else if (key == "highest_combo") {
        value = std::to_string(user->Combo);
    } else if (key == "strongest_hero") {
        // Without heroes no hero is named ("-1"): the row shows an empty value.
        value = std::string();
        const std::string id = user->GetHighestHeroByPower();
        // Hero records are keyed by base id, not by the id of the user's own hero. A hero "57"
        // with BaseId "1003" is looked up as "1003"; if the hero is not found or has no BaseId,
        // "57" itself is tried.
        std::string baseId = id;
        if (user->HeroDictionary)
            if (const auto* hero = user->HeroDictionary->get(id); hero && *hero && !(*hero)->BaseId.empty())
                baseId = (*hero)->BaseId;
        if (id != "-1" && !id.empty()) {
            // A missing record is logged and the value stays an empty string, so the row still
            // appears with its title.
            if (const GdsHero* record = OptionalRecord(GdsManager::IdHeroDictionary, baseId))
                value = I18N::GetString(record->DisplayName);
            else
                engine::Log::Error("PlayerInfoView: no hero record " + baseId);
        }
    } else if (key == "alliance_name") {
        value = AllianceNameOf(*user);
    }
    // Unset and empty differ here: an unset value drops the row, an empty string keeps it.
    if (!value) return std::nullopt;
    return Row{title, *value};
}

std::vector<Row> Rows(const std::string& hardSeason) {
    std::vector<Row> rows;
    const ::Player* section = PlayerSection();
    if (!section || !section->Achievement) return rows;
    // Keys for which Info returns nothing are skipped, so there can be fewer rows than dictionary
    // entries. Without a user there are none at all.
    for (const auto& [key, label] : section->Achievement->AchievementDictionary)
        if (std::optional<Row> row = Info(key, hardSeason)) rows.push_back(std::move(*row));
    return rows;
}

// The cards vector belongs to the calling screen and is passed in again at each refresh, so it
// must live as long as the screen does.
void Layout(std::vector<engine::Ref<PlayerAchievementItemCard>>& cards, const std::vector<Row>& rows,
            PlayerAchievementItemCard* cardTemplate, engine::Node* parent) {
    // Without a template or a parent the existing cards are left as they are.
    if (!cardTemplate || !parent) return;
    ViewBaseComponent::RefreshItemList<PlayerAchievementItemCard, Row>(cards, &rows, cardTemplate,
                                                                        &PlayerAchievementItemCard::ProcessItemCard,
                                                                        parent);
}

}  // namespace player_statistics

void PlayerInfoModelView::Deactivate() {
    ModelViewBase::Deactivate();
    // Back to None, so DataReady stays false until SetData picks a tab for the next opening. The
    // field is written directly, which skips the change announcement of SetCurrentTabType.
    _currentTabType = TabType::None;
}

void PlayerInfoModelView::UpdateInternalData() {
    const std::shared_ptr<::UserData> user = PlayerInfoView::UserData();
    // Without a user the values of the last update stay in place.
    if (!user) return;
    UserName = user->Nickname;
    Level = user->Level;
    // A level without an entry has no bar to fill.
    const ::Player* section = PlayerSection();
    // The level is the index itself, with no offset: with three entries, levels 0 to 2 have a
    // value and level 3 gets 0.
    MaxExp = section && Level >= 0 && static_cast<size_t>(Level) < section->ExpPerLevel.size()
                 ? static_cast<float>(section->ExpPerLevel[static_cast<size_t>(Level)])
                 : 0.0f;
    Exp = static_cast<float>(user->Exp);
    // With 150 of 600 experience the bar stands at 0.25. The test on MaxExp prevents a division by
    // zero for levels without an entry.
    LevelSliderValue = MaxExp > 0 ? Exp / MaxExp : 0.0f;
    const GdsKingdom* kingdom = OptionalRecord(GdsManager::IdKingdomSettingDictionary, user->KingdomId);
    // The name is kept as a text key and translated only in Refresh.
    SeverText = kingdom ? kingdom->DisplayName : std::string();
    AllianceName = AllianceNameOf(*user);
}

// Returns a shared pointer by value, so a caller's user stays alive even if the global instance is
// replaced meanwhile. Inside the class this name hides the type, which is why the type is written
// ::UserData there.
std::shared_ptr<::UserData> PlayerInfoView::UserData() { return UserDataUpdateManager::UserDataInstance; }

int64_t PlayerInfoView::CurrentTime() { return UserDataUpdateManager::Time; }

void PlayerInfoView::SetData(const std::any& param) {
    if (const auto chosen = UiViewParam::ParamAs<PlayerInfoViewParam>(param)) {
        // A parameter left at its default carries None, which leaves DataReady false.
        ModelView().SetCurrentTabType(chosen->OpenPageType);
        if (chosen->ClickBindingAccountBtnRightNow) Open("BindingAccountPopupView");
        // Leaves here so that the default tab below does not overwrite the chosen one.
        return;
    }
    ModelView().SetCurrentTabType(TabType::PlayerInformationDisplay);
}

// Attaches a click handler and records its removal. The view is captured as a Ref and looked up at
// each click, so an event that arrives when the view is gone does nothing.
void PlayerInfoView::Listen(const engine::Ref<engine::Button>& button, void (PlayerInfoView::*method)()) {
    engine::Button* b = button.Get();
    // A button missing from the layout gets neither a listener nor a removal.
    if (!b) return;
    const EventToken token = b->onClick.AddListener([self = engine::Ref<PlayerInfoView>(this), method] {
        if (PlayerInfoView* view = self.Get()) (view->*method)();
    });
    // The token identifies this one listener, so other listeners on the same button are untouched.
    // The button is looked up again because it may be gone by the time the screen closes.
    _removals.push_back([button, token] {
        if (engine::Button* b = button.Get()) b->onClick.RemoveListener(token);
    });
}

// Same pairing as for buttons, with the toggle's new state passed to the method.
void PlayerInfoView::Listen(const engine::Ref<FixedNativeBugToggle>& toggle, void (PlayerInfoView::*method)(bool)) {
    FixedNativeBugToggle* t = toggle.Get();
    if (!t) return;
    const EventToken token = t->onValueChanged.AddListener([self = engine::Ref<PlayerInfoView>(this), method](bool on) {
        if (PlayerInfoView* view = self.Get()) (view->*method)(on);
    });
    _removals.push_back([toggle, token] {
        if (FixedNativeBugToggle* t = toggle.Get()) t->onValueChanged.RemoveListener(token);
    });
}

// Slider events use Add and Remove where buttons and toggles use AddListener and RemoveListener;
// the two calls of a pair must stay matched.
void PlayerInfoView::Listen(const engine::Ref<engine::Slider>& slider, void (PlayerInfoView::*method)(float)) {
    engine::Slider* s = slider.Get();
    if (!s) return;
    const EventToken token = s->onValueChanged.Add([self = engine::Ref<PlayerInfoView>(this), method](float value) {
        if (PlayerInfoView* view = self.Get()) (view->*method)(value);
    });
    _removals.push_back([slider, token] {
        if (engine::Slider* s = slider.Get()) s->onValueChanged.Remove(token);
    });
}

// Runs on each opening: tab buttons first, then the stored states, then the listeners. Whatever is
// attached here must also push its removal, or the next opening would attach it a second time.
void PlayerInfoView::BeforeBaseOnEnable() {
    for (size_t i = 0; i < PageSignButtons.size(); ++i) {
        engine::Button* b = PageSignButtons[i].Get();
        // An empty slot is skipped but still counted, so the later buttons keep the index of their
        // own panel.
        if (!b) continue;
        const EventToken token =
            b->onClick.AddListener([self = engine::Ref<PlayerInfoView>(this), index = static_cast<int32_t>(i)] {
                if (PlayerInfoView* view = self.Get()) view->SelectPage(index);
            });
        _removals.push_back([button = PageSignButtons[i], token] {
            if (engine::Button* b = button.Get()) b->onClick.RemoveListener(token);
        });
    }
    // Every state is set before a change listener is attached, so the opening sends no switch of its own.
    if (const std::shared_ptr<::UserData> user = UserData()) {
        // These keys must match the ones the toggle handlers pass to ChangeSetting, or a switch
        // would reopen in a state other than the one it saved.
        SetToggle(SwitchClickEffect, user->GetPlayerSetting("click_effect"));
        SetToggle(BgMusicToggle, user->GetPlayerSetting("music"));
        SetToggle(SfxSoundToggle, user->GetPlayerSetting("sound"));
        // The volumes come from the engine's local settings, not from the user data, and start at
        // 0 if nothing is stored.
        if (engine::Engine* engine = engine::Engine::Current()) {
            auto& settings = engine->GetSettings();
            if (engine::Slider* s = BgmSlider.Get())
                s->SetValueWithoutNotify(settings.GetFloat(SoundManager::BgMusicVolumeKey, 0.0f));
            if (engine::Slider* s = SfxSlider.Get())
                s->SetValueWithoutNotify(settings.GetFloat(SoundManager::SfxSoundVolumeKey, 0.0f));
        }
        // Inverted, because the stored flag says that the broadcast is closed: a true flag shows
        // the toggle as off.
        SetToggle(BroadcastToggle, !user->BroadcastIsClose);
        SetToggle(TipPopupToggle, user->GetPlayerSetting("popup"));
        SetToggle(BattleShakeToggle, user->GetPlayerSetting("battle_shake"));
    }
    Listen(GiftCodeButton, &PlayerInfoView::GiftCodeButtonClick);
    const engine::Ref<PlayerInfoView> self(this);
    // This event is static and outlives the view, so its listener has to be removed explicitly and
    // holds only a Ref to the view.
    auto renamed = EditNameView::RefreshPlayerInfo.Add([self] {
        if (PlayerInfoView* view = self.Get()) view->FinishEditName();
    });
    _removals.push_back([renamed] { EditNameView::RefreshPlayerInfo.Remove(renamed); });
    Listen(EditNameOpenButton, &PlayerInfoView::OpenEditNameButtonClick);
    Listen(OpenSettingButton, &PlayerInfoView::OpenHeadPortraitPanel);
    auto chosen = ChoiceHeadPortraitPanelView::FinishChoose.Add([self] {
        if (PlayerInfoView* view = self.Get()) view->RefreshAvatar();
    });
    _removals.push_back([chosen] { ChoiceHeadPortraitPanelView::FinishChoose.Remove(chosen); });
    auto awarded = TaskItemCard::GetAwardAction.Add([self] {
        if (PlayerInfoView* view = self.Get()) view->RefreshRedPoint();
    });
    _removals.push_back([awarded] { TaskItemCard::GetAwardAction.Remove(awarded); });
    Listen(ShowAchievementContent, &PlayerInfoView::ShowAchievementContentMethod);
    Listen(SettingLanguageButton, &PlayerInfoView::SettingLanguageButtonClick);
    Listen(BgMusicToggle, &PlayerInfoView::BgMusicToggleSetting);
    Listen(SfxSoundToggle, &PlayerInfoView::SfxSoundToggleSetting);
    Listen(SwitchClickEffect, &PlayerInfoView::SwitchClickEffectSetting);
    Listen(BroadcastToggle, &PlayerInfoView::BroadcastSetting);
    Listen(TipPopupToggle, &PlayerInfoView::TipPopupSetting);
    Listen(BattleShakeToggle, &PlayerInfoView::BattleShakeToggleSetting);
    Listen(ServiceButton, &PlayerInfoView::ServiceButtonClick);
    Listen(PrivacyButton, &PlayerInfoView::PrivacyButtonClick);
    // Set apart from the other toggles but under the same rule: the state comes before the Listen
    // call that follows.
    if (const std::shared_ptr<::UserData> user = UserData()) SetToggle(NotificationToggle, user->GetPlayerSetting("notification"));
    Listen(NotificationToggle, &PlayerInfoView::OnNotification);
    Listen(SwitchAccountButton, &PlayerInfoView::SwitchButtonClick);
    Listen(BindingAccountButton, &PlayerInfoView::BindingButtonClick);
    Listen(RecentActivityButton, &PlayerInfoView::RecentActivityButtonClick);
    Listen(BgmSlider, &PlayerInfoView::BgmSliderChange);
    Listen(SfxSlider, &PlayerInfoView::SfxSliderChange);
    Listen(SwitchServerButton, &PlayerInfoView::ShowSwitchServerPop);
    Listen(LogoutButton, &PlayerInfoView::OnLogoutButtonClick);
    Listen(PlatformAchievementsButton, &PlayerInfoView::OnPlatformAchievementsClick);
}

void PlayerInfoView::BeforeBaseOnDisable() {
    // Exactly what the opening added; the rename pop-up's own result events are not the profile's.
    for (const auto& remove : _removals) remove();
    // Emptied after the run, so the next closing does not use old tokens again.
    _removals.clear();
}

void PlayerInfoView::SelectPage(int32_t index) {
    StartupHooks::PlayNormalButtonClick();
    // Button indices start at 0 and tabs at 1, since 0 means None: button 1 gives value 2,
    // SettingDisPlay. Refresh does the reverse conversion.
    ModelView().SetCurrentTabType(static_cast<TabType>(index + 1));
}

// Writes the whole screen, taking prepared values from the model and the account id, avatar and
// season directly from the user. Each part copes with a missing user by itself.
void PlayerInfoView::Refresh() {
    const PlayerInfoModelView& model = ModelView();
    const std::shared_ptr<::UserData> user = UserData();
    // Hidden at each refresh, although its listener is attached on opening.
    Hide(SwitchServerButton);
    Utility::SetTextContent(CurrentLanguageText, LanguageButton::GetLanguageData().first);
    Utility::SetTextContent(AboutAccountText, user ? user->Id : std::string());
    engine::Engine* engine = engine::Engine::Current();
    Utility::SetTextContent(AboutVersionText, engine ? engine->GetApplication().Version() : std::string());
    Utility::SetTextContent(CurrentNameText, model.UserName);
    Utility::SetTextContent(AllianceNameText, model.AllianceName);
    Utility::SetTextContent(SeverText, I18N::GetString(model.SeverText));
    Utility::SetTextContent(LevelText, std::to_string(model.Level));
    const ::Player* section = PlayerSection();
    // At the maximum level, or without user or settings, the text is "0/0". With a maximum of 30,
    // level 29 shows for example "150/600" and level 30 shows "0/0".
    const bool belowMax = user && section && user->Level < section->PlayerMaxLevel;
    Utility::SetTextContent(LevelSliderText, belowMax ? base::Format("{0:F0}/{1:F0}", model.Exp, model.MaxExp)
                                                      : std::string("0/0"));
    Utility::SetSlider(LevelSlider, model.LevelSliderValue);
    // The leading :: is needed because the member of the same name hides the type.
    if (::PlayerAvatarUi* avatar = PlayerAvatarUi.Get(); avatar && user)
        avatar->SetPlayerAvatarData(user->Avatar, user->Level);
    // A single unbound tab button ends the refresh here, so the tabs, the statistics and the name
    // mark below are not updated. Code that must not depend on the tab buttons belongs above this
    // loop.
    for (const auto& button : PageSignButtons)
        if (!button.Get()) return;
    const int32_t index = static_cast<int32_t>(model.CurrentTabType()) - 1;
    Utility::ButtonApplyToggle(PageSignButtons, index, NormalColor, SelectColor, true);
    Utility::PanelGroupShow(PageSignPanels, index);
    // The hard-campaign row is tested against the user's current season. The "1" is only a
    // placeholder, since without a user no rows are produced.
    player_statistics::Layout(_achievementCards, player_statistics::Rows(user ? std::to_string(user->SeasonProvinceStageInfo().Season) : "1"),
                              AchievementItemCard.Get(), Content.Get());
    // Sets the name again directly from the user and updates both red points.
    FinishEditName();
    Hide(PlatformAchievementsButton);
}

std::optional<player_statistics::Row> PlayerInfoView::GetAchievementInfo(const std::string& key) const {
    const std::shared_ptr<::UserData> user = UserData();
    // Uses the same season as Refresh, so a single lookup agrees with the listed row.
    return player_statistics::Info(key, user ? std::to_string(user->SeasonProvinceStageInfo().Season) : "1");
}

// Also the handler for a finished rename. It reads the nickname from the user rather than the
// model, so the new name shows without waiting for a model update.
void PlayerInfoView::FinishEditName() {
    const std::shared_ptr<::UserData> user = UserData();
    if (!user) return;
    Utility::SetTextContent(CurrentNameText, user->Nickname);
    // The mark shows as long as the user has never renamed, that is while RenameTimes is 0.
    if (RedPointButton* mark = RenameRedPoint.Get()) mark->ShowRedPoint(user->RenameTimes < 1, false);
    RefreshRedPoint();
}

void PlayerInfoView::RefreshRedPoint() {
    const std::shared_ptr<::UserData> user = UserData();
    if (RedPointButton* mark = TaskButton.Get(); mark && user) mark->ShowRedPoint(user->RenameTimes < 1, false);
}

// Handles a newly chosen portrait by updating the avatar alone, without a full Refresh.
void PlayerInfoView::RefreshAvatar() {
    const std::shared_ptr<::UserData> user = UserData();
    if (::PlayerAvatarUi* avatar = PlayerAvatarUi.Get(); avatar && user)
        avatar->SetPlayerAvatarData(user->Avatar, user->Level);
}

// Sends one switch as a command stamped with the current time. The toggles handled through here
// differ only in their key.
void PlayerInfoView::ChangeSetting(const std::string& key, bool on) {
    std::make_shared<ChangeSettingCommand>(CurrentTime(), UserData(), key, on)->Execute();
}

// The sound manager takes both switches in one call, so both are read from the toggles instead of
// passing on the one that changed.
void PlayerInfoView::TellSoundManager() {
    if (SoundManager* sound = SoundManager::Instance.Get())
        sound->SetSoundManager(ToggleOn(BgMusicToggle), ToggleOn(SfxSoundToggle), false);
}

void PlayerInfoView::BgMusicToggleSetting(bool isOn) {
    ChangeSetting("music", isOn);
    // Comes before the click sound, so the sound manager already has the new switches when the
    // click is played.
    TellSoundManager();
    StartupHooks::PlayNormalButtonClick();
}

void PlayerInfoView::SfxSoundToggleSetting(bool isOn) {
    ChangeSetting("sound", isOn);
    TellSoundManager();
    StartupHooks::PlayNormalButtonClick();
}

void PlayerInfoView::BattleShakeToggleSetting(bool isOn) {
    ChangeSetting("battle_shake", isOn);
    StartupHooks::PlayNormalButtonClick();
}

void PlayerInfoView::SwitchClickEffectSetting(bool isOn) {
    ChangeSetting("click_effect", isOn);
    StartupHooks::PlayNormalButtonClick();
}

void PlayerInfoView::TipPopupSetting(bool isOn) {
    ChangeSetting("popup", isOn);
    StartupHooks::PlayNormalButtonClick();
}

// Unlike the other toggles, this one plays no click sound.
void PlayerInfoView::OnNotification(bool isOn) { ChangeSetting("notification", isOn); }

void PlayerInfoView::BroadcastSetting(bool) {
    // Every change flips the stored flag, whatever the toggle reports.
    const std::shared_ptr<::UserData> user = UserData();
    if (!user) return;
    // With a stored false this sends true, and the other way round. Because it flips rather than
    // copies, one unwanted notification would reverse the user's choice, so the toggle must get
    // its opening state before its listener.
    std::make_shared<BroadcastIsCloseCommand>(CurrentTime(), user, !user->BroadcastIsClose)->Execute();
    StartupHooks::PlayNormalButtonClick();
}

// Both volumes go in one call, music first and effects second; the one that did not move is read
// from its slider. No command is sent for volumes.
void PlayerInfoView::BgmSliderChange(float value) {
    if (SoundManager* sound = SoundManager::Instance.Get()) sound->SetSoundManagerVolume(value, SliderValue(SfxSlider));
}

void PlayerInfoView::SfxSliderChange(float value) {
    if (SoundManager* sound = SoundManager::Instance.Get()) sound->SetSoundManagerVolume(SliderValue(BgmSlider), value);
}

void PlayerInfoView::OpenHeadPortraitPanel() {
    StartupHooks::PlayNormalButtonClick();
    // Passes the bare enum value, so the receiver has to read exactly that type from the std::any.
    Open("ChoicePanel", ChoiceHeadPortraitPanelView::PageType::HeadPortrait);
}

void PlayerInfoView::OpenEditNameButtonClick() {
    StartupHooks::PlayNormalButtonClick();
    // The parameter names this screen as the one to refresh. The new name is picked up through the
    // RefreshPlayerInfo event attached on opening, not through a return value.
    Open("EditNameView", std::make_shared<EditNameViewParam>(ReFreshWhichView::PlayInfoView));
}

void PlayerInfoView::ShowAchievementContentMethod() { Open(AchievementPopupView::Name); }

void PlayerInfoView::SettingLanguageButtonClick() {
    StartupHooks::PlayNormalButtonClick();
    Open("SettingLanguageView");
}

void PlayerInfoView::GiftCodeButtonClick() { ViewHelper::ShowGiftCodeView(); }

// Shared by both legal links. An empty address or a missing engine ends in the same warning, and
// nothing is opened.
void PlayerInfoView::OpenLink(const std::string& address) {
    engine::Engine* engine = engine::Engine::Current();
    if (address.empty() || !engine) {
        engine::Log::Warning("PlayerInfoView: the link has no address.");
        return;
    }
    engine->GetApplication().OpenAddress(address);
}

void PlayerInfoView::ServiceButtonClick() { OpenLink(TermsOfServiceAddress); }

void PlayerInfoView::PrivacyButtonClick() { OpenLink(PrivacyPolicyAddress); }

void PlayerInfoView::BindingButtonClick() { Open("BindingAccountPopupView"); }

// An account bound to a third-party account switches at once. Without such a binding, or without
// account data, the player is asked first and the switch runs from the dialogue.
void PlayerInfoView::SwitchButtonClick() {
    const std::shared_ptr<AccountData>& account = UserDataUpdateManager::AccountDataInstance;
    if (account && account->GetBindingAnyThirdAccount()) {
        SwitchAccount();
        return;
    }
    // SwitchAccount is static, so the dialogue's callback holds no pointer to this view and does
    // not depend on it staying open.
    ViewHelper::ShowPreloadCommonDialogue(I18N::GetString("ui_switch_account"),
                                          I18N::GetString("ui_switch_acc_confirm_info"),
                                          I18N::GetString("ui_switch_acc_button"), I18N::GetString("ui_cancel"), true,
                                          &PlayerInfoView::SwitchAccount, nullptr);
}

void PlayerInfoView::SwitchAccount() {
    // Set before the reload, so the flag is already in place when Reload begins.
    LoginManager::IsSwitchAccount = true;
    ReloadManager::Reload();
}

void PlayerInfoView::RecentActivityButtonClick() { Open("RecentActivityView"); }

void PlayerInfoView::ShowSwitchServerPop() {
    const std::shared_ptr<::UserData> user = UserData();
    // The pop-up receives a plain bool: true if the user has server switch data, false without
    // data or without a user.
    Open("SwitchServerPopupView", user && !user->SwitchServerData.empty());
}

void PlayerInfoView::OnLogoutButtonClick() { Open("LogoutLicensePopupView"); }

void PlayerInfoView::OnPlatformAchievementsClick() {
    const std::shared_ptr<AccountData>& account = UserDataUpdateManager::AccountDataInstance;
    // Tests the GEmail field, not any third-party binding as SwitchButtonClick does. An account
    // bound in another way but without that field still gets the tip and the binding pop-up.
    if (account && !account->GEmail.empty()) {
        PlatformAsync::ShowAchievementUi();
        return;
    }
    CommonNoticeTip::ShowNoticeTipAction.Invoke(I18N::GetString("ui_achievement_bind_tip"), false);
    BindingButtonClick();
}

// Registers the screen and makes its fields known under the given strings. A new widget member
// needs a line here as well as its declaration; the handlers and Refresh tolerate widgets that
// stay unbound.
void PlayerInfoView::Register() {
    using engine::AddField;
    using V = PlayerInfoView;
    auto& type = RegisterScreenType<V>(Name);
    AddField(type, "PageSignButtons", &V::PageSignButtons);
    AddField(type, "PageSignPanels", &V::PageSignPanels);
    AddField(type, "NormalColor", &V::NormalColor);
    AddField(type, "SelectColor", &V::SelectColor);
    AddField(type, "OpenSettingButton", &V::OpenSettingButton);
    AddField(type, "PlayerAvatarUi", &V::PlayerAvatarUi);
    AddField(type, "EditNameOpenButton", &V::EditNameOpenButton);
    AddField(type, "CurrentNameText", &V::CurrentNameText);
    AddField(type, "LevelText", &V::LevelText);
    AddField(type, "LevelSliderText", &V::LevelSliderText);
    AddField(type, "LevelSlider", &V::LevelSlider);
    AddField(type, "AllianceNameText", &V::AllianceNameText);
    AddField(type, "SeverText", &V::SeverText);
    AddField(type, "ShowAchievementContent", &V::ShowAchievementContent);
    AddField(type, "TaskButton", &V::TaskButton);
    AddField(type, "RenameRedPoint", &V::RenameRedPoint);
    AddField(type, "SettingLanguageButton", &V::SettingLanguageButton);
    AddField(type, "CurrentLanguageText", &V::CurrentLanguageText);
    AddField(type, "BgMusicToggle", &V::BgMusicToggle);
    AddField(type, "SfxSoundToggle", &V::SfxSoundToggle);
    AddField(type, "SwitchClickEffect", &V::SwitchClickEffect);
    AddField(type, "BroadcastToggle", &V::BroadcastToggle);
    AddField(type, "TipPopupToggle", &V::TipPopupToggle);
    AddField(type, "ServiceButton", &V::ServiceButton);
    AddField(type, "PrivacyButton", &V::PrivacyButton);
    AddField(type, "AboutAccountText", &V::AboutAccountText);
    AddField(type, "AboutVersionText", &V::AboutVersionText);
    AddField(type, "NotificationToggle", &V::NotificationToggle);
    AddField(type, "RepairBtn", &V::RepairBtn);
    AddField(type, "SwitchAccountButton", &V::SwitchAccountButton);
    AddField(type, "BindingAccountButton", &V::BindingAccountButton);
    AddField(type, "GiftCodeButton", &V::GiftCodeButton);
    AddField(type, "RecentActivityButton", &V::RecentActivityButton);
    AddField(type, "PlatformAchievementsButton", &V::PlatformAchievementsButton);
    AddField(type, "BattleShakeToggle", &V::BattleShakeToggle);
    AddField(type, "BgmSlider", &V::BgmSlider);
    AddField(type, "SfxSlider", &V::SfxSlider);
    AddField(type, "SwitchServerButton", &V::SwitchServerButton);
    AddField(type, "LogoutButton", &V::LogoutButton);
    AddField(type, "AchievementItemCard", &V::AchievementItemCard);
    AddField(type, "Content", &V::Content);
    // The two addresses are plain strings registered like the widgets, so the screen's data can
    // supply what OpenLink opens.
    AddField(type, "TermsOfServiceAddress", &V::TermsOfServiceAddress);
    AddField(type, "PrivacyPolicyAddress", &V::PrivacyPolicyAddress);
}

std::optional<player_statistics::Row> AchievementPopupView::GetAchievementInfo(const std::string& key) const {
    return player_statistics::Info(key, "1");
}

// Builds the same rows as the profile but always with season "1", whatever season the user is in.
// The cards are kept in this pop-up's own vector, apart from the profile's.
void AchievementPopupView::Refresh() {
    player_statistics::Layout(_achievementCards, player_statistics::Rows("1"), AchievementItemCard.Get(),
                              Content.Get());
}

void AchievementPopupView::Register() {
    using engine::AddField;
    auto& type = RegisterScreenType<AchievementPopupView>(Name);
    // Layout needs both of these fields; if either is unbound, the pop-up lists nothing.
    AddField(type, "Content", &AchievementPopupView::Content);
    AddField(type, "AchievementItemCard", &AchievementPopupView::AchievementItemCard);
}
