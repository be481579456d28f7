#pragma once
// The summon results screen "SummonHeroReceive": a pull's new heroes and troops revealed one at a time, then
// laid out as a grid of cards shown one by one, then the season hero's extra-loot progress, then the buttons
// that repeat the pull 1, 10 or 30 times. A repeat press hands the pull to the pool page and closes.

#include <any>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "base/Event.h"
#include "features/summon/SummonHeroReceiveModelView.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/UiLayerEnum.h"

class SummonHeroReceiveEffect;
namespace engine {
class CanvasGroup;
class ScrollRect;
class Template;
}  // namespace engine

class SummonHeroReceive : public AbstractUiViewBase<SummonHeroReceiveModelView> {
public:
    static constexpr const char* Name = "SummonHeroReceive";
    static constexpr const char* Path = "Summon/SummonShowView/Templates/SummonResultShow";
    static constexpr UiLayerEnum Layer = UiLayerEnum::Popup;
    static constexpr const char* NormalCardPath = "Hero/ReceiveHeroTroopCard/Castings/SummonNromalCard";
    static constexpr const char* MonthHeroCardPath = "Hero/ReceiveHeroTroopCard/Castings/SummonMonthHeroCard";
    static constexpr const char* RevealScreen = "CollectHeroTroopShowView";
    static constexpr const char* RevealSound = "Summon2";

    ~SummonHeroReceive() override;

    // The reveal and the grid.
    engine::Ref<engine::Button> SkipButton;
    engine::Ref<engine::Button> CollectButton;
    engine::NodeRef GetOne;
    engine::NodeRef GetTwo;
    engine::NodeRef GetMore;
    engine::NodeRef GetOneContent;
    engine::NodeRef GetTwoLeftContent;
    engine::NodeRef GetTwoRightContent;
    engine::NodeRef GetMoreContent;
    engine::NodeRef GetMoreOverContent;
    engine::Ref<engine::ScrollRect> ScrollRect;
    engine::Ref<engine::Button> CloseButton;
    engine::Ref<engine::Image> CloseImage;
    engine::NodeRef SummonResultShowNode;
    int32_t OneRowCount = 5;
    float waitTimeMin = 0.1f;
    float waitTimeMax = 0.5f;

    // The repeat buttons.
    engine::NodeRef SummonButtonsNode;
    engine::Ref<engine::Button> SummonButton0;
    engine::Ref<engine::Button> SummonButton1;
    engine::Ref<engine::Button> SummonButton2;
    engine::Ref<engine::Text> SingleTimesText;
    engine::Ref<engine::Text> ManyTimesText;
    engine::Ref<engine::Text> ThirtyTimesText;
    engine::Ref<engine::Image> SingleTimesImage;
    engine::Ref<engine::Image> ManyTimesImage;
    engine::Ref<engine::Image> ThirtyTimesImage;
    engine::Ref<engine::Text> SingleTimesFreeText;
    engine::Ref<engine::Text> ManyTimesFreeText;
    engine::Ref<engine::Text> ThirtyTimesFreeText;
    engine::Ref<engine::Image> SingleTimesFreeImageX;
    engine::NodeRef EpicFreeImage;
    engine::NodeRef TokenInventory;
    engine::NodeRef TokenInventoryTen;
    engine::NodeRef TokenInventoryThirty;
    engine::Ref<engine::Image> TokenInventoryIcon;
    engine::Ref<engine::Image> TokenInventoryIconTen;
    engine::Ref<engine::Image> TokenInventoryIconThirty;
    engine::Ref<engine::Text> TokenInventoryNum;
    engine::Ref<engine::Text> TokenInventoryNumTen;
    engine::Ref<engine::Text> TokenInventoryNumThirty;

    // The extra-loot panel.
    engine::NodeRef ExtraLootNode;
    engine::Ref<engine::CanvasGroup> ExtraLootCanvasGroup;
    engine::Ref<engine::Text> ExtraLootValueText;
    engine::Ref<engine::Text> SeasonHeroExtraLootProgressText;
    engine::Ref<engine::Slider> SeasonHeroExtraLootProgressBar;
    engine::Ref<engine::Image> ExtraLootItemImg;
    engine::Ref<engine::Image> ExtraLootHeroImg;

    // Raised when the grid is laid out (the animation screen closes on it), on a repeat press (times index,
    // pool id), and with true when the screen shows and false when it hides.
    static inline Event<> CloseSummonEffectAction;
    static inline Event<int32_t, const std::string&> SummonClickEvent;
    static inline Event<bool> ControlSummonScroll;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, Layer); }
    // A SummonPara (shared); anything else leaves the result area and the buttons hidden.
    void SetData(const std::any& param) override;
    // The base close, then the tutorial's hero confirmation.
    void CloseMethod() override;

    // Reveals the next result, or lays out the grid once all are revealed or the show is skipped.
    void ShowResult();
    void RefreshHeroAndTroop();
    void ShowButtonDescription();
    void SummonButtonClick(int32_t index);
    // Loads the sprite at path into the image when the condition holds, else the gem icon.
    static void SetSprite(bool condition, const std::string& path, const engine::Ref<engine::Image>& image);
    static bool CompareHeroId(const std::string& id1, const std::string& id2) { return id1 < id2; }

    const std::vector<std::string>& ReceiveHeroList() const { return _receiveHeroList; }
    const std::vector<std::string>& ReceiveTroopList() const { return _receiveTroopList; }
    int32_t ShowedCount() const { return _showedCount; }
    bool SkipShowProcess() const { return _skipShowProcess; }

    static void ResetStaticFields();
    static void Register();

protected:
    void Refresh() override { ShowResult(); }
    void PreparePreLoadResources() override;
    void ClearPreloadResources() override;
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    using HeroCards = std::vector<std::pair<engine::Ref<SummonHeroReceiveEffect>, bool>>;
    using TroopCards = std::vector<engine::Ref<SummonHeroReceiveEffect>>;

    engine::Routine ShowAwardOneByOne();
    engine::Routine RefreshSeasonHeroInfo();
    // One hero card per id under the parent, from the month-hero template for a month hero.
    void RefreshSummonItemList(HeroCards& itemList, const std::vector<std::string>& ids, const engine::NodeRef& parent);
    void AddTroopCards(TroopCards& itemList, const std::vector<std::string>& ids, const engine::NodeRef& parent);
    SummonHeroReceiveEffect* MakeCard(const engine::Template* source, const engine::NodeRef& parent);
    bool IsMonthHero(const std::string& id) const;
    void ShowCounter(const engine::Ref<engine::Text>& text, int32_t held, int32_t needed);
    void TweenBar(float end);
    // Shows the reward of a completed tier; true when its pop-up opens and will report its close.
    bool ShowReward(size_t segment);

    std::vector<std::string> _receiveHeroList;
    std::vector<std::string> _receiveTroopList;
    std::vector<std::string> _monthHeroList;
    int32_t _showedCount = 0;
    bool _skipShowProcess = false;
    bool _rewardClosed = false;
    HeroCards _receiveHeroCards;
    HeroCards _receiveHeroRightCards;
    HeroCards _receiveOverHeroRightCards;
    TroopCards _receiveTroopCards;
    TroopCards _receiveTroopRightCards;
    TroopCards _receiveOverTroopRightCards;
    std::shared_ptr<TemplateUnit> _receiveSummonHeroCardResource;
    std::shared_ptr<TemplateUnit> _receiveSummonMonthHeroCardResource;
    EventToken closeToken_ = 0;
    EventToken revealCloseToken_ = 0;
    EventToken revealSkipToken_ = 0;
    std::vector<std::pair<engine::Ref<engine::Button>, EventToken>> summonTokens_;
};
