/*
 * Drives a hub of three pages of which one is shown at a time. SetData hides them and asks for the
 * mission record; the reply's event, a tab click or a page's own request then leads to SelectPage,
 * which checks the activity window, and on to RefreshView, which redraws the marks and fills the
 * chosen page. The red marks are computed afresh from the player, the alliance and stored
 * settings, so they must be refreshed after those change. Listeners live from OnEnable to
 * OnDisable.
 */
#include "features/alliance/missions/AllianceMissionMainView.h"

#include <stdexcept>
#include <string>

#include "base/NumberParse.h"
#include "features/alliance/model/AllianceData.h"
#include "features/alliance/screens/AllianceSettingsText.h"
#include "features/ranking/LeaderBoardItemCardView.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"
#include "player/UserData.h"
#include "player/records/ModeRecords.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/respond/ViewRespondListener.h"

using AllianceSettingsText::Hold;
using AllianceSettingsText::HoldClick;
using PlinthUtils::Utility;

namespace alliance_mission_hub {

// Must match the values of AllianceMissionPageType; a new page also needs a case in RefreshView
// and a flag in ShowPages.
constexpr int32_t PageCount = 3;

// An unset component gives an empty node reference instead of a null dereference.
template <class T>
engine::NodeRef NodeOf(const engine::Ref<T>& component) {
    return engine::NodeRef(component.Get() ? component->GetNode() : nullptr);
}

}  // namespace alliance_mission_hub

void AllianceMissionMainView::SetData() {
    // Hiding first keeps old data off the screen while the request is under way. Without an
    // alliance FetchInfo sends nothing, and the pages stay hidden.
    ShowPages(false, false, false);
    alliance_mission::FetchInfo();
}

void AllianceMissionMainView::ShowPages(bool activity, bool task, bool box) {
    Utility::SetActive(alliance_mission_hub::NodeOf(ActivityPage), activity);
    Utility::SetActive(alliance_mission_hub::NodeOf(TaskPage), task);
    Utility::SetActive(alliance_mission_hub::NodeOf(BoxPage), box);
}

void AllianceMissionMainView::SelectPage(int32_t index) {
    const auto page = static_cast<AllianceMissionPageType>(index);
    // The activity page is exempt from the check, so it can still be opened before the start or
    // after the end.
    if (page == AllianceMissionPageType::TaskPanel || page == AllianceMissionPageType::BoxPanel) {
        const std::shared_ptr<AllianceData> alliance = alliance_mission::Alliance();
        // A missing record counts as not running. The bounds are exclusive: with a start of 100
        // and an end of 200, times 101 to 199 pass, while 100 and 200 are refused. The return
        // comes before _page changes, so the current page stays.
        if (!alliance || !alliance->AllianceMissionData || !alliance->AllianceMissionData->InActivity(alliance_mission::Now())) {
            CommonNoticeTip::ShowNoticeTipAction.Invoke(I18N::GetString("event_not_start"), false);
            return;
        }
    }
    _page = page;
    RefreshView();
}

void AllianceMissionMainView::RefreshView() {
    const int32_t page = static_cast<int32_t>(_page);
    // Checked before anything is drawn, since the value is then used as an index into SelectMarks.
    if (page < 0 || page >= alliance_mission_hub::PageCount)
        throw std::out_of_range("AllianceMissionMainView: page " + std::to_string(page));
    RefreshRed();
    Utility::ShowOneNode(&SelectMarks, page);
    // The chosen page gets SetData on each pass, so pressing the tab already open refills it too.
    switch (_page) {
        case AllianceMissionPageType::ActivityPanel:
            ShowPages(true, false, false);
            if (AllianceMissionActivityView* view = ActivityPage.Get()) view->SetData();
            break;
        case AllianceMissionPageType::TaskPanel:
            ShowPages(false, true, false);
            if (AllianceMissionTaskView* view = TaskPage.Get()) view->SetData();
            break;
        case AllianceMissionPageType::BoxPanel:
            ShowPages(false, false, true);
            if (AllianceMissionBoxView* view = BoxPage.Get()) view->SetData();
            break;
    }
}

// Gives 0 until both the alliance and the player's mission record exist. Only a BoxState of
// Accepted counts as a waiting chest; before that state and after collection the flag is false.
int32_t AllianceMissionMainView::ActivityRedNum() {
    const std::shared_ptr<UserData> user = alliance_mission::User();
    const std::shared_ptr<AllianceData> alliance = alliance_mission::Alliance();
    if (!user || !user->AllianceMissionData || !alliance) return 0;
    return alliance->GetAllianceMissionActivityNum(alliance_mission::Now(),
                                                   user->AllianceMissionData->BoxState == ScheduledTaskStatus::Accepted,
                                                   alliance_mission::StoredText(alliance_mission::ActivityNewKey, ""), user->AllianceId);
}

int32_t AllianceMissionMainView::TaskRedNum() {
    const std::shared_ptr<UserData> user = alliance_mission::User();
    const std::shared_ptr<AllianceData> alliance = alliance_mission::Alliance();
    if (!user || !alliance) return 0;
    const int64_t now = alliance_mission::Now();
    // The time is kept as text in the settings; a missing entry and text that is no number both
    // end up as 0.
    const int64_t shown = base::TryParseInt64(alliance_mission::StoredText(alliance_mission::TaskTimeKey, "0")).value_or(0);
    // Without the alliance's mission record the activity window is unknown: it counts as not running.
    const bool running = alliance->AllianceMissionData && alliance->AllianceMissionData->InActivity(now);
    return user->GetAllianceMissionTaskNum(shown, Foundation::Utility::GetZeroOnThatDay(now), running);
}

// Needs only the alliance mirror, so this count works before the player's tasks have been fetched.
int32_t AllianceMissionMainView::BoxRedNum() {
    const std::shared_ptr<AllianceData> alliance = alliance_mission::Alliance();
    return alliance ? alliance->GetAllianceMissionBoxNum() : 0;
}

void AllianceMissionMainView::RefreshRed() {
    Utility::SetActive(ActivityRedMark, ActivityRedNum() > 0);
    Utility::SetActive(TaskRedMark, TaskRedNum() > 0);
    Utility::SetActive(BoxRedMark, BoxRedNum() > 0);
}

void AllianceMissionMainView::OnEnable() {
    // The index is captured by value, so each button keeps its own page: the third button has i =
    // 2 and opens BoxPanel. The order of TabButtons must therefore follow the enum.
    for (size_t i = 0; i < TabButtons.size(); ++i)
        _held.push_back(HoldClick(TabButtons[i], [this, i] { SelectPage(static_cast<int32_t>(i)); }));
    _held.push_back(Hold(AllianceMissionActivityView::AllianceMissionActivityRedRefresh, [this] { RefreshRed(); }));
    _held.push_back(Hold(AllianceMissionTaskView::AllianceMissionTaskRefreshRed, [this] { RefreshRed(); }));
    // A reply brings the hub back to the activity page even if another tab was open. That page
    // skips the window check, so the selection cannot end in the tip.
    _held.push_back(Hold(ViewRespondListener::GetAllianceMissionInfoSuccessEvent, [this] { SelectPage(0); }));
    // Lets the activity page open another tab, under the same window check as a click.
    _held.push_back(Hold(AllianceMissionActivityView::ChangeViewIndex, [this](int32_t index) { SelectPage(index); }));
}

// The handles must go here: OnEnable appends a new set each time, so keeping the old ones would
// run the handlers twice after the next enable, and they capture this.
void AllianceMissionMainView::OnDisable() { _held.clear(); }

void AllianceMissionMainView::RegisterType() {
    // The activity page ranks its members on leaderboard cards.
    LeaderBoardItemCardView::RegisterType();
    // The rows and pages are registered ahead of the hub, whose fields refer to the page types.
    AllianceMissionTaskItemView::RegisterType();
    AllianceMissionTaskView::RegisterType();
    AllianceMissionBoxItemView::RegisterType();
    AllianceMissionBoxView::RegisterType();
    AllianceMissionActivityView::RegisterType();
    using V = AllianceMissionMainView;
    auto& registry = engine::ComponentRegistry::Instance();
    // A repeated call stops here, so the type and its fields are not added twice.
    if (registry.Find(TypeName)) return;
    auto& type = registry.Register<V>(TypeName);
    engine::AddField(type, "TabButtons", &V::TabButtons);
    engine::AddField(type, "SelectMarks", &V::SelectMarks);
    engine::AddField(type, "ActivityPage", &V::ActivityPage);
    engine::AddField(type, "TaskPage", &V::TaskPage);
    engine::AddField(type, "BoxPage", &V::BoxPage);
    engine::AddField(type, "ActivityRedMark", &V::ActivityRedMark);
    engine::AddField(type, "TaskRedMark", &V::TaskRedMark);
    engine::AddField(type, "BoxRedMark", &V::BoxRedMark);
}
