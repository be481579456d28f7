#pragma once
// The troop level-up page "TroopLevelUpPageView": the target troop, its level and experience, its attribute
// bonuses, the level the barrack allows, and a grid of troops of its element to consume. Each pick previews the
// experience, level, bonuses and food cost; the level-up button hands the target and the picks to the troop
// level-up result screen, which sends the command. A successful reply redraws the page with the new troop.

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/Event.h"
#include "features/hero_growth/troop/AttrChange.h"
#include "features/hero_growth/troop/TroopLevelUpPageModelView.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/tween/Tween.h"
#include "platform/engine/ui/LoopListView.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ScreenRegistry.h"

class CommandChangeInfo;
class NameValueLabel;
class TroopCardView;
class TroopData;

class TroopLevelUpPageView : public AbstractUiViewBase<TroopLevelUpPageModelView> {
public:
    static constexpr const char* Name = "TroopLevelUpPageView";
    static constexpr const char* TroopItemTemplate = "HeroCardV2TroopBig";
    static constexpr double ExpAnimationTime = 0.5;
    static constexpr float LevelPulseScale = 1.8f;
    static constexpr double LevelPulseUpTime = 0.2;
    static constexpr double LevelPulseDownTime = 0.3;

    engine::Ref<engine::Text> TroopLevel, LevelChangeNumber, Xp, XpChangeNumber, SelectNumber;
    engine::Ref<NameValueLabel> FoodCostPropLabel;
    engine::NodeRef UpgradeCard;  // holds the target's troop card
    engine::Ref<engine::Button> LevelUpButton;
    engine::Ref<engine::Slider> MainExpBar, PreviewExpBar;
    engine::NodeRef ChangeSortPanel;
    engine::Ref<engine::Text> CurrentCanReachLevelDesc, TroopNameText;
    std::vector<AttrChange> AttrChanges;  // indexed by GdsEnumTroopAttr
    engine::Ref<engine::LoopGridView> TroopLoopGrid;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Normal); }
    // The target troop's instance id as a string; anything else is ignored.
    void SetData(const std::any& param) override;

    void SelectExpTroopCard(TroopCardView* card);
    void LevelUpButtonClick();
    // Opens the result screen with the target and a copy of the picks.
    void ShowResult();

    const std::vector<std::string>& Selection() const { return _selectList; }
    const std::vector<std::shared_ptr<TroopData>>& Candidates() const { return _candidates; }
    int32_t TotalAddExp() const { return _totalAddExp; }
    int32_t ReachableLevel() const { return _reachLevel; }
    static void Register();

protected:
    void Refresh() override;
    void AfterBaseOnEnable() override;
    void BeforeBaseOnDisable() override;
    void OnUpdate() override;

private:
    const TroopMVOBase& Target() const { return *const_cast<TroopLevelUpPageView*>(this)->ModelView().TroopMVO; }
    bool Ready() { return ModelView().Init && ModelView().TroopMVO; }
    int64_t FoodCost(size_t count) const;
    void ReadReachableLevel();
    void RefreshAttributes();
    void RefreshCandidates();
    void RefillGrid();
    engine::Node* LoopGridGetItem(engine::LoopGridView& grid, int32_t index);
    void RefreshIdleTexts();
    void ResetPreview();
    void RefreshExpPreview();
    void StepExpAnimation(int32_t value);
    void RefreshCostTexts(size_t count);
    void RefreshFoodLabel(size_t count);
    void StopAnimations();

    std::vector<std::string> _selectList;
    std::vector<std::shared_ptr<TroopData>> _candidates;
    int32_t _totalAddExp = 0;
    int32_t _currentAddExp = 0;
    std::shared_ptr<TroopMVOBase> _previewModel;
    std::shared_ptr<TroopMVOBase> _finalModel;
    engine::TweenPtr _expTween;
    engine::TweenPtr _pulse;
    int32_t _lastLevel = 0;
    int32_t _reachLevel = 0;
    int32_t _barrackLevel = 0;
    std::vector<std::pair<engine::Ref<engine::Button>, EventToken>> _buttons;
    Event<TroopCardView*>::Subscription _cardClick;
    Event<const CommandChangeInfo&>::Subscription _levelUp;
    Event<>::Subscription _ownResource;
};
