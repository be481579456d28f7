/*
 * Sits between static events raised elsewhere in the city and the screens, commands and effects
 * that answer them. While the component is enabled it holds one handle per event, and clearing
 * those handles on disable ends its part. Button clicks go through one switch and then clear the
 * building selection, while command results are sorted by command name first and by execution
 * phase second. The finish effect's template loads in the background once the asset catalogue is
 * ready, so work can complete before it is usable. User data is fetched afresh for each click or
 * selection and may be null.
 */
#include "features/buildings/city/BuildingActionListener.h"

#include <utility>
#include <vector>

#include "base/Exceptions.h"
#include "battle/flow/BattleFeatureHooks.h"
#include "battle/flow/TutorialStepEventEnum.h"
#include "features/buildings/city/BuildingPopupUiView.h"
#include "features/buildings/city/BuildingView.h"
#include "features/buildings/commands/BuildingCollectCommand.h"
#include "features/buildings/commands/BuildingWorkCompleteCommand.h"
#include "features/buildings/commands/BuildingWorkSkipCommand.h"
#include "features/buildings/model/BuildingModelView.h"
#include "foundation/I18N.h"
#include "foundation/MainThreadDelegateAction.h"
#include "foundation/PlinthUtils.h"
#include "net/AbstractUserCommand.h"
#include "net/UserDataUpdateManager.h"
#include "net/records/BuildingCollectData.h"
#include "platform/engine/Engine.h"
#include "player/BuildingData.h"
#include "player/UserData.h"
#include "startup/assets/AssetBundleManager.h"
#include "startup/boot/StartupHooks.h"
#include "startup/loading/AssetCatalogueInitLoadingItem.h"
#include "ui/dialogues/CommonNoticeTip.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"
#include "ui/params/BuildingParams.h"
#include "ui/params/HeroParams.h"
#include "ui/respond/AnyDataChangeListener.h"

namespace {

using F = GdsEnumBuildingFunction;
using Kind = AbstractCommand::CommandExecuteEnum;

// Subscriptions to events with different signatures have different types. Erasing them to
// shared_ptr<void> lets one vector hold them all, and the pointer still runs the destructor of the
// real type when it is released.
template <class Sub>
std::shared_ptr<void> Keep(Sub subscription) {
    return std::make_shared<Sub>(std::move(subscription));
}

// Without a UiManager the request is dropped silently. The parameter travels as std::any, which
// matches on the exact stored type, so the type passed here has to be the one the named screen
// takes out.
void Show(const std::string& name, std::any param = {}) {
    if (UiManager* manager = UiManager::Instance()) manager->ShowUi(name, param);
}

}  // namespace

engine::Node* BuildingActionListener::BuildingRoot() {
    return PlinthUtils::Utility::GetNode(_buildingRoot, "BuildingRoot");
}

// Returned by value, so a caller's copy keeps the user data alive while it works, even if the
// shared instance is replaced meanwhile. The result can be null.
std::shared_ptr<UserData> BuildingActionListener::UserData() { return UserDataUpdateManager::UserDataInstance; }

void BuildingActionListener::OnEnable() {
    // The lambda captures a bare this, so the handle must not outlive the enabled period;
    // OnDisable clears it.
    subscriptions_.push_back(Keep(BuildingPopupButton::ClickEvent.Subscribe(
        [this](F function, const std::string& id, int32_t gem) { BuildingPopUpBtnClick(function, id, gem); })));
    subscriptions_.push_back(Keep(BuildingView::SelectEvent.Subscribe(&BuildingActionListener::SelectEvent)));
    subscriptions_.push_back(Keep(AbstractCommand::ExecuteSuccessEvent.Subscribe(
        [this](AbstractCommand& command, Kind kind, const CommandChangeInfo& info) {
            UserDataChange(command, kind, info);
        })));
    subscriptions_.push_back(
        Keep(AbstractUserCommand::NotEnoughResourceAction.Subscribe(&BuildingActionListener::NotEnoughResource)));
    subscriptions_.push_back(
        Keep(BuildingCollectCommand::ResourceFullAction.Subscribe(&BuildingActionListener::ResourceFullEvent)));
    // Must exist before the routine below starts, because the routine loads through this member
    // and does nothing when it is null.
    _buildingFinishEffectResource = std::make_shared<ResourceUnit<engine::Template>>(
        BuildingFinishEffect, this, AssetBundleManager::UnloadEnum::WithDelegator);
    StartRoutine(LoadEffectRoutine());
}

void BuildingActionListener::OnDisable() {
    subscriptions_.clear();
    // A load routine still waiting for the catalogue finds null here and skips its load, and
    // ShowFinishEffect skips the visual.
    _buildingFinishEffectResource = nullptr;
}

// Waits frame by frame until the catalogue is complete, since the effect is loaded by its asset
// path. The member is tested after the wait because the component may have been disabled in
// between.
engine::Routine BuildingActionListener::LoadEffectRoutine() {
    while (!AssetCatalogueInitLoadingItem::Complete) co_await engine::NextFrame();
    if (_buildingFinishEffectResource) _buildingFinishEffectResource->Load();
}

// Maps a pressed button's function to its screen or command. The gem number matters only for Skip;
// the other cases ignore it.
void BuildingActionListener::BuildingPopUpBtnClick(F function, const std::string& id, int32_t gem) {
    // Rejects values above Build before anything opens and before the selection is cleared. A new
    // function numbered above Build needs this bound raised as well as a case of its own.
    if (static_cast<int32_t>(function) > static_cast<int32_t>(F::Build))
        throw ArgumentOutOfRangeException("Specified argument was out of the range of valid values.", "funcEnum");
    const std::shared_ptr<::UserData> user = UserData();
    switch (function) {
        case F::Upgrade:
            Show("BuildingUpgradeView", id);
            break;
        case F::More:
            Show("BuildingDetailView", id);
            break;
        case F::Skip:
            // A price below 1 means the skip is free, so the command runs at once without a
            // confirmation.
            if (gem < 1) {
                std::make_shared<BuildingWorkSkipCommand>(UserDataUpdateManager::Time, user, id)->Execute();
            } else {
                // Missing user data counts as zero gems. With 30 held and a price of 50 the
                // shortage view gets 20; with exactly 50 held the confirmation opens instead, and
                // nothing is spent in this method.
                const int64_t held = user ? user->GetGem() : 0;
                if (held < gem)
                    ViewHelper::ShowGemNotEnoughResourceView(gem - held);
                else
                    ViewHelper::ShowBuildingConfirmCostGemView(UseView::Building, id, WantedType::None, 0, nullptr, {},
                                                               0);
            }
            break;
        case F::Craft:
        case F::TrainHero:
            Show("ResearchListPageView", id);
            break;
        case F::CollectFood:
        case F::CollectIron:
            // The same entry point the collect bubble's tap uses, so both ways of collecting share
            // one path.
            BuildingView::CollectButtonClickProcess(user, id);
            break;
        case F::TrainTroop:
            Show("HeroListPage", HeroListPageType::Troop);
            break;
        case F::Enter:
            Show("BuildingWatchTowerView", id);
            break;
        // No screen or command belongs to these two here, but the press still clears the selection
        // below.
        case F::Convert:
        case F::Build:
            break;
    }
    // Reached from all the cases, as they leave the switch by break, so a handled press ends with
    // no building selected.
    BuildingModelView::UnSelectAll();
}

// Opens the build list only for a tile that is a plain or a ruin. An unknown id, a null entry or
// any other building kind is ignored.
void BuildingActionListener::SelectEvent(const std::string& id) {
    const std::shared_ptr<::UserData> user = UserData();
    if (!user || !user->Buildings) return;
    auto found = user->Buildings->find(id);
    if (found == user->Buildings->end() || !found->second) return;
    const BuildingEnum kind = found->second->BuildingEnum();
    if (kind == BuildingEnum::Plain || kind == BuildingEnum::Ruin) Show("BuildingListPageView", id);
}

// Runs for successful commands of all kinds and may see one command in more than one phase. The
// phase checks below keep a result screen or effect from being shown again for a later phase.
void BuildingActionListener::UserDataChange(AbstractCommand& command, Kind kind, const CommandChangeInfo& info) {
    // Commands that succeed before the game has been entered must not bring up result screens.
    if (!AnyDataChangeListener::EnterGameBefore) return;
    const std::string name = command.Name().value_or("");
    if (name == BuildingCollectCommand::Command) {
        const std::shared_ptr<BuildingCollectData> collect = info.As<BuildingCollectData>();
        if (!collect) return;
        const CollectType type = collect->CollectType;
        // Research and craft results are shown as soon as the local check succeeds, while trained
        // heroes wait for the response. The payload type differs as well: an id with a count here,
        // a list of ids there.
        if (kind == Kind::LocalCheckSuccess &&
            (type == CollectType::CollectResearchHero || type == CollectType::CollectResearchItem ||
             type == CollectType::CollectCraftItem)) {
            if (auto finished = collect->CollectData.As<std::pair<std::string, int32_t>>()) {
                auto param = std::make_shared<ResearchOrCraftFinishViewParam>();
                param->CollectType = type;
                param->Id = finished->first;
                param->Count = finished->second;
                // Converted to the base pointer type before it goes into std::any; stored as the
                // derived pointer it would not match a receiver asking for
                // shared_ptr<UiViewParam>.
                Show("ResearchOrCraftFinishView", std::shared_ptr<UiViewParam>(std::move(param)));
            }
        } else if (kind == Kind::Response && type == CollectType::CollectTrainHero) {
            std::shared_ptr<std::vector<std::string>> ids = collect->CollectData.As<std::vector<std::string>>();
            // Deferred to the late update. The lambda shares ownership of the list, so the ids
            // stay alive after this handler returns; a payload of another type leaves the pointer
            // null and the screen gets an empty list. The common mask is taken down before the
            // screen opens.
            MainThreadDelegateAction::PushLateUpdateAction([ids] {
                ViewHelper::ShowCommonMask(false);
                Show("ReceiveTrainHeroListView", ids ? *ids : std::vector<std::string>());
            });
        }
        return;
    }
    // The effect belongs to the phases before the response, so the response does not play it a
    // second time. The pair's second value must be true as well; its first is the building id.
    if (name == BuildingWorkCompleteCommand::Command && kind != Kind::Response) {
        const std::shared_ptr<BuildingWorkCompleteInfo> finished = info.As<BuildingWorkCompleteInfo>();
        if (finished && finished->second) ShowFinishEffect(finished->first);
    }
}

// Plays the finish effect at the building's anchor, then the sound and the tutorial step.
void BuildingActionListener::ShowFinishEffect(const std::string& id) {
    auto& registry = BuildingView::BuildingViewDictionary();
    auto found = registry.find(id);
    BuildingView* view = found != registry.end() ? found->second.Get() : nullptr;
    engine::Node* root = BuildingRoot();
    engine::Node* anchor = view ? view->UpgradeFinishEffectTransform.Get() : nullptr;
    // With no registered view, root or anchor there is no place for the effect, and the sound and
    // the tutorial step are left out too.
    if (!view || !root || !anchor) return;
    // A template that has not finished loading costs only the visual. The sound and the tutorial
    // step below still go out, so the tutorial does not depend on asset loading.
    if (_buildingFinishEffectResource && _buildingFinishEffectResource->Loaded &&
        _buildingFinishEffectResource->Resource) {
        if (engine::Engine* engine = engine::Engine::Current()) {
            engine::Node* effect = engine->Instantiate(*_buildingFinishEffectResource->Resource, root);
            if (effect) {
                effect->Rect().localScale = {1.0f, 1.0f, 1.0f};
                // The effect hangs under the common root and copies the anchor's position once, so
                // it does not follow the anchor afterwards.
                effect->Rect().SetPosition(anchor->Rect().Position());
                StartRoutine(DestroyLater(effect));
            }
        }
    }
    StartupHooks::PlayBaseSound("Built");
    BattleFeatureHooks::BroadcastTutorialStep(TutorialStepEventEnum::ConstructionComplete);
}

// Takes a NodeRef rather than a bare pointer because the node may be destroyed by something else
// during the wait. The reference is resolved again afterwards and an empty one is skipped.
engine::Routine BuildingActionListener::DestroyLater(engine::NodeRef effect) {
    co_await engine::WaitForSeconds(FinishEffectTime);
    if (engine::Node* node = effect.Get())
        if (engine::Engine* engine = engine::Engine::Current()) engine->Destroy(node);
}

void BuildingActionListener::NotEnoughResource(PlayerResourceEnum resource, int32_t amount, GdsEnumTaskType taskType) {
    // Gem shortages go through the common error handling.
    if (resource == PlayerResourceEnum::Gem) return;
    ViewHelper::ShowNotEnoughResourcesView(resource, amount, nullptr, {}, taskType);
}

// Iron and food each have a notice of their own; other resources pass without one.
void BuildingActionListener::ResourceFullEvent(PlayerResourceEnum resource) {
    if (resource == PlayerResourceEnum::Iron)
        CommonNoticeTip::ShowNoticeTipAction.Invoke(I18N::GetString("ui_iron_full"), true);
    else if (resource == PlayerResourceEnum::Food)
        CommonNoticeTip::ShowNoticeTipAction.Invoke(I18N::GetString("ui_food_full"), true);
}
