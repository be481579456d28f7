/*
 * Draws one record of the activity log as a card with a gained side, a spent side and an age text.
 * SetData stores the record in the view and then in the model view, whose change event leads to
 * Refresh. Refresh picks the parts to show and hands each named side to GainContent or
 * ConsumeContent, which build a reward list and start filling it. Once a list is filled, or at
 * once when there is nothing to fill, RefreshContent lays the card out and raises the static
 * FinishLoad event, which all cards share.
 */
#include "features/profile/RecentActivityItemView.h"

#include <exception>
#include <memory>

#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/StaticResetRegistry.h"
#include "foundation/Utility.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/rules/YieldItem.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/Layout.h"
#include "player/UserData.h"
#include "ui/widgets/UiYield.h"

namespace {

using PlinthUtils::Utility;

void Show(const engine::NodeRef& node, bool shown) { Utility::SetActive(node, shown); }

template <class W>
void Show(const engine::Ref<W>& widget, bool shown) {
    if (W* w = widget.Get()) w->GetNode()->SetActive(shown);
}

// T must be a YieldItem type, since the result goes into the same list as the items read from the
// record.
template <class T>
std::shared_ptr<YieldItem> CountOne(const std::string& id) {
    auto item = std::make_shared<T>();
    item->Init(id, 1);
    return item;
}

// The side's reward list with one hero, troop and equipment item of count 1 per id. A reward list that does
// not read is logged and shows only those items.
std::shared_ptr<YieldResult> BuildYield(RecentActivityItems& side) {
    std::shared_ptr<YieldResult> result;
    try {
        // The constructor takes text, so the held value is dumped first. Both steps sit inside the
        // try, so a throw from either ends in the empty list below.
        result = std::make_shared<YieldResult>(side.YieldData.dump());
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("RecentActivityItemView: the reward list does not read: ") + e.what());
        result = std::make_shared<YieldResult>();
    }
    for (const HeroRecentActivityData& hero : side.GainHero)
        result->Items.push_back(CountOne<YieldItemHero>(hero.HeroId));
    for (const TroopRecentActivityData& troop : side.GainTroop)
        result->Items.push_back(CountOne<YieldItemTroop>(troop.TroopId));
    for (const std::string& equipment : side.GainEquipment)
        result->Items.push_back(CountOne<YieldItemEquipment>(equipment));
    // The side and the caller share one list object. As the side is passed by reference, the
    // card's stored record carries the built list too.
    side.YieldResult = result;
    return result;
}

}  // namespace

void RecentActivityItemModelView::SetData(const RecentActivityItemData& data) {
    // The record goes in before the event is raised, because DataReady only reports true once it
    // is held.
    _recentActivityItemData = data;
    InvokeDataChangeEvent();
}

void RecentActivityItemView::RefreshRecentActivityItem(RecentActivityItemView* card,
                                                        const RecentActivityItemData& data) {
    if (card) card->SetData(data);
}

void RecentActivityItemView::SetData(const RecentActivityItemData& data) {
    // Stored before the model view is told, because Refresh draws from this copy and not from the
    // model view's.
    _recentActivityItemData = data;
    ModelView().SetData(data);
}

void RecentActivityItemView::Refresh() {
    // Nothing is drawn until a record has been set.
    if (!_recentActivityItemData) return;
    RecentActivityItemData& data = *_recentActivityItemData;
    // Back to a known starting state, so that parts switched on or off for an earlier record do
    // not stay that way when the card is drawn again.
    Show(NoThing, false);
    Show(ChangeTypeText, true);
    Utility::SetTextContent(TopChangePosText, I18N::GetString(data.Action));
    Show(BottomNode, false);
    Show(UiYield, false);
    const bool gained = !data.RecentActivityGain.GainName.empty();
    const bool spent = !data.Consume.ConsumeDataName.empty();
    // Whether a reward list is filling; it lays the card out once its last cell is in.
    bool filling = false;
    // With both sides named, an empty gain shows the NoThing node in place of the gain caption,
    // and the spending is still listed below it.
    if (gained && spent) {
        if (GainContent(data.RecentActivityGain)) {
            filling = true;
        } else {
            Show(NoThing, true);
            Show(ChangeTypeText, false);
        }
        // ConsumeContent stands first on purpose: with the operands swapped, a filling gain list
        // would short-circuit the call and the spent side would not be drawn.
        filling = ConsumeContent(data.Consume) || filling;
    } else if (gained) {
        filling = GainContent(data.RecentActivityGain);
    } else if (spent) {
        filling = ConsumeContent(data.Consume);
    } else {
        Show(UiYield, true);
        Show(NoThing, true);
        Show(ChangeTypeText, false);
    }
    Utility::SetTextContent(ChangeTimeText, GetTimeText(data.Showtime));
    // A card without items still lays itself out, so the screen's waiting indicator goes.
    if (!filling) RefreshContent();
}

// Returns false for a missing widget or an empty list. Refresh then lays the card out itself and
// does not wait for the list's callback.
bool RecentActivityItemView::GainContent(RecentActivityGain& gain) {
    Show(UiYield, true);
    Utility::SetTextContent(ChangeTypeText, I18N::GetString(gain.GainName));
    std::shared_ptr<YieldResult> yield = BuildYield(gain);
    ::UiYield* list = UiYield.Get();
    // The callback can run after this method has returned, so it holds a reference it looks up
    // again and skips a card that is gone.
    if (list) list->Init(yield, false, [self = engine::Ref<RecentActivityItemView>(this)] {
        if (RecentActivityItemView* card = self.Get()) card->RefreshContent();
    }, true);
    return list && !yield->Items.empty();
}

bool RecentActivityItemView::ConsumeContent(ConsumeData& consume) {
    Utility::SetTextContent(BottomChangeTypeText, I18N::GetString(consume.ConsumeDataName));
    Show(BottomNode, true);
    std::shared_ptr<YieldResult> yield = BuildYield(consume);
    ::UiYield* list = BottomUiYield.Get();
    if (list) list->Init(yield, false, [self = engine::Ref<RecentActivityItemView>(this)] {
        if (RecentActivityItemView* card = self.Get()) card->RefreshContent();
    }, true);
    return list && !yield->Items.empty();
}

std::string RecentActivityItemView::GetTimeText(int64_t showtime) {
    const auto& user = UserDataUpdateManager::UserDataInstance;
    // The age is measured against the UpdateTime of the user data and not the device clock;
    // without user data 0 is used.
    return Foundation::Utility::TimestampDurationConversion(user ? user->UpdateTime : 0, showtime);
}

// With both lists filling, each one calls this when done, so a single card can raise FinishLoad
// twice. Listeners have to cope with repeats. The layout is rebuilt before the event, so they find
// the card at its new size.
void RecentActivityItemView::RefreshContent() {
    if (engine::Node* layout = ItemView.Get()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*layout);
    FinishLoad.Invoke();
}

void RecentActivityItemView::RegisterType() {
    // Registered even when the type already is, so a list run again after the resets were emptied has it.
    StaticResetRegistry::Add("RecentActivityItemView", &RecentActivityItemView::ResetStaticFields);
    using T = RecentActivityItemView;
    auto& registry = engine::ComponentRegistry::Instance();
    // A second call stops here, so the type and its fields are entered once.
    if (registry.Find("RecentActivityItemView")) return;
    auto& type = registry.Register<T>("RecentActivityItemView", engine::PhaseEndOfFrame);
    engine::AddField(type, "ChangeTimeText", &T::ChangeTimeText);
    engine::AddField(type, "ChangeTypeText", &T::ChangeTypeText);
    engine::AddField(type, "BottomChangeTypeText", &T::BottomChangeTypeText);
    engine::AddField(type, "TopChangePosText", &T::TopChangePosText);
    engine::AddField(type, "BottomNode", &T::BottomNode);
    engine::AddField(type, "UiYield", &T::UiYield);
    engine::AddField(type, "BottomUiYield", &T::BottomUiYield);
    engine::AddField(type, "ItemView", &T::ItemView);
    engine::AddField(type, "Content", &T::Content);
    engine::AddField(type, "NoThing", &T::NoThing);
}
