#pragma once
// The reward track of one battle pass season ("BattlePassView"): the level and points, a recycling list of one
// card per level with the free and the paid reward, the tip of the next important level, and the buttons to buy
// one level, buy the paid track, collect everything claimable and read the rules; the countdowns to the end of
// the active phase and of the display. Shown as the first page of the season's container.

#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "base/Event.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ModelViewBase.h"

namespace engine {
class LoopListView;
class ScrollRect;
}  // namespace engine
class ShowTimeText;
class UiYield;

class BattlePassModelView : public ModelViewBase {
public:
    const std::string& BattlePassId() const { return _battlePassId; }
    void SetBattlePassId(const std::string& id) { SetValue(_battlePassId, id); }

    bool _getResponse = false;
    std::vector<std::string> RewardList;
    std::vector<int32_t> SpecialRewardList;
    bool HaveGainPass = false;
    int32_t CurrentCanCollectIndex = 0;
    bool HaveRewardCanCollect = false;
    bool NotRefreshPos = false;
    int64_t FightEndTime = 0;
    int64_t ViewEndTime = 0;

    bool DataReady() const override { return !_battlePassId.empty() && _getResponse; }
    void UpdateInternalData() override;
    // Hears the refresh and claim replies while enabled.
    void Activate() override;
    void Deactivate() override;

    void Refresh() { InvokeDataChangeEvent(); }
    void ResetData() { _getResponse = false; }

private:
    std::string _battlePassId;
    EventToken successToken_ = 0;
};

class BattlePassView : public AbstractUiViewBase<BattlePassModelView> {
public:
    static constexpr const char* Name = "BattlePassView";
    // The card templates, by the parity of the level number.
    static constexpr const char* OddLevelCard = "BattlePassLevelCardOdd";
    static constexpr const char* EvenLevelCard = "BattlePassLevelCardEven";

    // Raised when the season's display ends; the welfare hub closes on it.
    static inline Event<> CloseViewEvent;

    engine::Ref<engine::Text> LevelText;
    engine::Ref<engine::Slider> ExpSlider;
    engine::Ref<engine::Text> ExpNumberText;
    engine::Ref<engine::LoopListView> LoopListView;
    engine::Ref<engine::ScrollRect> ScrollArea;
    // The rectangle whose height is one step of the jump to the important level (a card's).
    engine::NodeRef ContentTransform;
    engine::NodeRef GetLevelNode;
    engine::Ref<engine::Button> GetLevelButton;
    engine::Ref<engine::Button> GetBattlePassButton;
    engine::Ref<engine::Button> GetAllRewardButton;
    engine::Ref<engine::Button> InfoButton;
    engine::NodeRef SpecialRewardTip;
    engine::Ref<UiYield> SpecialReward;
    engine::Ref<UiYield> SpecialFreeReward;
    engine::Ref<engine::Text> SpecialRewardLevel;
    engine::Ref<engine::Button> SkipToSpecialItem;
    engine::Ref<engine::Text> TimeTextDesc;
    engine::Ref<::ShowTimeText> ShowTimeText;
    engine::NodeRef ShowEndTip;
    engine::Ref<::ShowTimeText> EndTimeTip;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Normal); }
    // Takes the season id as text; anything else is ignored. Asks the server for the season's record.
    void SetData(const std::any& param) override;

    // The level index the important-level tip shows; -1 while hidden.
    int32_t SpecialIndex() const { return _specialIndex; }
    // Shows the tip for the first important level at or after index k, unless hidden or that level is the first.
    void UpdateSpecialTip(int32_t k, bool hide);
    // Places the buy-one-level widget on the card of the level in progress, or hides it.
    void PlaceGetLevelNode();

    static void ResetStaticFields() { CloseViewEvent.Clear(); }
    static void RegisterType();

protected:
    void Refresh() override;
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    engine::Node* MakeCard(int32_t index);
    void StartCountdowns();
    void OnScrollChanged(engine::Vector2 position);
    void JumpToSpecialItem();
    void OnGetLevelButton();
    void OnGetAllRewardButton();

    std::string _battlePassId;
    int32_t _specialIndex = -1;
    bool _listInited = false;
    std::vector<std::pair<engine::Ref<engine::Button>, EventToken>> buttonTokens_;
    std::vector<EventToken> eventTokens_;
    EventToken scrollToken_ = 0;
    EventToken getHighToken_ = 0;
    EventToken closeToken_ = 0;
};

// The static rules pop-up; its contents come from its template.
class BattlePassRulePopupView : public AbstractUiViewBase<ModelViewBase> {
public:
    static constexpr const char* Name = "BattlePassRulePopup";
    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }
    static void RegisterType();

protected:
    void Refresh() override {}
};
