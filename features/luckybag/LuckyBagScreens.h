#pragma once
// The lucky bag's screen "FuDaiMainView": a loader that places the bag's own content template, whose
// FuDaiMainComponent shows the day offered (today free, else the earliest missed day as a paid make-up, else
// tomorrow as a preview), the point bar with its level rows and the two countdowns.

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ModelViewBase.h"
#include "ui/widgets/PrizeStepItem.h"

class Cost;
class ShowTimeText;
class StarRewardClass;
class UiYield;

class FuDaiMainModelView : public ModelViewBase {
public:
    std::string Id;
    bool IsRetroactive = false;
    std::shared_ptr<Cost> RetroactiveCost;
    std::string CurrentShowIndex;
    std::string SignDays;
    int32_t ResignTimes = 0;
    int32_t HaveResignTimes = 0;
    int64_t NextCollectCountDown = 0;
    bool HaveCollectToday = false;
    int32_t LeftTimes = 0;
    int32_t Point = 0;
    int32_t MaxSignTimes = 0;
    std::vector<std::shared_ptr<StarRewardClass>> ProgressReward;
    int64_t EndTime = 0;
    int32_t BagType = 0;

    // Ready once the bag id is set and both the design record and the player's state of the bag are held, with
    // a current day that reads as a decimal number; until then the screen waits (for the refresh reply).
    bool DataReady() const override;
    void UpdateInternalData() override;
    void ClearData() override { Id.clear(); }
    // Sets the bag and announces a change, also for the same id.
    void SetData(const std::string& id);

    // The offered day may be opened: a make-up with a price, or today's bag not yet opened.
    bool CanOpen() const;

    // The point bar from 0 to 1 over the levels, each level a equal share: within a share the points between
    // its level and the next fill it linearly. No levels read 0.
    static float ProgressValue(int32_t point, const std::vector<std::shared_ptr<StarRewardClass>>& levels);

private:
    mutable bool _badIndexLogged = false;
};

// One point level of the bag: its needed points, its rewards and its state (2 ready, 1 claimed, 0 not yet).
class FuDaiPointItem : public PrizeStepItem {
public:
    static constexpr const char* TypeName = "FuDaiPointItem";

    void SetData(const std::string& bagId, int32_t index, int32_t state);
    // Claims the level under the common mask.
    void ButtonClick();

    int32_t Index() const { return _index; }

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string _bagId;
    int32_t _index = -1;
    EventToken _click = 0;
};

class FuDaiMainView;

// The bag's content, placed inside the screen from the bag's template.
class FuDaiMainComponent : public engine::Component {
public:
    static constexpr const char* TypeName = "FuDaiMainComponent";

    engine::Ref<engine::Button> CloseBtn;
    engine::Ref<engine::Button> OpenButton;
    engine::Ref<engine::Button> OpenBeforeButton;
    engine::NodeRef Content;
    engine::Ref<::FuDaiPointItem> PointItem;
    engine::Ref<::ShowTimeText> NextCollectTime;
    engine::Ref<::ShowTimeText> ActivityEndTime;
    engine::Ref<engine::Slider> ProcessSlider;
    engine::NodeRef CanNotCollect;
    engine::NodeRef CanBeCollect;
    engine::NodeRef CanBeReplenishedNode;
    engine::Ref<engine::Text> NeedText;
    engine::Ref<engine::Text> CanBeReplenished;
    engine::NodeRef NormalImage;
    engine::NodeRef SpecialImage;
    engine::NodeRef CanBeReplenishedNormal;
    engine::NodeRef CanBeReplenishedSpecial;
    engine::NodeRef CollectAll;
    engine::NodeRef CountDownContent;
    engine::NodeRef OpenEffect;

    void Init(FuDaiMainModelView& model, FuDaiMainView& screen);
    void SetData(const std::string& bagId);
    void Refresh();
    void OpenClick();

    const std::vector<engine::Ref<FuDaiPointItem>>& Items() const { return _items; }

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Unbind();
    void RequestRefresh();
    void Open(int32_t gems);

    FuDaiMainModelView* _model = nullptr;
    engine::Ref<FuDaiMainView> _screen;
    std::vector<engine::Ref<FuDaiPointItem>> _items;
    bool _refreshPending = false;
    std::vector<EventToken> _events;
};

class FuDaiMainView : public AbstractUiViewBase<FuDaiMainModelView> {
public:
    static constexpr const char* Name = "FuDaiMainView";

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }
    // The bag id; any other parameter is ignored. The bag's content template is loaded once per screen.
    void SetData(const std::any& param) override;

    FuDaiMainComponent* Content() const { return _content.Get(); }

    static void Register();

protected:
    void Refresh() override;

private:
    engine::Ref<FuDaiMainComponent> _content;
    bool _loading = false;
    std::string _pendingId;
};
