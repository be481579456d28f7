/*
 * Runs the pass tab, where each entry of PassViewSettings holds the widgets of one pass. Enabling
 * attaches the click listeners and remembers their tokens per entry, then Refresh fills the
 * entries from the player's records and the store price. A purchase or collection started here
 * does not touch the widgets; they change at the next pass refresh notice.
 */
#include "features/shop/pass/PassView.h"

#include "features/shop/pass/PassShop.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "player/PassData.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/widgets/ShowTimeText.h"

using PlinthUtils::Utility;

void PassViewSetting::Describe(engine::RecordDescription<PassViewSetting>& d) {
    using S = PassViewSetting;
    d.Field("PassId", &S::PassId)
        .Field("CostPassButton", &S::CostPassButton)
        .Field("ExtendPassButton", &S::ExtendPassButton)
        .Field("PriceText", &S::PriceText)
        .Field("DisActivePanel", &S::DisActivePanel)
        .Field("CollectButton", &S::CollectButton)
        .Field("MoreThanOneDayPanel", &S::MoreThanOneDayPanel)
        .Field("ActiveLastTimeText", &S::ActiveLastTimeText)
        .Field("LessOneDayPanel", &S::LessOneDayPanel)
        .Field("ShowTimeText", &S::ShowTimeText);
}

void PassView::OnEnable() {
    _bound.clear();
    for (const PassViewSetting& setting : PassViewSettings) {
        // The click handlers outlive this loop, so they capture a copy of the id and not the
        // setting.
        const std::string id = setting.PassId;
        Bound bound;
        bound.collect = Utility::AddButtonClickListener(setting.CollectButton, [id] { pass_shop::Collect(id); });
        // Buying and extending are the same purchase, with the pass id passed along as the item
        // id. The row is looked up at the click, not when the listener is added.
        const auto buy = [id] { pass_shop::Buy(pass_shop::Row(id), id); };
        bound.cost = Utility::AddButtonClickListener(setting.CostPassButton, buy);
        bound.extend = Utility::AddButtonClickListener(setting.ExtendPassButton, buy);
        // One entry is added per setting, even where buttons are unset, so both lists share the
        // same index; OnDisable depends on that.
        _bound.push_back(bound);
    }
    _refreshToken = ViewRespondListener::PassRefreshAction.Add([this] { Refresh(); });
    Refresh();
}

void PassView::OnDisable() {
    // Both sizes bound the loop, in case the settings changed in number since the listeners were
    // added.
    for (size_t i = 0; i < _bound.size() && i < PassViewSettings.size(); ++i) {
        const PassViewSetting& setting = PassViewSettings[i];
        Utility::RemoveButtonClickListener(setting.CollectButton, _bound[i].collect);
        Utility::RemoveButtonClickListener(setting.CostPassButton, _bound[i].cost);
        Utility::RemoveButtonClickListener(setting.ExtendPassButton, _bound[i].extend);
    }
    _bound.clear();
    ViewRespondListener::PassRefreshAction.Remove(_refreshToken);
    _refreshToken = 0;
}

void PassView::Refresh() {
    const int64_t now = Foundation::Utility::GetServerTimeStamp();
    for (const PassViewSetting& setting : PassViewSettings) {
        Utility::SetTextContent(setting.PriceText, pass_shop::PriceText(pass_shop::Row(setting.PassId)));
        const PassData* pass = pass_shop::Record(setting.PassId);
        // A missing record counts as not active. The later tests put this flag first, so a null
        // record is never dereferenced.
        const bool active = pass && pass->IsActive;
        Utility::SetActive(setting.DisActivePanel, !active);
        pass_shop::Show(setting.CostPassButton, !active);
        pass_shop::Show(setting.ExtendPassButton, active);
        pass_shop::Show(setting.CollectButton, active && pass->CheckDailyReward(now));
        // Both time panels are hidden by hand here because the code that chooses between them is
        // skipped; it needs a record.
        if (!active) {
            Utility::SetActive(setting.MoreThanOneDayPanel, false);
            Utility::SetActive(setting.LessOneDayPanel, false);
            continue;
        }
        const int64_t left = pass->RemainTime(now);
        const int32_t days = Foundation::Utility::DurationToDays(left, true);
        // Exactly one of the two panels shows for an active pass: 3 days gives the panel with the
        // number 3, while 1 or 0 days gives the countdown.
        Utility::SetActive(setting.MoreThanOneDayPanel, days > 1);
        Utility::SetActive(setting.LessOneDayPanel, days <= 1);
        if (days > 1) {
            Utility::SetTextContent(setting.ActiveLastTimeText, days);
        } else if (::ShowTimeText* countdown = setting.ShowTimeText.Get()) {
            // The countdown gets no callback, so reaching zero does not refresh the tab; the next
            // pass notice does.
            countdown->SetTime(left, true, nullptr, false);
        }
    }
}

void PassView::RegisterType() {
    auto& registry = engine::ComponentRegistry::Instance();
    // The type is registered once; later calls find the name and return.
    if (registry.Find("PassView")) return;
    auto& type = registry.Register<PassView>("PassView", engine::PhaseNone);
    engine::AddField(type, "PassViewSettings", &PassView::PassViewSettings);
}
