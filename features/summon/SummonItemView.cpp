/*
 * Draws one entry of the pool list from its model and keeps its two countdown texts running.
 * SetData hands the pool id to the model, which raises its change; Refresh then reads the computed
 * looks, starts the sprite and effect loads and ends in Refresh2, which decides what panels and
 * marks show. OnUpdate rewrites the countdown texts between refreshes without switching panels.
 * Loads finish later through callbacks, so the effect load carries a request number to tell
 * whether it is still wanted. OnEnable and OnDisable pair the listeners, and the closing event
 * clears the id so that the same pool counts as new next time.
 */
#include "features/summon/SummonItemView.h"

#include "battle/flow/BattleFeatureHooks.h"
#include "battle/flow/TutorialStepEventEnum.h"
#include "features/summon/SummonShowView.h"
#include "features/summon/SummonView.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/game/GetSpriteUtil.h"
#include "foundation/ui/ColorUtil.h"
#include "gamedata/settings/GdsSetting.h"
#include "gamedata/settings/PlayerSettings.h"
#include "gamedata/store/GdsManager.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/anim/Animator.h"
#include "player/UserData.h"
#include "startup/assets/AssetBundleManager.h"
#include "startup/boot/StartupHooks.h"
#include "ui/framework/UiManager.h"
#include "ui/widgets/EffectClip.h"

using PlinthUtils::Utility;

namespace {

// An empty address or an unset image starts no load, so the image keeps what it shows. The
// callback holds the image reference by value, because this call has returned by the time the
// sprite arrives.
void LoadInto(const std::string& address, const engine::Ref<engine::Image>& image, engine::Object* owner) {
    if (address.empty() || !image.Get()) return;
    GetSpriteUtil::GetSpriteAsync(
        address, [image](const engine::AssetRef& sprite, engine::Object*) { Utility::SetImageSprite(image, sprite); },
        owner);
}

std::string Num(int64_t value) { return std::to_string(value); }

// Gives the wait between free pulls in seconds, or 0 while the settings are missing. With 0,
// Refresh2 treats the free pull as ready as soon as the server time has reached the last free
// time.
int64_t FreeSummonDur() {
    const GdsSetting* setting = GdsManager::GdsSetting();
    return setting && setting->Player ? setting->Player->FreeSummonDur : 0;
}

}  // namespace

// The list's rectangle is stored before the id, since setting a new id raises the change and the
// effect placed afterwards is clipped to that rectangle. The pointer is not owned: the caller must
// keep the rectangle alive while this entry can still place an effect.
void SummonItemView::SetData(const std::string& poolId, const engine::RectTransform* scrollViewRect) {
    _scrollViewRect = scrollViewRect;
    ModelView().SetId(poolId);
}

void SummonItemView::IntoButtonClick() {
    StartupHooks::PlayNormalButtonClick();
    if (UiManager* manager = UiManager::Instance()) manager->ShowUi(SummonShowView::Name, ModelView().Id());
}

// With the id emptied the model is no longer ready, and a later SetData with the same pool id is a
// real change again; without this SetId would see equal ids and raise nothing.
void SummonItemView::ResetIdData() { ModelView().ResetRefresh(); }

void SummonItemView::ShowDefaultData() {
    // The effect root is hidden during the waiting state, so that ShowEffect can bring it in after
    // the entry's own animation has begun. Entries whose model names no effect leave the root
    // alone.
    if (!ModelView().SummonEffect.empty()) Utility::SetActive(SummonEffect, false);
    if (engine::Animator* animator = Animator.Get()) animator->SetTrigger(Preparing);
}

void SummonItemView::TransFromDefaultDataToRealData() {
    if (engine::Animator* animator = Animator.Get()) animator->SetTrigger(Show);
    if (!ModelView().SummonEffect.empty()) StartRoutine(ShowEffect());
}

// Runs as a routine: it gives way for EffectDelay, 0.17 seconds, after the Show trigger and then
// reveals the effect root. The root may still be empty then if the effect's template has not
// arrived.
engine::Routine SummonItemView::ShowEffect() {
    co_await engine::WaitForSeconds(EffectDelay);
    Utility::SetActive(SummonEffect, true);
}

// Draws from the model's computed values. When the pool or its looks were not found, the entry
// returns before touching anything and keeps its previous look.
void SummonItemView::Refresh() {
    const SummonItemModelView& m = ModelView();
    if (!m.Computed()) return;
    LoadInto(m.SummonBg, SummonBgImage, this);
    Utility::SetTextContent(RateDescText, I18N::GetString(m.SummonRateDesc));
    // The preview picture's address is the fixed root with the id appended directly, so id "12"
    // gives an address ending in "UISummonPreviewHero12". The visibility set below depends on the
    // flag alone, not on whether the picture has loaded.
    if (m.SummonPreviewHero && !m.SummonPreviewHeroesId.empty())
        LoadInto(PreviewHeroRoot + m.SummonPreviewHeroesId, SummonHeroImage, this);
    if (SummonHeroImage.Get()) Utility::SetActive(engine::NodeRef(SummonHeroImage->GetNode()), m.SummonPreviewHero);
    LoadInto(m.SummonTitleImage, SummonTitleImage, this);
    LoadInto(m.SummonFrame, SummonFrameImage, this);
    // The biography picture and name are optional: a template without these widgets, or a pool
    // without these values, skips them.
    if (BiographyHeroPreviewImg.Get() && !m.BiographyHeroPreviewImg.empty())
        LoadInto(m.BiographyHeroPreviewImg, BiographyHeroPreviewImg, this);
    if (BiographyHeroPreviewName.Get() && !m.BiographyHeroPreviewName.empty())
        Utility::SetTextContent(BiographyHeroPreviewName, I18N::GetString(m.BiographyHeroPreviewName));

    // The old effect is destroyed before the new one is requested, so two do not stand under the
    // root together. Raising the request number makes earlier loads stale: if refreshes issue
    // requests 4 and 5, the completion of 4 finds 5 in the field and places nothing.
    if (!m.SummonEffect.empty()) {
        if (engine::Node* old = _summonEffect.Get()) GetEngine()->Destroy(old);
        _summonEffect = nullptr;
        const uint64_t request = ++_effectRequest;
        AssetBundleManager::LoadAsync<engine::Template>(
            m.SummonEffect,
            AssetBundleManager::LoadComplete<engine::Template>(
                [self = engine::Ref<SummonItemView>(this), request](const std::string&, const engine::Template* made) {
                    // The view may be gone by the time the template arrives, so it is reached
                    // through the reference rather than a captured this pointer. A failed load, a
                    // missing root or an outdated request also ends here, before anything is
                    // instantiated.
                    SummonItemView* view = self.Get();
                    engine::Node* parent = view ? view->SummonEffect.Get() : nullptr;
                    if (!view || !made || !parent || view->_effectRequest != request) return;
                    engine::Node* effect = view->GetEngine()->Instantiate(*made, parent);
                    effect->Rect().SetLocalPosition({0, 0, 0});
                    effect->Rect().localScale = {1, 1, 1};
                    view->_summonEffect = effect;
                    // Clipping needs the list's rectangle from SetData; without one, or without an
                    // EffectClip on the effect, the effect is left as instantiated.
                    if (EffectClip* clip = effect->GetComponent<EffectClip>(); clip && view->_scrollViewRect)
                        clip->Refresh(*view->_scrollViewRect);
                }),
            this);
        // The panels are set at once and do not wait for the effect's load.
        Refresh2();
        return;
    }
    Refresh2();
    _isRefreshed = true;
    if (_needSendTutorialEvent) {
        // The flag is lowered before the broadcast, so a listener that causes another Refresh does
        // not get the event a second time.
        _needSendTutorialEvent = false;
        BattleFeatureHooks::BroadcastTutorialStep(TutorialStepEventEnum::SummonOpen);
    }
}

void SummonItemView::Refresh2() {
    const SummonItemModelView& m = ModelView();
    Utility::SetActive(TimePanel, m.SummonCountDown);
    if (m.SummonShowFree) {
        // The free pull is ready once the full wait has passed. With a wait of 100 and a last free
        // pull at 1000, time 1099 shows the countdown panel and time 1100 the free panel.
        const bool ready = UserDataUpdateManager::Time - m.SummonLastFreeTime >= FreeSummonDur();
        Utility::SetActive(FreePanel, ready);
        Utility::SetActive(FreeTimePanel, !ready && !m.ShowFreePanl);
    } else {
        Utility::SetActive(FreePanel, false);
        Utility::SetActive(FreeTimePanel, false);
    }
    // This must follow the branch above, because it overrides the hidden free panel: a pool with
    // ShowFreePanl set shows it whatever the timer says, and the countdown panel has already been
    // kept off for it.
    if (m.ShowFreePanl) Utility::SetActive(FreePanel, true);
    // The model's colour comes without the "#", which is added for the parser. An empty colour
    // keeps the one already on the image.
    if (!m.SummonCountDownColor.empty())
        if (engine::Image* image = countDownImage.Get())
            image->color = ColorUtil::ParseHexToColor("#" + m.SummonCountDownColor);
    Utility::SetActive(CanGetMonthHero, m.CanGetMonthHero);
    Utility::SetActive(CanGetSeasonHero, m.CanGetSeasonHero);
}

void SummonItemView::SummonTimeDown() {
    const SummonItemModelView& m = ModelView();
    if (!m.Computed() || !m.SummonCountDown) return;
    const int64_t now = UserDataUpdateManager::Time;
    int64_t s = 0;
    if (m.IsElementPool) {
        // The time left in the elemental rotation's current turn, counted from the player's registration.
        const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
        // A duration of zero would make the remainder below a division by zero, and without a
        // player there is no registration time to count from.
        if (m.SummonElementalDuration <= 0 || !user) return;
        // With turns of 300 seconds and 700 seconds since registration, 700 % 300 is 100 and 200
        // seconds are left. Exactly on a turn's start the remainder is 0, so the full 300 is shown
        // rather than 0.
        s = m.SummonElementalDuration - (now - user->RegisterTime) % m.SummonElementalDuration;
    } else {
        s = m.EndTime - now;
    }
    // Once the time has run out the last text stays; hiding the panel is left to Refresh2.
    if (s < 1) return;
    _time = s;
    _hours = s / 3600;
    _minutes = (s % 3600) / 60;
    const int64_t seconds = s % 60;
    std::string text;
    // The two largest units are shown. _hours holds the total hours, hence the remainder by 24
    // here: 90061 seconds give 1 day and 25 total hours, shown as 1 day 1 hour. 3661 seconds give
    // 1 hour 1 minute, and 59 seconds give 0 minutes 59 seconds.
    if (s > 86399) {
        _days = s / 86400;
        text = Num(_days) + I18N::GetString("unit_day") + Num(_hours % 24) + I18N::GetString("unit_hour");
    } else if (s > 3599) {
        text = Num(_hours) + I18N::GetString("unit_hour") + Num(_minutes) + I18N::GetString("unit_min");
    } else {
        text = Num(_minutes) + I18N::GetString("unit_min") + Num(seconds) + I18N::GetString("unit_sec");
    }
    Utility::SetTextContent(SummonTimeText, text);
}

void SummonItemView::SummonFreeTimeDown() {
    const SummonItemModelView& m = ModelView();
    engine::Node* panel = FreeTimePanel.Get();
    const int64_t now = UserDataUpdateManager::Time;
    // The text changes at most once per server second: _currentTime remembers the last second
    // written, so further frames in it return early. A hidden panel returns before that second is
    // recorded, so the text is written on the first frame after it appears.
    if (!m.Computed() || !m.SummonShowFree || !panel || !panel->ActiveInHierarchy() || now == _currentTime) return;
    _currentTime = now;
    const int64_t s = FreeSummonDur() + m.SummonLastFreeTime - now;
    // When the wait is over the text stays as it is. The switch to the free panel happens in
    // Refresh2, at the next Refresh.
    if (s < 1) return;
    const std::string label = I18N::GetString("ui_next_free");
    const int64_t hours = s / 3600, minutes = (s % 3600) / 60, seconds = s % 60;
    // The colon after the label only while an hour or more is left.
    const std::string text =
        s > 3599 ? label + ":" + Num(hours) + I18N::GetString("unit_hour") + Num(minutes) + I18N::GetString("unit_min")
                 : label + Num(minutes) + I18N::GetString("unit_min") + Num(seconds) + I18N::GetString("unit_sec");
    Utility::SetTextContent(SummonFreeTimeText, text);
}

void SummonItemView::OnUpdate() {
    SummonTimeDown();
    SummonFreeTimeDown();
}

// The callbacks capture this directly, so the tokens kept here are needed to remove them in
// OnDisable. The base runs last, when the listeners and the tutorial flag are already in place for
// any refresh it starts.
void SummonItemView::OnEnable() {
    refreshToken_ = SummonShowView::RefreshSummonItem.Add([this] { Refresh(); });
    closeToken_ = SummonView::CloseSummonView.Add([this] { ResetIdData(); });
    clickToken_ = Utility::AddButtonClickListener(IntoButton, [this] { IntoButtonClick(); });
    if (_isRefreshed)
        BattleFeatureHooks::BroadcastTutorialStep(TutorialStepEventEnum::SummonOpen);
    else
        _needSendTutorialEvent = true;
    ViewBase<SummonItemModelView>::OnEnable();
}

// Removes what OnEnable added, using the stored tokens, and destroys the effect node, which the
// next Refresh of a pool with an effect loads anew.
void SummonItemView::OnDisable() {
    SummonShowView::RefreshSummonItem.Remove(refreshToken_);
    SummonView::CloseSummonView.Remove(closeToken_);
    Utility::RemoveButtonClickListener(IntoButton, clickToken_);
    refreshToken_ = closeToken_ = clickToken_ = 0;
    if (engine::Node* effect = _summonEffect.Get()) GetEngine()->Destroy(effect);
    _summonEffect = nullptr;
    ViewBase<SummonItemModelView>::OnDisable();
}

void SummonItemView::Register() {
    using V = SummonItemView;
    auto& registry = engine::ComponentRegistry::Instance();
    // A second registration of the same type name is skipped, so Register may be called
    // repeatedly. The update phase is requested because the countdowns run in OnUpdate.
    if (registry.Find(TypeName)) return;
    auto& type = registry.Register<V>(TypeName, engine::PhaseEndOfFrame | engine::PhaseUpdate);
// The member's own name becomes the registered field name, so renaming a member also renames the
// field that data must refer to.
#define PL_FIELD(name) engine::AddField(type, #name, &V::name)
    PL_FIELD(IntoButton);
    PL_FIELD(SummonTitleImage);
    PL_FIELD(SummonBgImage);
    PL_FIELD(SummonFrameImage);
    PL_FIELD(SummonHeroImage);
    PL_FIELD(TimePanel);
    PL_FIELD(SummonTimeText);
    PL_FIELD(countDownImage);
    PL_FIELD(FreePanel);
    PL_FIELD(FreeTimePanel);
    PL_FIELD(SummonFreeTimeText);
    PL_FIELD(RateDescText);
    PL_FIELD(SummonEffect);
    PL_FIELD(CanGetMonthHero);
    PL_FIELD(CanGetSeasonHero);
    PL_FIELD(Animator);
    PL_FIELD(BiographyHeroPreviewImg);
    PL_FIELD(BiographyHeroPreviewName);
#undef PL_FIELD
}
