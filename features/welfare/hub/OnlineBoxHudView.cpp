/*
 * Turns the player's chest records into drop list entries in two halves. StartCollect sends a
 * request for each unlocked chest without a record and parks its id in _waitResponse. The success
 * events subscribed in OnEnable then lead to RefreshView, which reads the records again and brings
 * the entry map in line with them; an id leaves _waitResponse when its entry is created. Redraws
 * started by those events do nothing until the HUD has loaded the entry template.
 */
#include "features/welfare/hub/OnlineBoxHudView.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <memory>
#include <optional>

#include "features/hud/HudDropList.h"
#include "features/hud/HudView.h"
#include "features/onlinetreasure/OnlineTreasureViews.h"
#include "foundation/ResourceUnit.h"
#include "gamedata/records/events/GdsOnlineTreasure.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/rules/CostItem.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/Template.h"
#include "player/PlayerCommands.h"
#include "player/UserData.h"
#include "ui/facade/ViewHelper.h"
#include "ui/respond/ViewRespondListener.h"

namespace {

// The chest id as a drop list number; none for an id that is not a decimal integer.
std::optional<int32_t> ChestNumber(const std::string& id) {
    // from_chars stops at the first character it cannot use, so the comparison with the end is
    // what rejects trailing text: "12" gives 12, "12a" gives none. A value too large for int32_t
    // sets an error and also gives none.
    int32_t value = 0;
    const auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), value);
    if (id.empty() || error != std::errc() || end != id.data() + id.size()) return std::nullopt;
    return value;
}

}  // namespace

// A row without a cost is open to everyone. Otherwise each level and version item must hold, and
// items with other ids are ignored. Level bounds are inclusive: 10 to 20 admits 10 and 20 but
// refuses 21.
bool OnlineBoxHudView::Unlocked(const GdsOnlineTreasure& row, const UserData& user) {
    if (!row.UnlockCost) return true;
    for (const std::shared_ptr<CostItem>& item : row.UnlockCost->Items) {
        if (!item) continue;
        const int64_t lower = item->Lower();
        const int64_t upper = item->Upper();
        // The level's bounds are both taken as they are: an upper bound of -1 admits no level.
        if (item->Id == LevelBound && !(lower <= user.Level && user.Level <= upper)) return false;
        // For the version, an upper bound of -1 means no limit: lower 5 with upper -1 admits 5 and
        // anything above it.
        if (item->Id == VersionBound &&
            !(user.RegisterClientVersion >= lower && (upper == -1 || user.RegisterClientVersion <= upper)))
            return false;
    }
    return true;
}

// Null covers both an id without an entry and an id whose node is gone, so RefreshView builds a
// new node in either case.
engine::Node* OnlineBoxHudView::Entry(const std::string& id) const {
    const auto it = _onlineTreasureEntry.find(id);
    return it == _onlineTreasureEntry.end() ? nullptr : it->second.Get();
}

void OnlineBoxHudView::StartCollect() {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    const auto& table = GdsManager::IdOnlineTreasureDictionary;
    if (!user || !table) return;
    for (const std::string& id : table->Keys()) {
        const GdsOnlineTreasure* row = OptionalRecord(table, id);
        if (!row || !Unlocked(*row, *user)) continue;
        // A chest that already has a record needs no request, and one still waiting must not be
        // sent a second one when StartCollect runs again.
        if ((user->OnlineTreasuresDic && user->OnlineTreasuresDic->get(id)) || _waitResponse.contains(id)) continue;
        // A refused request leaves the id waiting, so the row is not asked again.
        _waitResponse.insert(id);
        ExecutePlayerCommand<int64_t, std::shared_ptr<Data>, std::string>("show_online_treasure",
                                                                          UserDataUpdateManager::Time, user, id);
    }
}

void OnlineBoxHudView::RefreshView(const engine::Template& entryTemplate) {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    ::HudDropList* list = HudDropList.Get();
    if (!user || !list) return;
    // 1. Started chests with rewards still to claim.
    _showIdList.clear();
    if (user->OnlineTreasuresDic)
        for (const auto& [id, chest] : *user->OnlineTreasuresDic) {
            const GdsOnlineTreasure* row = OptionalRecord(GdsManager::IdOnlineTreasureDictionary, id);
            // A missing reward dictionary counts as nothing claimed. With three rewards in the
            // row, two claimed keeps the entry and three drops it; a row with no rewards gets no
            // entry.
            const size_t claimed = chest.RewardDictionary ? chest.RewardDictionary->size() : 0;
            if (!row || !chest.IsStart || claimed >= row->RewardList.size()) continue;
            if (!ChestNumber(id)) {
                if (_badIds.insert(id).second)
                    engine::Log::Warning("OnlineBoxHudView: chest id \"" + id + "\" is not a number; it has no entry");
                continue;
            }
            _showIdList.push_back(id);
        }
    // 2.
    for (auto it = _onlineTreasureEntry.begin(); it != _onlineTreasureEntry.end();) {
        // Entries whose chest left the list are removed before new ones are added. The map key
        // goes even when the node is already gone, and erase returns the next iterator so the loop
        // stays valid.
        if (std::ranges::find(_showIdList, it->first) != _showIdList.end()) {
            ++it;
            continue;
        }
        if (engine::Node* node = it->second.Get()) list->RemoveObject(node);
        it = _onlineTreasureEntry.erase(it);
    }
    // 3.
    for (const std::string& id : _showIdList) {
        if (engine::Node* entry = Entry(id)) {
            if (auto* view = entry->GetComponent<OnlineTreasureView>()) view->SetData(id);
            continue;
        }
        engine::Node* node = ViewHelper::InstantiateTemplate(entryTemplate, nullptr);
        if (!node) continue;
        _onlineTreasureEntry[id] = engine::NodeRef(node);
        if (auto* view = node->GetComponent<OnlineTreasureView>()) view->SetData(id);
        // Dereferencing is valid because step 1 let only ids that parse into _showIdList.
        list->InsertObject(node, *ChestNumber(id));
        _waitResponse.erase(id);
    }
    // 4.
    list->RefreshView();
}

void OnlineBoxHudView::RefreshFromHud() {
    const std::shared_ptr<ResourceUnit<engine::Template>>& unit = HudView::OnlineTreasureEntryResourceUnit;
    if (unit && unit->Loaded && unit->Resource) RefreshView(*unit->Resource);
}

void OnlineBoxHudView::OnEnable() {
    _showSubscription = ViewRespondListener::ShowOnlineTreasureSuccess.Subscribe([this] { RefreshFromHud(); });
    _claimSubscription = ViewRespondListener::ClaimOnlineRewardSuccess.Subscribe([this] { RefreshFromHud(); });
}

// Dropping both subscriptions stops redraws while the view is disabled; OnEnable subscribes
// afresh.
void OnlineBoxHudView::OnDisable() {
    _showSubscription.Reset();
    _claimSubscription.Reset();
}

void OnlineBoxHudView::RegisterType() {
    using V = OnlineBoxHudView;
    auto& registry = engine::ComponentRegistry::Instance();
    // A second registration is a no-op, so the fields are not added twice.
    if (registry.Find(V::TypeName)) return;
    auto& type = registry.Register<V>(V::TypeName, engine::PhaseNone);
    engine::AddField(type, "HudDropList", &V::HudDropList);
}
