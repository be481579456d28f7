#pragma once
// The hero detail page: one hero in full, by one of seven show types. For the player's own heroes it is the
// hub of hero growth (level-up, ascension, break-through, talent, SP training or switch, lock, decomposition);
// list modes browse by arrows or by a horizontal swipe; the observe and design-id modes are read-only.

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/Event.h"
#include "foundation/ui/FloatTarget.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/ui/Canvas.h"
#include "ui/cards/CommonStar.h"
#include "ui/cards/HeroDetailPageModelView.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/params/HeroParams.h"

class CommonLoadSkeletonComponent;
class EquipmentData;
class EquipmentSlotPosition;
class HeroTalentInfoItemView;
class LabelButton;
class NameValueLabel;
class SmallSkillRect;
class UiYield;
enum class GameAttrEnum : int32_t;
enum class EquipmentPartType : int32_t;

// A star slot of the page: the frame and the filled star over it.
using StarListShow = Common::Stars;

class HeroDetailPageView : public AbstractUiViewBase<HeroDetailPageModelView> {
public:
    static constexpr const char* Name = "HeroDetailPage";
    static constexpr const char* Path = "Hero/HeroDetailPage/Templates/HeroDetailPage";
    static constexpr int32_t Layer = 2;
    static constexpr const char* SkillBorderImagePath = "StageDetailPage/Sprites/CommonBox";
    static constexpr const char* ManaSpeedPath = "mana_speed_";
    static constexpr const char* BgEffectPath = "UIEffectCommon/Prefabs/UIEffectCommonGlow";
    static constexpr const char* HeroNameBgBgImagePath = "Hero/HeroDetailPage/Sprites/HeroDetailNameBg";
    static constexpr const char* LockSprite = "Common/Sprites/HeroCardLock";
    static constexpr const char* UnlockSprite = "Common/Sprites/HeroCardUnLock";
    // Alpha of a badge whose action is not open yet.
    static constexpr float DimmedAlpha = 0.54f;
    // A swipe moves one entry once it covers this share of the screen width.
    static constexpr float SwipeShare = 0.2f;

    // Actions.
    engine::Ref<engine::Button> LevelUpButton, AscendButton, BreakThroughButton, SpTrainButton, GotoSpButton,
        GotoSsrButton, WatchBtn, LockButton, ReturnButton, LeftButton, RightButton, BreakDownButton,
        EquipmentDetailButton, OpenSkipViewButton, HeroPlayCvButton, TalentButton, TalentTabLockButton, MaskCloseBtn,
        SmallExitBtn;
    // Shown while the hero can break through into its next form: opens the breakthrough page.
    engine::Ref<engine::Button> BreakThroughPageButton;
    engine::Ref<LabelButton> OkButton;
    engine::Ref<engine::Image> LockImg;
    engine::NodeRef ButtonLayout;
    // Texts.
    engine::Ref<engine::Text> HeroName, NickName, HeroTale, HeroDisplayName, SkillNameText, SkillDetailText,
        SkillLevelShowText, TeamCostText, SwordText, ShieldText, HeartText, LevelNumberText, LevelNameText,
        PowerNumberText, StarGrowTimes, RealmNameText, TalentNameText, TalentLevelText, TalentDescriptionText;
    engine::Ref<NameValueLabel> ManaSpeedText, SkillLvlText;
    std::vector<engine::Ref<engine::Text>> GrowStarTipText;
    // Images.
    engine::Ref<engine::Image> HeroNatureImage, RealmImg, SkillBorderImage, HeroNameBg, ImageBg, PassiveIcon,
        TalentIconImage;
    engine::Ref<SmallSkillRect> SkillRect;
    // Groups shown by count or by index; LevelMax, AscendMax and GrowStarMax hold the badge area and its mark.
    std::vector<engine::NodeRef> MaxAscend, RealAscend, RealSpAscend, StarQuality, LevelMax, AscendMax, GrowStarMax,
        GrowStarTip, PageSignPanels, SkillTaleNode, Layout;
    engine::NodeRef RealAscendContent, RealSpAscendContent, StarListShowsContent, StarSpListShowsContent;
    std::vector<StarListShow> StarListShows, StarSpListShows;
    std::vector<engine::Ref<engine::Button>> PageSignButtons;
    std::vector<engine::Ref<HeroTalentInfoItemView>> HeroTalentInfoItemViews;
    // Containers and effects.
    engine::NodeRef Content, HeroDisplay, HeroDisplayHero, DisPlayNode, EffectBg, RealmNode, BreakThroughAbleEffect,
        NoticeKeyTextBottomNode, BreakDownNode, TabRootNode, EquipmentPanel, PictorialBookContent,
        HaveCollectPictorialBookReward, AttrContent, WatchAttrContent;
    // The hero's equipment slots inside EquipmentPanel.
    engine::Ref<EquipmentSlotPosition> EquipmentSlotPositionWeapon, EquipmentSlotPositionHelmet,
        EquipmentSlotPositionArmor, EquipmentSlotPositionShoes;
    engine::Ref<UiYield> PictorialBookYield;
    engine::Ref<engine::CanvasGroup> AttrCanvasGroup, InfoContent, PageCanvasGroup;
    engine::Ref<engine::Animator> MaskAnimator;
    engine::Ref<::CommonLoadSkeletonComponent> CommonLoadSkeletonComponent;
    // Float-tip targets.
    engine::Ref<FloatTarget> TeamCostTarget, TeamPowerTarget, HeroLevelTarget, HeroStarTarget, HeroAscensionTarget,
        HeroSwordTarget, HeroShieldTarget, HeroHeartTarget, IsXpHeroTarget, RealmTarget, PassiveSkillTarget;
    // Template values.
    float HeroScale = 0.55f;
    std::string TalentTabLockTipKey;

    // The summon screen's touch control: told false when the page closes.
    static inline std::function<void(bool)> ControlSummonScrollAction;
    // True from the page's enable to its disable; the summon screen ignores touches meanwhile.
    static inline bool CanNotScroll = false;
    static void ResetStaticFields();

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override;
    UiLayerEnum ViewLayer() const override;
    // Anything but a HeroDetailPageViewIps closes the page.
    void SetData(const std::any& param) override;
    // The watch view closes first; otherwise the page closes and reopens LastPopupName.
    void CloseMethod() override;

    void UserIdSetData(const std::string& id);
    void PlayHeroCv();

    void LevelUpButtonClick();
    void AscendButtonClick();
    void BreakThroughButtonClick();
    void BreakThroughPageButtonClick();
    void SpTrainButtonClick();
    void SpSsrChangeButtonClick();
    void OkButtonClick() { CloseMethod(); }
    void LockButtonClick();
    void WatchBtnClick();
    void ReturnButtonClick();
    void CloseHeroDisplay();
    void LeftButtonClick();
    void RightButtonClick();
    void BreakDownClick();
    void ConfirmBreakDown();
    void EquipmentDetailButtonClick();
    void OpenSkipViewButtonClick();
    void TalentButtonClick();
    void TalentTabLockButtonClick();
    void SelectPage(int32_t index);

    void TeamCostDetails(FloatViewAlignmentType alignment, float disX, float disY);
    void TeamPowerDetails(FloatViewAlignmentType alignment, float disX, float disY);
    void HeroLevelDetails(FloatViewAlignmentType alignment, float disX, float disY);
    void HeroAscensionDetails(FloatViewAlignmentType alignment, float disX, float disY);
    void HeroSwordDetails(FloatViewAlignmentType alignment, float disX, float disY);
    void HeroShieldDetails(FloatViewAlignmentType alignment, float disX, float disY);
    void HeroHeartDetails(FloatViewAlignmentType alignment, float disX, float disY);
    void HeroStarDetails(FloatViewAlignmentType alignment, float disX, float disY);
    void XpHeroDetails(FloatViewAlignmentType alignment, float disX, float disY);
    void RealmDetails(FloatViewAlignmentType alignment, float disX, float disY);
    void PassiveSkillDetails(FloatViewAlignmentType alignment, float disX, float disY);

    void RefreshLayout();
    // Localised realm name; the empty key for a value outside the six realms.
    static std::string GetRealmName(RealmEnum realm);
    // Shows the equipment panel in the modes that wear equipment (0, 1, 2, 5) and hides it in the design-id
    // modes.
    void RefreshEquipment();
    std::shared_ptr<EquipmentData> GetUserDataEquipmentData(EquipmentPartType part) const;
    std::shared_ptr<EquipmentData> GetOtherPlayerDataEquipmentData(EquipmentPartType part) const;
    // Whether the screen point lies in the swipe band.
    bool CheckTouchRange(engine::Vector2 position) const;
    // Takes effect one frame later.
    void ChangeSliderStatus(bool value);
    // (hidden id, shown id) of an SP switch: the page follows when it shows the hidden form.
    void SwitchSpHero(const std::pair<std::string, std::string>& ids);

    // State, for the tests.
    const std::vector<std::string>& HeroList() const { return _heroList; }
    int32_t Index() const { return _index; }
    bool InWatchMode() const { return _inWatchMode; }
    bool CanSlider() const { return _canSlider; }
    const std::shared_ptr<HeroDetailPageViewIps>& ViewIps() const { return _viewIps; }

    static void RegisterType();

protected:
    void Refresh() override;
    void PreparePreLoadResources() override;
    void ShowDefaultData() override;
    void TransFromDefaultDataToRealData() override;
    void BeforeBaseOnEnable() override;
    void AfterBaseOnEnable() override;
    void BeforeBaseOnDisable() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    bool IsNormal() const;
    bool IsMax() const;
    HeroDetailShowType ShowType() const;
    // Shows the list entry at _index (a design id in the handbook, else an instance id); no voice line.
    void ShowEntry();
    void ShowDesign(const std::string& baseId);
    void LoadFigure(const std::string& baseId);
    void ResetBrowsing();
    void PlaceInList(const std::string& id);
    void ShowAttrTip(GameAttrEnum attr, const engine::Ref<FloatTarget>& target, FloatViewAlignmentType alignment,
                     float disX, float disY);
    static void ShowTip(const engine::Ref<FloatTarget>& target, std::string title, std::string desc,
                        FloatViewAlignmentType alignment, float disX, float disY);
    void RefreshNumbers(const HeroMVOBase& mvo);
    void RefreshButtons(const HeroMVOBase& mvo);
    void RefreshStars(const HeroMVOBase& mvo);
    void RefreshElementArt(const HeroMVOBase& mvo);
    void RefreshPictorialBook(const HeroMVOBase& mvo);
    void RefreshTalent();
    std::vector<std::string> SpTrainGrowStarList(const ::GdsHero& design) const;
    HeroData* ShownHeroRecord() const;
    void Bind(const engine::Ref<engine::Button>& button, std::function<void()> action);
    engine::Routine BreakThroughPageOpen();
    engine::Routine WaitChange(bool value);

    std::shared_ptr<HeroDetailPageViewIps> _viewIps;
    std::vector<std::string> _heroList;
    int32_t _index = 0;
    bool _canMove = false;
    bool _canLeftMove = false;
    bool _canRightMove = false;
    bool _paramIsList = false;
    std::shared_ptr<::HeroData> _heroData;
    std::string _baseId;
    int32_t _showSkillLevel = 0;
    bool _inWatchMode = false;
    bool _canSlider = true;
    bool _clickAreaClick = false;
    float _startPosX = 0;
    float _endPosX = 0;
    std::pair<float, float> _rangeX{0.0f, 1.0f};
    std::pair<float, float> _rangeY{0.4f, 0.9f};
    engine::NodeRef _bgEffect;

    std::vector<std::pair<engine::Ref<engine::Button>, EventToken>> _bindings;
    std::vector<Event<bool>::Subscription> _sliderSubscriptions;
    Event<>::Subscription _closeSubscription;
    Event<const std::pair<std::string, std::string>&>::Subscription _switchSubscription;
};
