/*
 * Runs a season event's announcement in two parts, a frame and a body made from a template that is
 * loaded asynchronously. Setting the frame's id updates its model, whose refresh discards the old
 * body, loads the new one and hands it the id; the body then fills itself from a model of its own.
 * A press travels back through the static BtnClickEvent as a number, and the listening frame
 * closes before it opens the next screen. Both sides add their listeners in OnEnable and remove
 * them in OnDisable. Drop-limit rows combine the design's caps with the server's counters.
 */
#include "features/events/seasonevent/SeasonEventPopupView.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>

#include "base/Wrapping.h"
#include "features/analytics/DataLogManager.h"
#include "features/analytics/DataLogTypes.h"
#include "features/events/seasonevent/SeasonEventPopupContent.h"
#include "features/hud/HudView.h"
#include "features/shop/package/OneTimePackagePopInfo.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "gamedata/records/events/GdsSeasonEvent.h"
#include "gamedata/rules/UnifiedAttr.h"
#include "gamedata/rules/YieldItem.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/AbstractUserCommand.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/Template.h"
#include "player/UserData.h"
#include "startup/assets/AssetBundleManager.h"
#include "ui/facade/ViewHelper.h"
#include "ui/forcepopup/ForcePopupMarks.h"
#include "ui/framework/UiManager.h"
#include "ui/params/ContentExchangeShopPara.h"
#include "ui/params/EventViewIps.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/widgets/ShowTimeText.h"
#include "ui/widgets/UiYieldItem.h"

using PlinthUtils::Utility;

namespace {

// Does nothing while no UiManager exists. The default param is an empty any, for screens that are
// opened without an argument.
void Open(const std::string& name, const std::any& param = {}) {
    if (UiManager* manager = UiManager::Instance()) manager->ShowUi(name, param);
}

// Null when the table has no record under the id; callers must check.
const GdsSeasonEvent* DesignOf(const std::string& id) {
    return OptionalRecord(GdsManager::IdSeasonEventDictionary, id);
}

// The unlock cost passes, or the event has none. The body's redraw asks without the shortage notice; only
// a press may open the shortage screen.
bool UnlockPasses(const GdsSeasonEvent& design, bool report) {
    // An event without a cost passes here, before any user data is consulted. With a cost, only
    // the response 0 counts as payable.
    if (!design.UnlockCost) return true;
    return AbstractUserCommand::GetCostResponseEnum(UserDataUpdateManager::UserDataInstance.get(),
                                                    *design.UnlockCost, GdsEnumTaskType::None, report, 0) == 0;
}

}  // namespace

// ---- the frame ----

void SeasonEventPopupView::SetData(const std::any& param) {
    AbstractUiViewBase<SeasonEventPopupModelView>::SetData(param);
    if (const std::shared_ptr<ViewParam> viewParam = UiViewParam::ParamAs<ViewParam>(param)) {
        // The kind goes in first because SetId triggers the update that picks the template by it.
        // In the other order an Event request would be worked out with the kind the model held
        // before.
        ModelView().EventEnum = viewParam->EventEnum;
        ModelView().SetId(viewParam->Id);
    }
}

// Raising the request number also cancels a load still under way, since its callback compares the
// number it was given. A load started as request 5 finds 6 here when it arrives and makes no body.
void SeasonEventPopupView::DestroyPopupItem() {
    ++_request;
    if (engine::Node* body = _popupItem.Get()) GetEngine()->Destroy(body);
    _popupItem = nullptr;
}

// Runs again on each model change and starts from nothing: the old body goes first, even when the
// new state then closes the frame. An event that has not begun, has ended or has no template for
// the chosen kind has nothing to show.
void SeasonEventPopupView::Refresh() {
    const SeasonEventPopupModelView& model = ModelView();
    DestroyPopupItem();
    if (model.Status == EventStatus::End || model.Status == EventStatus::NotBegin || model.PopupItemPath.empty()) {
        CloseMethod();
        return;
    }
    // Must be read after DestroyPopupItem, which has just raised the number; a value taken before
    // it would never match in the callback, and no body would appear.
    const uint64_t request = _request;
    // The callback may run after the frame is gone or has moved to another event, so it holds a
    // Ref to check and its own copy of the id instead of reading the model later.
    AssetBundleManager::LoadAsync<engine::Template>(
        model.PopupItemPath,
        AssetBundleManager::LoadComplete<engine::Template>(
            [self = engine::Ref<SeasonEventPopupView>(this), request, id = model.Id()](
                const std::string&, const engine::Template* loaded) {
                SeasonEventPopupView* view = self.Get();
                // Three reasons to drop the result: the frame no longer exists, the load failed,
                // or a later refresh or a close has replaced the request.
                if (!view || !loaded || view->_request != request) return;
                engine::Node* made = view->GetEngine()->Instantiate(*loaded, view->GetNode());
                if (!made) return;
                made->Rect().SetLocalPosition({0, 0, 0});
                made->Rect().localScale = {1.0f, 1.0f, 1.0f};
                // Remembered before the body gets its data, so that the next DestroyPopupItem
                // finds it.
                view->_popupItem = made;
                // Handing over the id also counts a show in the pop-up marks, so the count rises
                // with each body made, not with each opening of the frame. A template without this
                // component is still displayed but receives no data.
                if (SeasonEventPopupItem* item = made->GetComponent<SeasonEventPopupItem>()) item->SetData(id);
            }),
        this);
}

void SeasonEventPopupView::OnEnable() {
    AbstractUiViewBase<SeasonEventPopupModelView>::OnEnable();
    // A nonzero token means the frame already listens; a second handler would run each press
    // twice.
    if (!_btnClick)
        _btnClick = SeasonEventPopupItem::BtnClickEvent.Add(
            [self = engine::Ref<SeasonEventPopupView>(this)](int32_t code) {
                if (SeasonEventPopupView* view = self.Get()) view->OnBtnClick(code);
            });
}

void SeasonEventPopupView::OnDisable() {
    SeasonEventPopupItem::BtnClickEvent.Remove(_btnClick);
    // Back to 0 so that the next OnEnable subscribes again.
    _btnClick = 0;
    AbstractUiViewBase<SeasonEventPopupModelView>::OnDisable();
}

// The event is static, so a press in one body reaches each enabled frame, and each acts on its own
// event. Values are copied out, then the body is destroyed, the frame closed and the target
// opened. A code outside the enumeration still closes the frame but opens nothing.
void SeasonEventPopupView::OnBtnClick(int32_t code) {
    // Closing clears the model view: read what the action needs first.
    const SeasonEventPopupModelView& model = ModelView();
    const std::string id = model.Id();
    const std::string shop = model.ExchangeShopId;
    const std::optional<std::string> summon = model.Summon;
    const std::string draw = model.EventDrawId;
    const std::string hopscotch = model.HopscotchId;
    const std::string seasonEvent = model.SeasonEventId;
    DestroyPopupItem();
    CloseMethod();
    using Op = SeasonEventOperation;
    switch (static_cast<Op>(code)) {
        // Opens this same screen again for the same event with the notice body, which is why the
        // frame has to be closed by now.
        case Op::Notice: {
            auto param = std::make_shared<ViewParam>();
            param->Id = id;
            param->EventEnum = EventEntryEnum::Notice;
            Open(Name, param);
            break;
        }
        case Op::ExchangeShop: Open("ContentAExchangeShopView", std::make_shared<ContentExchangeShopPara>(shop)); break;
        // The map is a scene of the HUD and not a screen, so it is reached by an event instead of
        // ShowUi.
        case Op::Map: HudView::HudChangeSceneEvent.Invoke(SceneEnum::Map); break;
        case Op::Close: break;
        // Without a current summon the screen gets an empty any, not an empty string, and so can
        // tell that no pool was named.
        case Op::Summon: Open("SummonShowViewNew", summon ? std::any(*summon) : std::any()); break;
        case Op::Biography: Open("BookView"); break;
        case Op::Quest: Open("PveListView"); break;
        case Op::EventDraw: Open(EventViewIps::ViewName, std::make_shared<EventViewIps>(EventType::EventDraw, draw)); break;
        case Op::Hopscotch:
            Open(EventViewIps::ViewName, std::make_shared<EventViewIps>(EventType::Hopscotch, hopscotch));
            break;
        case Op::EquipExchange: Open("EquipmentExchangeUpView"); break;
        case Op::Arena: Open("ArenaListView"); break;
        case Op::SeasonEvent:
            Open(EventViewIps::ViewName, std::make_shared<EventViewIps>(EventType::SeasonEvent, seasonEvent));
            break;
        default: break;
    }
}

void SeasonEventPopupView::RegisterType() {
    // Makes a repeated call harmless: a name already in the registry is left as it is.
    if (engine::ComponentRegistry::Instance().Find(Name)) return;
    RegisterScreenType<SeasonEventPopupView>(Name);
}

// ---- the body ----

void SeasonEventPopupItem::SetData(const std::string& id) {
    if (const GdsSeasonEvent* design = DesignOf(id); design && !design->NoticePopup.empty()) {
        // The forced announcement reads both marks; the event pop-up counts under the notice key too.
        const std::string& key = design->NoticePopup;
        // The first show takes a count of 0 to 1, the next to 2. An event without a notice
        // template has no key and is not counted.
        ForcePopupMarks::SetInt(key, ForcePopupMarks::GetInt(key) + 1);
        // The time mark shares the key with a suffix joined on directly: a notice path "abc" gives
        // "abcpopup_time".
        ForcePopupMarks::SetInt(key + "popup_time", static_cast<int32_t>(UserDataUpdateManager::Time));
    }
    ModelView().SetId(id);
}

void SeasonEventPopupItem::Refresh() {
    // The helper is also used by the hub page, so it covers only what both show; the drop rows
    // exist in this body alone.
    season_event_content::ShowContent(*this, ModelView());
    RefreshDropRows();
}

// Rebuilds one list of rows from nothing. The old rows are despawned before the prototype check,
// so a body without a prototype ends up with no rows instead of outdated ones.
void SeasonEventPopupItem::FillRows(std::vector<engine::Ref<SeasonEventDropItemInfo>>& rows,
                                    const std::vector<std::shared_ptr<ItemLimit>>& limits,
                                    const engine::NodeRef& parent) {
    ViewHelper::DespawnAll(&rows);
    SeasonEventDropItemInfo* prototype = DropItemInfoTemplate.Get();
    if (!prototype) return;
    engine::Node* under = parent.Get();
    const std::string id = ModelView().Id();
    std::vector<std::shared_ptr<ItemLimit>> shown;
    // Null entries are filtered out because the row callback dereferences its limit.
    std::copy_if(limits.begin(), limits.end(), std::back_inserter(shown), [](const auto& limit) { return !!limit; });
    RefreshItemList<SeasonEventDropItemInfo, std::shared_ptr<ItemLimit>>(
        rows, &shown, prototype,
        [&id](SeasonEventDropItemInfo* row, const std::shared_ptr<ItemLimit>& limit) { row->SetData(*limit, id); },
        under, [prototype, under] { return ViewHelper::InstantiateTemplate(*prototype, under); });
}

// Called by the full refresh and after a one-time package purchase, so it looks the design up
// afresh and takes nothing from the caller. An id without a design leaves rows, mask and button
// untouched.
void SeasonEventPopupItem::RefreshDropRows() {
    const GdsSeasonEvent* design = DesignOf(ModelView().Id());
    if (!design) return;
    if (Content.Get()) FillRows(_dropItemList, design->ExtraLimit, Content);
    // A body without the special area stops here, so its mask and special-buff button are not
    // touched either.
    if (!SpecialContent.Get()) return;
    FillRows(_dropItemListSpecial, design->SpecialExtraLimit, SpecialContent);
    if (!design->SpecialPack.empty()) {
        // The mask goes on first and comes off only for a proven purchase: a buy count of 0 or
        // absent user data keeps it, a count of 1 removes it. An event without a special pack
        // leaves the mask in whatever state it had.
        Utility::SetActive(SpecialMask, true);
        const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
        if (user && user->GetOneTimePackageBuyCount(design->SpecialPack) > 0) Utility::SetActive(SpecialMask, false);
    }
    Utility::SetInteractable(GetSpecialBuffButton, UnlockPasses(*design, false));
}

// Checks the cost again at the press, since it may have changed after the last redraw, and this
// time lets the check report a shortage. Only a passing check goes on to the package pop-up.
void SeasonEventPopupItem::SpecialBuffClick() {
    const GdsSeasonEvent* design = DesignOf(ModelView().Id());
    if (!design || !UnlockPasses(*design, true)) return;
    auto popInfo = std::make_shared<OneTimePackagePopInfo>(design->SpecialPack, false);
    // The callback does nothing but hold a copy of the pointer, which keeps popInfo alive for as
    // long as the callback itself is kept.
    popInfo->DoPop([popInfo](engine::Node*) {});
}

// Sends the enumerator as its plain number, which OnBtnClick casts back; EventDraw, for example,
// travels as 8.
void SeasonEventPopupItem::Raise(SeasonEventOperation code) {
    if (!BtnClickEvent.Empty()) BtnClickEvent.Invoke(static_cast<int32_t>(code));
}

void SeasonEventPopupItem::OnEnable() {
    ViewBase<SeasonEventPopupItemModelView>::OnEnable();
    using Op = SeasonEventOperation;
    // Listeners hold this Ref and not the raw pointer, so one that fires after the body was
    // destroyed finds null and does nothing.
    const engine::Ref<SeasonEventPopupItem> self(this);
    const auto bind = [this, &self](const engine::Ref<engine::Button>& button, std::function<void(SeasonEventPopupItem&)> act) {
        const EventToken token = Utility::AddButtonClickListener(button, [self, act] {
            if (SeasonEventPopupItem* body = self.Get()) act(*body);
        });
        // Only a nonzero token is stored, so OnDisable removes exactly the listeners that were
        // added.
        if (token) _clicks.emplace_back(button, token);
    };
    const auto raise = [](Op code) { return [code](SeasonEventPopupItem& body) { body.Raise(code); }; };
    bind(GotoNoticeBtn, raise(Op::Notice));
    bind(GotoExchangeShopBtn, raise(Op::ExchangeShop));
    // The phase is read at the press, not at binding, so the button follows a phase change while
    // the body is open: in the pre-end phase it leads to the exchange shop, otherwise to the map.
    bind(GotoEventBtn, [](SeasonEventPopupItem& body) {
        body.Raise(body.ModelView().Status == EventStatus::InPreEnd ? Op::ExchangeShop : Op::Map);
    });
    bind(CloseBtn, raise(Op::Close));
    bind(GotoSummon, raise(Op::Summon));
    bind(GotoBiography, raise(Op::Biography));
    bind(GotoQuestButton, raise(Op::Quest));
    bind(GotoEventDrawButton, raise(Op::EventDraw));
    bind(GotoHopscotchButton, raise(Op::Hopscotch));
    bind(GotoEquipExchangeButton, [](SeasonEventPopupItem& body) {
        // Raise would drop the press without a listening frame, so the log entry is skipped too
        // and counts only presses that are acted on.
        if (BtnClickEvent.Empty()) return;
        DataLogManager::RecordData(std::make_shared<EquipExchangeLog>());
        body.Raise(Op::EquipExchange);
    });
    bind(GotoArenaListView, raise(Op::Arena));
    bind(GotoSeasonEventButton, raise(Op::SeasonEvent));
    bind(GetSpecialBuffButton, [](SeasonEventPopupItem& body) { body.SpecialBuffClick(); });
    // A purchase can lift the special mask, so the rows are redrawn at once. Only the drop part is
    // refreshed, not the shared content.
    if (!_otpBuy)
        _otpBuy = ViewRespondListener::OtpBuySuccessEvent.Add([self] {
            if (SeasonEventPopupItem* body = self.Get()) body->RefreshDropRows();
        });
}

void SeasonEventPopupItem::OnDisable() {
    for (const auto& [button, token] : _clicks) Utility::RemoveButtonClickListener(button, token);
    // Emptied so that the next OnEnable does not pile new pairs on tokens already removed.
    _clicks.clear();
    ViewRespondListener::OtpBuySuccessEvent.Remove(_otpBuy);
    _otpBuy = 0;
    ViewBase<SeasonEventPopupItemModelView>::OnDisable();
}

void SeasonEventPopupItem::ResetStaticFields() { BtnClickEvent.Clear(); }

void SeasonEventPopupItem::RegisterType() {
    using engine::AddField;
    using T = SeasonEventPopupItem;
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find(TypeName)) return;
    auto& type = registry.Register<T>(TypeName, engine::PhaseEndOfFrame);
    // Adds the fields this body has in common with the hub page; the ones below are registered for
    // this body only.
    season_event_content::AddContentFields<T>(type);
    AddField(type, "GotoHopscotchButton", &T::GotoHopscotchButton);
    AddField(type, "GotoSeasonEventButton", &T::GotoSeasonEventButton);
    AddField(type, "GotoArenaListView", &T::GotoArenaListView);
    AddField(type, "DropItemInfoTemplate", &T::DropItemInfoTemplate);
    AddField(type, "Content", &T::Content);
    AddField(type, "SpecialContent", &T::SpecialContent);
    AddField(type, "SpecialMask", &T::SpecialMask);
    AddField(type, "GetSpecialBuffButton", &T::GetSpecialBuffButton);
}

// ---- a drop-limit row ----

void SeasonEventDropItemInfo::SetData(const ItemLimit& itemLimit, const std::string& seasonEventId) {
    // The limited item as a count reward of value 0: "u" over the item's "u-num" address, id "u-u-num".
    auto attr = UnifiedAttrItem::ForItem(itemLimit.Item);
    attr->Type = "u";
    attr->UnifiedKey = "u-num";
    auto reward = std::make_shared<YieldItemUnifiedAttr>();
    reward->Value = 0;
    reward->SetAttr(std::move(attr));
    if (::UiYieldItem* item = DisplayItem.Get()) item->Init(reward);
    Utility::SetTextContent(DescText, I18N::GetString(itemLimit.Desc));
    // A limit that is not shown ends here with just item and description. Its counter is not
    // looked up, so a missing one is not logged.
    if (!itemLimit.ShowLimit) {
        Utility::SetActive(DropLimitContent, false);
        return;
    }
    Utility::SetActive(DropLimitContent, true);

    // A server record delivered without this item has no counter: the count reads 0, with no countdown.
    const ItemLimitAndRefreshTime* counter = nullptr;
    // Each link of the chain may be null: the user data, its season events, this event's record
    // and its refresh info. A break at any of them leaves the counter null.
    if (const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance; user && user->ServerSeasonEvents)
        if (const ServerSeasonEvent* server = user->ServerSeasonEvents->get(seasonEventId);
            server && server->ItemNumRefreshInfo)
            counter = server->ItemNumRefreshInfo->get(itemLimit.Item);
    // insert reports true only for a new pair, so redraws do not repeat the warning. Event "ev1"
    // with item "i2" is remembered as "ev1-i2".
    if (!counter && _loggedMissing.insert(seasonEventId + "-" + itemLimit.Item).second)
        engine::Log::Warning("SeasonEventDropItemInfo: season event " + seasonEventId + " holds no counter of " +
                             itemLimit.Item + "; it shows 0");
    // Held to the cap for display: with a cap of 10, a counter of 12 reads 10 of 10, and a missing
    // one reads 0 of 10.
    const int32_t count = counter ? std::min(itemLimit.Num, counter->Num) : 0;
    Utility::SetTextContent(DropLimitText, I18N::GetString("ui_seasonevent_march_limit", {count, itemLimit.Num}));
    if (::ShowTimeText* time = DropLimitRefreshTime.Get()) {
        // The counter holds the moment its period ends, so what is left is that minus the current
        // time: 1000 at time 940 gives 60.
        if (counter)
            time->SetTime(base::WrapSub(counter->Time, UserDataUpdateManager::Time), true, nullptr, false);
        else
            time->SetTime(0, false, nullptr, false);
    }
}

// After this a counter that is still missing is logged once more.
void SeasonEventDropItemInfo::ResetStaticFields() { _loggedMissing.clear(); }

void SeasonEventDropItemInfo::RegisterType() {
    using engine::AddField;
    using T = SeasonEventDropItemInfo;
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find(TypeName)) return;
    auto& type = registry.Register<T>(TypeName, engine::PhaseNone);
    AddField(type, "DisplayItem", &T::DisplayItem);
    AddField(type, "DescText", &T::DescText);
    AddField(type, "DropLimitText", &T::DropLimitText);
    AddField(type, "DropLimitRefreshTime", &T::DropLimitRefreshTime);
    AddField(type, "DropLimitContent", &T::DropLimitContent);
}
