#include "features/welfare/hub/WelfareHudView.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "features/hud/HudDropList.h"
#include "features/welfare/battlepass/BattlePassShowView.h"
#include "foundation/PlinthUtils.h"
#include "gamedata/records/events/GdsBattlePass.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/Template.h"
#include "player/PlayerEnums.h"
#include "player/UserData.h"
#include "startup/assets/AssetBundleManager.h"
#include "ui/facade/ViewHelper.h"

namespace {

// Added to a season's number when nothing is ready, by whether the paid track is bought.
constexpr int64_t NothingReadyNotBought = 500;
constexpr int64_t NothingReadyBought = 1000;

}  // namespace

std::optional<int32_t> WelfareHudView::BattlePassNumber(const std::string& id, const BattlePassData& pass,
                                                        const UserData& user) {
    int64_t value = 0;
    const auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), value);
    if (id.empty() || error != std::errc() || end != id.data() + id.size()) return std::nullopt;
    int64_t number = 2 + value;
    if (user.GetBattlePassRewardRed(id) < 1)
        number += pass.BattlePassGainStatus == BattlePassStatus::HaveGain ? NothingReadyBought : NothingReadyNotBought;
    // An id near the integer's limits still sorts last rather than wrapping.
    return static_cast<int32_t>(std::clamp<int64_t>(number, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

engine::Node* WelfareHudView::BattlePassEntry(const std::string& id) const {
    const auto it = _battlePassEntryDict.find(id);
    return it == _battlePassEntryDict.end() ? nullptr : it->second.Get();
}

void WelfareHudView::RefreshView() {
    RefreshBattlePassEntries();
    if (::HudDropList* list = HudDropList.Get()) list->RefreshView();
}

void WelfareHudView::RefreshBattlePassEntries() {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    const auto& table = GdsManager::IdBattlePassDictionary;
    ::HudDropList* list = HudDropList.Get();
    if (!user || !table || !list) return;
    const int64_t now = UserDataUpdateManager::Time;
    const std::string package = PlinthUtils::Utility::GetPackageName();
    for (const std::string& id : table->Keys()) {
        const GdsBattlePass* row = OptionalRecord(table, id);
        const BattlePassData* pass = user->BattlePassDataDic ? user->BattlePassDataDic->get(id) : nullptr;
        const bool qualifies = row && pass && pass->StartTime < now && now < pass->ViewEndTime &&
                               user->AdjustBattlePassPackage(package, id);
        const std::optional<int32_t> number = qualifies ? BattlePassNumber(id, *pass, *user) : std::nullopt;
        if (qualifies && !number && _badIds.insert(id).second)
            engine::Log::Warning("WelfareHudView: battle pass id \"" + id + "\" is not a number; it has no entry");
        engine::Node* entry = BattlePassEntry(id);
        if (!number) {
            if (entry) list->RemoveObject(entry);
            _battlePassEntryDict.erase(id);
            continue;
        }
        if (entry) {
            if (auto* button = entry->GetComponent<BattlePassHudButton>()) button->SetData(id);
            list->ChangeObject(entry, *number);
            continue;
        }
        _battlePassEntryDict.erase(id);
        if (!_loading.insert(id).second) continue;
        AssetBundleManager::LoadAsync<engine::Template>(
            BattlePassEntryObjPath,
            AssetBundleManager::LoadComplete<engine::Template>(
                [self = engine::Ref<WelfareHudView>(this), id](const std::string&, const engine::Template* loaded) {
                    WelfareHudView* hud = self.Get();
                    if (!hud) return;
                    hud->_loading.erase(id);
                    ::HudDropList* drop = hud->HudDropList.Get();
                    const std::shared_ptr<UserData>& player = UserDataUpdateManager::UserDataInstance;
                    if (!loaded || !drop || !player || hud->BattlePassEntry(id)) return;
                    // The season may have closed while the template loaded.
                    const BattlePassData* record =
                        player->BattlePassDataDic ? player->BattlePassDataDic->get(id) : nullptr;
                    const std::optional<int32_t> at = record ? BattlePassNumber(id, *record, *player) : std::nullopt;
                    if (!at) return;
                    engine::Node* node = ViewHelper::InstantiateTemplate(*loaded, nullptr);
                    if (!node) return;
                    hud->_battlePassEntryDict[id] = engine::NodeRef(node);
                    if (auto* button = node->GetComponent<BattlePassHudButton>()) button->SetData(id);
                    drop->InsertObject(node, *at);
                }),
            this, AssetBundleManager::UnloadEnum::WithDelegator);
    }
}

void WelfareHudView::RegisterType() {
    using V = WelfareHudView;
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find(V::TypeName)) return;
    auto& type = registry.Register<V>(V::TypeName, engine::PhaseNone);
    engine::AddField(type, "HudDropList", &V::HudDropList);
}
