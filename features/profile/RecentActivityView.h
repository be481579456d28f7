#pragma once
// The recent-activity screen "RecentActivityView": the server's log of the player's gains and spendings, one
// card per record in the order the server sends them. The first page is requested when the screen opens, each
// further page when the list is scrolled to the bottom, until a page brings nothing new.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/Event.h"
#include "foundation/ui/FloatTarget.h"
#include "net/AccountCommands.h"
#include "platform/engine/Node.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/ui/ScrollRect.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ModelViewBase.h"

class RecentActivityItemView;

class RecentActivityModelView : public ModelViewBase {};

class RecentActivityView : public AbstractUiViewBase<RecentActivityModelView> {
public:
    static constexpr const char* Name = "RecentActivityView";

    engine::Ref<::FloatTarget> DetailFloatTarget;
    engine::Ref<engine::ScrollRect> ScrollRectTran;
    engine::NodeRef NoThingsHaveShow;
    engine::NodeRef ItemContent;
    engine::NodeRef WaitReturn;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }

    void SentCommand();
    void ScrollRectChange(engine::Vector2 position);
    void ShowRecentActivityItem(const std::vector<RecentActivityItemData>& records);
    void FinishLoad();
    void DetailFloat(FloatViewAlignmentType alignment, float disX, float disY);
    void CloseMethod() override;

    const std::string& LastId() const { return _lastId; }
    bool HaveShowAllThings() const { return _haveShowAllThings; }
    bool HaveSentCommand() const { return _haveSentCommand; }
    int32_t Num() const { return _num; }

    static void Register();

protected:
    void PreparePreLoadResources() override;
    void Refresh() override;
    void BeforeBaseOnEnable() override;
    void BeforeBaseOnDisable() override;

private:
    void Request(const std::string& recordId);
    engine::Routine RefreshContent();

    std::string _lastId;
    bool _haveShowAllThings = false;
    bool _haveSentCommand = false;
    int32_t _num = 0;
    bool _finishPreload = false;
    std::vector<engine::Ref<RecentActivityItemView>> _recentActivityItemViews;
    std::vector<RecentActivityItemData> _recentActivityItemId;
    std::shared_ptr<TemplateUnit> _recentActivityItemResourceUnit;

    EventToken scrollToken_ = 0;
    Event<const std::vector<RecentActivityItemData>&>::Subscription pageSubscription_;
    Event<>::Subscription finishSubscription_;
};
