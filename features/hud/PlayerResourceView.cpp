/*
 * Shows one resource of the player as a number and a fill bar. The model view picks the amount and
 * the capacity ratio out of the user data, and Refresh passes both to the widgets. Which resource
 * it is comes from the view's ResourceEnum field, handed to the model once in OnCreate. Apart from
 * that data path, the view listens to a static arrival event for its pulse and to its button for
 * the store; both bindings last from OnEnable to Unbind.
 */
#include "features/hud/PlayerResourceView.h"

#include <string>

#include "base/Exceptions.h"
#include "foundation/PlinthUtils.h"
#include "foundation/game/GetSpriteUtil.h"
#include "foundation/ui/FloatTarget.h"
#include "foundation/ui/ShowChangingProgress.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Node.h"
#include "player/UserData.h"
#include "startup/boot/StartupHooks.h"
#include "ui/facade/ViewHelper.h"
#include "ui/params/MallViewIps.h"
#include "ui/respond/AnyDataChangeListener.h"
#include "ui/widgets/CollectFlyAnimationManager.h"
#include "ui/widgets/FloatView.h"
#include "ui/widgets/ShowChangingNumberText.h"

void PlayerResourceModelView::Activate() {
    UserDataModelView::Activate();
    // Amounts change with resources; capacities with buildings.
    SetListenToUserDataCommandTypeEnumHashSet(
        {UserDataChangeTypeEnum::ResourceChange, UserDataChangeTypeEnum::BuildingChange});
}

// Reads the user without a null test, so it may run only once user data exists. A new resource
// kind needs its own case here, or the default throws before Progress is set.
void PlayerResourceModelView::UpdateInternalDataIfUserDataReady() {
    const std::shared_ptr<::UserData> user = UserData();
    switch (resourceEnum_) {
        case PlayerResourceEnum::Food:
            Number = user->Food;
            break;
        case PlayerResourceEnum::Iron:
            Number = user->Iron;
            break;
        case PlayerResourceEnum::Gem:
            // The gem count sits in a separate object that may be absent; the bar then shows 0.
            // Jade is handled the same way.
            Number = user->ChannelGem ? user->ChannelGem->Gem() : 0;
            break;
        case PlayerResourceEnum::Recruits:
            Number = user->Recruits;
            break;
        case PlayerResourceEnum::WorldEnergy:
            Number = user->WorldEnergy;
            break;
        case PlayerResourceEnum::Jade:
            Number = user->ChannelJade ? user->ChannelJade->Jade() : 0;
            break;
        case PlayerResourceEnum::TitanEnergy:
            Number = user->TitanEnergy;
            break;
        case PlayerResourceEnum::ArenaEnergy:
            Number = user->ArenaEnergy;
            break;
        case PlayerResourceEnum::ChallengeBattleEnergy:
            Number = user->ChallengeBattleEnergy;
            break;
        default:
            throw ArgumentOutOfRangeException("The resource bar does not show the resource " +
                                              std::to_string(static_cast<int32_t>(resourceEnum_)) + ".");
    }
    // A storage of no capacity shows an empty bar rather than dividing by zero.
    const int32_t capacity = user->GetStorageCapacity(resourceEnum_);
    // Divided as double, because whole-number division would turn 750 of 1000 into 0 instead of
    // 0.75. The ratio is not capped here: 1500 of 1000 gives 1.5.
    Progress = capacity > 0 ? static_cast<float>(static_cast<double>(Number) / capacity) : 0.0f;
}

// One-time setup: tells the model its resource, requests the icon and connects the tip target if
// the node has one.
void PlayerResourceView::OnCreate() {
    ViewBaseComponent::OnCreate();
    // The model starts out as Food, so without this line every widget would show the food amount.
    ModelView().SetResourceEnum(ResourceEnum);
    if (ResourceIcon)
        GetSpriteUtil::GetResourceIconByResourceTypeAsync(
            ResourceEnum,
            [icon = ResourceIcon](const engine::AssetRef& sprite, engine::Object*) {
                // Works on its own copy of the icon reference and does not touch the view when the
                // sprite arrives.
                PlinthUtils::Utility::SetImageSprite(icon, sprite);
            },
            this);
    // The handler is assigned, not added, so it replaces whatever ClickDownEvent held. It looks
    // the view up again on each tap and does nothing once that gives null.
    if (::FloatTarget* target = GetNode()->GetComponent<::FloatTarget>())
        target->ClickDownEvent = [self = engine::Ref<PlayerResourceView>(this)](FloatViewAlignmentType alignment,
                                                                               float disX, float disY) {
            if (PlayerResourceView* view = self.Get()) view->DetailsButtonClick(alignment, disX, disY);
        };
}

// Does not test the tokens, so it relies on Unbind having run since the previous enable; otherwise
// the earlier token would be overwritten and its handler could no longer be removed.
void PlayerResourceView::OnEnable() {
    ViewBaseComponent::OnEnable();
    arrivalToken_ = CollectFlyAnimationManager::PlayerResourceEvent.Add(
        [this](PlayerResourceEnum resource) { CollectAnimation(resource); });
    if (engine::Button* button = TopButton.Get()) topToken_ = button->onClick.AddListener([this] { TopButtonClick(); });
}

void PlayerResourceView::OnDisable() {
    ViewBaseComponent::OnDisable();
    Unbind();
}

PlayerResourceView::~PlayerResourceView() {
    // Touches the static event alone, as that outlives the widget and its handler holds a bare
    // this. After Unbind the token is 0 and nothing happens here.
    if (arrivalToken_ != 0) CollectFlyAnimationManager::PlayerResourceEvent.Remove(arrivalToken_);
}

void PlayerResourceView::OnDestroy() {
    Unbind();
    ViewBaseComponent::OnDestroy();
}

// Called from both OnDisable and OnDestroy; zeroing the tokens turns the second call into a no-op.
void PlayerResourceView::Unbind() {
    if (arrivalToken_ != 0) CollectFlyAnimationManager::PlayerResourceEvent.Remove(arrivalToken_);
    arrivalToken_ = 0;
    if (engine::Button* button = TopButton.Get(); button && topToken_ != 0) button->onClick.RemoveListener(topToken_);
    topToken_ = 0;
}

void PlayerResourceView::Refresh() {
    PlayerResourceModelView& model = ModelView();
    if (::ShowChangingNumberText* number = NumberText.Get()) number->SetValue(static_cast<float>(model.Number));
    if (::ShowChangingProgress* progress = ProgressSlider.Get()) progress->SetValue(model.Progress);
}

// The event reports arrivals of every resource, so each widget picks out its own. Without an
// Animator no routine is started.
void PlayerResourceView::CollectAnimation(PlayerResourceEnum resource) {
    if (resource == ModelView().ResourceEnum() && Animator) StartRoutine(PlayAnimation());
}

// Waits 0.3 s, holds "Play" at 1 for 0.1 s and sets it back to 0, so a pulse ends about 0.4 s
// after the arrival. The Animator is fetched anew after each wait because it may be gone by then.
engine::Routine PlayerResourceView::PlayAnimation() {
    co_await engine::WaitForSeconds(0.3f);
    if (engine::Animator* animator = Animator.Get()) animator->SetInteger("Play", 1);
    co_await engine::WaitForSeconds(0.1f);
    if (engine::Animator* animator = Animator.Get()) animator->SetInteger("Play", 0);
}

void PlayerResourceView::TopButtonClick() {
    StartupHooks::PlayBaseSound("NormalButtonClick");
    ViewHelper::ShowStorePage(MallPage::Charge);
}

void PlayerResourceView::DetailsButtonClick(FloatViewAlignmentType alignment, float disX, float disY) {
    const PlayerResourceEnum resource = ModelView().ResourceEnum();
    const engine::NodeRef target(GetNode());
    // The callback copies the node reference, the resource and the offsets rather than this, so it
    // does not depend on the view still existing when the window is ready.
    ViewHelper::ShowNormalFloatWindow(FloatViewType::Resource, [=](FloatView* view) {
        if (view) view->ResourceSetData(target.Get(), resource, alignment, disX, disY);
    });
}

void PlayerResourceView::RegisterType() {
    using engine::AddField;
    using T = PlayerResourceView;
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find("PlayerResourceView")) return;
    auto& view = registry.Register<T>("PlayerResourceView", engine::PhaseEndOfFrame);
    AddField(view, "ResourceEnum", &T::ResourceEnum);
    AddField(view, "NumberText", &T::NumberText);
    AddField(view, "ProgressSlider", &T::ProgressSlider);
    AddField(view, "ResourceIcon", &T::ResourceIcon);
    AddField(view, "Animator", &T::Animator);
    AddField(view, "TopButton", &T::TopButton);
}
