/*
 * Keeps one map slot per one-time package and per lucky bag and turns each slot into a button in
 * the drop list once its template has loaded. Static notices drive it: create and info notices
 * lead to Load or refresh an existing button, while expiry, sell-out and charge failure lead to
 * Remove. Loading is asynchronous, so a slot exists before its button does, and a ticket ties the
 * slot to the load that may fill it. The slots outlive a disable; only the subscriptions end
 * there.
 */
#include "features/hud/PackageHudView.h"

#include <memory>
#include <optional>

#include "base/NumberParse.h"
#include "base/Wrapping.h"
#include "features/hud/HudDropList.h"
#include "features/luckybag/FuDaiHudButton.h"
#include "features/shop/package/PackageHudButton.h"
#include "gamedata/records/events/GdsLuckyBag.h"
#include "gamedata/records/shop/GdsPackages.h"
#include "gamedata/store/GdsManager.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/Template.h"
#include "player/UserData.h"
#include "startup/assets/AssetBundleManager.h"
#include "ui/respond/ViewRespondListener.h"

// Subscribes first, then walks the packages the user already holds, leaving out those listed in
// RemoveOtpDictionary. After a disable the slots are still there, so this walk refreshes existing
// buttons instead of loading them twice. Lucky bags are not walked here; they come with
// GetFuDaiInfoSuccessEvent.
void PackageHudView::OnEnable() {
    using L = ViewRespondListener;
    _create = L::CreateOtpEvent.Add([this](const std::string& id) { CreatOneTimePackageHudEntry(id); });
    _expire = L::PackageExpireEvent.Add([this](const std::string& id) { RemoveOtpButton(id); });
    _sellOut = L::PackageSellOutEvent.Add([this](const std::string& id) { RemoveOtpButton(id); });
    _chargeFail = L::OneTimePackageChargeFailEvent.Add([this](const std::string& id) { RemoveOtpButton(id); });
    if (const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance; user && user->OneTimePackages)
        for (const auto& [id, held] : *user->OneTimePackages)
            if (!user->RemoveOtpDictionary.contains(id)) CreatOneTimePackageHudEntry(id);
    _fuDaiInfo = L::GetFuDaiInfoSuccessEvent.Add([this] { CreatFuDaiHudEntry(); });
    _fuDaiExpire = FuDaiHudButton::FuDaiExpireEvent.Add([this](const std::string& id) { RemoveFuDaiButton(id); });
}

void PackageHudView::OnDisable() { Unsubscribe(); }

// The handlers capture a bare this, so none may stay on the static events once the view is gone.
PackageHudView::~PackageHudView() { Unsubscribe(); }

void PackageHudView::Unsubscribe() {
    using L = ViewRespondListener;
    L::CreateOtpEvent.Remove(_create);
    L::PackageExpireEvent.Remove(_expire);
    L::PackageSellOutEvent.Remove(_sellOut);
    L::OneTimePackageChargeFailEvent.Remove(_chargeFail);
    L::GetFuDaiInfoSuccessEvent.Remove(_fuDaiInfo);
    FuDaiHudButton::FuDaiExpireEvent.Remove(_fuDaiExpire);
    // Zeroed because the destructor runs this again after OnDisable; the old tokens must not be
    // used for a second removal.
    _create = _expire = _sellOut = _chargeFail = _fuDaiInfo = _fuDaiExpire = 0;
}

// Reserves the slot, then starts the load; the callback creates the node, puts it into the list at
// the given order and hands the id to the button. The path comes from the caller, so packages and
// bags share this code.
template <class Button>
void PackageHudView::Load(std::map<std::string, Slot<Button>, std::less<>>& slots, const std::string& id,
                          const std::string& templatePath, int32_t order) {
    // Tells loads of the same id apart. If a package is requested with ticket 1, removed and
    // requested again with ticket 2, the first template finds ticket 2 in the slot and is dropped,
    // and only the second one makes a button.
    const uint64_t ticket = ++_tickets;
    // Written before the load starts, so the callback finds it however early it runs, and a
    // repeated create request sees that a load is under way.
    slots[id] = Slot<Button>{engine::Ref<Button>(), ticket};
    AssetBundleManager::LoadAsync<engine::Template>(
        templatePath,
        AssetBundleManager::LoadComplete<engine::Template>([self = engine::Ref<PackageHudView>(this), &slots, id,
                                                            ticket,
                                                            order](const std::string&, const engine::Template* loaded) {
            // Must come before any use of slots: that reference points to a map inside the view
            // and is valid only while the view exists.
            PackageHudView* view = self.Get();
            if (!view || !loaded) return;
            auto it = slots.find(id);
            // Removed (or asked again) while loading: the template arrives for nothing.
            if (it == slots.end() || it->second.ticket != ticket) return;
            ::HudDropList* list = view->HudDropList.Get();
            if (!list) return;
            engine::Node* node = view->GetEngine()->Instantiate(*loaded, list->GetNode());
            list->InsertObject(node, order);
            // The button type is looked up on the new node itself; a template without it is undone
            // by freeing the slot and taking the node out of the list, so a later request can load
            // again.
            Button* button = node->GetComponent<Button>();
            if (!button) {
                engine::Log::Error("PackageHudView: the entry template of " + id + " carries no entry component");
                slots.erase(it);
                list->RemoveObject(node);
                return;
            }
            // Tickets start at 1, so 0 marks a filled slot that no pending load can match. The
            // slot is filled before SetData, so code called from there already finds the button.
            it->second = Slot<Button>{engine::Ref<Button>(button), 0};
            button->SetData(id);
        }),
        this);
}

template <class Button>
void PackageHudView::Remove(std::map<std::string, Slot<Button>, std::less<>>& slots, const std::string& id) {
    auto it = slots.find(id);
    if (it == slots.end()) return;
    // Fetched before the erase, which destroys the slot and the Ref in it.
    Button* button = it->second.button.Get();
    slots.erase(it);
    if (!button) return;  // still loading: the arriving template finds no slot
    if (::HudDropList* list = HudDropList.Get()) list->RemoveObject(button->GetNode());
}

// Checks the table row and the player's requirements, then either refreshes the existing entry or
// loads a new one. Repeated calls for one id therefore never give two buttons.
void PackageHudView::CreatOneTimePackageHudEntry(const std::string& packageId) {
    const std::shared_ptr<GdsOneTimePackage>* row = GdsManager::IdOneTimePackageDictionary.get(packageId);
    if (!row || !*row) {
        // The id comes from the server; a row the tables lack gets no entry.
        engine::Log::Error("PackageHudView: no one-time package " + packageId + " in the tables; no entry");
        return;
    }
    const GdsOneTimePackage& package = **row;
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    // A package without requirements passes even with no user data; one with requirements needs a
    // user who meets them. A refusal only returns and leaves an existing entry as it is.
    if (package.PlayerRequirements && (!user || !user->CheckCostBetween(*package.PlayerRequirements))) return;
    const int32_t order = package.Order;
    if (auto it = _packageButtons.find(packageId); it != _packageButtons.end()) {
        PackageHudButton* button = it->second.button.Get();
        if (!button) return;  // still loading
        button->SetData(packageId);
        // The active state is read after SetData, so a change made there counts. An inactive
        // button gets its data but is not inserted into the list again.
        if (button->GetNode()->ActiveSelf())
            if (::HudDropList* list = HudDropList.Get()) list->InsertObject(button->GetNode(), order);
        return;
    }
    // Reached only for an id without a slot, since the look supplies nothing but the template path
    // for the load.
    const std::shared_ptr<GdsOneTimePackageUi>* ui = GdsManager::IdOneTimePackageUiDictionary.get(package.UiSetting);
    if (!ui || !*ui) {
        engine::Log::Error("PackageHudView: the one-time package " + packageId + " has no look " + package.UiSetting);
        return;
    }
    Load(_packageButtons, packageId, (*ui)->HudEntryTemplate, order);
}

void PackageHudView::RemoveOtpButton(const std::string& packageId) { Remove(_packageButtons, packageId); }

// Goes through all lucky bags of the tables and loads or refreshes those whose view window is
// open. It removes nothing: a bag outside its window is skipped, and its entry goes through
// RemoveFuDaiButton.
void PackageHudView::CreatFuDaiHudEntry() {
    if (!GdsManager::IdLuckyBagDictionary) return;
    const int64_t now = UserDataUpdateManager::Time;
    for (auto [id, bag] : *GdsManager::IdLuckyBagDictionary) {
        // Both ends belong to the window: with a start of 100 and an end of 200, the times 100 and
        // 200 pass while 99 and 201 are skipped.
        if (!bag || bag->ChallengeTimeSchedule.ViewTimeStart > now || now > bag->ChallengeTimeSchedule.ViewTimeEnd)
            continue;
        const std::optional<int32_t> number = base::TryParseInt32(id);
        if (!number) {
            engine::Log::Error("PackageHudView: the lucky bag id " + id + " is no number; no entry");
            continue;
        }
        // The order follows the numeric id, so bag "3" gets 10002 and bag "4" gets 10003.
        const int32_t order = base::WrapAdd(*number, 9999);
        auto it = _fuDaiButtons.find(id);
        if (it == _fuDaiButtons.end()) {
            Load(_fuDaiButtons, id, bag->EntryTemplate, order);
            continue;
        }
        FuDaiHudButton* button = it->second.button.Get();
        if (!button) return;  // a bag still loading ends the pass
        button->SetData(id);
        if (button->GetNode()->ActiveSelf())
            if (::HudDropList* list = HudDropList.Get()) list->InsertObject(button->GetNode(), order);
    }
}

void PackageHudView::RemoveFuDaiButton(const std::string& bagId) { Remove(_fuDaiButtons, bagId); }

// Null has two meanings here, no slot or a slot still loading; HasPackage tells them apart.
PackageHudButton* PackageHudView::PackageButton(const std::string& packageId) const {
    auto it = _packageButtons.find(packageId);
    return it == _packageButtons.end() ? nullptr : it->second.button.Get();
}

FuDaiHudButton* PackageHudView::FuDaiButton(const std::string& bagId) const {
    auto it = _fuDaiButtons.find(bagId);
    return it == _fuDaiButtons.end() ? nullptr : it->second.button.Get();
}

void PackageHudView::RegisterType() {
    using T = PackageHudView;
    // The entry types are registered ahead of the early return below, so every call reaches them,
    // even when the view itself is already known.
    PackageHudButton::RegisterType();
    FuDaiHudButton::RegisterType();
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find("PackageHudView")) return;
    auto& type = registry.Register<T>("PackageHudView", engine::PhaseNone);
    engine::AddField(type, "HudDropList", &T::HudDropList);
}
