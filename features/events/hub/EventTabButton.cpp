/*
 * Turns an event's kind and id into the look of one tab and keeps it current while the tab is
 * enabled. SetData stores the pair and runs RefreshView, which reads the design record, starts the
 * icon load, calls RefreshRed and then asks the hub whether this event is selected, so the tab
 * keeps no selection state of its own. OnEnable subscribes to static events that lead back into
 * RefreshView or RefreshRed, filtered by kind, and Unsubscribe drops them. Click hands the pair
 * back to the hub; the new look comes with a later RefreshView.
 */
#include "features/events/hub/EventTabButton.h"

#include <optional>

#include "base/Exceptions.h"
#include "base/NumberParse.h"
#include "base/Wrapping.h"
#include "features/events/hub/EventView.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/ui/RedPointButton.h"
#include "gamedata/records/events/GdsArmsRace.h"
#include "gamedata/records/events/GdsEventDraw.h"
#include "gamedata/records/events/GdsHopscotch.h"
#include "gamedata/records/events/GdsScheduledTask.h"
#include "gamedata/records/events/GdsSeasonEvent.h"
#include "gamedata/records/events/GdsSign.h"
#include "gamedata/records/shop/GdsExchangeShop.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Settings.h"
#include "player/UserData.h"
#include "startup/assets/AssetBundleManager.h"
#include "startup/boot/StartupHooks.h"
#include "ui/respond/ViewRespondListener.h"

using PlinthUtils::Utility;

namespace {

// The red count of one exchange shop at now, from the last-seen time the device keeps for the player.
int32_t ExchangeShopRed(const UserData& user, const std::string& shopId, int64_t now) {
    // The key joins the prefix, the player id and the shop id: player 42 and shop 7 give
    // exchange_shop_red_num_refresh427. Without settings the text is "0", and text that does not
    // parse also becomes 0, so the count is worked out from some time in either case.
    const engine::Settings* settings = engine::Engine::CurrentSettings();
    const std::string text = settings ? settings->GetString(std::string(EventTabButton::ExchangeShopRedKey) + user.Id +
                                                                shopId,
                                                            "0")
                                      : std::string("0");
    return UserData::GetExchangeShopRedNum(now, base::TryParseInt64(text).value_or(0));
}

// What RefreshView takes from the design record: name is a text key, resolved through I18N only
// when the label is set, and icon is an asset address. Both stay empty when the record is missing,
// which skips the icon load.
struct TabLook {
    std::string name;
    std::string icon;
};

// One lookup for the differently typed tables; callers must test the result, as null stands for a
// missing record.
template <class T>
const T* Design(const std::unique_ptr<GdsDataDictionary<T>>& table, const std::string& id) {
    return OptionalRecord(table, id);
}

}  // namespace

// The kind and id must both be stored before RefreshView, since the record lookup, the red dot and
// the selection test all read them. The hub also sets EventView first, or the tab would paint
// itself as unselected.
void EventTabButton::SetData(const TabButtonData& tab) {
    _type = tab.EventType;
    _id = tab.Id;
    RefreshView();
}

void EventTabButton::RefreshView() {
    TabLook look;
    // The records share DisplayName but name their icon field differently (TabIconPath,
    // EventTabIcon, TabIcon), so the caller passes the icon in.
    const auto from = [&look](const auto* record, const std::string& icon) {
        if (!record) return;
        look.name = record->DisplayName;
        look.icon = icon;
    };
    switch (_type) {
        case EventType::ScheduledTask: {
            const auto* r = Design(GdsManager::IdScheduledTaskDict, _id);
            // Arguments are evaluated before from can test the record, so each case needs its own
            // null test to read the icon.
            from(r, r ? r->TabIconPath : std::string());
            break;
        }
        case EventType::EventDraw: {
            const auto* r = Design(GdsManager::IdEventDrawDictionary, _id);
            from(r, r ? r->TabIconPath : std::string());
            break;
        }
        case EventType::SeasonEvent: {
            const auto* r = Design(GdsManager::IdSeasonEventDictionary, _id);
            from(r, r ? r->EventTabIcon : std::string());
            break;
        }
        case EventType::Hopscotch: {
            const auto* r = Design(GdsManager::IdHopscotchDictionary, _id);
            from(r, r ? r->TabIconPath : std::string());
            break;
        }
        case EventType::Sign: {
            const auto* r = Design(GdsManager::IdSignDictionary, _id);
            from(r, r ? r->TabIcon : std::string());
            break;
        }
        case EventType::ExchangeShop: {
            const auto* r = Design(GdsManager::IdExchangeShopItemDictionary, _id);
            from(r, r ? r->EventTabIcon : std::string());
            break;
        }
        case EventType::ArmsRace: {
            const auto* r = Design(GdsManager::IdArmsRaceDictionary, _id);
            from(r, r ? r->EventTabIcon : std::string());
            break;
        }
        default:
            // Thrown before any widget is touched, so an unknown kind leaves the tab's previous
            // look in place.
            throw ArgumentOutOfRangeException("The event kind is out of the range of valid values.", "EventType");
    }
    // With no icon address or no image the load is skipped, and the image keeps the sprite it
    // already has.
    if (!look.icon.empty() && IconImage.Get()) {
        AssetBundleManager::LoadAsync<engine::Sprite>(
            look.icon,
            AssetBundleManager::LoadComplete<engine::Sprite>(
                [image = IconImage](const std::string& address, const engine::Sprite* sprite) {
                    // The load may finish after the image is gone, so the lambda holds a copy of
                    // the reference and looks it up again here. A failed load passes no sprite and
                    // changes nothing.
                    if (engine::Image* shown = image.Get(); shown && sprite) shown->sprite = engine::AssetRef{address};
                }),
            this, AssetBundleManager::UnloadEnum::WithDelegator);
    }
    RefreshRed();
    const std::string name = I18N::GetString(look.name);
    ::EventView* hub = EventView.Get();
    // Without a hub the tab counts as unselected and stays clickable.
    const bool selected = hub && hub->GetIsCurrentSelectView(_id, _type);
    // The selected tab's button is switched off, so its event cannot be chosen again by a click.
    if (engine::Button* button = Button.Get()) button->interactable = !selected;
    // Only the label of the look about to be shown gets the name; the other keeps its old text
    // until the selection changes and the tab is refreshed.
    engine::Text* text = (selected ? CheckMarkShowContentText : NormalShowContentText).Get();
    if (text) text->text = name;
    Utility::SetActive(CheckMark, selected);
    Utility::SetActive(CheckMarkShow, selected);
    Utility::SetActive(NormalShow, !selected);
    // Has to come after RefreshRed, which would otherwise put the dot back: a selected tab with 3
    // rewards to collect gets its count first and is then hidden here.
    if (selected)
        if (::RedPointButton* red = RedPointButton.Get()) red->ShowRedPoint(false, false);
}

// Sets the dot from the player's data without regard to selection; RefreshView hides it afterwards
// for the selected tab. With no dot widget or no player data it returns before the switch, so the
// dot is left as it was.
void EventTabButton::RefreshRed() {
    ::RedPointButton* red = RedPointButton.Get();
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    if (!red || !user) return;
    // Read once, so an exchange shop and its connected shop are counted at the same moment.
    const int64_t now = UserDataUpdateManager::Time;
    switch (_type) {
        case EventType::ScheduledTask: red->Refresh(user->GetScheduledTaskFinishNumberByAll(now, _id), false); break;
        case EventType::EventDraw:
        // These two kinds have no count here; the explicit 0 replaces whatever the dot showed when
        // the button served another event.
        case EventType::SeasonEvent: red->Refresh(0, false); break;
        case EventType::Hopscotch: red->ShowRedPoint(user->GetHopscotchRed(_id), false); break;
        case EventType::Sign: red->Refresh(user->GetSignRewardRed(_id), false); break;
        case EventType::ExchangeShop: {
            int32_t count = ExchangeShopRed(*user, _id, now);
            // A shop may name a connected shop for the current time, whose count is added to its
            // own: 0 here and 2 there still lights the dot. A missing record leaves just the
            // shop's own count.
            if (const auto* shop = Design(GdsManager::IdExchangeShopItemDictionary, _id)) {
                const std::string connected = shop->GetConnectExchangeShopId(now);
                if (!connected.empty()) count = base::WrapAdd(count, ExchangeShopRed(*user, connected, now));
            }
            red->ShowRedPoint(count > 0, false);
            break;
        }
        case EventType::ArmsRace: red->Refresh(user->GetArmRaceCollectNum(_id), false); break;
        default:
            throw ArgumentOutOfRangeException("The event kind is out of the range of valid values.", "EventType");
    }
}

// The sound plays even when there is no hub to receive the selection.
void EventTabButton::Click() {
    StartupHooks::PlayNormalButtonClick();
    if (::EventView* hub = EventView.Get()) hub->SelectView(_type, _id);
}

void EventTabButton::OnEnable() {
    using L = ViewRespondListener;
    // Drops earlier subscriptions first, so enabling twice in a row cannot overwrite live tokens
    // and leave handlers that nobody can remove.
    Unsubscribe();
    // The static events hold the tab by reference: a tab destroyed without being disabled is skipped.
    const engine::Ref<EventTabButton> self(this);
    _click = Utility::AddButtonClickListener(Button, [self] {
        if (EventTabButton* tab = self.Get()) tab->Click();
    });
    // The events are raised for one task id but reach every enabled tab, so the kind is tested
    // along with the id: a sign-in tab with id 5 must ignore scheduled task 5. The whole view is
    // refreshed, not just the dot.
    const auto ownEvent = [self](const std::string& id) {
        EventTabButton* tab = self.Get();
        if (tab && tab->_type == EventType::ScheduledTask && id == tab->_id) tab->RefreshView();
    };
    _refresh = L::RefreshScheduledTaskView.Add(ownEvent);
    _clear = L::ClearScheduledTask.Add(ownEvent);
    // Only hopscotch tabs answer this event, and only once SetData has given them an id.
    _tabRed = L::RefreshTabButtonRed.Add([self] {
        EventTabButton* tab = self.Get();
        if (tab && tab->_type == EventType::Hopscotch && !tab->_id.empty()) tab->RefreshRed();
    });
    // These events carry no id, so every enabled arms race tab recounts its own dot.
    const auto armsRace = [self] {
        EventTabButton* tab = self.Get();
        if (tab && tab->_type == EventType::ArmsRace) tab->RefreshRed();
    };
    _armsRefresh = L::RefreshArmsRaceSuccessSuccessEvent.Add(armsRace);
    _armsClaim = L::ClaimArmsRaceCommandSuccessEvent.Add(armsRace);
}

void EventTabButton::OnDisable() { Unsubscribe(); }

void EventTabButton::OnDestroy() { Unsubscribe(); }

// Runs from OnEnable, OnDisable and OnDestroy, so it may run twice in a row. Zeroing the tokens at
// the end keeps the second run from using a token that was already given back. A new subscription
// in OnEnable needs its own Remove here.
void EventTabButton::Unsubscribe() {
    using L = ViewRespondListener;
    if (_click) Utility::RemoveButtonClickListener(Button, _click);
    L::RefreshScheduledTaskView.Remove(_refresh);
    L::ClearScheduledTask.Remove(_clear);
    L::RefreshTabButtonRed.Remove(_tabRed);
    L::RefreshArmsRaceSuccessSuccessEvent.Remove(_armsRefresh);
    L::ClaimArmsRaceCommandSuccessEvent.Remove(_armsClaim);
    _click = _refresh = _clear = _tabRed = _armsRefresh = _armsClaim = 0;
}

void EventTabButton::RegisterType() {
    using T = EventTabButton;
    auto& registry = engine::ComponentRegistry::Instance();
    // Makes repeated calls harmless: the type and its fields are registered once.
    if (registry.Find("EventTabButton")) return;
    auto& type = registry.Register<T>("EventTabButton", engine::PhaseNone);
    engine::AddField(type, "EventView", &T::EventView);
    engine::AddField(type, "CheckMark", &T::CheckMark);
    engine::AddField(type, "IconImage", &T::IconImage);
    engine::AddField(type, "CheckMarkShow", &T::CheckMarkShow);
    engine::AddField(type, "NormalShow", &T::NormalShow);
    engine::AddField(type, "RedPointButton", &T::RedPointButton);
    engine::AddField(type, "Button", &T::Button);
    engine::AddField(type, "CheckMarkShowContentText", &T::CheckMarkShowContentText);
    engine::AddField(type, "NormalShowContentText", &T::NormalShowContentText);
}
