/*
 * Draws a summon pool's page, turns it from pool to pool and starts the pulls. SetData loads the
 * model and sets up the carousel; Refresh then paints the model's values onto the widgets. A click
 * or swipe moves _currentIndex and _summonId at once, while the model follows in WaitFinishMove
 * when the page has faded out, so the two ids differ during a move. A pull is checked first, then
 * handed to the effect screen, which runs the action that sends it. Templates load asynchronously
 * and are dropped when _instanceShow has changed meanwhile.
 */
#include "features/summon/SummonShowView.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "base/CompositeFormat.h"
#include "battle/flow/BattleFeatureHooks.h"
#include "battle/flow/TutorialStepEventEnum.h"
#include "features/buildings/BuildingConfirmCostGemView.h"
#include "features/shop/exchange/ExchangeShopWidgets.h"
#include "features/summon/RateDetailView.h"
#include "features/summon/SummonHeroReceive.h"
#include "features/summon/SummonPageItems.h"
#include "features/summon/SummonShowEffectView.h"
#include "features/summon/UseAmBoxCommand.h"
#include "features/summon/UserSummonCommand.h"
#include "features/tutorial/TutorialManager.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "foundation/game/GetSpriteUtil.h"
#include "foundation/ui/FloatTarget.h"
#include "gamedata/records/summon/GdsSummon.h"
#include "gamedata/settings/GdsSetting.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Node.h"
#include "platform/engine/Template.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/LoopEndlessListView.h"
#include "player/UserData.h"
#include "player/records/SummonRecords.h"
#include "startup/assets/AssetBundleManager.h"
#include "startup/boot/StartupHooks.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"
#include "ui/params/BuildingParams.h"
#include "ui/widgets/FloatView.h"
#include "ui/widgets/FloatViewType.h"
#include "ui/widgets/ShowTimeText.h"

using PlinthUtils::Utility;

namespace {

void Show(const engine::NodeRef& node, bool show) { Utility::SetActive(node, show); }
template <class W>
void Show(const engine::Ref<W>& widget, bool show) {
    // A widget missing from the template is passed over, so callers need no check of their own.
    if (W* shown = widget.Get()) shown->GetNode()->SetActive(show);
}
template <class W>
engine::NodeRef NodeOf(const engine::Ref<W>& widget) {
    return widget.Get() ? engine::NodeRef(widget->GetNode()) : engine::NodeRef();
}

// An empty address keeps the sprite already shown. The callback captures the widget reference by
// value, because the sprite may arrive after this call has returned.
void LoadSprite(const std::string& address, const engine::Ref<engine::Image>& image, engine::Object* owner) {
    if (address.empty() || !image.Get()) return;
    GetSpriteUtil::GetSpriteAsync(
        address, [image](const engine::AssetRef& sprite, engine::Object*) { Utility::SetImageSprite(image, sprite); },
        owner);
}

void LoadElementBackground(ElementEnum element, const engine::Ref<engine::Image>& image, engine::Object* owner) {
    if (!image.Get()) return;
    GetSpriteUtil::GetHeroTroopImageBackgroundAsync(
        element, [image](const engine::AssetRef& sprite, engine::Object*) { Utility::SetImageSprite(image, sprite); },
        owner);
}

// The sounds of the sound manager, by their effect keys.
void ErrorSound() { StartupHooks::PlayErrorButtonClick(); }
void CostSound() { StartupHooks::PlayCostButtonClick(); }

}  // namespace

// The over-time subscription is made in SetData and is not part of Unbind, so a screen destroyed
// without being closed has to drop it here.
SummonShowView::~SummonShowView() {
    UserSummonCommand::SummonOverTimeEvent.Remove(overTimeToken_);
    BuildingConfirmCostGemView::IsConfirmSummon.Remove(confirmToken_);
    SummonHeroReceive::SummonClickEvent.Remove(repeatToken_);
}

// Having exactly enough is not marked red: 3 of 10 colours the first number red, 10 of 10 leaves
// it in the normal colour.
std::string SummonShowView::CounterText(int32_t held, int32_t needed) {
    return base::Format("<color={0}>{1}</color>/<color= #FFEDD1>{2}</color>",
                        {std::string(held < needed ? "#F14845" : "#FFEDD1"), held, needed});
}

// The condition says whether an item pays. If it does, the item's icon is loaded from the address;
// otherwise the address is ignored and the gem icon is shown.
void SummonShowView::SetSprite(bool condition, const std::string& address, const engine::Ref<engine::Image>& image,
                               engine::Object* owner) {
    if (condition) {
        LoadSprite(address, image, owner);
        return;
    }
    if (!image.Get()) return;
    GetSpriteUtil::GetResourceIconByResourceTypeAsync(
        PlayerResourceEnum::Gem,
        [image](const engine::AssetRef& sprite, engine::Object*) { Utility::SetImageSprite(image, sprite); }, owner);
}

// Maps an endless carousel position to a list index, with -1 for an empty list. In C++ the
// remainder of a negative number is not positive, hence the shift by one. With 5 pools, 7 gives 2,
// -1 gives 5 + 0 - 1 = 4, -5 gives 5 - 4 - 1 = 0, and -6 gives 4 again.
int32_t SummonShowView::WrapIndex(int32_t position, int32_t count) {
    if (count <= 0) return -1;
    return position >= 0 ? position % count : count + ((position + 1) % count) - 1;
}

// Returns an empty id when there are no pools, which OnGetItemByIndex takes as nothing to show.
std::string SummonShowView::PoolAt(int32_t position) {
    const std::vector<std::string>& list = ModelView().SummonList;
    const int32_t index = WrapIndex(position, static_cast<int32_t>(list.size()));
    return index < 0 ? std::string() : list[static_cast<size_t>(index)];
}

void SummonShowView::SetData(const std::any& param) {
    const std::string* id = std::any_cast<std::string>(&param);
    if (!id) return;
    _summonId = *id;
    // Removing first keeps it at one subscription when the page is given a pool again while open.
    UserSummonCommand::SummonOverTimeEvent.Remove(overTimeToken_);
    overTimeToken_ = UserSummonCommand::SummonOverTimeEvent.Add([this](std::string text) { SendOverTimeError(text); });
    ModelView().SetData(_summonId);
    // The pool list comes with the model; the carousel needs it now.
    ModelView().UpdateInternalData();
    // A page hidden in the middle of a turn may have been left faded out, so it starts fully
    // visible.
    if (engine::CanvasGroup* group = FadeGroup.Get()) group->alpha = 1.0f;
    InitScrollData();
    ControlSummonScroll.Invoke(false);
}

void SummonShowView::SendOverTimeError(const std::string& text) {
    StartupHooks::ReportError(std::string(OverTimeTag), text, LogKind::Error);
}

// The change types that concern this page come from a registered field, so they are set with the
// template and not in code.
void SummonShowView::OnCreate() {
    AbstractUiViewBase<SummonShowModelView>::OnCreate();
    ModelView().SetListenToUserDataCommandTypeEnumHashSet(
        std::span<const UserDataChangeTypeEnum>(UserDataCommandTypeEnums.data(), UserDataCommandTypeEnums.size()));
}

// Connects the buttons and the two events that bring a pull back to this page: the gem
// confirmation and the repeat from the results screen. BeforeBaseOnDisable undoes this through
// Unbind, so the two must stay in step.
void SummonShowView::BeforeBaseOnEnable() {
    auto bind = [this](const engine::Ref<engine::Button>& button, std::function<void()> action) {
        // A zero token means that no listener was added, for instance for a button the template
        // lacks, so there is nothing to remember for removal.
        if (EventToken token = Utility::AddButtonClickListener(button, std::move(action)))
            bound_.emplace_back(button, token);
    };
    bind(OpenAmBoxButton, [this] { OpenAmBoxButtonClick(); });
    bind(SingleTimesButton, [this] { SummonButtonClick(0); });
    bind(TenTimesButton, [this] { SummonButtonClick(1); });
    bind(ThirtyTimesButton, [this] { SummonButtonClick(2); });
    bind(DetailButton, [this] { DetailButtonClick(); });
    bind(SummonDisplayHeroButton, [this] { SummonDisplayHeroButtonClick(); });
    bind(CloseButton, [this] { CloseMethod(); });
    bind(LeftButton, [this] { LeftButtonClick(); });
    bind(RightButton, [this] { RightButtonClick(); });
    confirmToken_ = BuildingConfirmCostGemView::IsConfirmSummon.Add(
        [this](int32_t timesIndex, const std::string& pool) { CostGemSummon(timesIndex, pool); });
    repeatToken_ = SummonHeroReceive::SummonClickEvent.Add(
        [this](int32_t timesIndex, const std::string& pool) { SummonButtonClickEvent(timesIndex, pool); });
    BattleFeatureHooks::BroadcastTutorialStep(TutorialStepEventEnum::SummonConfirm);
}

void SummonShowView::Unbind() {
    for (auto& [button, token] : bound_) Utility::RemoveButtonClickListener(button, token);
    bound_.clear();
    // The pull and detail buttons lose every listener.
    for (const engine::Ref<engine::Button>* button :
         {&SingleTimesButton, &TenTimesButton, &ThirtyTimesButton, &DetailButton})
        if (engine::Button* shown = button->Get()) shown->onClick.RemoveAllListeners();
    BuildingConfirmCostGemView::IsConfirmSummon.Remove(confirmToken_);
    SummonHeroReceive::SummonClickEvent.Remove(repeatToken_);
    // The tokens are zeroed because the destructor removes by them once more.
    confirmToken_ = repeatToken_ = 0;
}

// The counter is raised before the instances are released, so a template that arrives later cannot
// put a new one into an emptied slot.
void SummonShowView::BeforeBaseOnDisable() {
    Unbind();
    StopAllRoutines();
    // WaitFinishMove would have reset this at its end but has just been stopped. Left set, it
    // would keep the arrows hidden at the next Refresh.
    _moving = false;
    ++_instanceShow;
    ReleaseInstance(_summonShowEffect);
    ReleaseInstance(_showViewTitleNode);
    _mouseDown = false;
}

// Empties the slot whether or not its node still exists, so it can be called on one that was never
// filled.
void SummonShowView::ReleaseInstance(engine::NodeRef& slot) {
    if (engine::Node* node = slot.Get()) {
        engine::Engine* engine = node->GetEngine();
        (engine ? engine : engine::Engine::Current())->Destroy(node);
    }
    slot = nullptr;
}

// Replaces the slot's instance on arrival and not on request, so the old one stays visible until
// the new one is ready. The slot is captured by reference and must be a member of this screen; the
// callback checks the screen before using it.
void SummonShowView::PlaceInstance(const std::string& address, const engine::NodeRef& holder, engine::NodeRef& slot,
                                   bool asFirst) {
    AssetBundleManager::LoadAsync<engine::Template>(
        address,
        AssetBundleManager::LoadComplete<engine::Template>([self = engine::Ref<SummonShowView>(this),
                                                            show = _instanceShow, holder, asFirst,
                                                            &slot](const std::string&, const engine::Template* loaded) {
            SummonShowView* view = self.Get();
            engine::Node* parent = holder.Get();
            if (!view || view->_instanceShow != show || !loaded || !parent) return;
            view->ReleaseInstance(slot);
            engine::Engine* engine = view->GetNode()->GetEngine();
            engine::Node* made = (engine ? engine : engine::Engine::Current())->Instantiate(*loaded, parent);
            made->Rect().anchoredPosition = {0, 0};
            made->Rect().localScale = {1, 1, 1};
            if (asFirst) made->SetSiblingIndex(0);
            slot = made;
            // During a turn _summonId already names the next pool while the model still holds the
            // old one. An effect that arrives then belongs to the pool being left and stays
            // switched off.
            if (&slot == &view->_summonShowEffect) made->SetActive(view->_summonId == view->ModelView().SummonId);
        }),
        this);
}

// Paints the whole page from the model. The same widgets serve every pool, so a branch that shows
// something needs a counterpart that hides it, or the last pool's state would remain.
void SummonShowView::Refresh() {
    SummonShowModelView& m = ModelView();
    const std::shared_ptr<::UserData> user = m.UserData();
    const int32_t extraFree = user ? user->ExtraFreeDailySummonTimes : 0;
    // 1. Effect.
    if (!m.SummonShowViewEffect.empty())
        PlaceInstance(m.SummonShowViewEffect, SummonShowViewEffectContent, _summonShowEffect, false);
    // 2, 3. Bottom and information line.
    LoadSprite(m.ShowViewBottomBg, ShowViewBottomBg, this);
    // A pool with a daily free pull gets one of two fixed lines, depending on the extra pull from
    // the daily pass; other pools use the line of their display setting.
    if (m.SummonShowFree)
        Utility::SetTextContent(
            ShowViewInfoKey, I18N::GetString(extraFree > 0 ? "ui_summon_daily_adinfo_1" : "ui_summon_daily_adinfo_0"));
    else
        Utility::SetTextContent(ShowViewInfoKey, I18N::GetString(m.ShowViewInfoKey));
    // 4. Title.
    if (!m.ShowViewTitle.empty()) {
        PlaceInstance(m.ShowViewTitle, SummonTitleContent, _showViewTitleNode, true);
        Show(SummonTitleContent, true);
    } else {
        Show(SummonTitleContent, false);
    }
    // 5. Countdown and the panels.
    Show(SummonCountDownNode, m.SummonCountDown);
    SummonTimeDown();
    RefreshEpicGuaranteeData();
    RefreshMonthHeroData();
    RefreshSeasonHeroData();
    // 6. Texts.
    Utility::SetTextContent(SummonDisplayNameText, I18N::GetString(m.SummonTopTitle));
    if (!m.SummonDescription.empty())
        Utility::SetTextContent(SummonDescriptionText, I18N::GetString(m.SummonDescription));
    // 7.
    Show(ThirtyTimesButton, m.HaveThirtyTimes);
    // Both counters start hidden, and the single, ten and thirty sections below show them when an
    // item price calls for it. Moving these two lines further down would undo that.
    Show(TokenInventoryTen, false);
    Show(TokenInventoryThirty, false);
    // 8. Single pull.
    if (m.CostUseFreeTimes1 || m.IsShowGuideFree) {
        Show(FreeTimeText, false);
        Show(SingleTimesFreeImageX, !m.IsShowGuideFree);
        Show(EpicFreeImage, m.IsShowGuideFree);
        Show(SingleTimesText, false);
        Show(SingleTimesImage, false);
        Show(TokenInventory, false);
    } else {
        Show(EpicFreeImage, false);
        Show(FreeTimeText, m.SummonShowFree);
        if (m.SummonShowFree)
            if (ShowTimeText* timer = FreeTimeText.Get()) {
                const GdsSetting* setting = GdsManager::GdsSetting();
                const int64_t duration = setting && setting->Player ? setting->Player->FreeSummonDur : 0;
                // The time until the next free pull is the last one plus the waiting time, less
                // now: with a wait of 100, a last pull at 1000 and the clock at 1040, 60 seconds
                // are left.
                const int64_t left = duration + m.SummonLastFreeTime - UserDataUpdateManager::Time;
                timer->SetTime(static_cast<int32_t>(left), true, nullptr, false);  // 32-bit, as the timer counts
            }
        Show(SingleTimesFreeImageX, false);
        Show(SingleTimesText, true);
        Show(SingleTimesImage, true);
        if (m.CostUseItem1) {
            Utility::SetTextContent(SingleTimesText, m.CostItemNum);
            LoadSprite(m.CostIconPath1, TokenInventoryIcon, this);
            Utility::SetTextContent(TokenInventoryNum, m.Cost1);
            Utility::SetTextContent(TokenInventoryNumTen, CounterText(m.OwnItemNumTen, m.CostItemNumTen));
            Show(TokenInventoryTen, m.CostItemNumTen > 0);
            // When the ten pull is paid with an item as well, its own section loads this icon, so
            // it is loaded here only for the other case.
            if (!m.CostUseItem10) LoadSprite(m.CostIconPath1, TokenInventoryIconTen, this);
        } else {
            Utility::SetTextContent(SingleTimesText, m.Cost1);
        }
        // For a price of several items the plain number written above is replaced by held against
        // needed. This also applies when the item does not pay, so the player sees how many are
        // lacking.
        if (m.CostItemNum > 1) {
            Utility::SetTextContent(TokenInventoryNum, CounterText(m.OwnItemNum, m.CostItemNum));
            LoadSprite(m.CostIconPath1, TokenInventoryIcon, this);
        }
        SetSprite(m.CostUseItem1, m.CostIconPath1, SingleTimesImage, this);
        bool inventory = m.CostUseItem1 || m.CostItemNum > 1;
        // Pool "2" shows the counter only once the player's first-pull record holds a true entry
        // under "1". A missing record counts as not yet.
        if (m.SummonId == "2") {
            const SummonClass* record = user && user->SummonDictionary ? user->SummonDictionary->get("2") : nullptr;
            const bool* first = record && record->PoolFirstDictionary ? record->PoolFirstDictionary->get("1") : nullptr;
            inventory = inventory && first && *first;
        }
        Show(TokenInventory, inventory);
    }
    // 9. Ten pulls.
    if (m.CostUseFreeTimes10) {
        Show(ManyTimesFreeText, true);
        Show(ManyTimesText, false);
        Show(ManyTimesImage, false);
    } else {
        Show(ManyTimesFreeText, false);
        Show(ManyTimesText, true);
        Show(ManyTimesImage, true);
        Utility::SetTextContent(ManyTimesText, m.Cost10);
        SetSprite(m.CostUseItem10, m.CostIconPath10, ManyTimesImage, this);
        if (m.CostUseItem10) {
            Utility::SetTextContent(ManyTimesText, m.CostItemNumTen);
            Utility::SetTextContent(TokenInventoryNumTen, CounterText(m.OwnItemNumTen, m.CostItemNumTen));
            Show(TokenInventoryTen, true);
            LoadSprite(m.CostIconPath10, TokenInventoryIconTen, this);
            // The thirty counter is previewed with the ten pull's item. If an item also pays for
            // thirty pulls, the next section overwrites the number and loads the icon.
            if (m.HaveThirtyTimes) {
                Utility::SetTextContent(TokenInventoryNumThirty, CounterText(m.OwnItemNumTen, m.CostItemNumThirty));
                Show(TokenInventoryThirty, m.CostItemNumThirty > 0);
                if (!m.CostUseItem30) LoadSprite(m.CostIconPath10, TokenInventoryIconThirty, this);
            }
        }
    }
    // 10. Thirty pulls.
    if (m.HaveThirtyTimes && m.CostUseFreeTimes30) {
        Show(ThirtyTimesFreeText, true);
        Show(ThirtyTimesText, false);
        Show(ThirtyTimesImage, false);
    } else {
        Show(ThirtyTimesFreeText, false);
        Show(ThirtyTimesText, true);
        Show(ThirtyTimesImage, true);
        Utility::SetTextContent(ThirtyTimesText, m.Cost30);
        SetSprite(m.CostUseItem30, m.CostIconPath30, ThirtyTimesImage, this);
        if (m.CostUseItem30) {
            Utility::SetTextContent(ThirtyTimesText, m.CostItemNumThirty);
            Utility::SetTextContent(TokenInventoryNumThirty, CounterText(m.OwnItemNumThirty, m.CostItemNumThirty));
            Show(TokenInventoryThirty, true);
            LoadSprite(m.CostIconPath30, TokenInventoryIconThirty, this);
        }
    }
    // 11. Free label.
    std::string free = I18N::GetString("ui_free");
    // The label counts the regular free pull too, so one extra pull shows "X2".
    if (extraFree > 0) free += "X" + std::to_string(extraFree + 1);
    Utility::SetTextContent(SingleTimesFreeText, free);
    // 12. Box. A box of no pulls a cycle shows empty and never opens (it would divide by zero).
    if (m.AmBoxId.empty()) {
        Show(AmBoxNode, false);
    } else {
        const int32_t p = m.SummonTimesAmBox;
        const int32_t k = m.AmBoxTimes;
        // With 23 pulls and 10 needed per box, 3 count toward the next box, the bar is filled to
        // 0.3 and 2 boxes are reported.
        const int32_t progress = k > 0 ? p % k : 0;
        const int32_t openable = k > 0 ? p / k : 0;
        // The glow also asks whether the cycle still allows an opening, so it goes out when the
        // limit is reached even if enough pulls remain.
        Show(AmBoxEffectNode, k > 0 && m.OpenBoxTimesAmBox < m.AmBoxMaxTimesPerCycle && p >= k);
        Show(AmBoxNode, true);
        LoadSprite(m.AmBoxImage, AmBoxImage, this);
        if (engine::Image* slider = AmBoxImageSlider.Get())
            slider->SetFillAmount(k > 0 ? static_cast<float>(progress) / static_cast<float>(k) : 0.0f);
        Show(AmBoxNum, true);
        Utility::SetTextContent(AmBoxNum, base::Format("{0}/{1}", {progress, k}));
        Show(AmBoxRed, openable > 0);
        Utility::SetTextContent(CanOpenNumberText, openable);
    }
    // 13. While the carousel moves the arrows stay hidden; the end of the fade-in shows them.
    Show(LeftButton, !_moving);
    Show(RightButton, !_moving);
}

// Either the description or the countdown is shown. The countdown closes the page when it ends, so
// the timer is started only with time left.
void SummonShowView::SummonTimeDown() {
    SummonShowModelView& m = ModelView();
    Show(DescText, !m.SummonCountDown);
    // A count of the pool shown before stops, so its end cannot close this one.
    if (ShowTimeText* timer = SummonTimeText.Get()) timer->SetTime(0, false, nullptr, false);
    if (!m.SummonCountDown) {
        Utility::SetTextContent(DescText, I18N::GetString(m.SummonDescription));
        return;
    }
    const int64_t now = UserDataUpdateManager::Time;
    int64_t left = 0;
    if (m.IsElementPool) {
        // A turn of no length has no countdown (the remainder would divide by zero).
        const int64_t d = m.SummonElementalDuration;
        const std::shared_ptr<::UserData> user = m.UserData();
        if (d > 0 && user) {
            // Turns are counted from the player's registration. With a turn of 100 and 250 seconds
            // since then, 50 have passed and 50 are left. A clock before the registration gives a
            // negative remainder, which adding one turn brings into range. Exactly at a change a
            // full turn is left.
            int64_t since = (now - user->RegisterTime) % d;
            if (since < 0) since += d;
            left = d - since;
        }
    } else {
        left = m.EndTime - now;
    }
    if (left > 0)
        if (ShowTimeText* timer = SummonTimeText.Get())
            timer->SetTime(
                left, true,
                [self = engine::Ref<SummonShowView>(this)] {
                    // The timer may end after the page is gone, so the reference is checked before
                    // closing.
                    if (SummonShowView* view = self.Get()) view->CloseMethod();
                },
                false);
}

// One description area serves several notices. The guarantee comes first; without it the normal
// text shows unless a month or season hero panel is due, which needs a pool that can give the
// hero, tips that are open and a hero in force.
void SummonShowView::RefreshEpicGuaranteeData() {
    SummonShowModelView& m = ModelView();
    const bool guarantee = m.ShowEpicGuaranteeInfoTip && m.PoolGuaranteeShow;
    if (guarantee)
        Show(NormalDescNode, false);
    else
        Show(NormalDescNode, !m.PoolCanGetMonthHero || m.ShowMonthHeroTips != GdsEnumOpenType::Open ||
                                 (!m.ThisMonthHaveMonthHero && !m.ThisMonthHaveSeasonHero));
    Show(EpicGuaranteeInfoNode, guarantee);
    if (!guarantee) return;
    const int32_t* needed = m.EpicGuaranteeInfo.get(std::string(UserSummonCommand::GuaranteeKey));
    // With 10 needed and 3 made, 7 are left. Anything below 2 shows as 1, so the text does not
    // reach zero or go negative when the count has run past the guarantee.
    int32_t left = (needed ? *needed : 0) - m.HaveSummonTimes;
    if (left < 2) left = 1;
    Utility::SetTextContent(EpicGuaranteeInfo, I18N::GetString("epic_summon_guarantee_info_new_1", {left}));
}

void SummonShowView::RefreshMonthHeroData() {
    SummonShowModelView& m = ModelView();
    Show(GuaranteeInfo,
         m.PoolCanGetMonthHero && m.ShowMonthHeroTips == GdsEnumOpenType::Open && m.ThisMonthHaveMonthHero);
    // With the panel hidden its contents do not matter, and the model's hero fields may still
    // describe an earlier hero.
    if (!m.ThisMonthHaveMonthHero) return;
    // Once the hero has been gained the text congratulates; before that it names the pulls left,
    // for example a limit of 80 less 30 made gives 50.
    if (m.HaveGetMonthHero)
        Utility::SetTextContent(MonthHeroTip, I18N::GetString("month_hero_congrats"));
    else
        Utility::SetTextContent(
            MonthHeroTip,
            I18N::GetString("month_hero_guarantee_info_3", {m.SummonTimesCanGetMonthHero - m.HaveSummonMonthHeroTimes,
                                                            I18N::GetString(m.MonthHeroName)}));
    LoadSprite(m.HeroIcon, MonthHeroNameImage, this);
    LoadElementBackground(m.MonthHeroElement, MonthHeroBg, this);
    Utility::ShowNodeCount(&MonthHeroStar, m.MonthHeroStar);
}

// Works like RefreshMonthHeroData and shares its hero fields, since the model sets at most one of
// the two flags at a time.
void SummonShowView::RefreshSeasonHeroData() {
    SummonShowModelView& m = ModelView();
    Show(SeasonHeroBar,
         m.PoolCanGetMonthHero && m.ShowMonthHeroTips == GdsEnumOpenType::Open && m.ThisMonthHaveSeasonHero);
    if (!m.ThisMonthHaveSeasonHero) return;
    LoadSprite(m.HeroIcon, SeasonHeroIcon, this);
    LoadElementBackground(m.MonthHeroElement, SeasonHeroBg, this);
    // The raised rate ends when the hero has been gained, so its arrow and explanation go, while
    // the rate itself stays visible.
    Show(SeasonHeroRateUpArrow, !m.HaveGetMonthHero);
    Show(SeasonHeroDesc, !m.HaveGetMonthHero);
    Utility::SetTextContent(SeasonHeroRate, m.SeasonHeroRate);
}

// Sends nothing itself: the pull goes into OpenAction, which the effect screen runs when it
// receives its parameter. Pool and size are copied into the action, and the model drops the pull
// if its pool has changed by then.
void SummonShowView::OpenEffectScreen(int32_t timesIndex, const std::string& summonId) {
    UiManager* manager = UiManager::Instance();
    if (!manager) return;
    SummonShowEffectView::ViewParam param;
    param.SummonId = ModelView().SummonId;
    param.OpenAction = [self = engine::Ref<SummonShowView>(this), timesIndex, summonId] {
        if (SummonShowView* view = self.Get()) view->ModelView().SummonButtonClick(timesIndex, summonId);
    };
    manager->ShowUi(EffectScreen, std::move(param));
}

// Has three outcomes: a pull that cannot be paid leads to the gem shortage window, a gem price
// asks for confirmation, and the rest goes straight to the effect screen.
void SummonShowView::SummonButtonClick(int32_t timesIndex) {
    SummonShowModelView& m = ModelView();
    // Items, gems and the free timer may have changed since the page was painted, so the price is
    // worked out again before the click is judged.
    m.GetSummonButtonChange();
    // Index 0 is the single pull, 1 the ten pull, and any other value is treated as the thirty
    // pull in all four choices.
    const bool item = timesIndex == 0 ? m.CostUseItem1 : timesIndex == 1 ? m.CostUseItem10 : m.CostUseItem30;
    const bool free = timesIndex == 0   ? m.CostUseFreeTimes1
                      : timesIndex == 1 ? m.CostUseFreeTimes10
                                        : m.CostUseFreeTimes30;
    const bool gem = timesIndex == 0 ? m.CostGem1 : timesIndex == 1 ? m.CostGem10 : m.CostGem30;
    const int32_t cost = timesIndex == 0 ? m.Cost1 : timesIndex == 1 ? m.Cost10 : m.Cost30;
    if (!item && !free && !gem) {
        ErrorSound();
        ViewHelper::ShowGemNotEnoughResourceView(timesIndex == 0   ? m.CostNeedBGem1
                                                 : timesIndex == 1 ? m.CostNeedBGem10
                                                                   : m.CostNeedBGem30);
        return;
    }
    // The confirmation gets the pool and the size so that both come back through IsConfirmSummon
    // to CostGemSummon. Items, free pulls and a price of 0 skip the question.
    if (!item && !free && cost > 0) {
        ErrorSound();
        ViewHelper::ShowBuildingConfirmCostGemView(UseView::Summon, std::string(), WantedType::None, cost, nullptr,
                                                   std::any(m.SummonId), timesIndex);
        return;
    }
    CostSound();
    OpenEffectScreen(timesIndex, m.SummonId);
}

// The answer may come for a pool the page no longer shows, in which case no pull is started. The
// scroll event is sent either way.
void SummonShowView::CostGemSummon(int32_t timesIndex, const std::string& summonId) {
    if (summonId == ModelView().SummonId) OpenEffectScreen(timesIndex, summonId);
    ControlSummonScroll.Invoke(true);
}

// A repeat from the results screen goes through the full check again, including the gem
// confirmation, because the first pull may have used up the items.
void SummonShowView::SummonButtonClickEvent(int32_t timesIndex, const std::string& summonId) {
    if (summonId == ModelView().SummonId) SummonButtonClick(timesIndex);
}

// Opens a box when enough pulls are gathered and the cycle allows it. Otherwise a window explains
// the box, preceded by a notice if the limit is the reason. With 23 pulls, 10 per box and 2 of 5
// opened, the command runs; with 5 of 5 opened, notice and window appear.
void SummonShowView::OpenAmBoxButtonClick() {
    SummonShowModelView& m = ModelView();
    const int32_t p = m.SummonTimesAmBox;
    const int32_t k = m.AmBoxTimes;
    const int32_t o = m.OpenBoxTimesAmBox;
    const int32_t c = m.AmBoxMaxTimesPerCycle;
    // A box of no pulls a cycle never opens.
    const bool ready = k > 0 && p >= k;
    if (ready && o < c) {
        ControlSummonScroll.Invoke(true);
        std::make_shared<UseAmBoxCommand>(UserDataUpdateManager::Time, m.UserData(), m.AmBoxId)->Execute();
        return;
    }
    if (ready) CommonNoticeTip::ShowNoticeTipAction.Invoke(I18N::GetString("error_30023"), false);
    engine::Node* target = AmBoxImage.Get() ? AmBoxImage->GetNode() : nullptr;
    const std::string title = I18N::GetString(m.SummonName);
    const std::string desc = I18N::GetString(m.AmBoxInfo);
    const std::string opened = I18N::GetString("summon_ambox_opened_times", {o});
    const std::string left = I18N::GetString("summon_ambox_left_times", {c - o});
    // The texts are captured by value, as the callback may run after this method has returned.
    ViewHelper::ShowNormalFloatWindow(FloatViewType::Resource, [=](FloatView* view) {
        if (view) view->AmBoxSetData(target, title, desc, opened, left, FloatViewAlignmentType::BottomMiddle, 0, 0);
    });
}

void SummonShowView::DetailButtonClick() {
    StartupHooks::PlayNormalButtonClick();
    SummonShowModelView& m = ModelView();
    ::RateDetailView* panel = RateDetailView.Get();
    if (!panel) return;
    if (m.ThisMonthHaveSeasonHero) {
        std::string rate = m.SeasonHeroRate;
        // The model's rate already ends in a percent sign, which is taken out so the number alone
        // is passed: "1.50%" becomes "1.50".
        rate.erase(std::remove(rate.begin(), rate.end(), '%'), rate.end());
        panel->SetData("ui_summon_rates", m.SummonRatesDisplay, std::vector<std::string>{rate});
    } else {
        panel->SetData("ui_summon_rates", m.SummonRatesDisplay);
    }
}

void SummonShowView::SummonDisplayHeroButtonClick() {
    if (UiManager* manager = UiManager::Instance()) manager->ShowUi(PreviewScreen, ModelView().ItemList);
}

// Runs each time the page gets a pool. The list is built once with OnGetItemByIndex as its source,
// and later calls only move it and rebuild the dots.
void SummonShowView::InitScrollData() {
    engine::LoopEndlessListView* list = PoolCarousel.Get();
    if (!list) return;
    engine::LoopEndlessListViewInitParam param;
    param.distanceForRecycle0 = param.distanceForRecycle1 = 300;
    param.distanceForNew0 = param.distanceForNew1 = 200;
    param.smoothDumpRate = 0.25f;
    param.snapFinishThreshold = 0.1f;
    param.snapVecThreshold = 145;
    param.itemDefaultWithPaddingSize = 20;
    if (!list->ListViewInited())
        list->InitListView(
            0, [this](engine::LoopEndlessListView& v, int position) { return OnGetItemByIndex(v, position); }, &param);
    if (_summonId.empty()) return;
    const std::vector<std::string>& pools = ModelView().SummonList;
    const auto found = std::ranges::find(pools, _summonId);
    // A pool that is not in the list falls back to the first position.
    _currentIndex = found == pools.end() ? 0 : static_cast<int32_t>(found - pools.begin());
    list->MovePanelToItemIndex(_currentIndex);
    list->RefreshAllShownItem();
    // Lets MoveTo accept clicks again, including after a turn that was cut off when the page was
    // hidden.
    _waitMoveFinish = true;
    std::vector<std::string> ids(pools.begin(), pools.end());
    ::SummonDot* dotTemplate = SummonDot.Get();
    if (!dotTemplate) return;
    const std::string shown = ModelView().SummonId;
    ViewBaseComponent::RefreshItemList<::SummonDot, std::string>(
        _summonDots, &ids, dotTemplate,
        [shown](::SummonDot* dot, const std::string& id) { ::SummonDot::ProcessItem(dot, id, shown); },
        SummonDotContent.Get());
}

// The list asks for positions on either side without end, so PoolAt wraps them. With no pools,
// null tells the list that there is no page to place.
engine::Node* SummonShowView::OnGetItemByIndex(engine::LoopEndlessListView& list, int32_t position) {
    const std::string pool = PoolAt(position);
    if (pool.empty()) return nullptr;
    engine::Node* item = list.NewListViewItem(PageTemplate);
    if (!item) return nullptr;
    if (auto* page = item->GetComponent<SummonBgContent>()) page->SetData(pool);
    if (auto* group = item->GetComponent<engine::CanvasGroup>()) group->alpha = 1.0f;
    return item;
}

void SummonShowView::LeftButtonClick() { MoveTo(-1); }
void SummonShowView::RightButtonClick() { MoveTo(1); }

// Starts one turn at a time. A click is ignored while the last turn is fading, while the list is
// still snapping, or when the page nearest the snap point is not the current one.
void SummonShowView::MoveTo(int32_t step) {
    engine::LoopEndlessListView* list = PoolCarousel.Get();
    // With no pools there is nothing to turn to.
    if (!list || ModelView().SummonList.empty()) return;
    if (!_waitMoveFinish || list->IsSnapping() || list->CurSnapNearestItemIndex() != _currentIndex) return;
    // The position is not wrapped here: one step left from 0 gives -1, which PoolAt turns into the
    // last pool. The carousel thus goes on in the same direction and does not run back through the
    // list.
    _currentIndex += step;
    _waitMoveFinish = false;
    _moving = true;
    list->SetSnapTargetItemIndex(_currentIndex);
    ButtonShow();
    StartRoutine(WaitFinishMove());
}

// Moves dots, held items and listeners to the new pool at once, before the page behind them has
// changed. It reads _currentIndex, so MoveTo has to advance that first.
void SummonShowView::ButtonShow() {
    Show(LeftButton, false);
    Show(RightButton, false);
    const std::string pool = PoolAt(_currentIndex);
    for (auto& dot : _summonDots)
        if (::SummonDot* shown = dot.Get()) shown->Show(pool);
    _summonId = pool;
    SummonChange.Invoke(_summonId);
    ChangeUseItem();
}

// The model is switched between the two fades, so the texts and pictures change while the page is
// invisible. _moving stays set until the end, which keeps a Refresh in between from bringing back
// the arrows.
engine::Routine SummonShowView::WaitFinishMove() {
    if (engine::CanvasGroup* group = FadeGroup.Get()) engine::TweenFade(*group, 0.0f, FadeTime);
    co_await engine::WaitForSeconds(FadeTime);
    ModelView().SetData(PoolAt(_currentIndex));
    if (engine::CanvasGroup* group = FadeGroup.Get()) engine::TweenFade(*group, 1.0f, FadeTime);
    co_await engine::WaitForSeconds(FadeTime);
    _waitMoveFinish = true;
    _moving = false;
    Show(LeftButton, true);
    Show(RightButton, true);
}

// Lists what the player holds of the items that can pay. It follows _summonId and not the model,
// so the cards are right as soon as a turn begins.
void SummonShowView::ChangeUseItem() {
    _ownItems.clear();
    const GdsSummon* pool = OptionalRecord(GdsManager::IdSummonDictionary, _summonId);
    const std::shared_ptr<::UserData> user = ModelView().UserData();
    if (pool && user && pool->SummonCosts && !pool->SummonCosts->CostList.empty() &&
        pool->SummonCosts->CostList.front().CostList)
        for (const auto& cost : *pool->SummonCosts->CostList.front().CostList)
            if (cost && cost->CostItemList && !cost->CostItemList->empty()) {
                const std::string& item = cost->CostItemList->front().ItemId;
                _ownItems.emplace_back(item, user->GetItemCountByItemId(item));
            }
    // One card per item from the held-item card template.
    engine::Node* prototype = OwnShowItemView.Get();
    engine::Node* parent = OwnShowItemContent.Get();
    if (!prototype || !parent) return;
    // Cards are added but not destroyed: with 3 cards and 1 item, the second and third are
    // switched off and wait for a pool that needs them.
    while (_ownShowItemView.size() < _ownItems.size())
        _ownShowItemView.emplace_back(GetNode()->GetEngine()->Instantiate(*prototype, parent));
    for (size_t i = 0; i < _ownShowItemView.size(); ++i)
        if (engine::Node* card = _ownShowItemView[i].Get()) {
            card->SetActive(i < _ownItems.size());
            if (i >= _ownItems.size()) continue;
            // A card without its component still gets the held count written into the first text
            // found below it.
            if (auto* held = card->GetComponent<::OwnShowItemView>())
                ::OwnShowItemView::ProcessItemCard(held, _ownItems[i]);
            else if (auto* count = card->GetComponentInChildren<engine::Text>())
                count->text = std::to_string(_ownItems[i].second);
        }
}

void SummonShowView::OnUpdate() {
    AbstractUiViewBase<SummonShowModelView>::OnUpdate();
    Swipe();
}

// Turns the page after a horizontal drag. The end position is written on release and not during
// the drag, so the turn happens when the pointer is lifted.
void SummonShowView::Swipe() {
    UiManager* manager = UiManager::Instance();
    if (TutorialManager::IsGuiding || (manager && manager->PopupLayerViewCount() > 0)) {
        // Making both positions equal leaves no distance behind that could turn the page once the
        // tutorial or the popup is gone.
        _startPosX = _endPosX;
        return;
    }
    engine::Engine* engine = GetEngine();
    if (!engine) return;
    const engine::Input& input = engine->GetInput();
    const auto& app = engine->GetApplication();
    const float width = static_cast<float>(app.ScreenWidth());
    const float height = static_cast<float>(app.ScreenHeight());
    if (width <= 0 || height <= 0) return;
    const engine::Vector2 at = input.PointerPosition();
    // The swipe area is given in fractions of the screen, so it fits any resolution.
    const bool inside = at.x >= _rangeX.first * width && at.x <= _rangeX.second * width &&
                        at.y >= _rangeY.first * height && at.y <= _rangeY.second * height;
    if (input.PointerDown() && inside) {
        _mouseDown = true;
        // A press sets both ends to the same point, so the distance starts at 0 and an earlier
        // swipe does not count.
        _startPosX = _endPosX = at.x;
    }
    if (input.PointerUp() && inside && _mouseDown) {
        _mouseDown = false;
        _endPosX = at.x;
    }
    // The threshold grows with the screen: a fraction of 0.1 on a width of 1000 would ask for more
    // than 100 pixels.
    if (std::fabs(_endPosX - _startPosX) > SwipeFraction * width) {
        const bool right = _endPosX > _startPosX;
        // Closes the distance before turning, as this check runs every frame and would otherwise
        // fire again. The turn may still be refused by MoveTo, and the swipe is then used up.
        _startPosX = _endPosX;
        // The page follows the finger, so a drag to the right brings in the pool on the left.
        if (right)
            LeftButtonClick();
        else
            RightButtonClick();
    }
}

// Clears the model's pool first, so DataReady is false by the time the listeners run.
void SummonShowView::CloseSteps() {
    ModelView().SummonId.clear();
    RefreshSummonItem.Invoke();
    BattleFeatureHooks::BroadcastTutorialStep(TutorialStepEventEnum::SummonShowClosed);
    UserSummonCommand::SummonOverTimeEvent.Remove(overTimeToken_);
    overTimeToken_ = 0;
    CloseMethodEvent.Invoke();
}

// The steps come before the base class closes the screen, so listeners are told while it still
// exists.
void SummonShowView::CloseMethod() {
    CloseSteps();
    AbstractUiViewBase<SummonShowModelView>::CloseMethod();
}

// The events are static and outlive every screen, so their listeners have to be cleared by hand.
void SummonShowView::ResetStaticFields() {
    CloseMethodEvent.Clear();
    RefreshSummonItem.Clear();
    ControlSummonScroll.Clear();
    SummonChange.Clear();
}

void SummonShowView::Register() {
    using engine::AddField;
    using V = SummonShowView;
    auto& registry = engine::ComponentRegistry::Instance();
    // A type found in the registry is left as it is, so a repeated call does no harm.
    if (registry.Find(TypeName)) return;
    // A screen that also reads the pointer every frame for the swipe.
    auto& type = registry.Register<V>(TypeName, engine::PhaseEndOfFrame | engine::PhaseUpdate);
    engine::AddInterface<IView>(type, "IView");
    AddField(type, "CloseButtons", &UiViewComponent::CloseButtons);
    AddField(type, "NodesNeedRebuildLayout", &UiViewComponent::NodesNeedRebuildLayout);
// The macro uses the member's name as the field's name as well. Renaming a member therefore
// renames the field, and templates that store the old name no longer fill it.
#define PL_FIELD(name) AddField(type, #name, &V::name)
    PL_FIELD(SingleTimesButton);
    PL_FIELD(TenTimesButton);
    PL_FIELD(ThirtyTimesButton);
    PL_FIELD(SingleTimesText);
    PL_FIELD(ManyTimesText);
    PL_FIELD(ThirtyTimesText);
    PL_FIELD(SingleTimesImage);
    PL_FIELD(ManyTimesImage);
    PL_FIELD(ThirtyTimesImage);
    PL_FIELD(SingleTimesFreeText);
    PL_FIELD(ManyTimesFreeText);
    PL_FIELD(ThirtyTimesFreeText);
    PL_FIELD(SingleTimesFreeImageX);
    PL_FIELD(EpicFreeImage);
    PL_FIELD(FreeTimeText);
    PL_FIELD(TokenInventory);
    PL_FIELD(TokenInventoryTen);
    PL_FIELD(TokenInventoryThirty);
    PL_FIELD(TokenInventoryIcon);
    PL_FIELD(TokenInventoryIconTen);
    PL_FIELD(TokenInventoryIconThirty);
    PL_FIELD(TokenInventoryNum);
    PL_FIELD(TokenInventoryNumTen);
    PL_FIELD(TokenInventoryNumThirty);
    PL_FIELD(SummonDisplayNameText);
    PL_FIELD(SummonDescriptionText);
    PL_FIELD(ShowViewBottomBg);
    PL_FIELD(ShowViewInfoKey);
    PL_FIELD(SummonTitleContent);
    PL_FIELD(SummonShowViewEffectContent);
    PL_FIELD(SummonCountDownNode);
    PL_FIELD(SummonTimeText);
    PL_FIELD(DescText);
    PL_FIELD(NormalDescNode);
    PL_FIELD(EpicGuaranteeInfoNode);
    PL_FIELD(EpicGuaranteeInfo);
    PL_FIELD(GuaranteeInfo);
    PL_FIELD(MonthHeroTip);
    PL_FIELD(MonthHeroNameImage);
    PL_FIELD(MonthHeroBg);
    PL_FIELD(MonthHeroStar);
    PL_FIELD(SeasonHeroBar);
    PL_FIELD(SeasonHeroRate);
    PL_FIELD(SeasonHeroRateUpArrow);
    PL_FIELD(SeasonHeroDesc);
    PL_FIELD(SeasonHeroBg);
    PL_FIELD(SeasonHeroIcon);
    PL_FIELD(AmBoxNode);
    PL_FIELD(AmBoxEffectNode);
    PL_FIELD(OpenAmBoxButton);
    PL_FIELD(AmBoxImageSlider);
    PL_FIELD(AmBoxNum);
    PL_FIELD(AmBoxImage);
    PL_FIELD(CanOpenNumberText);
    PL_FIELD(AmBoxRed);
    PL_FIELD(DetailButton);
    PL_FIELD(RateDetailView);
    PL_FIELD(SummonDisplayHeroButton);
    PL_FIELD(CloseButton);
    PL_FIELD(PoolCarousel);
    PL_FIELD(LeftButton);
    PL_FIELD(RightButton);
    PL_FIELD(SummonDot);
    PL_FIELD(SummonDotContent);
    PL_FIELD(FadeGroup);
    PL_FIELD(OwnShowItemView);
    PL_FIELD(OwnShowItemContent);
    PL_FIELD(UserDataCommandTypeEnums);
#undef PL_FIELD
}
