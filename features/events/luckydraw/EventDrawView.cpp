/*
 * Runs the lucky draw page: it paints what the model holds, sends the draw, refresh and claim
 * commands, and keeps the light running over the plate until a reply names the cells to stop on.
 * SetData passes the draw id to the model; while the model has no pot, Refresh asks the server
 * instead of painting, and ShowRecordsReply feeds the model again. A draw goes from DrawClick to
 * ConfirmCost and ends through DrawSuccess, FinishTurn and FinishRoutine, or through CommandFailed
 * and EndRefusedDraw. _draw and _drawing tell which of these ends still applies. Listeners live
 * from OnEnable to Detach.
 */
#include "features/events/luckydraw/EventDrawView.h"

#include <algorithm>
#include <any>
#include <cctype>
#include <cfloat>
#include <cmath>
#include <utility>

#include "base/DateTime.h"
#include "base/EnumNames.h"
#include "base/NumberFormat.h"
#include "features/buildings/BuildingConfirmCostGemView.h"
#include "features/events/luckydraw/EventDrawPopViews.h"
#include "features/events/luckydraw/EventDrawWidgets.h"
#include "features/events/luckydraw/LuckyDrawCommands.h"
#include "features/events/scheduled/ScheduledTaskCommands.h"
#include "features/shop/package/ClaimAccrueRewardCommand.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "foundation/game/GetSpriteUtil.h"
#include "foundation/ui/FloatTarget.h"
#include "foundation/ui/LatticeSimulation.h"
#include "gamedata/records/events/GdsEventDraw.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/rules/YieldItem.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsItem.h"
#include "net/AbstractCommand.h"
#include "net/CommonData.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "player/UserData.h"
#include "player/records/SummonRecords.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"
#include "ui/params/BuildingParams.h"
#include "ui/params/MallViewIps.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/widgets/FloatView.h"
#include "ui/widgets/ShowTimeText.h"
#include "ui/widgets/UiYieldItem.h"

using PlinthUtils::Utility;

namespace {

void Notice(const char* key) { CommonNoticeTip::ShowNoticeTipAction.Invoke(I18N::GetString(key), false); }

void ErrorDialogue(const char* key) {
    ViewHelper::ShowCommonDialogue(I18N::GetString("error_popup_title"), I18N::GetString(key),
                                   I18N::GetString("ui_got_it"), std::nullopt, false);
}

// A factor times ten, to one decimal, halves to even: the badge of a discount (8 for 0.8).
float Tenths(float factor) { return static_cast<float>(base::RoundHalfEven(static_cast<double>(factor * 10.0f), 1)); }

// FLT_TRUE_MIN is the smallest positive float, so this is in effect an exact comparison:
// 0.9999999f already counts as discounted, and so does a factor above 1.
bool Discounted(float factor) { return std::fabs(factor - 1.0f) > FLT_TRUE_MIN; }

std::string FloatText(float value) { return base::FormatFloat(value); }

// The reference is copied into the callback, because the sprite can arrive after the caller has
// returned.
GetSpriteUtil::SpriteAction IntoImage(const engine::Ref<engine::Image>& image) {
    return [image](const engine::AssetRef& sprite, engine::Object*) { Utility::SetImageSprite(image, sprite); };
}

// An unset reference yields an empty NodeRef, so callers can pass the result of Get without a test
// of their own.
engine::NodeRef NodeOf(const engine::Component* component) {
    return engine::NodeRef(component ? component->GetNode() : nullptr);
}

// Shifts the time by the zone's whole hours and formats the sum as if it were UTC. With a zone of
// 8, second 0 becomes 28800 and reads 1970-01-01 08:00:00.
std::string LocalTime(int64_t seconds) {
    const int64_t local = seconds + static_cast<int64_t>(Utility::GetTimeZone()) * 3600;
    return base::FormatDateTime(base::DateTime::FromUnixSeconds(local), "yyyy-MM-dd HH:mm:ss");
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    // The unsigned char parameter matters: tolower is undefined for the negative values that bytes
    // above 127 can have as plain char.
    std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

const GdsEventDraw* Design(const std::string& drawId) {
    return OptionalRecord(GdsManager::IdEventDrawDictionary, drawId);
}

}  // namespace

// Takes only a std::string; any other parameter leaves the page as it was. It runs on opening and
// again after each successful refresh reply.
void EventDrawView::SetData(const std::any& param) {
    const std::string* drawId = std::any_cast<std::string>(&param);
    if (!drawId) return;
    // Cleared before the model is set, because the change the model announces can lead to Refresh.
    // With the flag still up, a draw without a pot would not be requested.
    _sent = false;
    const GdsEventDraw* design = Design(*drawId);
    // Without a design row the size is 0, which empties the record list on the next reply and
    // makes PushRecord ignore new records.
    _pageSize = design ? design->DrawPageRecord : 0;
    _drawId = *drawId;
    ModelView().SetData(*drawId);
}

void EventDrawView::OnCreate() {
    ViewBase<EventDrawModelView>::OnCreate();
    // Template paths by the type key of a plate entry; DrawPlate hands the whole map to the widget
    // loader. It is filled here and not in a constructor because the paths are registered fields
    // of the component.
    _paths = {{"u", UnifiedAttrPath}, {"h", HeroPath}, {"t", TroopPath}, {"ps", PassPath}, {"e", EquipmentPath}};
}

void EventDrawView::OnStart() {
    // Set once and left alone by Detach, unlike the three targets that OnEnable sets on each
    // showing.
    if (FloatTarget* target = DescEventDrawTarget.Get())
        target->ClickDownEvent = [self = engine::Ref<EventDrawView>(this)](FloatViewAlignmentType, float, float) {
            if (EventDrawView* page = self.Get()) page->DescTip();
        };
}

void EventDrawView::OnEnable() {
    // An empty pot id sends Refresh into its request branch, so that a plate left in the model by
    // an earlier showing is not painted as the current one.
    ModelView().PotId.clear();
    // A draw cut short by OnDisable leaves the buttons off, and nothing else would turn them on
    // again.
    SetButtonsInteractable(true);
    const engine::Ref<EventDrawView> self(this);
    // The act is a plain function pointer, so the lambdas below cannot capture and get the page as
    // an argument. The stored listener copies self and act, since the locals of OnEnable are gone
    // when a click arrives.
    const auto bind = [&](const engine::Ref<engine::Button>& button, void (*act)(EventDrawView&)) {
        const EventToken token = Utility::AddButtonClickListener(button, [self, act] {
            if (EventDrawView* page = self.Get()) act(*page);
        });
        // Only listeners with a token are remembered, and these are the ones Detach takes off.
        if (token) _clicks.emplace_back(button, token);
    };
    bind(OneTimesButton, [](EventDrawView& page) { page.OneTimesClick(); });
    bind(TenTimesButton, [](EventDrawView& page) { page.TenTimesClick(); });
    bind(GetMoreTicket, [](EventDrawView&) {
        if (UiManager* ui = UiManager::Instance())
            ui->ShowUi("MallView", std::make_shared<MallViewIps>(MallPage::CyclePackage));
    });
    bind(GetMoreRecord, [](EventDrawView&) {
        if (UiManager* ui = UiManager::Instance())
            ui->ShowUi(DetailRecordView::Name, DetailRecordModelView::PageType::Self);
    });
    bind(RefreshPoolButton, [](EventDrawView& page) { page.RefreshPool(false); });
    bind(RefreshPoolByItemButton, [](EventDrawView& page) { page.RefreshPool(true); });
    bind(ClaimAccrueRewardButton, [](EventDrawView& page) { page.ClaimAccrueReward(); });

    using L = ViewRespondListener;
    // Detach removes these by position, so the order and the number of entries have to match
    // there. A new subscription needs its own index in Detach and a higher count in its test.
    _subscriptions = {
        L::DrawSuccessEvent.Add([self](const std::shared_ptr<DrawResult>& result) {
            if (EventDrawView* page = self.Get()) page->DrawSuccess(result);
        }),
        L::EventDrawRecordsSuccess.Add([self](const std::vector<std::shared_ptr<EventDrawRecordsData>>& records) {
            if (EventDrawView* page = self.Get()) page->ShowRecordsReply(records);
        }),
        L::PushEventDrawRecordSuccessEvent.Add([self](const std::shared_ptr<EventDrawRecordsData>& record) {
            if (EventDrawView* page = self.Get()) page->PushRecord(record);
        }),
        L::RefreshEventDrawSuccessEvent.Add([self](const std::string& drawId) {
            // Going through SetData again allows one new request, in case the model has no pot
            // after the refresh.
            if (EventDrawView* page = self.Get()) page->SetData(std::any(drawId));
        }),
        BuildingConfirmCostGemView::IsConfirmEventDraw.Add([self](int32_t times) {
            if (EventDrawView* page = self.Get()) page->ConfirmCost(times);
        }),
        LatticeSimulation::FinishEvent.Add([self] {
            if (EventDrawView* page = self.Get()) page->FinishTurn();
        }),
    };
    _failToken = AbstractCommand::ExecuteFailEvent.Add(
        [self](AbstractCommand& command, AbstractCommand::CommandExecuteEnum, int32_t) {
            if (EventDrawView* page = self.Get()) page->CommandFailed(command);
        });
    // Makes a handler from a member function without parameters. The two price tips need their
    // flag as well and so get lambdas of their own.
    const auto tip = [self](void (EventDrawView::*act)()) {
        return [self, act](FloatViewAlignmentType, float, float) {
            if (EventDrawView* page = self.Get()) (page->*act)();
        };
    };
    if (FloatTarget* target = OneTimesFloatTarget.Get())
        target->ClickDownEvent = [self](FloatViewAlignmentType, float, float) {
            if (EventDrawView* page = self.Get()) page->PriceTip(false);
        };
    if (FloatTarget* target = TenTimesFloatTarget.Get())
        target->ClickDownEvent = [self](FloatViewAlignmentType, float, float) {
            if (EventDrawView* page = self.Get()) page->PriceTip(true);
        };
    if (FloatTarget* target = refreshFloatTarget.Get()) target->ClickDownEvent = tip(&EventDrawView::RefreshTip);
    // Comes last, so that whatever the base enabling sets off finds the listeners and
    // subscriptions already in place.
    ViewBase<EventDrawModelView>::OnEnable();
}

void EventDrawView::Detach() {
    for (const auto& [button, token] : _clicks) Utility::RemoveButtonClickListener(button, token);
    _clicks.clear();
    using L = ViewRespondListener;
    // The list is empty when OnEnable has not run since the last Detach, and indexing it then
    // would read past its end.
    if (_subscriptions.size() == 6) {
        L::DrawSuccessEvent.Remove(_subscriptions[0]);
        L::EventDrawRecordsSuccess.Remove(_subscriptions[1]);
        L::PushEventDrawRecordSuccessEvent.Remove(_subscriptions[2]);
        L::RefreshEventDrawSuccessEvent.Remove(_subscriptions[3]);
        BuildingConfirmCostGemView::IsConfirmEventDraw.Remove(_subscriptions[4]);
        LatticeSimulation::FinishEvent.Remove(_subscriptions[5]);
    }
    _subscriptions.clear();
    AbstractCommand::ExecuteFailEvent.Remove(_failToken);
    _failToken = 0;
    for (const engine::Ref<FloatTarget>* target : {&OneTimesFloatTarget, &TenTimesFloatTarget, &refreshFloatTarget})
        if (FloatTarget* source = target->Get()) source->ClickDownEvent = nullptr;
}

void EventDrawView::OnDisable() {
    // Comes before the spin is stopped: a FinishEvent raised by that stop would otherwise reach
    // FinishTurn and start the reward routine on a page being disabled.
    Detach();
    // Without a draw id Refresh returns early and sends nothing until SetData names a draw again.
    _drawId.clear();
    _sent = false;
    // A spin left running would go on when the cached page is shown again, with nothing to stop it.
    if (LatticeSimulation* spin = EventDrawContent.Get(); spin && _drawing) spin->StopRotate();
    _drawing = false;
    _draw.reset();
    ViewBase<EventDrawModelView>::OnDisable();
}

// The buttons go off in ConfirmCost and come back in FinishRoutine after a won draw or in
// EndRefusedDraw after a refused one. Any new way for a draw to end has to turn them on too.
void EventDrawView::SetButtonsInteractable(bool interactable) {
    for (const engine::Ref<engine::Button>* button :
         {&OneTimesButton, &TenTimesButton, &RefreshPoolButton, &GetMoreTicket})
        Utility::SetInteractable(*button, interactable);
}

// ---- the redraw ----

void EventDrawView::Refresh() {
    // Either repaints the whole page from the model or, while the pot is missing, asks the server
    // for it. The cells are torn down and loaded anew on every repaint, so nothing on the plate
    // survives a model change.
    EventDrawModelView& model = ModelView();
    Utility::SetActive(EventDrawExpireNode, false);
    if (_drawId.empty() || model.PotId.empty()) {
        // One request per SetData: a model change during the wait comes back here, and without the
        // flag each pass would send another command.
        if (!_drawId.empty() && !_sent) {
            _sent = true;
            Utility::SetActive(WaitNode, true);
            std::make_shared<ShowEventDrawCommand>(EventDrawModelView::Time(), UserDataUpdateManager::UserDataInstance,
                                                   _drawId)
                ->Execute();
        }
        return;
    }
    engine::Engine* engine = GetEngine();
    // Only cells already placed are in this list. Those still loading are dealt with by the
    // generation number in DrawPlate.
    for (const engine::NodeRef& cell : _cells)
        if (engine::Node* node = cell.Get(); node && engine) engine->Destroy(node);
    _cells.clear();
    Utility::SetActive(WaitNode, false);

    const UserData* user = UserDataUpdateManager::UserDataInstance.get();
    DrawPrice(false);
    // Only an item price has a stock to show here. Without a player the count reads 0.
    if (model.PlayerResourceEnumOne != PlayerResourceEnum::None) {
        Utility::SetActive(TokenInventoryOne, false);
    } else {
        Utility::SetActive(TokenInventoryOne, true);
        GetSpriteUtil::GetSpriteAsync(model.OneCostIcon, IntoImage(TokenInventoryOneIcon), this);
        Utility::SetTextContent(TokenInventoryOneText, user ? user->GetItemCountByItemId(model.OneItemId) : 0);
    }
    Utility::SetTextContent(TicketOwnNum, user ? user->GetItemCountByItemId(model.TicketId) : 0);
    if (!model.IsHaveTenCost) {
        Utility::SetActive(NodeOf(TenTimesButton.Get()), false);
    } else {
        Utility::SetActive(NodeOf(TenTimesButton.Get()), true);
        DrawPrice(true);
    }

    const engine::Ref<EventDrawView> self(this);
    if (model.SystemRefreshRegular) {
        // A period of 0 or less would make the next refresh always due: every reply would end the countdown at
        // once and ask again.
        if (model.RefreshRegularClock <= 0) {
            if (!_regularClockLogged) {
                _regularClockLogged = true;
                engine::Log::Warning("EventDrawView: the regular refresh of draw " + _drawId +
                                     " has no positive period; no regular refresh");
            }
            if (::ShowTimeText* time = RefreshTime.Get()) time->SetTime(0, false, nullptr, false);
        } else if (::ShowTimeText* time = RefreshTime.Get()) {
            // The widget gets the time left and not the end: a refresh due at 5000, painted at
            // 4940, counts down 60 seconds. The callback then asks for a new plate.
            time->SetTime(
                model.NextRefreshTime - EventDrawModelView::Time(), true,
                [self] {
                    if (EventDrawView* page = self.Get()) page->RegularRefresh();
                },
                false);
        }
    }

    DrawPlate();

    const EventTimeSchedule& window = model.EventTimeSchedule;
    Utility::SetTextContent(ActivityTime, LocalTime(window.FightTimeStart) + "-" + LocalTime(window.FightTimeEnd));
    if (::ShowTimeText* time = LeftTimeEnd.Get())
        time->SetTime(
            window.FightTimeEnd - EventDrawModelView::Time(), true,
            [self] {
                // Refresh hides this node as its first step, and this countdown is what brings it
                // up once the window is over.
                if (EventDrawView* page = self.Get()) Utility::SetActive(page->EventDrawExpireNode, true);
            },
            false);

    Utility::SetTextContent(RefreshUse, model.ManualRefreshUse);
    Utility::SetActive(NodeOf(RefreshPoolButton.Get()), model.ManualRefreshOpen);
    // The refresh price is written in any case, but its icon is fetched only when a refresh is
    // allowed, so until then the image keeps what it showed before.
    if (model.CanManualRefresh)
        GetSpriteUtil::GetResourceIconByResourceTypeAsync(model.ManualRefreshIcon, IntoImage(RefreshIcon), this);
    if (::ShowTimeText* time = NextCanGetTime.Get())
        time->SetTime(CommonData::EventDrawNextRefreshTime - EventDrawModelView::Time(), true, nullptr, false);
    if (engine::Button* button = RefreshPoolByItemButton.Get()) {
        const bool coupon = !model.RefreshItem.empty();
        button->GetNode()->SetActive(coupon);
        if (coupon) {
            GetSpriteUtil::GetItemSpriteAsync(model.RefreshItem, IntoImage(RefreshItemIcon), this);
            Utility::SetTextContent(RefreshItemCount, model.RefreshItemCount);
        }
    }
    DrawAccrue();
}

// Paints the single or the ten-draw price; the flag picks both the model's values and the widgets,
// so a change here affects both buttons.
void EventDrawView::DrawPrice(bool ten) {
    const EventDrawModelView& model = ModelView();
    const float factor = ten ? model.TenTimesDiscount : model.OneTimesDiscount;
    const int32_t price = ten ? model.TenNormalPrice : model.OneNormalPrice;
    const engine::Ref<engine::Text>& discounted = ten ? TenDisCountPrice : OneDisCountPrice;
    // This decides only what is visible. The texts below are written regardless, so a factor of 1
    // puts 10 on a badge that stays hidden.
    const bool shown = Discounted(factor);
    Utility::SetActive(NodeOf(discounted.Get()), shown);
    Utility::SetActive(ten ? TenDiscountNode : OneDiscountNode, shown);
    // DrawClick computes the amount to confirm with the same function and arguments, which keeps
    // the price shown equal to the one asked for.
    Utility::SetTextContent(discounted, FloatText(static_cast<float>(LuckyDraw::DiscountedAmount(price, factor))));
    Utility::SetTextContent(ten ? TenNormalPrice : OneNormalPrice, price);
    Utility::SetTextContent(ten ? TenDiscount : OneDiscount, FloatText(Tenths(factor)));
    const PlayerResourceEnum resource = ten ? model.PlayerResourceEnumTen : model.PlayerResourceEnumOne;
    const engine::Ref<engine::Image>& image = ten ? TenTicketImage : OneTicketImage;
    if (resource != PlayerResourceEnum::None)
        GetSpriteUtil::GetResourceIconByResourceTypeAsync(resource, IntoImage(image), this);
    else
        GetSpriteUtil::GetSpriteAsync(ten ? model.TenCostIcon : model.OneCostIcon, IntoImage(image), this);
}

// Starts one asynchronous load for each filled cell. The replies can come in any order, so each
// carries its own cell index to find its anchor.
void EventDrawView::DrawPlate() {
    const EventDrawModelView& model = ModelView();
    // Each repaint takes the next number. If the plate is painted twice during loading, widgets of
    // generation 1 find 2 in the page and are destroyed instead of landing on top of the new ones.
    const uint64_t generation = ++_plateGeneration;
    // Copied, so that a widget is bound to the pot its cell came from even if the model has moved
    // on to another by then.
    const std::string potId = model.PotId;
    for (size_t i = 0; i < model.JackPotItem.size(); ++i) {
        const std::shared_ptr<Yield>& cell = model.JackPotItem[i];
        // Only the first item of a cell is shown. A skipped cell leaves its anchor empty and does
        // not shift the others, because i stays the position on the plate.
        if (!cell || cell->Items.empty() || !cell->Items.front()) continue;
        const std::shared_ptr<YieldItem> entry = cell->Items.front();
        UiYield::GetYieldItemAsync(
            entry, _paths, [self = engine::Ref<EventDrawView>(this), generation, potId, i, entry](UiYieldItem* widget) {
                EventDrawView* page = self.Get();
                if (!widget) return;
                engine::Node* node = widget->GetNode();
                // Nobody else owns a widget that arrives too late, so it is destroyed here. The
                // node's own engine is used because the page itself may be gone.
                if (!page || generation != page->_plateGeneration) {
                    node->GetEngine()->Destroy(node);
                    return;
                }
                widget->Init(entry);
                auto* marks = node->GetComponent<EventDrawItemView>();
                if (!marks) return;
                // An entry without a type is treated like one of any type other than "e".
                marks->SetData(page->_drawId, potId, static_cast<int32_t>(i), entry->Type.value_or("") == "e");
                engine::Node* anchor = i < page->Content.size() ? page->Content[i].Get() : nullptr;
                if (!anchor) {
                    engine::Log::Warning("EventDrawView: no anchor for plate cell " + std::to_string(i));
                    node->GetEngine()->Destroy(node);
                    return;
                }
                Utility::SetParentAndInitialize(*node, anchor, {0, 0, 0});
                // From here on the page owns the node, and the next repaint destroys it through
                // this list.
                page->_cells.emplace_back(node);
            });
    }
}

void EventDrawView::DrawAccrue() {
    const EventDrawModelView& model = ModelView();
    // The parent of the progress text is switched together with the reward, so everything under
    // that node appears and disappears with it.
    engine::NodeRef progressParent(AccrueProgressText.Get() ? AccrueProgressText.Get()->GetNode()->Parent() : nullptr);
    if (!model.IsAccrueActive) {
        if (AccrueProgressText.Get()) Utility::SetActive(progressParent, false);
        return;
    }
    Utility::SetActive(NodeOf(AccrueProgressText.Get()), true);
    Utility::SetActive(progressParent, true);
    if (engine::Slider* slider = AccrueSlider.Get()) {
        // The maximum is set before the value, so that a slider limiting its value to the maximum
        // does not cut the new value to the old limit.
        slider->maxValue = static_cast<float>(model.AccrueMaxGemPoint);
        slider->SetValueWithoutNotify(static_cast<float>(model.AccrueCurrentGemPoint));
    }
    // A maximum of 0 counts as reached, since 0 >= 0. The particle shows only between reaching the
    // goal and collecting the reward.
    const bool full = model.AccrueCurrentGemPoint >= model.AccrueMaxGemPoint;
    Utility::SetActive(AccrueTokenParticle, full && !model.IsAccrueRewardCollected);
    Utility::SetTextContent(AccrueTitleText, model.AccrueTitleText);
    // An end reached already shows 0 and asks nothing: the page asked when it opened, and every answer that
    // keeps this end would otherwise ask again at once.
    if (::ShowTimeText* time = AccrueCountDownTimeText.Get())
        time->CountDown(model.AccrueLeftTime - EventDrawModelView::Time(), [] {
            std::make_shared<ScheduledTaskGetAccrueRewardCommand>(EventDrawModelView::Time(),
                                                                  UserDataUpdateManager::UserDataInstance)
                ->Execute();
        });
    // A maximum of 0 would divide by zero, so 1 stands in for it.
    const double divisor = model.AccrueMaxGemPoint == 0 ? 1.0 : static_cast<double>(model.AccrueMaxGemPoint);
    // Turns points into money for the label: with a charge goal of 20 and 250 of 1000 points the
    // share is 20 * 250 / 1000 = 5, shown in front of the goal of 20.
    const double share = static_cast<double>(model.AccrueMaxChargeMoney) * model.AccrueCurrentGemPoint / divisor;
    Utility::SetTextContent(AccrueProgressText, base::FormatDouble(base::RoundHalfEven(share)) + "/" +
                                                    FloatText(model.AccrueMaxChargeMoney));
    if (engine::Slider* slider = AccrueSlider.Get()) {
        const auto& unit = ViewHelper::UiGrayMaterialResource;
        // A material that is not loaded yet gives null, the same as for a reward not collected, so
        // the slider turns grey only on a repaint after the load.
        const engine::MaterialPtr grey = unit && unit->Loaded ? unit->Resource : nullptr;
        Utility::SetMaterial(*slider->GetNode(), model.IsAccrueRewardCollected ? grey : nullptr);
    }
}

// ---- drawing ----

void EventDrawView::OneTimesClick() { DrawClick(LuckyDraw::Single); }

void EventDrawView::TenTimesClick() { DrawClick(LuckyDraw::Ten); }

// Decides whether a draw may start and how it is paid. A resource price goes to the confirmation
// view, whose IsConfirmEventDraw event brings the count back to ConfirmCost; an item price goes
// there directly when the stock is enough.
void EventDrawView::DrawClick(int32_t times) {
    const EventDrawModelView& model = ModelView();
    const bool ten = times == LuckyDraw::Ten;
    _times = times;
    // Both need HaveGetAll to be refused. The ten-draw is then refused only with DrawOff, the
    // single one also when SystemRefreshNow is off. With everything won and both flags off, the
    // single draw stops here and the ten-draw goes on.
    const bool refused =
        ten ? model.DrawOff && model.HaveGetAll : model.HaveGetAll && (model.DrawOff || !model.SystemRefreshNow);
    if (refused) {
        Notice("ui_draw_got_all");
        return;
    }
    const PlayerResourceEnum resource = ten ? model.PlayerResourceEnumTen : model.PlayerResourceEnumOne;
    if (resource != PlayerResourceEnum::None) {
        // The shortfall after the discount: a price of 80 against a stock of 50 gives 30, which is
        // passed to the not-enough view. 0 or less means the stock covers the price.
        const int32_t need = ten ? model.TenNeed : model.OneNeed;
        if (need > 0) {
            ViewHelper::ShowGemNotEnoughResourceView(need);
            return;
        }
        const int32_t amount = LuckyDraw::DiscountedAmount(ten ? model.TenNormalPrice : model.OneNormalPrice,
                                                           ten ? model.TenTimesDiscount : model.OneTimesDiscount);
        ViewHelper::ShowBuildingConfirmCostGemView(UseView::EventDraw, "", WantedType::None, amount, nullptr, {},
                                                   times);
        return;
    }
    if (ten ? model.TenItemEnough : model.OneItemEnough)
        ConfirmCost(times);
    else
        Notice("ui_draw_cost_short");
}

void EventDrawView::ConfirmCost(int32_t times) {
    // The count can also come from a static event, so anything but a single or ten-draw is dropped
    // before the buttons go off and the light starts.
    if (times != LuckyDraw::Single && times != LuckyDraw::Ten) return;
    const EventDrawModelView& model = ModelView();
    _times = times;
    // Marks a turn as running. FinishTurn and EndRefusedDraw do their work only while it is set
    // and clear it first, so a turn ends once.
    _drawing = true;
    SetButtonsInteractable(false);
    if (LatticeSimulation* spin = EventDrawContent.Get()) spin->StartRotateFun();
    _draw = std::make_shared<DrawCommand>(EventDrawModelView::Time(), UserDataUpdateManager::UserDataInstance, _drawId,
                                          times, times == LuckyDraw::Ten ? model.TenCostIndex : model.OneCostIndex);
    // A local refusal arrives inside Execute; it ends the draw once the draw's start has been announced.
    _sendingDraw = true;
    _refusedWhileSending = false;
    // A reply or refusal inside Execute can reset _draw. This second pointer keeps the command
    // alive until its own Execute has returned.
    const std::shared_ptr<DrawCommand> draw = _draw;
    draw->Execute();
    _sendingDraw = false;
    EventDrawingEvent.Invoke(true);
    if (_refusedWhileSending) {
        _refusedWhileSending = false;
        EndRefusedDraw();
    }
}

void EventDrawView::CommandFailed(const AbstractCommand& command) {
    // The fail event reports other commands as well, so the sender is compared by address with the
    // draw under way. After a success or a disabling _draw is null and failures are ignored.
    if (!_draw || &command != _draw.get()) return;
    if (_sendingDraw) {
        _refusedWhileSending = true;
        return;
    }
    EndRefusedDraw();
}

void EventDrawView::EndRefusedDraw() {
    _draw.reset();
    // The turn may already have ended another way; announcing its end a second time would mislead
    // the listeners of EventDrawingEvent.
    if (!_drawing) return;
    _drawing = false;
    // Takes back what ConfirmCost began: the light, the locked buttons and the announced start. No
    // reward routine follows a refused draw.
    if (LatticeSimulation* spin = EventDrawContent.Get()) spin->StopRotate();
    SetButtonsInteractable(true);
    EventDrawingEvent.Invoke(false);
    // The stock shown may have changed with the local payment the server refused.
    ModelView().Refresh();
}

void EventDrawView::DrawSuccess(const std::shared_ptr<DrawResult>& result) {
    if (!result) return;
    // The command has done its part; a failure reported later no longer matches and cannot end the
    // turn.
    _draw.reset();
    // Kept until the light has stopped, because FinishRoutine shows the reward popup only then.
    _gainedResult = result->YieldResult;
    LatticeSimulation* spin = EventDrawContent.Get();
    // Without a spin component the count is 0, so no index passes and the branch below returns.
    // That is why spin can be used without a test at the end.
    const auto cells = static_cast<int32_t>(spin ? spin->HandleTransform.size() : 0);
    std::vector<int32_t> won;
    // Keeps only indices that exist on the plate: with 12 cells, {3, 12, -1} leaves {3}.
    for (int32_t index : result->Index)
        if (index >= 0 && index < cells) won.push_back(index);
    if (won.empty()) {
        // Without a cell to stop on the light would run for ever with the buttons off: end the turn now.
        engine::Log::Warning("EventDrawView: the draw of " + _drawId + " names no cell of the plate; the spin ends");
        if (spin) spin->StopRotate();
        FinishTurn();
        return;
    }
    // The light runs on to one of these cells; the FinishEvent of the spin then leads to
    // FinishTurn.
    spin->ReceiveAwardCanStop(won);
}

// Reached from the spin's FinishEvent or directly from DrawSuccess when there is no cell to stop
// on.
void EventDrawView::FinishTurn() {
    // The event is static and can arrive when no turn is running here, or after DrawSuccess has
    // ended it. Without this test the rewards would pop up twice.
    if (!_drawing) return;
    _drawing = false;
    _finish = StartRoutine(FinishRoutine());
    // The plate and stocks are repainted at once, while the reward popup waits for the routine's
    // delay.
    ModelView().Refresh();
}

engine::Routine EventDrawView::FinishRoutine() {
    co_await engine::WaitForSeconds(FinishDelay);
    const EventDrawModelView& model = ModelView();
    const bool ten = _times == LuckyDraw::Ten;
    const float factor = ten ? model.TenTimesDiscount : model.OneTimesDiscount;
    // Only a real reduction is announced; a factor above 1 would give a negative percentage.
    if (factor < 1.0f) {
        // The badge value turned into percent off: a factor of 0.8 has the badge 8, and (10 - 8) *
        // 10 gives 20, shown as 20%.
        const float percent = (10.0f - Tenths(factor)) * 10.0f;
        const std::string text = FloatText(percent) + "%\n" + I18N::GetString("ui_draw_lucky_tip");
        ViewHelper::ShowCommonDialogue(I18N::GetString("ui_draw_lucky_title"),
                                       I18N::GetString(ten ? "ui_draw_lucky_ten_info" : "ui_draw_lucky_info", {text}),
                                       I18N::GetString("ui_got_it"), std::nullopt, false);
    }
    ViewHelper::ShowChargeYieldPopup(_gainedResult);
    // Comes after the popup: a new draw started earlier could overwrite _times and _gainedResult
    // before they were used here.
    SetButtonsInteractable(true);
    EventDrawingEvent.Invoke(false);
}

// ---- refreshing ----

void EventDrawView::RefreshPool(bool useItem) {
    const EventDrawModelView& model = ModelView();
    // The confirmation comes later through a callback without parameters, so the way of paying is
    // kept in the page for ConfirmRefresh.
    _useItem = useItem;
    using R = EventDrawModelView::RefreshTimes;
    switch (model.RefreshTimesEnum) {
        case R::CanRefresh: {
            std::string priceName;
            int32_t amount = 0;
            if (useItem) {
                if (!model.ManualRefreshByItemEnough) {
                    Notice("ui_refresh_coupon_not_enough");
                    return;
                }
                const GdsItem* coupon = OptionalRecord(GdsManager::IdItemDictionary, model.RefreshItem);
                // A coupon without a design row is named by its raw id, so the question can still
                // be asked.
                priceName = coupon ? I18N::GetString(coupon->DisplayName) : model.RefreshItem;
                // The question names a single coupon for a refresh, whereas a resource refresh
                // names the model's price.
                amount = 1;
            } else {
                if (!model.ManualRefreshByGemEnough) {
                    ViewHelper::ShowGemNotEnoughResourceView();
                    return;
                }
                // The text key is built from the enum's name in lower case, so a resource named
                // Gem would look up attr_gem. Renaming an enum value changes the key.
                priceName = I18N::GetString("attr_" + Lower(base::EnumName(model.ManualRefreshIcon)));
                amount = model.ManualRefreshUse;
            }
            const std::shared_ptr<EventDraw> state = LuckyDraw::StoredState(_drawId);
            // No stored state counts as no refresh done. With a limit of 5 and 1 done, the text
            // gets 2 as the number of this refresh and 4 as the number left before it.
            const int32_t done = state ? state->SelfRefreshTimes : 0;
            const engine::Ref<EventDrawView> self(this);
            ViewHelper::ShowConfirmDialogT2(
                I18N::GetString("common_dialogue_title"),
                I18N::GetString("ui_draw_refresh_info", {done + 1, priceName, amount, model.ManualRefreshTimes - done}),
                [self] {
                    if (EventDrawView* page = self.Get()) page->ConfirmRefresh();
                },
                nullptr, false, I18N::GetString("ui_confirm"), I18N::GetString("ui_cancel"));
            break;
        }
        case R::NotGetAll:
            ErrorDialogue("ui_draw_refresh_no_all");
            break;
        case R::NotGetKey:
            ErrorDialogue("ui_draw_refresh_no_key");
            break;
        case R::NotTimes:
            ErrorDialogue("ui_draw_refresh_chance_out");
            break;
    }
}

void EventDrawView::ConfirmRefresh() {
    const EventDrawModelView& model = ModelView();
    const bool affordable = _useItem ? model.ManualRefreshByItemEnough : model.ManualRefreshByGemEnough;
    // Checked again because the dialogue may have stood open while a draw, a reply or another
    // purchase changed the stock or the refresh rule.
    if (!affordable || !model.CanManualRefresh) return;
    // The two flags are the manual refresh and the coupon; RegularRefresh sends false for both.
    std::make_shared<RefreshEventDrawCommand>(EventDrawModelView::Time(), UserDataUpdateManager::UserDataInstance,
                                              _drawId, true, _useItem)
        ->Execute();
    _useItem = false;
}

// Runs when the countdown set in Refresh ends. After the event window nothing is sent, so the
// refreshing stops with the event.
void EventDrawView::RegularRefresh() {
    EventDrawModelView& model = ModelView();
    if (EventDrawModelView::Time() >= model.EventTimeSchedule.FightTimeEnd) return;
    // Moves the next refresh on by a period before the request leaves. A repaint before the reply
    // would otherwise find the old time still due and ask again.
    model.RefreshRegular();
    std::make_shared<RefreshEventDrawCommand>(EventDrawModelView::Time(), UserDataUpdateManager::UserDataInstance,
                                              _drawId, false, false)
        ->Execute();
}

// ---- replies ----

void EventDrawView::ShowRecords() {
    const size_t count = std::min(_records.size(), SmallRecordItemViews.size());
    for (size_t i = 0; i < count; ++i)
        if (SmallRecordItemView* line = SmallRecordItemViews[i].Get(); line && _records[i]) line->SetData(*_records[i]);
}

void EventDrawView::ShowRecordsReply(const std::vector<std::shared_ptr<EventDrawRecordsData>>& records) {
    // This answers the request sent by Refresh: setting the same id again makes the model announce
    // a change now that the reply is in.
    ModelView().SetData(_drawId);
    _records = records;
    // The max keeps a negative page size from turning into a huge size_t: -1 becomes 0 and the
    // list is emptied.
    if (_records.size() > static_cast<size_t>(std::max(_pageSize, 0))) _records.resize(std::max(_pageSize, 0));
    ShowRecords();
    Utility::SetActive(WaitNode, false);
}

void EventDrawView::PushRecord(const std::shared_ptr<EventDrawRecordsData>& record) {
    if (!record || !record->IsRare || _pageSize <= 0) return;
    // Newest first, with the oldest falling off the end: at a page size of 3, pushing D onto A, B,
    // C leaves D, A, B.
    _records.insert(_records.begin(), record);
    if (_records.size() > static_cast<size_t>(_pageSize)) _records.resize(_pageSize);
    ShowRecords();
}

// ---- tips and the claim ----

void EventDrawView::PriceTip(bool ten) {
    const EventDrawModelView& model = ModelView();
    FloatTarget* source = (ten ? TenTimesFloatTarget : OneTimesFloatTarget).Get();
    if (!source) return;
    // The window's callback can run later, so it holds a node reference and asks for the node
    // again at that moment.
    const engine::NodeRef target(source->GetNode());
    const FloatViewAlignmentType alignment = source->FloatViewAlignmentType;
    const float x = source->DisX, y = source->DisY;
    const PlayerResourceEnum resource = ten ? model.PlayerResourceEnumTen : model.PlayerResourceEnumOne;
    if (resource != PlayerResourceEnum::None) {
        ViewHelper::ShowNormalFloatWindow(FloatViewType::Resource, [=](FloatView* view) {
            if (view) view->ResourceSetData(target.Get(), resource, alignment, x, y);
        });
        return;
    }
    // Copied out of the model into a local, so that the capture below takes just this string and
    // not the whole model.
    const std::string item = ten ? model.TenItemId : model.OneItemId;
    ViewHelper::ShowNormalFloatWindow(FloatViewType::Item, [=](FloatView* view) {
        if (view) view->ItemSetData(target.Get(), item, true, alignment, x, y);
    });
}

void EventDrawView::RefreshTip() {
    const PlayerResourceEnum resource = ModelView().ManualRefreshIcon;
    FloatTarget* source = refreshFloatTarget.Get();
    // Without a refresh resource there is nothing to explain, so the click shows no window.
    if (!source || resource == PlayerResourceEnum::None) return;
    const engine::NodeRef target(source->GetNode());
    const FloatViewAlignmentType alignment = source->FloatViewAlignmentType;
    const float x = source->DisX, y = source->DisY;
    ViewHelper::ShowNormalFloatWindow(FloatViewType::Resource, [=](FloatView* view) {
        if (view) view->ResourceSetData(target.Get(), resource, alignment, x, y);
    });
}

void EventDrawView::DescTip() {
    const EventDrawModelView& model = ModelView();
    FloatTarget* source = DescEventDrawTarget.Get();
    if (!source) return;
    const int64_t now = EventDrawModelView::Time();
    int64_t seconds = 0;
    // A regular refresh counts to the model's own next time; otherwise the shared time in
    // CommonData is used, but only if the page has a widget for it. A moment already past gives 0,
    // and so does having neither.
    if (model.SystemRefreshRegular)
        seconds = std::max<int64_t>(model.NextRefreshTime - now, 0);
    else if (NextCanGetTime.Get())
        seconds = std::max<int64_t>(CommonData::EventDrawNextRefreshTime - now, 0);
    const std::string title = I18N::GetString(model.InfoTitleKey);
    // The remaining time is put into the description as text when the tip opens, so it does not
    // count down while the window is shown.
    const std::string desc = I18N::GetString(model.InfoDescKey, {Foundation::Utility::SecondsFormat(seconds, 2)});
    const engine::NodeRef target(source->GetNode());
    const FloatViewAlignmentType alignment = source->FloatViewAlignmentType;
    const float x = source->DisX, y = source->DisY;
    ViewHelper::ShowNormalFloatWindow(FloatViewType::Normal, [=](FloatView* view) {
        if (view) view->NormalSetData(target.Get(), title, desc, alignment, x, y);
    });
}

void EventDrawView::ClaimAccrueReward() {
    const EventDrawModelView& model = ModelView();
    // Tested before CanCollectReward, so a reward already taken gets its own notice and is not
    // claimed again, whatever the other flag says.
    if (model.IsAccrueRewardCollected) {
        Notice("ui_accrue_reward_collected");
    } else if (model.CanCollectReward) {
        std::make_shared<ClaimAccrueRewardCommand>(EventDrawModelView::Time(), UserDataUpdateManager::UserDataInstance,
                                                   model.AccrueTaskId, model.AccrueIndex, true)
            ->Execute();
    } else {
        Notice("ui_accrue_no_reward");
    }
}

void EventDrawView::RegisterType() {
    using engine::AddField;
    using T = EventDrawView;
    auto& registry = engine::ComponentRegistry::Instance();
    // A second call leaves the first registration as it is and adds no field twice.
    if (registry.Find(TypeName)) return;
    auto& type = registry.Register<T>(TypeName, engine::PhaseEndOfFrame);
    // The names are plain strings, so renaming a member does not rename its field. Whoever changes
    // one has to decide about the other.
    AddField(type, "Content", &T::Content);
    AddField(type, "SmallRecordItemViews", &T::SmallRecordItemViews);
    AddField(type, "OneTimesButton", &T::OneTimesButton);
    AddField(type, "OneDiscountNode", &T::OneDiscountNode);
    AddField(type, "OneTicketImage", &T::OneTicketImage);
    AddField(type, "OneDiscount", &T::OneDiscount);
    AddField(type, "OneNormalPrice", &T::OneNormalPrice);
    AddField(type, "OneDisCountPrice", &T::OneDisCountPrice);
    AddField(type, "TenTimesButton", &T::TenTimesButton);
    AddField(type, "TenDiscountNode", &T::TenDiscountNode);
    AddField(type, "TenTicketImage", &T::TenTicketImage);
    AddField(type, "TenDiscount", &T::TenDiscount);
    AddField(type, "TenNormalPrice", &T::TenNormalPrice);
    AddField(type, "TenDisCountPrice", &T::TenDisCountPrice);
    AddField(type, "TicketOwnNum", &T::TicketOwnNum);
    AddField(type, "GetMoreTicket", &T::GetMoreTicket);
    AddField(type, "GetMoreRecord", &T::GetMoreRecord);
    AddField(type, "EventDrawContent", &T::EventDrawContent);
    AddField(type, "SmallRecord", &T::SmallRecord);
    AddField(type, "RefreshPoolButton", &T::RefreshPoolButton);
    AddField(type, "ActivityTime", &T::ActivityTime);
    AddField(type, "LeftTimeEnd", &T::LeftTimeEnd);
    AddField(type, "RefreshTime", &T::RefreshTime);
    AddField(type, "UnifiedAttrPath", &T::UnifiedAttrPath);
    AddField(type, "HeroPath", &T::HeroPath);
    AddField(type, "TroopPath", &T::TroopPath);
    AddField(type, "PassPath", &T::PassPath);
    AddField(type, "EquipmentPath", &T::EquipmentPath);
    AddField(type, "RefreshIcon", &T::RefreshIcon);
    AddField(type, "RefreshUse", &T::RefreshUse);
    AddField(type, "WaitNode", &T::WaitNode);
    AddField(type, "OneTimesFloatTarget", &T::OneTimesFloatTarget);
    AddField(type, "TenTimesFloatTarget", &T::TenTimesFloatTarget);
    AddField(type, "refreshFloatTarget", &T::refreshFloatTarget);
    AddField(type, "HaveNotBuyTip", &T::HaveNotBuyTip);
    AddField(type, "HaveBuyTip", &T::HaveBuyTip);
    AddField(type, "NextCanGetTime", &T::NextCanGetTime);
    AddField(type, "TokenInventoryOne", &T::TokenInventoryOne);
    AddField(type, "TokenInventoryOneIcon", &T::TokenInventoryOneIcon);
    AddField(type, "TokenInventoryOneText", &T::TokenInventoryOneText);
    AddField(type, "EventDrawExpireNode", &T::EventDrawExpireNode);
    AddField(type, "DescEventDrawTarget", &T::DescEventDrawTarget);
    AddField(type, "RefreshItemIcon", &T::RefreshItemIcon);
    AddField(type, "RefreshItemCount", &T::RefreshItemCount);
    AddField(type, "RefreshPoolByItemButton", &T::RefreshPoolByItemButton);
    AddField(type, "AccrueTitleText", &T::AccrueTitleText);
    AddField(type, "AccrueCountDownTimeText", &T::AccrueCountDownTimeText);
    AddField(type, "AccrueSlider", &T::AccrueSlider);
    AddField(type, "AccrueProgressText", &T::AccrueProgressText);
    AddField(type, "ClaimAccrueRewardButton", &T::ClaimAccrueRewardButton);
    AddField(type, "AccrueTokenParticle", &T::AccrueTokenParticle);
}
