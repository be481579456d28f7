/*
 * Builds one page per team and keeps the selected team's power, position and mark in step with
 * scrolling. SetData stores the callback and fills the model; Refresh then rebuilds the pages from
 * the model's table and moves the scroller to the selected team. That move, like a swipe, comes
 * back through a static scroll event to OnScrollItem, which updates the selection and tells the
 * owner. The selection is static in the model, so it is shared by all team pages.
 */
#include "ui/cards/CommonTeamPage.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "base/CompositeFormat.h"
#include "base/Exceptions.h"
#include "foundation/PlinthUtils.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "player/UserData.h"
#include "ui/cards/CommonTeamItem.h"
#include "ui/cards/TeamEditorState.h"
#include "ui/facade/ViewHelper.h"

using PlinthUtils::Utility;

namespace {

std::optional<int64_t> DecimalId(const std::string& id) {
    int64_t value = 0;
    const char* end = id.data() + id.size();
    const auto [stop, error] = std::from_chars(id.data(), end, value);
    // The whole string must be consumed, so "12a" is refused although its first two characters
    // parse. Values beyond 64 bits are refused as well, while a leading minus is accepted.
    if (id.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

int32_t PositionOf(const std::vector<std::string>& keys, const std::optional<std::string>& id) {
    if (!id) return -1;
    const auto found = std::find(keys.begin(), keys.end(), *id);
    // Positions count from 0, and -1 stands for both no selection and an id without a page.
    return found == keys.end() ? -1 : static_cast<int32_t>(found - keys.begin());
}

}  // namespace

std::vector<std::string> CommonTeamPage::SortedKeys(const Dict<TeamData>& teams) {
    std::vector<std::pair<int64_t, std::string>> ids;
    for (const auto& [id, team] : teams) {
        if (const std::optional<int64_t> value = DecimalId(id))
            ids.emplace_back(*value, id);
        else
            engine::Log::Error("CommonTeamPage: team id \"" + id + "\" is not a decimal integer; it has no page");
    }
    // Compares numbers, not text, so "2" comes before "10". Ids of equal value, such as "1" and
    // "01", keep their order from the table.
    std::stable_sort(ids.begin(), ids.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> keys;
    keys.reserve(ids.size());
    for (auto& entry : ids) keys.push_back(std::move(entry.second));
    return keys;
}

void CommonTeamPage::SetData(GdsEnumTeamType teamType, Dict<TeamData> teams, std::optional<std::string> teamId,
                             TeamIdChangeEvent teamIdChangeEvent, GdsEnumArenaType arenaType) {
    // Stored before the model is filled, so that a refresh set off by the new data already reports
    // to the new owner.
    _teamIdChangeEvent = std::move(teamIdChangeEvent);
    ModelView().SetData(teamType, std::move(teamId), arenaType, std::move(teams));
}

void CommonTeamPage::ClearData() { ModelView().ClearData(); }

CommonTeamPage::~CommonTeamPage() {
    // The handler captures a raw this, so it must not outlive the page. A zero token means
    // OnDisable has already removed it.
    if (scrollToken_ != 0) SpecialScrollRect::MoveToNextIndexEvent.Remove(scrollToken_);
}

void CommonTeamPage::OnEnable() {
    ViewBaseComponent::OnEnable();
    scrollToken_ = SpecialScrollRect::MoveToNextIndexEvent.Add(
        [this](SpecialScrollRect* scrollRect, int32_t index, bool flag) { OnScrollItem(scrollRect, index, flag); });
}

void CommonTeamPage::OnDisable() {
    ViewBaseComponent::OnDisable();
    SpecialScrollRect::MoveToNextIndexEvent.Remove(scrollToken_);
    scrollToken_ = 0;
    // The owner's callback is dropped on disable, so a page that is enabled again reports to
    // nobody until the next SetData.
    _teamIdChangeEvent = nullptr;
}

void CommonTeamPage::Refresh() {
    CommonTeamPageModelView& model = ModelView();
    // The old pages go first, because the new ones are built from scratch, possibly only after an
    // asynchronous load.
    ViewHelper::DespawnAll(&_commonTeamItems);
    KeyList = model.Teams ? SortedKeys(*model.Teams) : std::vector<std::string>{};
    // Each refresh takes a new number. If refresh 1 is still waiting for its template when refresh
    // 2 starts, the late answer finds 1 != 2 and stops, so the pages are not built twice.
    const uint64_t generation = ++refreshGeneration_;

    if (CommonTeamItem* prototype = CommonTeamItemTemplate.Get()) {
        CommonTeamItemRefresh(
            [this, prototype] { return ViewHelper::InstantiateTemplate(*prototype, ScrollRectContent.Get()); });
    } else {
        // The page may be gone before the template arrives, so the callback holds a Ref and asks
        // it for the page instead of capturing this.
        engine::Ref<CommonTeamPage> self(this);
        CommonTeamItem::CommonTeamItemAsync([self, generation](const engine::Template* source) {
            CommonTeamPage* page = self.Get();
            if (!page || page->refreshGeneration_ != generation) return;
            if (!source) {
                engine::Log::Error(std::string("CommonTeamPage: the page template ") + CommonTeamItem::Path +
                                   " did not load; the team page shows no pages");
                return;
            }
            page->CommonTeamItemRefresh([page, source]() -> CommonTeamItem* {
                engine::Node* node = ViewHelper::InstantiateTemplate(*source, page->ScrollRectContent.Get());
                return node ? node->GetComponent<CommonTeamItem>() : nullptr;
            });
        });
    }

    if (SpecialScrollRect* scroll = ScrollRect.Get()) {
        scroll->ChildCount = static_cast<int32_t>(KeyList.size());
        // Reports the position through the shared index event, so the scroll handler runs first.
        const int32_t position = PositionOf(KeyList, CommonTeamPageModelView::SelectTeamId);
        if (position >= 0) scroll->MoveToIndex(position, 0, true, 0);
    }
    // Repeated here because the scroll event does not come when there is no scroller or the
    // selected id has no page.
    ShowPower(model.Teams ? &*model.Teams : nullptr);
    ShowIndex();
}

void CommonTeamPage::CommonTeamItemRefresh(const std::function<CommonTeamItem*()>& instantiate) {
    const Dict<TeamData>* teams = ModelView().Teams ? &*ModelView().Teams : nullptr;
    // The table is read again from the model when the pages are built, which may be later than the
    // refresh that asked for them.
    if (!teams) return;
    RefreshItemList<CommonTeamItem, std::string>(
        _commonTeamItems, &KeyList, CommonTeamItemTemplate.Get(),
        [teams](CommonTeamItem* item, const std::string& key) { item->MyselfSetData(key, *teams); },
        ScrollRectContent.Get(), instantiate);
}

void CommonTeamPage::OnScrollItem(SpecialScrollRect* scrollRect, int32_t index, bool) {
    // The event is shared by all paged lists, so moves of other scrollers are ignored here.
    if (!scrollRect || scrollRect != ScrollRect.Get()) return;
    CommonTeamPageModelView::SelectTeamId = std::to_string(index);
    // The selection is written to the model and the editor state before the callback runs, so an
    // owner that reads either one sees the new team.
    TeamEditorState::SetCurrentSelectTeam(CommonTeamPageModelView::SelectTeamId);
    if (_teamIdChangeEvent) _teamIdChangeEvent(*CommonTeamPageModelView::SelectTeamId);
    Utility::ShowOneNode(&TeamMark, index);
    // The page's own table: a copy that is not the player's table keyed "0", "1", ... would otherwise name
    // a team the player's table lacks.
    const std::optional<Dict<TeamData>>& teams = ModelView().Teams;
    ShowPower(teams ? &*teams : nullptr);
    ShowIndex();
}

void CommonTeamPage::ShowPower(const Dict<TeamData>* teams) {
    const std::optional<std::string>& id = CommonTeamPageModelView::SelectTeamId;
    const std::shared_ptr<::UserData>& user = CommonTeamPageModelView::UserData();
    std::string text;
    // Without a user, a table or a selected team in that table the label is cleared, so it does
    // not keep the power of an earlier team.
    if (user && teams && id && teams->contains(*id)) {
        try {
            text = std::to_string(user->GetTeamPower(*teams, *id));
        } catch (const KeyNotFoundException& e) {
            // The team itself was found above, but the power calculation can still miss a key. The
            // error is logged and the label stays empty, so the rest of the page is still updated.
            engine::Log::Error(std::string("CommonTeamPage: team ") + *id + " has no power: " + e.what());
        }
    }
    Utility::SetTextContent(TeamPowerText, text);
}

void CommonTeamPage::ShowIndex() {
    const int32_t position = PositionOf(KeyList, CommonTeamPageModelView::SelectTeamId);
    // Shown counting from 1: position 1 of three teams reads "2/3". Without a match the position
    // is -1, which gives "0/3".
    Utility::SetTextContent(TeamIndex, base::Format("{0}/{1}", position + 1, static_cast<int32_t>(KeyList.size())));
}
