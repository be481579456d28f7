#pragma once
// The stage preview "StageDetailPage": the stage's titles and preview image, its enemies as monster cards
// with the bosses last, a sample of its drops, the difficulty buttons, the star panel, the stage and lord
// skills, the boss buffs and a running season event's extra loot. Next opens the team editor for the
// selected stage and mode; it cannot be pressed while that mode is locked (or no stage is resolved).
//
// Opened with no parameter after a plot of the campaign map was selected, or with a dictionary of strings
// {"romanceId", "province", "stage"} (0-based indices) for a stage of the history book.

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/Event.h"
#include "features/campaign/preview/StageDetailPageModelView.h"
#include "foundation/ui/FloatTarget.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/tween/Tween.h"
#include "platform/engine/ui/Canvas.h"
#include "ui/framework/AbstractUiViewBase.h"

class BossBuffItemView;
class ItemPropView;
class MonsterCardView;
class ShowTimeText;
class StageModesSelectView;
class StageSkillButton;
class UiLordSkill;
class UiYield;

class StageDetailPageView : public AbstractUiViewBase<StageDetailPageModelView> {
public:
    static constexpr const char* Name = "StageDetailPage";
    static constexpr const char* TopImagePrefix = "BattleMap/Sprites/BattleMapTop";
    static constexpr double FadeSeconds = 0.2;

    engine::Ref<engine::Text> ProvinceTitle;
    engine::Ref<engine::Text> StageTitle;
    engine::Ref<engine::Text> StageDisplayName;
    engine::Ref<engine::Button> NextButton;
    engine::Ref<ItemPropView> ItemPropViewTemplate;
    engine::NodeRef ItemPropRoot;
    engine::NodeRef MonsterCardsRoot;
    engine::NodeRef ModesSelect;
    std::vector<engine::Ref<engine::Image>> TopImages;
    engine::Ref<StageSkillButton> StageSkillBtnTemplate;
    engine::NodeRef StageSkillBtnPanel;
    engine::Ref<::UiLordSkill> UiLordSkill;
    engine::NodeRef ModesInfoButton;
    engine::Ref<FloatTarget> ModesInfoFloatTarget;
    engine::NodeRef SeasonEventExtraLootContent;
    engine::Ref<ShowTimeText> SeasonEventLeftTime;
    engine::Ref<UiYield> SeasonEventExtraLootInfo;
    engine::NodeRef SeasonEventButtonEffect;
    engine::NodeRef StarPanel;
    std::vector<engine::Ref<engine::Image>> Stars;
    engine::Ref<engine::Button> StarRuleButton;
    engine::NodeRef StageModeLockedMask;
    std::vector<engine::Ref<engine::Image>> BgList;
    engine::Ref<engine::Animator> TopImageAnimator;
    engine::Ref<engine::CanvasGroup> ContentCanvasGroup;
    engine::NodeRef BossBuffContent;
    engine::NodeRef BossBuffNode;
    engine::Ref<::BossBuffItemView> BossBuffItemView;
    std::vector<engine::NodeRef> DetailPanel;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Normal); }
    // A string dictionary is a history stage (a key it lacks keeps its field); anything else the map's plot.
    void SetData(const std::any& param) override;
    // Closes, returns the cards and icons to the pool and forgets the selection.
    void CloseMethod() override;

    void OnNextButtonClick();
    void StarRuleButtonClick();
    // A difficulty button was tapped; the mode already selected is ignored.
    void StageModesSelectViewChange(const std::string& modesDataId);
    void ShowModesInfo(FloatViewAlignmentType alignment, float disX, float disY);

    // The image slot of a preview address: the second for maps 2, 5 and 6, else (and for an address that does
    // not end in a decimal map number) the first.
    static size_t TopImageSlot(const std::string& address);

    const std::vector<engine::Ref<MonsterCardView>>& MonsterCards() const { return _monsterCards; }
    const std::vector<engine::Ref<MonsterCardView>>& BossCards() const { return _bossCards; }
    const std::vector<engine::Ref<ItemPropView>>& ItemProps() const { return _itemProps; }
    const std::vector<engine::Ref<StageModesSelectView>>& ModeButtons() const { return _modeButtons; }
    const std::vector<engine::Ref<::BossBuffItemView>>& BossBuffItems() const { return _bossBuffItems; }

    static void Register();

protected:
    void Refresh() override;
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;
    void PreparePreLoadResources() override;
    void ClearPreloadResources() override;
    void TransFromDefaultDataToRealData() override;

private:
    const engine::Template* LoadedTemplate(const char* address) const;
    void RefreshEnemies();
    void RefreshTopImage();
    void RefreshSeasonEvent();
    void RefreshDifficulty();
    void RefreshModeButtons(const engine::Template* buttonTemplate);
    void SetNextButtonLocked(bool locked);
    void RefreshStageSkills();
    void RefreshStars();
    void RefreshBossBuffs();
    engine::Routine RebuildDetailPanels();

    std::vector<engine::Ref<::BossBuffItemView>> _bossBuffItems;
    std::vector<engine::Ref<MonsterCardView>> _monsterCards;
    std::vector<engine::Ref<MonsterCardView>> _bossCards;
    std::vector<engine::Ref<ItemPropView>> _itemProps;
    std::vector<engine::Ref<StageModesSelectView>> _modeButtons;
    std::string _topImagePath;
    engine::AssetRef _topImageSprite;
    std::string teamId;
    engine::TweenPtr _fadeTween;

    EventToken nextToken_ = 0;
    EventToken starRuleToken_ = 0;
    Event<const std::string&>::Subscription modeClick_;
};
