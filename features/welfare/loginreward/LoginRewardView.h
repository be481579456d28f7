#pragma once
// The new player's seven-day login reward: the screen with one card per day (six small cards in day order and
// the large card of day 7), the day card with its status and countdown, and the HUD entry that counts the days
// waiting. Day index i opens at the registration time plus i whole days; the screen's and cards' static events
// tell the HUD when rewards were collected.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ModelViewBase.h"
#include "ui/widgets/UiYield.h"

class RedPointButton;
class Yield;
class YieldItem;
namespace engine {
class Animator;
}

enum class CollectionStatus : int32_t { NoType = 1, UnCollect = 2, CanCollect = 3, HaveCollected = 4 };

class LoginRewardModelView : public ModelViewBase {
public:
    // The seven rewards of the channel settings, read on each refresh.
    std::vector<std::shared_ptr<Yield>> LoginRewardList;
    void UpdateInternalData() override;
};

class LoginRewardCardView : public engine::Component {
public:
    static constexpr const char* TypeName = "LoginRewardCardView";

    static inline Event<int32_t> StartCollect;
    static inline Event<> LoginRewardChanged;
    static inline Event<> CloseLoginReward;
    static void ResetStaticFields() {
        StartCollect.Clear();
        LoginRewardChanged.Clear();
        CloseLoginReward.Clear();
    }

    engine::Ref<engine::Text> TitleText;
    std::vector<engine::NodeRef> Stars;
    engine::Ref<engine::Text> HeroNameText;
    engine::Ref<engine::Button> HeroDetailButton;
    engine::Ref<engine::Button> CollectButton;
    engine::NodeRef ToBeCollected;
    engine::NodeRef CanColletEffect;
    engine::NodeRef Received;

    void Init(int32_t index, std::shared_ptr<YieldItem> item);
    CollectionStatus Status() const { return _status; }
    int32_t Index() const { return _loginRewardId; }

    void CollectClick();
    void HeroDetailClick();

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    void Redraw();

    int32_t _loginRewardId = 0;
    std::shared_ptr<YieldItem> _item;
    CollectionStatus _status = CollectionStatus::NoType;
    int64_t _remaining = 0;
    EventToken collectToken_ = 0;
    EventToken heroToken_ = 0;
};

class LoginRewardView : public AbstractUiViewBase<LoginRewardModelView> {
public:
    static constexpr const char* Name = "SevenDaysLoginRewardsView";

    static inline Event<> LoginRewardAllCollect;
    static inline Event<> FirstRewardCollect;
    static void ResetStaticFields() {
        LoginRewardAllCollect.Clear();
        FirstRewardCollect.Clear();
    }

    engine::NodeRef Content;
    engine::Ref<LoginRewardCardView> DaySevenTran;
    std::string UnifiedAttrPath;
    std::string HeroPath;
    std::string TroopPath;
    std::string PassPath;
    engine::Ref<engine::Animator> Animator;
    engine::Ref<engine::Button> CloseButton;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }
    // Closes the screen, then tells the HUD the rewards changed.
    void CloseMethod() override;
    void CloseButtonClick();

    // The small cards, in day order.
    std::vector<LoginRewardCardView*> Cards() const;

    static void RegisterType();

protected:
    void OnCreate() override;
    void Refresh() override;
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;
    void OnUpdate() override;

private:
    void Arrive(uint64_t generation, int32_t index, const std::shared_ptr<YieldItem>& item, UiYieldItem* cell);

    UiYield::TemplateMap _templates;
    std::vector<engine::NodeRef> _cards;
    std::vector<std::pair<int32_t, engine::NodeRef>> _loaded;
    size_t _expected = 0;
    size_t _answered = 0;
    uint64_t _generation = 0;
    bool _isFirstPlayAnim = true;
    bool _firstDayReward = false;
    EventToken startToken_ = 0;
    EventToken successToken_ = 0;
    EventToken closeToken_ = 0;
    EventToken buttonToken_ = 0;
};

// The HUD side list's entry: the days waiting and the time to the next day.
class LoginRewardEntryView : public engine::Component {
public:
    static constexpr const char* TypeName = "LoginRewardEntryView";
    static constexpr int64_t Time = 86400;

    engine::Ref<engine::Text> CountDownText;
    engine::Ref<::RedPointButton> RedPoint;
    engine::Ref<engine::Button> Button;

    void Recount();
    int32_t Waiting() const { return _waiting; }

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    int32_t _waiting = 0;
    EventToken changedToken_ = 0;
    EventToken buttonToken_ = 0;
};

// The screen, its cards and the HUD entry, with the cards' reset.
void RegisterLoginRewardScreens();
