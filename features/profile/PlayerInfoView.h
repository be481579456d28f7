#pragma once
// The player's own profile "PlayerInfoView" in three tabs: the information tab (name, level and experience,
// avatar, alliance, server and the statistics), the settings tab (the switches kept by the server, the two
// volumes, the language and the entries to the gift code, binding, account and server switch, recent activity,
// account deletion and the legal links) and the about tab (player id and client version). The statistics pop-up
// "AchievementPopupView" shows the same statistics on their own.

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/Event.h"
#include "features/profile/PlayerInfoModelView.h"
#include "platform/engine/Node.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ModelViewBase.h"

class FixedNativeBugToggle;
class PlayerAchievementItemCard;
class PlayerAvatarUi;
class RedPointButton;
class UserData;

namespace player_statistics {
using Row = std::pair<std::string, std::string>;
// (title, value) of a statistic key, or none; the hard-campaign row needs the Easy mode of `hardSeason` done.
std::optional<Row> Info(const std::string& key, const std::string& hardSeason);
// The rows of the statistics keys in their stored order.
std::vector<Row> Rows(const std::string& hardSeason);
// Lays the rows out in cards made from the template under the parent.
void Layout(std::vector<engine::Ref<PlayerAchievementItemCard>>& cards, const std::vector<Row>& rows,
            PlayerAchievementItemCard* cardTemplate, engine::Node* parent);
}  // namespace player_statistics

class PlayerInfoView : public AbstractUiViewBase<PlayerInfoModelView> {
public:
    static constexpr const char* Name = "PlayerInfoView";
    using TabType = PlayerInfoModelView::TabType;

    std::vector<engine::Ref<engine::Button>> PageSignButtons;
    std::vector<engine::NodeRef> PageSignPanels;
    engine::Color NormalColor{1, 1, 1, 1};
    engine::Color SelectColor{1, 1, 1, 1};
    engine::Ref<engine::Button> OpenSettingButton;
    engine::Ref<::PlayerAvatarUi> PlayerAvatarUi;
    engine::Ref<engine::Button> EditNameOpenButton;
    engine::Ref<engine::Text> CurrentNameText;
    engine::Ref<engine::Text> LevelText;
    engine::Ref<engine::Text> LevelSliderText;
    engine::Ref<engine::Slider> LevelSlider;
    engine::Ref<engine::Text> AllianceNameText;
    engine::Ref<engine::Text> SeverText;
    engine::Ref<engine::Button> ShowAchievementContent;
    engine::Ref<RedPointButton> TaskButton;
    engine::Ref<RedPointButton> RenameRedPoint;
    engine::Ref<engine::Button> SettingLanguageButton;
    engine::Ref<engine::Text> CurrentLanguageText;
    engine::Ref<FixedNativeBugToggle> BgMusicToggle;
    engine::Ref<FixedNativeBugToggle> SfxSoundToggle;
    engine::Ref<FixedNativeBugToggle> SwitchClickEffect;
    engine::Ref<FixedNativeBugToggle> BroadcastToggle;
    engine::Ref<FixedNativeBugToggle> TipPopupToggle;
    engine::Ref<engine::Button> ServiceButton;
    engine::Ref<engine::Button> PrivacyButton;
    engine::Ref<engine::Text> AboutAccountText;
    engine::Ref<engine::Text> AboutVersionText;
    engine::Ref<FixedNativeBugToggle> NotificationToggle;
    engine::Ref<engine::Button> RepairBtn;
    engine::Ref<engine::Button> SwitchAccountButton;
    engine::Ref<engine::Button> BindingAccountButton;
    engine::Ref<engine::Button> GiftCodeButton;
    engine::Ref<engine::Button> RecentActivityButton;
    engine::Ref<engine::Button> PlatformAchievementsButton;
    engine::Ref<FixedNativeBugToggle> BattleShakeToggle;
    engine::Ref<engine::Slider> BgmSlider;
    engine::Ref<engine::Slider> SfxSlider;
    engine::Ref<engine::Button> SwitchServerButton;
    engine::Ref<engine::Button> LogoutButton;
    engine::Ref<PlayerAchievementItemCard> AchievementItemCard;
    engine::NodeRef Content;
    // The addresses the two legal links open.
    std::string TermsOfServiceAddress;
    std::string PrivacyPolicyAddress;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Normal); }
    // A PlayerInfoViewParam chooses the tab and may open the binding pop-up at once; anything else the
    // information tab.
    void SetData(const std::any& param) override;

    static std::shared_ptr<::UserData> UserData();
    static int64_t CurrentTime();

    std::optional<player_statistics::Row> GetAchievementInfo(const std::string& key) const;
    void SelectPage(int32_t index);
    void FinishEditName();
    void RefreshAvatar();
    void RefreshRedPoint();
    static void SwitchAccount();

    void BgMusicToggleSetting(bool isOn);
    void SfxSoundToggleSetting(bool isOn);
    void BattleShakeToggleSetting(bool isOn);
    void SwitchClickEffectSetting(bool isOn);
    void TipPopupSetting(bool isOn);
    void OnNotification(bool isOn);
    void BroadcastSetting(bool isOn);
    void BgmSliderChange(float value);
    void SfxSliderChange(float value);

    void OpenHeadPortraitPanel();
    void OpenEditNameButtonClick();
    void ShowAchievementContentMethod();
    void SettingLanguageButtonClick();
    void GiftCodeButtonClick();
    void ServiceButtonClick();
    void PrivacyButtonClick();
    void BindingButtonClick();
    void SwitchButtonClick();
    void RecentActivityButtonClick();
    void ShowSwitchServerPop();
    void OnLogoutButtonClick();
    void OnPlatformAchievementsClick();

    const std::vector<engine::Ref<PlayerAchievementItemCard>>& AchievementCards() const { return _achievementCards; }
    static void Register();

protected:
    void Refresh() override;
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    void Listen(const engine::Ref<engine::Button>& button, void (PlayerInfoView::*method)());
    void Listen(const engine::Ref<FixedNativeBugToggle>& toggle, void (PlayerInfoView::*method)(bool));
    void Listen(const engine::Ref<engine::Slider>& slider, void (PlayerInfoView::*method)(float));
    void ChangeSetting(const std::string& key, bool on);
    void TellSoundManager();
    void OpenLink(const std::string& address);

    std::vector<engine::Ref<PlayerAchievementItemCard>> _achievementCards;
    // Every listener the opening added, removed again by the closing.
    std::vector<std::function<void()>> _removals;
};

class AchievementPopupView : public AbstractUiViewBase<ModelViewBase> {
public:
    static constexpr const char* Name = "AchievementPopupView";

    engine::NodeRef Content;
    engine::Ref<PlayerAchievementItemCard> AchievementItemCard;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }

    // The twin of the profile's: the hard-campaign row tests season "1".
    std::optional<player_statistics::Row> GetAchievementInfo(const std::string& key) const;
    const std::vector<engine::Ref<PlayerAchievementItemCard>>& AchievementCards() const { return _achievementCards; }
    static void Register();

protected:
    void Refresh() override;

private:
    std::vector<engine::Ref<PlayerAchievementItemCard>> _achievementCards;
};
