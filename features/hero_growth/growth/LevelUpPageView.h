#pragma once
// The hero level-up page "LevelUpPage": the target hero, the grid of heroes it may consume, the picks with
// their rules, the experience, stat and skill-chance preview, and the food cost. The level-up button hands the
// target and the picks to the growth result screen, which sends the command.

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Event.h"
#include "features/hero_growth/growth/LevelUpPageModelView.h"
#include "features/heroes/roster/HeroOrTroopSortPanel.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/tween/Tween.h"
#include "platform/engine/ui/LoopListView.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/IGuideHandlerTableView.h"
#include "ui/framework/ScreenRegistry.h"

class HeroCardView;
class HeroListPageFilter;
class NameValueLabel;
class SmallSkillRect;

class LevelUpPageView : public AbstractUiViewBase<LevelUpPageModelView>, public IGuideHandlerTableView {
public:
    static constexpr const char* Name = "LevelUpPage";
    static constexpr const char* HeroItemTemplate = "HeroCardV2HeroBig";
    static constexpr double ExpAnimationTime = 1.5;
    static constexpr float LevelPulseScale = 1.8f;
    static constexpr double LevelPulseUpTime = 0.2;
    static constexpr double LevelPulseDownTime = 0.3;

    // Raised with a hero id when the quick selection adds or takes back a pick, and for every pick when the
    // page redraws; the cards mark or unmark themselves.
    static inline Event<const std::string&> SelectHeroCardEvent;
    static inline Event<const std::string&> CancelSelectHeroCardEvent;

    // An entry of the quick selection's candidates.
    struct AutoEatHero {
        std::string Id;
        int32_t SameElement = 0;
        int32_t HeroType = 0;
        int32_t Star = 0;
        std::string BaseId;
    };

    engine::Ref<engine::Text> HeroLevel, LevelChangeNumber, Xp, XpChangeNumber, Attack, Defence, Health, AttackChange,
        DefenceChange, HealthChange, SkillLevel, SkillLevelUpChance, SelectNumber;
    engine::Ref<NameValueLabel> FoodCostPropLabel;
    engine::NodeRef UpgradeCard;  // holds the target's hero card
    engine::NodeRef ExpHeroCardContent;
    engine::Ref<engine::Button> LevelUpButton;
    engine::Ref<SmallSkillRect> SkillRect;
    engine::Ref<engine::Slider> MainExpBar, PreviewExpBar;
    engine::Ref<HeroOrTroopSortPanel> SortPanel;
    engine::Ref<engine::Button> SortBtn;
    engine::Ref<engine::Text> SkillNameText;
    engine::NodeRef SkillRatePanel;
    engine::Ref<engine::Button> QuickSelectButton;
    engine::Ref<engine::Text> QuickSelectText;
    engine::Ref<engine::LoopGridView> HeroLoopGrid;
    engine::Ref<engine::Button> ReturnCloseButton;
    engine::Ref<engine::Text> LevelUpTips;
    engine::NodeRef BreakLevelArrowRoot, BreakLevelNextLevelRoot, BreakLevelTipsRoot;
    engine::Ref<engine::Text> BreakLevelNextLevelText;
    engine::Ref<engine::Button> LevelUpInfoBtn;
    engine::Ref<HeroListPageFilter> HeroFilter;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Normal); }
    // A (hero id, flag) pair or a LevelUpPageParamList; anything else is ignored.
    void SetData(const std::any& param) override;
    // The close buttons: the target is forgotten.
    void CloseMethod() override;
    engine::Node* GetNodeByRowAndCol(int32_t row, int32_t col, const std::string& listKey) override;

    // The page operations over the selection.
    void RefreshExpCard();
    void SelectExpHeroCard(HeroCardView* card);
    int32_t SelectedSameCardOrSkillBooks() const;
    int32_t HeroSkillLevelUpRate() const;
    void AddHeroExp(const std::vector<std::shared_ptr<HeroMVOBase>>& selectList);
    void GetCanAutoEatHeroes();
    bool CannotAutoEatHeros() const;
    void LevelUpButtonClick();
    void ConfirmUpgrade();
    void DoUpgrade();
    void ReturnCloseMethod();
    void LevelUpInfoBtnClick();
    // The quick selection: adds the auto-consume heroes after the picks and opens the pop-up with all picks,
    // or, once pressed, takes every pick back.
    void QuickSelectButtonClick();
    // A pop-up card pressed: its hero leaves the picks or comes back at their end.
    void QuickHeroCardSelect(const std::string& heroId);

    const std::vector<std::string>& Selection() const { return _selectList; }
    const std::vector<std::string>& Candidates() const { return _candidateList; }
    const std::vector<AutoEatHero>& AutoEatList() const { return _autoEatList; }
    int32_t TotalAddExp() const { return _totalAddExp; }
    bool Capped() const { return _capped; }

    static void ResetStaticFields() {
        SelectHeroCardEvent.Clear();
        CancelSelectHeroCardEvent.Clear();
    }
    static void Register();

protected:
    void Refresh() override;
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    const HeroMVOBase& Target() const { return *Model().HeroMVO; }
    LevelUpPageModelView& Model() const { return const_cast<LevelUpPageView*>(this)->ModelView(); }
    engine::Node* LoopGridGetItem(engine::LoopGridView& grid, int32_t index);
    void RefillGrid();
    void RefreshFakeLevelUpDataText();
    void RefreshBreakLevelShow();
    void RefreshFoodCostAndSkillLevelUpChance(int32_t count);
    void RefreshFoodLabel(int32_t count);
    void RefreshExpRelatedInfo();
    void StepExpAnimation(int32_t value);
    void ResetPreview();
    // The experience preview over the current picks, animated while the target is below its highest level.
    void PreviewPicks();
    void ShowTip(const std::string& key);
    void AskThenUpgrade(const std::string& key);
    void ChangeSortMethod(HeroOrTroopSortMethod method, HeroOrTroopSortPanel* panel);
    int32_t FoodCost() const;

    std::vector<std::string> _selectList;
    std::vector<std::string> _candidateList;
    std::vector<AutoEatHero> _autoEatList;
    int32_t _totalAddExp = 0;
    int32_t _currentAddExp = 0;
    std::shared_ptr<HeroMVOBase> _finalModel;
    std::shared_ptr<HeroMVOBase> _previewModel;
    bool _capped = false;
    HeroOrTroopSortMethod _lastSort = HeroOrTroopSortMethod::Power;
    int32_t _lastLevel = 0;
    engine::TweenPtr _expTween;
    engine::TweenPtr _pulse;
    bool _listShown = false;
    bool _hasReturnList = false;
    std::vector<std::string> _returnList;
    std::vector<std::pair<engine::Ref<engine::Button>, EventToken>> _buttons;
    Event<HeroCardView*>::Subscription _cardClick;
    Event<const std::string&>::Subscription _detailClick;
    HeroOrTroopSortPanel::SortEvent::Subscription _sortChange;
    Event<>::Subscription _ownResource;
    Event<const std::string&>::Subscription _quickCardClick;
    Event<>::Subscription _quickConfirm;
};
