/*
 * Works out the badge number in RefreshView and runs a countdown from OnUpdate. The two meet in
 * _lastFreeTime, which RefreshView copies from the user data and the countdown reads, so after a
 * free pull the countdown starts over once RefreshView has run again. When the time runs out the
 * countdown calls RefreshView itself, once per enabling; other changes need a call from outside.
 */
#include "features/hud/SummonHudView.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "base/Wrapping.h"
#include "features/tutorial/TutorialManager.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "gamedata/records/summon/GdsSummon.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/rules/DesignValueRecords.h"
#include "gamedata/settings/GdsSetting.h"
#include "gamedata/settings/PlayerSettings.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsKingdom.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"
#include "player/UserData.h"
#include "startup/boot/StartupHooks.h"
#include "ui/facade/ViewHelper.h"

namespace {

int32_t FreeSummonDur() {
    const GdsSetting* setting = GdsManager::GdsSetting();
    return setting && setting->Player ? setting->Player->FreeSummonDur : 0;
}

// The low 32 bits, as the countdown keeps its times.
int32_t Low32(int64_t value) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value))); }

// A pool without time limits is never in its window.
bool InWindow(const GdsSummon& pool, int64_t now) {
    int32_t index = 0;
    return pool.SummonTimeLimits && pool.SummonTimeLimits->InTimeLimits(now, index);
}

}  // namespace

int32_t SummonHudView::GetRedNumber() {
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    if (!user || !GdsManager::IdSummonDictionary) return 0;
    const int64_t now = UserDataUpdateManager::Time;
    const GdsSetting* setting = GdsManager::GdsSetting();
    const GdsKingdom* kingdom = OptionalRecord(GdsManager::IdKingdomSettingDictionary, user->KingdomId);
    // Shared by the whole walk: an item that pays in several pools is counted at the first price
    // met. With 25 held and a first price of 10 it adds 2, and a later price of 1 adds nothing.
    std::vector<std::string> counted;
    int32_t count = 0;
    for (auto [id, pool] : *GdsManager::IdSummonDictionary) {
        if (!pool) continue;
        const bool inWindow = InWindow(*pool, now);
        // A guide pool counts as one pull until it has been pulled, even outside its window while
        // the tutorial is running. It then goes on to the item count below like any other pool.
        if (setting &&
            std::find(setting->ServerGuideSummon.begin(), setting->ServerGuideSummon.end(), id) !=
                setting->ServerGuideSummon.end() &&
            (TutorialManager::IsGuiding || inWindow)) {
            const int32_t* times = user->SummonTimes ? user->SummonTimes->get(id) : nullptr;
            if (!times || *times < 1) ++count;
        }
        if (!inWindow) continue;
        // An empty area list admits everyone; a filled one shuts out a player whose kingdom is not
        // found.
        if (!pool->OpAreaList.empty() && (!kingdom || std::find(pool->OpAreaList.begin(), pool->OpAreaList.end(),
                                                                kingdom->OpArea) == pool->OpAreaList.end()))
            continue;
        if (!pool->SummonCosts) continue;
        // At most the first two cost lists count, and of each cost just its first item.
        for (size_t list = 0; list < 2 && list < pool->SummonCosts->CostList.size(); ++list) {
            const auto& costs = pool->SummonCosts->CostList[list].CostList;
            if (!costs) continue;
            for (const std::shared_ptr<Cost>& cost : *costs) {
                if (!cost || !cost->CostItemList || cost->CostItemList->empty()) continue;
                const ItemNumberGroup& item = cost->CostItemList->front();
                if (std::find(counted.begin(), counted.end(), item.ItemId) != counted.end()) continue;
                counted.push_back(item.ItemId);
                // A required number of 0 pays for nothing.
                if (item.ItemNumber > 0) count += user->GetItemCountByItemId(item.ItemId) / item.ItemNumber;
            }
        }
    }
    return count;
}

void SummonHudView::RefreshView() {
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    if (!user) return;
    _lastFreeTime = user->SummonLastFreeTime;
    int32_t count = GetRedNumber();
    // With a wait of 86400 and a last pull at 1000 the free pull is due from 87400; two extra
    // pulls then add 2 + 1 = 3.
    if (UserDataUpdateManager::Time - _lastFreeTime >= FreeSummonDur()) count += user->ExtraFreeDailySummonTimes + 1;
    _count = count;
    // The two tests exclude each other, so the countdown panel stays hidden while items pay for a
    // pull, even if no free pull is due.
    if (engine::Node* panel = FreePanel.Get()) panel->SetActive(count > 0);
    if (engine::Node* panel = FreeTimePanel.Get()) panel->SetActive(count < 1);
    PlinthUtils::Utility::SetTextContent(RedNum, count);
}

void SummonHudView::OnEnable() {
    _refreshedAtZero = false;
    if (!_clickToken) _clickToken = PlinthUtils::Utility::AddButtonClickListener(SummonButton, &SummonButtonClick);
}

void SummonHudView::OnDisable() {
    PlinthUtils::Utility::RemoveButtonClickListener(SummonButton, _clickToken);
    _clickToken = 0;
}

void SummonHudView::OnUpdate() { SummonFreeTimeDown(); }

void SummonHudView::SummonFreeTimeDown() {
    const int64_t now = UserDataUpdateManager::Time;
    // Called from OnUpdate, so an unchanged server time ends here; the start value of -1 lets the
    // first call through.
    if (now == _lastHandledTime) return;
    _lastHandledTime = now;
    // With a wait of 86400, a last pull at 1000 and the time at 80000, 7400 seconds remain, shown
    // as 2 hours and 3 minutes; the odd seconds are left out until less than a minute remains.
    const int32_t seconds = base::WrapSub(base::WrapAdd(FreeSummonDur(), Low32(_lastFreeTime)), Low32(now));
    if (seconds > 0) {
        const int32_t hours = seconds / 3600;
        const int32_t minutes = (seconds % 3600) / 60;
        const std::string text = seconds < 60 ? std::to_string(seconds) + I18N::GetString("unit_sec")
                                              : std::to_string(hours) + I18N::GetString("unit_hour") +
                                                    std::to_string(minutes) + I18N::GetString("unit_min");
        PlinthUtils::Utility::SetTextContent(SummonFreeTimeText, text);
        return;
    }
    // Without the flag the walk over the pools would repeat with each new second after zero.
    if (_refreshedAtZero) return;
    _refreshedAtZero = true;
    RefreshView();
}

void SummonHudView::SummonButtonClick() {
    StartupHooks::PlayBaseSound("NormalButtonClick");
    ViewHelper::ShowSummonPage();
}

void SummonHudView::RegisterType() {
    using engine::AddField;
    using T = SummonHudView;
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find("SummonHudView")) return;
    // The countdown depends on the update phase given here, as it runs from OnUpdate.
    auto& type = registry.Register<T>("SummonHudView", engine::PhaseUpdate);
    AddField(type, "RedNum", &T::RedNum);
    AddField(type, "FreePanel", &T::FreePanel);
    AddField(type, "FreeTimePanel", &T::FreeTimePanel);
    AddField(type, "SummonFreeTimeText", &T::SummonFreeTimeText);
    AddField(type, "SummonButton", &T::SummonButton);
}
