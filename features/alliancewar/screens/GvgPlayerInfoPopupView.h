#pragma once
// The war player-info pop-up ("GVGPlayerInfoPopupView"): the war team focused on the war map, own or enemy,
// with the player, alliance and position, online state, remaining scores, HP per hero and the defence team as
// big cards. For an enemy in the fight phase its fight button starts the same attack as the map's team menu.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "net/records/TeamData.h"
#include "platform/engine/Object.h"
#include "platform/engine/SerializedTypes.h"
#include "platform/engine/Widgets.h"
#include "player/records/RecordMaps.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ModelViewBase.h"

class CommonTeamItemBigCard;
class EquipmentData;
class HeroData;
class PlayerAvatarUi;
class TroopData;
struct AllianceWarHeroCardSetting;

class GvgPlayerInfoPopupModelView : public ModelViewBase {
public:
    std::string PlayerAvatar;
    std::string PlayerName;
    int32_t PlayerLevel = 0;
    std::string PlayerId;
    int64_t LastLoginTime = 0;
    int64_t LastLogoutTime = 0;
    int32_t TeamPower = 0;
    bool ShowAttackButton = false;
    bool IsEnemy = false;
    bool CanFight = false;
    bool ShowScore = false;
    bool SignUp = false;
    std::string AllianceName;
    std::string AlliancePositionName;
    int32_t RemainBloodScore = 0;
    int32_t RemainKilledScore = 0;
    bool ClientVersionCheck = true;
    std::string TargetVersionCheck;
    bool EquipSlotsLock = false;
    ::TeamData Team;
    std::map<std::string, std::shared_ptr<TroopData>, std::less<>> Troops;
    std::map<std::string, std::shared_ptr<HeroData>, std::less<>> Heroes;
    Dict<std::shared_ptr<EquipmentData>> Equipments;
    std::map<std::string, int32_t, std::less<>> HeroHp;
    std::map<std::string, int32_t, std::less<>> HeroMaxHp;

    // Reads the focused war team; without one the fields keep what they held.
    void UpdateInternalData() override;
};

class GvgPlayerInfoPopupView : public AbstractUiViewBase<GvgPlayerInfoPopupModelView> {
public:
    static constexpr const char* Name = "GVGPlayerInfoPopupView";
    static constexpr size_t TeamSize = 5;

    engine::Ref<engine::Text> TitleText;
    engine::Ref<engine::Text> PlayerNameText;
    engine::Ref<PlayerAvatarUi> PlayerAvatar;
    engine::Ref<engine::Text> AllianceNameText;
    engine::Ref<engine::Text> AlliancePositionText;
    engine::Ref<engine::Text> RemainBloodScoreText;
    engine::Ref<engine::Text> RemainKilledScoreText;
    engine::Ref<engine::Button> FightButton;
    engine::Ref<engine::Button> ConfirmButton;
    engine::NodeRef FightWarning;
    engine::NodeRef OnlineNode;
    engine::Ref<engine::Text> LogoutTimeText;
    engine::NodeRef ScorePanel;
    engine::NodeRef InfoShowPanel;
    engine::NodeRef NotSignUpTip;
    engine::Ref<engine::Text> TeamPowerText;
    // One HP text and one HP bar per team position.
    std::vector<engine::Ref<engine::Text>> HpTexts;
    std::vector<engine::Ref<engine::Image>> HpBars;
    engine::AssetRef HpGreenSprite;
    engine::AssetRef HpRedSprite;
    engine::NodeRef CardContent;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }
    // Always shows the focused war team: the parameter is not read.
    void SetData(const std::any& param) override;

    void AttackButtonClick();

    // The bar of one position: 0 without HP, else HP over full HP but at least the shortest bar; a full HP of
    // 0 or less gives a full bar while the hero has HP.
    static float HpBarValue(int32_t hp, int32_t maxHp, const AllianceWarHeroCardSetting& setting);

    static void RegisterType();

protected:
    void Refresh() override;
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    void RefreshOnline();
    void RefreshHpBars();
    void FillCards(const engine::Template* card);

    std::vector<engine::Ref<CommonTeamItemBigCard>> _cards;
    std::shared_ptr<void> _fightClick;
};
