#pragma once
// One card of the recent-activity log: the action that caused the change, what was gained and what was spent
// (each a reward list with its caption), and how long ago it happened.

#include <optional>
#include <string>

#include "base/Event.h"
#include "net/AccountCommands.h"
#include "platform/engine/Node.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/ModelViewBase.h"
#include "ui/framework/ViewBase.h"

class UiYield;

class RecentActivityItemModelView : public ModelViewBase {
public:
    std::optional<RecentActivityItemData> _recentActivityItemData;

    // Ready once a record was handed to it: a card given its record before its first enabling draws it then.
    bool DataReady() const override { return _recentActivityItemData.has_value(); }
    void SetData(const RecentActivityItemData& data);
};

class RecentActivityItemView : public ViewBase<RecentActivityItemModelView> {
public:
    static constexpr const char* TemplatePath = "RecentActivity/Templates/RecentActivityItem";

    engine::Ref<engine::Text> ChangeTimeText;
    engine::Ref<engine::Text> ChangeTypeText;
    engine::Ref<engine::Text> BottomChangeTypeText;
    engine::Ref<engine::Text> TopChangePosText;
    engine::NodeRef BottomNode;
    engine::Ref<::UiYield> UiYield;
    engine::Ref<::UiYield> BottomUiYield;
    engine::NodeRef ItemView;
    engine::NodeRef Content;
    engine::NodeRef NoThing;

    // Raised whenever a card has laid itself out after filling its reward lists.
    static inline Event<> FinishLoad;

    static void RefreshRecentActivityItem(RecentActivityItemView* card, const RecentActivityItemData& data);
    void SetData(const RecentActivityItemData& data);
    // "ui_now" under 61 seconds, the largest unit with "ui_ago" under 86401, else the local date and time.
    static std::string GetTimeText(int64_t showtime);
    const std::optional<RecentActivityItemData>& Data() const { return _recentActivityItemData; }

    static void ResetStaticFields() {}
    static void RegisterType();

protected:
    void Refresh() override;

private:
    // Fill a side's reward list; false when it shows no item.
    bool GainContent(RecentActivityGain& gain);
    bool ConsumeContent(ConsumeData& consume);
    void RefreshContent();

    std::optional<RecentActivityItemData> _recentActivityItemData;
};
