/*
 * Gathers the welfare offers (funds, passes, battle pass seasons, the toad package) from the
 * player's data and shows them in one of two ways. With OpenDropPattern set, RefreshView keeps one
 * drop list entry per offer, moving existing entries and loading missing ones through LoadEntry.
 * Otherwise it builds a sorted list of the same offers and feeds the single button from it. Both
 * ways share EvaluateFunds, PassNumber and QualifyingSeasons, so the order numbers agree; a lower
 * number comes first. Loads finish later, so their callbacks check again that the entry is still
 * needed.
 */
#include "features/welfare/hub/WelfareHudView.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "base/Wrapping.h"
#include "features/hud/HudDropList.h"
#include "features/shop/fund/FundHudButtons.h"
#include "features/welfare/battlepass/BattlePassShowView.h"
#include "features/welfare/toad/ToadViews.h"
#include "foundation/PlinthUtils.h"
#include "gamedata/records/events/GdsBattlePass.h"
#include "gamedata/records/shop/GdsFund.h"
#include "gamedata/settings/GdsClientSettings.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/Template.h"
#include "player/OfferRules.h"
#include "player/PassData.h"
#include "player/PlayerEnums.h"
#include "player/UserData.h"
#include "startup/assets/AssetBundleManager.h"
#include "startup/boot/StartupHooks.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"
#include "ui/params/WharfViewIps.h"

using PlinthUtils::Utility;

namespace {

// Added to a season's number when nothing is ready, by whether the paid track is bought.
constexpr int64_t NothingReadyNotBought = 500;
// With id 3 the base number is 5, so a season with nothing ready gets 505 unbought and 1005
// bought, behind seasons with a reward ready as long as ids stay small.
constexpr int64_t NothingReadyBought = 1000;
// Added to a fund's order: a quest to collect (or reached before the fund was opened), a buyable fund, an owned
// fund with nothing ready.
constexpr int32_t FundRewardReady = 100;
// The three offsets form bands as long as fund orders stay small: a fund of order 5 gets 105 with
// a reward ready, 605 when it can be bought and 1105 when it is owned with nothing ready.
constexpr int32_t FundBuyable = 600;
constexpr int32_t FundNothingReady = 1100;

// Clamps before narrowing, because a plain cast would change the value: 3000000000 becomes
// 2147483647.
int32_t ClampToInt32(int64_t value) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

std::shared_ptr<WharfViewIps> Ips(WharfItemType type, std::string id = {}) {
    return std::make_shared<WharfViewIps>(type, std::move(id));
}

// Once this holds, ToadPackage is not null, and the callers rely on that to dereference it.
bool ToadOnSale(const UserData& user) { return user.ToadPackage && user.ToadStatus == ToadStatus::OpeningFull; }

}  // namespace

// The whole id must be a decimal number; an empty id or trailing text gives none, and the caller
// then leaves the season out.
std::optional<int32_t> WelfareHudView::BattlePassNumber(const std::string& id, const BattlePassData& pass,
                                                        const UserData& user) {
    int64_t value = 0;
    const auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), value);
    if (id.empty() || error != std::errc() || end != id.data() + id.size()) return std::nullopt;
    int64_t number = 2 + value;
    if (user.GetBattlePassRewardRed(id) < 1)
        number += pass.BattlePassGainStatus == BattlePassStatus::HaveGain ? NothingReadyBought : NothingReadyNotBought;
    // An id near the integer's limits still sorts last rather than wrapping.
    return ClampToInt32(number);
}

engine::Node* WelfareHudView::BattlePassEntry(const std::string& id) const {
    const auto it = _battlePassEntryDict.find(id);
    return it == _battlePassEntryDict.end() ? nullptr : it->second.Get();
}

engine::Node* WelfareHudView::FundEntry(const std::string& id) const {
    const auto it = _fundEntryDict.find(id);
    return it == _fundEntryDict.end() ? nullptr : it->second.Get();
}

void WelfareHudView::RefreshView() {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    if (!user) return;
    // The two patterns exclude each other: without the drop pattern only the single button is fed,
    // and the entry refreshes below do not run. InitialWharfList has to come first because the
    // button reads its result.
    if (!OpenDropPattern) {
        // 7.
        InitialWharfList();
        InitialSingleButton();
        return;
    }
    if (::TraceHudButton* single = SingleButton.Get()) single->GetNode()->SetActive(false);
    const int64_t now = UserDataUpdateManager::Time;
    RefreshFundEntry(*user, now);
    RefreshPassEntries(*user);
    RefreshBattlePassEntries(*user, now);
    // A toad entry given its data ends the refresh (each move above has laid the list out already).
    if (RefreshToadEntry(*user, now)) return;
    if (::HudDropList* list = HudDropList.Get()) list->RefreshView();
}

// ---- 1. Funds.

WelfareHudView::Funds WelfareHudView::EvaluateFunds(UserData& user, int64_t now) const {
    // One result stands for the whole fund table: active if at least one fund can be bought or is
    // owned with rewards left, number the lowest over all rows, fundId the last row marked for
    // tabs.
    Funds funds;
    const auto& table = GdsManager::IdFundDictionary;
    if (!table) return funds;
    for (const std::string& id : table->Keys()) {
        const GdsFund* fund = OptionalRecord(table, id);
        if (!fund) continue;
        int32_t number = NothingToDoNumber;
        switch (user.GetFundStatus(now, id)) {
            case FundStatus::VisibleCanBuy:
                number = base::WrapAdd(
                    fund->Order, FundHudButton::UnopenedQuestReached(user, *fund) ? FundRewardReady : FundBuyable);
                funds.active = true;
                break;
            case FundStatus::PurchasedCanCollect: {
                // The task data is brought up to the current time before its collectable count is
                // read, since the count decides between the ready and nothing-ready offsets. A
                // fund without task data counts as nothing ready.
                FundTaskData* held = user.PlayerFunds ? user.PlayerFunds->get(id) : nullptr;
                if (held) held->UpdateState(now, user);
                number = base::WrapAdd(fund->Order,
                                       held && held->GetCanCollectNumber() >= 1 ? FundRewardReady : FundNothingReady);
                funds.active = true;
                break;
            }
            case FundStatus::Invisible:
            case FundStatus::VisibleCanNotBuy:
            case FundStatus::PurchasedCollectAll:
                break;
        }
        if (fund->ShowInTab) funds.fundId = id;
        // This minimum also takes rows not shown in tabs, so a ready fund at 105 pulls the shared
        // entry ahead even when the shown fund itself stands at 605.
        funds.number = std::min(funds.number, number);
    }
    return funds;
}

// All funds share one entry, keyed by the fund shown in tabs. An existing entry is given its data
// again and moved to the new number, while a missing one is loaded.
void WelfareHudView::RefreshFundEntry(UserData& user, int64_t now) {
    ::HudDropList* list = HudDropList.Get();
    if (!list || !GdsManager::IdFundDictionary || GdsManager::IdFundDictionary->Keys().empty()) return;
    const Funds funds = EvaluateFunds(user, now);
    // Without a fund shown in tabs there is nothing to key the entry by: no entry.
    if (funds.fundId.empty()) return;
    engine::Node* entry = FundEntry(funds.fundId);
    if (!funds.active) {
        if (entry) list->RemoveObject(entry);
        _fundEntryDict.erase(funds.fundId);
        return;
    }
    if (entry) {
        if (auto* button = entry->GetComponent<FundHudButton>()) button->SetData(funds.fundId);
        list->ChangeObject(entry, funds.number);
        return;
    }
    const std::string id = funds.fundId;
    const int32_t number = funds.number;
    LoadEntry("fund:" + id, FundEntryObjPath, [this, id, number](engine::Node& node) {
        // Returning false makes LoadEntry destroy the new node, so an entry placed in the meantime
        // is not doubled.
        if (FundEntry(id)) return false;
        _fundEntryDict[id] = engine::NodeRef(&node);
        if (auto* button = node.GetComponent<FundHudButton>()) button->SetData(id);
        HudDropList->InsertObject(&node, number);
        return true;
    });
}

// ---- 2 and 3. The featured pass and the default entry.

int32_t WelfareHudView::PassNumber(const UserData& user) const {
    // The active number needs the whole chain: a channel setting, its pass setting, the player's
    // passes, and a held pass under that key that is active. A break at any link gives the
    // inactive number.
    const GdsChannelSetting* setting = offer_rules::OptionalSetting(&GdsManager::GdsChannelSetting);
    // A featured pass the player does not hold counts as inactive.
    if (setting && setting->PassSetting && user.Passes)
        if (const std::shared_ptr<PassData>* pass = user.Passes->get(setting->PassSetting->PetPositionCard))
            if (*pass && (*pass)->IsActive) return FeaturedPassActiveNumber;
    return FeaturedPassInactiveNumber;
}

// The pass entry moves whenever its number changes, but the default entry has a fixed number, so
// it is loaded once and then left in place.
void WelfareHudView::RefreshPassEntries(const UserData& user) {
    ::HudDropList* list = HudDropList.Get();
    if (!list) return;
    const int32_t number = PassNumber(user);
    if (engine::Node* entry = _passEntry.Get()) {
        list->ChangeObject(entry, number);
    } else {
        LoadEntry("pass", PassEntryObjPath, [this, number](engine::Node& node) {
            if (_passEntry.Get()) return false;
            _passEntry = &node;
            HudDropList->InsertObject(&node, number);
            return true;
        });
    }
    if (!_defaultEntry.Get())
        LoadEntry("default", DefaultEntryObjPath, [this](engine::Node& node) {
            if (_defaultEntry.Get()) return false;
            _defaultEntry = &node;
            HudDropList->InsertObject(&node, DefaultNumber);
            return true;
        });
}

// ---- 4. Battle pass seasons.

std::vector<WelfareHudView::Season> WelfareHudView::QualifyingSeasons(UserData& user, int64_t now) {
    // Used by both display patterns, so a season that appears in the drop list also counts for the
    // single button.
    std::vector<Season> seasons;
    const auto& table = GdsManager::IdBattlePassDictionary;
    if (!table) return seasons;
    const std::string package = Utility::GetPackageName();
    for (const std::string& id : table->Keys()) {
        const GdsBattlePass* row = OptionalRecord(table, id);
        const BattlePassData* pass = user.BattlePassDataDic ? user.BattlePassDataDic->get(id) : nullptr;
        // Both ends of the window are exclusive: with a start of 100 and a view end of 200, the
        // times 101 to 199 qualify. The season must also pass the check against the running
        // package's name.
        if (!row || !pass || !(pass->StartTime < now && now < pass->ViewEndTime) ||
            !user.AdjustBattlePassPackage(package, id))
            continue;
        const std::optional<int32_t> number = BattlePassNumber(id, *pass, user);
        if (!number) {
            // The insert succeeds only the first time an id is seen, which keeps repeated
            // refreshes from logging the same warning again.
            if (_badIds.insert(id).second)
                engine::Log::Warning("WelfareHudView: battle pass id \"" + id + "\" is not a number; it has no entry");
            continue;
        }
        seasons.push_back({id, *number});
    }
    return seasons;
}

void WelfareHudView::RefreshBattlePassEntries(UserData& user, int64_t now) {
    ::HudDropList* list = HudDropList.Get();
    if (!list) return;
    // Computed once, then used for both removal and update, so the two passes work from the same
    // set of seasons.
    const std::vector<Season> seasons = QualifyingSeasons(user, now);
    // Seasons that stopped qualifying lose their entries.
    for (auto it = _battlePassEntryDict.begin(); it != _battlePassEntryDict.end();) {
        const bool kept = std::ranges::any_of(seasons, [&](const Season& s) { return s.id == it->first; });
        if (kept) {
            ++it;
            continue;
        }
        if (engine::Node* node = it->second.Get()) list->RemoveObject(node);
        it = _battlePassEntryDict.erase(it);
    }
    for (const Season& season : seasons) {
        if (engine::Node* entry = BattlePassEntry(season.id)) {
            if (auto* button = entry->GetComponent<BattlePassHudButton>()) button->SetData(season.id);
            list->ChangeObject(entry, season.number);
            continue;
        }
        // Reached when the season has no live node. A key left over from a node that is gone is
        // dropped here, so the map holds nothing for this season until the load places a new one.
        _battlePassEntryDict.erase(season.id);
        // The callback can run after this function's season list is gone, so it captures its own
        // copy of the id.
        const std::string id = season.id;
        LoadEntry("battlepass:" + id, BattlePassEntryObjPath, [this, id](engine::Node& node) {
            // User data is fetched again because the load may finish much later than the request.
            // The number is worked out from the current record too, so a reward claimed meanwhile
            // puts the entry in its new place.
            const std::shared_ptr<UserData>& player = UserDataUpdateManager::UserDataInstance;
            if (!player || BattlePassEntry(id)) return false;
            // The season may have closed while the template loaded.
            const BattlePassData* record = player->BattlePassDataDic ? player->BattlePassDataDic->get(id) : nullptr;
            const std::optional<int32_t> at = record ? BattlePassNumber(id, *record, *player) : std::nullopt;
            if (!at) return false;
            _battlePassEntryDict[id] = engine::NodeRef(&node);
            if (auto* button = node.GetComponent<BattlePassHudButton>()) button->SetData(id);
            HudDropList->InsertObject(&node, *at);
            return true;
        });
    }
}

// ---- 5. The toad package.

bool WelfareHudView::RefreshToadEntry(const UserData& user, int64_t now) {
    ::HudDropList* list = HudDropList.Get();
    if (!list) return false;
    // ToadEntry is the hint object wired up as a field, while _toadEntry is the node placed in the
    // drop list. Both are cleared when the package is not on sale.
    if (!ToadOnSale(user)) {
        Utility::SetActive(ToadEntry, false);
        if (engine::Node* entry = _toadEntry.Get()) list->RemoveObject(entry);
        _toadEntry = nullptr;
        return false;
    }
    Utility::SetActive(ToadEntry, user.ToadPackage->IsHint);
    // Time left does not go below zero: an end of 500 at time 620 gives 0, not -120.
    const int64_t left = std::max<int64_t>(0, user.ToadPackage->EndTime - now);
    if (engine::Node* entry = _toadEntry.Get()) {
        if (auto* button = entry->GetComponent<ToadHudButton>()) button->SetData(left, this);
        return true;
    }
    // A load that was only started returns false below, so the caller still lays the list out for
    // the other entries. True is kept for an entry that already exists.
    LoadEntry("toad", ToadEntryObjPath, [this](engine::Node& node) {
        const std::shared_ptr<UserData>& player = UserDataUpdateManager::UserDataInstance;
        // The sale is checked again on arrival, since it may have ended during the load; the node
        // is then refused and destroyed.
        if (_toadEntry.Get() || !player || !ToadOnSale(*player)) return false;
        _toadEntry = &node;
        const int64_t remaining = std::max<int64_t>(0, player->ToadPackage->EndTime - UserDataUpdateManager::Time);
        if (auto* button = node.GetComponent<ToadHudButton>()) button->SetData(remaining, this);
        HudDropList->InsertObject(&node, ToadNumber);
        return true;
    });
    return false;
}

// Removes the toad entry without looking at the clock or the sale status, and can be called when
// there is no entry. A later RefreshView loads it again if the package still counts as on sale.
void WelfareHudView::Expire() {
    if (engine::Node* entry = _toadEntry.Get())
        if (::HudDropList* list = HudDropList.Get()) list->RemoveObject(entry);
    _toadEntry = nullptr;
}

// The hint is hidden at once on a click, and the event is logged even when there is no UiManager
// to open the screen.
void WelfareHudView::ToadButtonClick() {
    Utility::SetActive(ToadEntry, false);
    if (UiManager* manager = UiManager::Instance())
        manager->ShowUi(WharfViewIps::ViewName, std::shared_ptr<UiViewParam>(Ips(WharfItemType::Toad)));
    StartupHooks::CustomEventDataLog(ToadClickEvent, std::nullopt);
}

// ---- 7. The single button.

void WelfareHudView::InitialWharfList() {
    // Each element holds an order number, the parameters for the screen and a red count. The list
    // is rebuilt from nothing on every call, and the final sort is stable, so equal numbers keep
    // the order in which they were added: fund, passes, seasons, toad.
    _WharfViewList.clear();
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    if (!user) return;
    const int64_t now = UserDataUpdateManager::Time;
    // 7.1
    if (GdsManager::IdFundDictionary && !GdsManager::IdFundDictionary->Keys().empty()) {
        if (::TraceHudButton* single = SingleButton.Get()) single->GetNode()->SetActive(false);
        const Funds funds = EvaluateFunds(*user, now);
        if (funds.active)
            _WharfViewList.emplace_back(funds.number, Ips(WharfItemType::Fund, funds.fundId),
                                        FundHudButton::RewardCount(*user, funds.fundId, now));
    }
    // 7.2
    _WharfViewList.emplace_back(PassNumber(*user), Ips(WharfItemType::Pass), 0);
    // The two pass rows are added without a condition, so the list is not empty once there is a
    // user. Their red count is 0, so they never supply the button's count.
    _WharfViewList.emplace_back(DefaultNumber, Ips(WharfItemType::Pass), 0);
    // 7.3
    for (const Season& season : QualifyingSeasons(*user, now))
        _WharfViewList.emplace_back(
            season.number, Ips(WharfItemType::BattlePass, season.id),
            base::WrapAdd(user->GetBattlePassRewardRed(season.id), user->GetBattlePassTaskRed(season.id)));
    // 7.4
    if (ToadOnSale(*user))
        _WharfViewList.emplace_back(ToadNumber, Ips(WharfItemType::Toad), user->ToadPackage->GetRewardState ? 0 : 1);
    // 7.5
    std::stable_sort(_WharfViewList.begin(), _WharfViewList.end(),
                     [](const WharfEntry& a, const WharfEntry& b) { return std::get<0>(a) < std::get<0>(b); });
}

// The button gets the parameters of the first entry, but its red count comes from the first entry
// that has one. With counts 0, 0, 3, 1 in sorted order it shows 3 while still pointing at the
// first entry.
void WelfareHudView::InitialSingleButton() {
    ::TraceHudButton* single = SingleButton.Get();
    if (!single || _WharfViewList.empty()) return;
    single->GetNode()->SetActive(true);
    int32_t red = 0;
    for (const WharfEntry& entry : _WharfViewList)
        if (std::get<2>(entry) > 0) {
            red = std::get<2>(entry);
            break;
        }
    single->SetData(std::get<1>(_WharfViewList.front()), red);
}

// ---- Loading an entry.

void WelfareHudView::LoadEntry(const std::string& key, const char* path, std::function<bool(engine::Node&)> place) {
    // A key stays in _loading while its load is pending, so refreshes in between do not start a
    // second one. The prefixes on the keys keep a fund and a season with the same id apart.
    if (!_loading.insert(key).second) return;
    AssetBundleManager::LoadAsync<engine::Template>(
        path,
        AssetBundleManager::LoadComplete<engine::Template>(
            [self = engine::Ref<WelfareHudView>(this), key, place = std::move(place)](const std::string&,
                                                                                      const engine::Template* loaded) {
                WelfareHudView* hud = self.Get();
                // The view may have been destroyed while the asset loaded; the captured reference
                // then yields null and nothing is touched.
                if (!hud) return;
                // Cleared before the checks below, so after a failed load the next refresh can try
                // again.
                hud->_loading.erase(key);
                // The place callbacks use HudDropList without a test of their own and depend on
                // this one.
                if (!loaded || !hud->HudDropList.Get()) return;
                engine::Node* node = ViewHelper::InstantiateTemplate(*loaded, nullptr);
                // place takes the node by returning true; a refused node belongs to nobody, so it
                // is destroyed here.
                if (node && !place(*node)) node->GetEngine()->Destroy(node);
            }),
        this, AssetBundleManager::UnloadEnum::WithDelegator);
}

void WelfareHudView::OnEnable() {
    // The token doubles as the flag for an attached listener, so enabling twice does not make one
    // click count twice.
    if (!_toadClickToken) _toadClickToken = Utility::AddButtonClickListener(ToadButton, [this] { ToadButtonClick(); });
}

void WelfareHudView::OnDisable() {
    if (_toadClickToken) Utility::RemoveButtonClickListener(ToadButton, _toadClickToken);
    // Zero marks the listener as detached, which lets the next OnEnable attach it again.
    _toadClickToken = 0;
}

void WelfareHudView::RegisterType() {
    using V = WelfareHudView;
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find(V::TypeName)) return;
    auto& type = registry.Register<V>(V::TypeName, engine::PhaseNone);
    // These strings are separate from the C++ member names, so renaming a member does not rename
    // its registered field.
    engine::AddField(type, "ToadEntry", &V::ToadEntry);
    engine::AddField(type, "ToadButton", &V::ToadButton);
    engine::AddField(type, "OpenDropPattern", &V::OpenDropPattern);
    engine::AddField(type, "SingleButton", &V::SingleButton);
    engine::AddField(type, "HudDropList", &V::HudDropList);
}
