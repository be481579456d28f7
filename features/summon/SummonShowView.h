#pragma once
// The summon pool page "SummonShowViewNew": one pool with its title, description and countdown, the 1, 10 and
// 30 pull buttons with their costs and free marks, the held summon items, the accumulation box, the pool
// guarantee or the month or season hero, and a looping carousel of pool backgrounds to turn from pool to pool
// by the arrows or a swipe. A pull goes, after its cost checks and for gems a confirmation, to the summon
// animation screen, whose action sends the pull.

#include <any>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "base/Event.h"
#include "features/summon/SummonShowModelView.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/UiLayerEnum.h"
#include "ui/respond/UserDataChangeTypeEnum.h"

class RateDetailView;
class ShowTimeText;
class SummonDot;
namespace engine {
class CanvasGroup;
class LoopEndlessListView;
}  // namespace engine

class SummonShowView : public AbstractUiViewBase<SummonShowModelView> {
public:
    static constexpr const char* Name = "SummonShowViewNew";
    static constexpr const char* TypeName = "SummonShowView";
    static constexpr const char* Path = "Summon/SummonShowView/Templates/SummonShowViewNew";
    static constexpr UiLayerEnum Layer = UiLayerEnum::Normal;
    static constexpr const char* EffectScreen = "SummonShowEffectView";
    static constexpr const char* PreviewScreen = "SummonPreviewView";
    static constexpr const char* PageTemplate = "SummonBgContent";
    static constexpr const char* OverTimeTag = "OverTime";
    static constexpr double FadeTime = 0.25;
    // The swipe that turns the carousel, as a fraction of the screen width.
    static constexpr float SwipeFraction = 0.2f;

    ~SummonShowView() override;

    engine::Ref<engine::Button> SingleTimesButton, TenTimesButton, ThirtyTimesButton;
    engine::Ref<engine::Text> SingleTimesText, ManyTimesText, ThirtyTimesText;
    engine::Ref<engine::Image> SingleTimesImage, ManyTimesImage, ThirtyTimesImage;
    engine::Ref<engine::Text> SingleTimesFreeText, ManyTimesFreeText, ThirtyTimesFreeText;
    engine::Ref<engine::Image> SingleTimesFreeImageX;
    engine::NodeRef EpicFreeImage;
    engine::Ref<ShowTimeText> FreeTimeText;
    engine::NodeRef TokenInventory, TokenInventoryTen, TokenInventoryThirty;
    engine::Ref<engine::Image> TokenInventoryIcon, TokenInventoryIconTen, TokenInventoryIconThirty;
    engine::Ref<engine::Text> TokenInventoryNum, TokenInventoryNumTen, TokenInventoryNumThirty;
    engine::Ref<engine::Text> SummonDisplayNameText, SummonDescriptionText;
    engine::Ref<engine::Image> ShowViewBottomBg;
    engine::Ref<engine::Text> ShowViewInfoKey;
    engine::NodeRef SummonTitleContent, SummonShowViewEffectContent;
    engine::NodeRef SummonCountDownNode;
    engine::Ref<ShowTimeText> SummonTimeText;
    engine::Ref<engine::Text> DescText;
    engine::NodeRef NormalDescNode;
    engine::NodeRef EpicGuaranteeInfoNode;
    engine::Ref<engine::Text> EpicGuaranteeInfo;
    engine::NodeRef GuaranteeInfo;
    engine::Ref<engine::Text> MonthHeroTip;
    engine::Ref<engine::Image> MonthHeroNameImage, MonthHeroBg;
    std::vector<engine::NodeRef> MonthHeroStar;
    engine::NodeRef SeasonHeroBar;
    engine::Ref<engine::Text> SeasonHeroRate;
    engine::NodeRef SeasonHeroRateUpArrow;
    engine::Ref<engine::Text> SeasonHeroDesc;
    engine::Ref<engine::Image> SeasonHeroBg, SeasonHeroIcon;
    engine::NodeRef AmBoxNode, AmBoxEffectNode;
    engine::Ref<engine::Button> OpenAmBoxButton;
    engine::Ref<engine::Image> AmBoxImageSlider, AmBoxImage;
    engine::Ref<engine::Text> AmBoxNum, CanOpenNumberText;
    engine::NodeRef AmBoxRed;
    engine::Ref<engine::Button> DetailButton;
    engine::Ref<::RateDetailView> RateDetailView;
    engine::Ref<engine::Button> SummonDisplayHeroButton;
    engine::Ref<engine::Button> CloseButton;
    engine::Ref<engine::LoopEndlessListView> PoolCarousel;
    engine::Ref<engine::Button> LeftButton, RightButton;
    engine::Ref<::SummonDot> SummonDot;
    engine::NodeRef SummonDotContent;
    engine::Ref<engine::CanvasGroup> FadeGroup;
    engine::NodeRef OwnShowItemView, OwnShowItemContent;
    std::vector<UserDataChangeTypeEnum> UserDataCommandTypeEnums;

    // None in the client listens to these but the summon screen's entries (RefreshSummonItem) and the card
    // carousel (ControlSummonScroll: true pauses it, false resumes).
    static inline Event<> CloseMethodEvent;
    static inline Event<> RefreshSummonItem;
    static inline Event<bool> ControlSummonScroll;
    static inline Event<const std::string&> SummonChange;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, Layer); }
    // A pool id (a string) shows that pool; anything else is ignored.
    void SetData(const std::any& param) override;
    // The close steps, then the screen closes.
    void CloseMethod() override;

    void SummonButtonClick(int32_t timesIndex);
    void CostGemSummon(int32_t timesIndex, const std::string& summonId);
    void SummonButtonClickEvent(int32_t timesIndex, const std::string& summonId);
    void OpenAmBoxButtonClick();
    void DetailButtonClick();
    void SummonDisplayHeroButtonClick();
    void LeftButtonClick();
    void RightButtonClick();
    // The close steps alone.
    void CloseSteps();

    // The pool at a carousel position (the wrap rule); empty for an empty pool list.
    std::string PoolAt(int32_t position);
    static int32_t WrapIndex(int32_t position, int32_t count);
    int32_t CurrentIndex() const { return _currentIndex; }
    bool WaitMoveFinish() const { return _waitMoveFinish; }
    const std::string& ShownSummonId() const { return _summonId; }
    // The (item id, held count) of the single pull's item alternatives, as the held-item cards show them.
    const std::vector<std::pair<std::string, int32_t>>& OwnItems() const { return _ownItems; }
    const std::vector<engine::Ref<::SummonDot>>& Dots() const { return _summonDots; }

    // The counter of held against needed: red when short.
    static std::string CounterText(int32_t held, int32_t needed);
    // With the condition the sprite at the address, else the gem icon.
    static void SetSprite(bool condition, const std::string& address, const engine::Ref<engine::Image>& image,
                          engine::Object* owner);

    static void ResetStaticFields();
    static void Register();

protected:
    void Refresh() override;
    void OnCreate() override;
    void OnUpdate() override;
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    void SendOverTimeError(const std::string& text);
    void InitScrollData();
    engine::Node* OnGetItemByIndex(engine::LoopEndlessListView& list, int32_t position);
    void MoveTo(int32_t step);
    void ButtonShow();
    engine::Routine WaitFinishMove();
    void ChangeUseItem();
    void SummonTimeDown();
    void RefreshEpicGuaranteeData();
    void RefreshMonthHeroData();
    void RefreshSeasonHeroData();
    void OpenEffectScreen(int32_t timesIndex, const std::string& summonId);
    void Swipe();
    void PlaceInstance(const std::string& address, const engine::NodeRef& holder, engine::NodeRef& slot, bool asFirst);
    void ReleaseInstance(engine::NodeRef& slot);
    void Unbind();

    std::string _summonId;
    int32_t _currentIndex = 0;
    bool _waitMoveFinish = false;
    // From a carousel move to the end of its fade-in: the arrows stay hidden.
    bool _moving = false;
    engine::NodeRef _summonShowEffect;
    engine::NodeRef _showViewTitleNode;
    unsigned _instanceShow = 0;
    std::vector<engine::Ref<::SummonDot>> _summonDots;
    std::vector<engine::NodeRef> _ownShowItemView;
    std::vector<std::pair<std::string, int32_t>> _ownItems;
    float _startPosX = 0;
    float _endPosX = 0;
    bool _mouseDown = false;
    std::pair<float, float> _rangeX{0.0f, 1.0f};
    std::pair<float, float> _rangeY{0.2f, 0.9f};
    EventToken overTimeToken_ = 0;
    EventToken confirmToken_ = 0;
    EventToken repeatToken_ = 0;
    std::vector<std::pair<engine::Ref<engine::Button>, EventToken>> bound_;
};
