#pragma once
// The mission page of the alliance hall: a hub of three tabs (the activity, the tasks and the chests) with a
// selection mark per tab and a red mark per page. The hall gives it data when its mission page is drawn; the
// hub fetches the activity and selects the activity page on every reply while it is shown.

#include <cstdint>
#include <memory>
#include <vector>

#include "features/alliance/missions/AllianceMissionActivityView.h"
#include "features/alliance/missions/AllianceMissionBoxView.h"
#include "features/alliance/missions/AllianceMissionTaskView.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"

// The hub's tab, also the index of its tab button.
enum class AllianceMissionPageType : int32_t { ActivityPanel = 0, TaskPanel = 1, BoxPanel = 2 };

class AllianceMissionMainView : public engine::Component {
public:
    static constexpr const char* TypeName = "AllianceMissionMainView";

    // Tab buttons and their selection marks, in page order.
    std::vector<engine::Ref<engine::Button>> TabButtons;
    std::vector<engine::NodeRef> SelectMarks;
    engine::Ref<AllianceMissionActivityView> ActivityPage;
    engine::Ref<AllianceMissionTaskView> TaskPage;
    engine::Ref<AllianceMissionBoxView> BoxPage;
    engine::NodeRef ActivityRedMark;
    engine::NodeRef TaskRedMark;
    engine::NodeRef BoxRedMark;

    // Hides the pages and fetches the activity.
    virtual void SetData();
    // The task and chest pages only while the activity runs; otherwise the tip "event_not_start".
    void SelectPage(int32_t index);
    // Redraws the marks and shows the current page; a page outside 0 to 2 is an out-of-range error.
    void RefreshView();
    void RefreshRed();
    AllianceMissionPageType Page() const { return _page; }

    // The counts behind the three red marks, also summed by the hall's mission mark.
    static int32_t ActivityRedNum();
    static int32_t TaskRedNum();
    static int32_t BoxRedNum();

    // Registers the hub with its pages and rows.
    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowPages(bool activity, bool task, bool box);

    AllianceMissionPageType _page = AllianceMissionPageType::ActivityPanel;
    std::vector<std::shared_ptr<void>> _held;
};
