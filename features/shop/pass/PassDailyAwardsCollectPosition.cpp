/*
 * Keeps the city pass pet in step with the player's record of one pass. Enabling subscribes to the
 * pass refresh notice and twice to the shared click event, then Refresh reads the record at the
 * server time and either hides the root or shows one of two sets of sprites: reward ready, or
 * countdown. Taps go out through pass_shop, and the display changes only when Refresh runs again,
 * from the notice or from the countdown's end.
 */
#include "features/shop/pass/PassDailyAwardsCollectPosition.h"

#include "features/shop/pass/PassShop.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "foundation/game/GetSpriteUtil.h"
#include "foundation/ui/Clickable.h"
#include "gamedata/records/shop/GdsSku.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"
#include "player/PassData.h"
#include "startup/boot/StartupHooks.h"
#include "ui/respond/ViewRespondListener.h"
#include "ui/widgets/ShowTimeText.h"
#include "ui/widgets/SkeletonLoadItem.h"

using PlinthUtils::Utility;

// The closing Refresh catches up with changes to the pass made while the component was disabled,
// when no notice reached it.
void PassDailyAwardsCollectPosition::OnEnable() {
    _refreshToken = ViewRespondListener::PassRefreshAction.Add([this] { Refresh(); });
    // Both handlers hear every click in the scene; each compares the clicked object with its own
    // reference and drops the rest.
    _collectToken = Clickable::ClickEvent.Add([this](Clickable* clicked) { OnCollectClick(clicked); });
    _bodyToken = Clickable::ClickEvent.Add([this](Clickable* clicked) { OnBodyClick(clicked); });
    Refresh();
}

void PassDailyAwardsCollectPosition::OnDisable() {
    ViewRespondListener::PassRefreshAction.Remove(_refreshToken);
    Clickable::ClickEvent.Remove(_collectToken);
    Clickable::ClickEvent.Remove(_bodyToken);
    _refreshToken = _collectToken = _bodyToken = 0;
}

void PassDailyAwardsCollectPosition::SetSprite(const engine::Ref<engine::SpriteRenderer>& renderer,
                                               const char* address) {
    // The sprite arrives later, so the reference is captured by value and resolved again on
    // arrival; a renderer gone by then is skipped.
    GetSpriteUtil::GetSpriteAsync(
        address,
        [renderer](const engine::AssetRef& sprite, engine::Object*) {
            if (engine::SpriteRenderer* target = renderer.Get()) target->sprite = sprite;
        },
        this);
}

void PassDailyAwardsCollectPosition::Refresh() {
    const PassData* pass = pass_shop::Record(PassId);
    // A player without a record of this pass is treated like one whose pass is not running: the
    // root is hidden and nothing below runs.
    if (!pass || !pass->IsActive) {
        Utility::SetActive(Root, false);
        return;
    }
    Utility::SetActive(Root, true);
    if (SkeletonLoadItem* pet = PetSkeleton.Get(); pet && pass->GdsData)
        pet->SetData(pass->GdsData->CityPetTemplate, std::string());

    const int64_t now = Foundation::Utility::GetServerTimeStamp();
    // This one flag drives both sets, so the bubble and the countdown never show together: ready
    // true shows the bubble, clouds and award, false shows the text, its panel and the gem.
    const bool ready = pass->CheckDailyReward(now);
    pass_shop::Show(ShowTimeText, !ready);
    pass_shop::Show(CollectClickObj, ready);
    pass_shop::Show(CloudsSpriteRenderer, ready);
    pass_shop::Show(AwardsSpriteRenderer, ready);
    pass_shop::Show(ShowTimePanelBg, !ready);
    pass_shop::Show(GemIcon, !ready);
    if (ready) {
        SetSprite(CloudsSpriteRenderer, CloudsSprite);
        SetSprite(AwardsSpriteRenderer, AwardsSprite);
        return;
    }
    if (::ShowTimeText* countdown = ShowTimeText.Get()) {
        const int64_t left = pass->DailyRewardRemainTime(now);
        // A pass at its end has no next reward to wait for: refreshing at zero would only come back here.
        countdown->SetTime(left, true, left > 0 ? std::function<void()>([this] { Refresh(); }) : nullptr, false);
    }
    SetSprite(ShowTimePanelBg, CountdownBgSprite);
    SetSprite(GemIcon, GemIconSprite);
}

void PassDailyAwardsCollectPosition::OnCollectClick(Clickable* clicked) {
    Clickable* bubble = CollectClickObj.Get();
    // An unset bubble reference is rejected first, so a null click cannot match a null reference.
    if (!bubble || clicked != bubble || !Clickable::NotPointerOverUi()) return;
    pass_shop::Collect(PassId);
}

void PassDailyAwardsCollectPosition::OnBodyClick(Clickable* clicked) {
    Clickable* body = BodyClickObj.Get();
    if (!body || clicked != body || !Clickable::NotPointerOverUi()) return;
    pass_shop::OpenPassTab();
    StartupHooks::CustomEventDataLog(ClickEventName, PassId);
}

void PassDailyAwardsCollectPosition::RegisterType() {
    using V = PassDailyAwardsCollectPosition;
    auto& registry = engine::ComponentRegistry::Instance();
    // A second registration under the same name is skipped, so repeated calls change nothing.
    if (registry.Find(TypeName)) return;
    auto& type = registry.Register<V>(TypeName, engine::PhaseNone);
    engine::AddField(type, "PassId", &V::PassId);
    engine::AddField(type, "Root", &V::Root);
    engine::AddField(type, "ShowTimeText", &V::ShowTimeText);
    engine::AddField(type, "PetSkeleton", &V::PetSkeleton);
    engine::AddField(type, "CollectClickObj", &V::CollectClickObj);
    engine::AddField(type, "BodyClickObj", &V::BodyClickObj);
    engine::AddField(type, "CloudsSpriteRenderer", &V::CloudsSpriteRenderer);
    engine::AddField(type, "AwardsSpriteRenderer", &V::AwardsSpriteRenderer);
    engine::AddField(type, "ShowTimePanelBg", &V::ShowTimePanelBg);
    engine::AddField(type, "GemIcon", &V::GemIcon);
}
