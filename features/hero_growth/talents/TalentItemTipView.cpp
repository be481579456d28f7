/*
 * Fills the float tip of a talent point and carries out the learning. Learn checks the item cost,
 * then food and iron, and sends the command only when nothing is short. An item shortage offers
 * the way to the store, while a resource shortage opens a view whose callback tries again after a
 * delay. Those follow-ups are static and work on copies, run by the main-thread runner, because
 * the tip is hidden as soon as Learn returns. A successful learn leaves its layer in
 * TalentItem::ActivateJustHappenLayer for the tree to play.
 */
#include "features/hero_growth/talents/TalentItemTipView.h"

#include <memory>

#include "features/hero_growth/commands/ActivateTalentCommand.h"
#include "features/hero_growth/talents/TalentItem.h"
#include "features/hero_growth/talents/TalentModelView.h"
#include "features/hero_growth/talents/TalentView.h"
#include "features/hud/HudView.h"
#include "features/shop/package/CyclePackagePage.h"
#include "features/shop/mall/MallView.h"
#include "foundation/I18N.h"
#include "foundation/MainThreadDelegateAction.h"
#include "foundation/PlinthUtils.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/rules/PlayerResourceEnum.h"
#include "gamedata/settings/BuildingEnum.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "player/HeroData.h"
#include "player/UserData.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"
#include "ui/widgets/FloatView.h"
#include "ui/widgets/UiCost.h"

using PlinthUtils::Utility;

namespace {

// Starts a routine on the shared runner, so it does not hang on the tip, which may be hidden by
// then. Without a runner the routine is dropped and an error is logged.
void StartOnRunner(engine::Routine routine) {
    if (engine::Component* runner = MainThreadDelegateAction::Instance()) {
        runner->StartRoutine(std::move(routine));
        return;
    }
    engine::Log::Error("TalentItemTipView: no main-thread runner; the routine does not run");
}

double RealNow() {
    engine::Engine* engine = engine::Engine::Current();
    return engine ? engine->RealtimeSinceStartup() : 0;
}

}  // namespace

void TalentItemTipView::SetData(const TalentItemData& data) {
    _data = data;
    engine::Text* required = RequiredText.Get();
    // The normal colour is taken once, before the first write below. Taking it at a later SetData
    // could record the gray of an inactive point as normal. If the text is missing, the flag stays
    // false and a later call tries again.
    if (!_normalColorTaken && required) {
        _requiredTextNormalColor = required->color;
        _normalColorTaken = true;
    }
    const bool inactive = data.TalentStatusEnum == TalentStatusEnum::Inactive;
    if (::UiCost* cost = UiCost.Get()) cost->Init(data.Cost, inactive);
    const bool selected = data.TalentStatusEnum == TalentStatusEnum::Selected;
    // A selected point has nothing left to pay, so cost and requirement disappear; the other
    // states keep both. The learn button is stricter and shows for Pending alone.
    Utility::SetNodeShow(CostRoot, !selected);
    Utility::SetNodeShow(RequiredTextRoot, !selected);
    if (required) required->color = inactive ? RequiredTextGrayColor : _requiredTextNormalColor;
    if (engine::Button* learn = LearnButton.Get())
        learn->GetNode()->SetActive(data.TalentStatusEnum == TalentStatusEnum::Pending);
}

// Gathers the tip's settings by value, so a delayed retry can use them without the tip.
TalentItemTipView::LearnSettings TalentItemTipView::Settings() const {
    return {DelayLearnButtonClickInterval, ItemNotEnoughTitleKey, ItemNotEnoughContentKey, GotoStoreKey,
            GotoMallViewIndex};
}

void TalentItemTipView::LearnButtonClick() {
    Learn(_data, Settings());
    // Inside a float window the window hides itself; a tip placed elsewhere just switches its own
    // node off.
    if (auto* tip = GetNode()->GetComponent<FloatView>()) {
        tip->Hide();
    } else {
        GetNode()->SetActive(false);
    }
}

int64_t TalentItemTipView::RequiredAmount(const Cost& cost, PlayerResourceEnum resource) {
    // A non-empty resource list decides alone, and Items is consulted only when the list is null
    // or empty. With a list of 100 food, asking for iron gives 0 even if Items names iron.
    if (cost.CostResourceList && !cost.CostResourceList->empty()) {
        // The first matching group counts; later groups of the same resource are not added.
        for (const ResourceNumberGroup& group : *cost.CostResourceList)
            if (group.ResourceType == resource) return group.ResourceNumber;
        return 0;
    }
    return CostItem::GetRequireValueByPlayerResourceEnum(cost.Items, resource);
}

void TalentItemTipView::Learn(const TalentItemData& data, const LearnSettings& settings) {
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    if (!user || !data.Cost) return;
    const Cost& cost = *data.Cost;
    if (cost.CostItemList && !cost.CostItemList->empty()) {
        const ItemNumberGroup& item = cost.CostItemList->front();
        // Holding exactly the needed number is enough: 5 of 5 passes, 4 of 5 opens the dialogue
        // and ends the attempt.
        if (user->GetItemCountByItemId(item.ItemId) < item.ItemNumber) {
            // A plain copy of the index, so the dialogue's callback needs neither the tip nor its
            // settings.
            const int32_t mallIndex = settings.GotoMallViewIndex;
            ViewHelper::ShowCommonDialogue(
                I18N::GetString(settings.ItemNotEnoughTitleKey), I18N::GetString(settings.ItemNotEnoughContentKey),
                I18N::GetString(settings.GotoStoreKey), std::nullopt, true, [mallIndex] { GotoStore(mallIndex); });
            return;
        }
    }
    // The first shortage ends the attempt, so one view opens at a time. With a cost of 500 food
    // and 300 iron and 200 and 100 held, the view first asks for 300 food; once that is filled,
    // the retry asks for 200 iron.
    for (PlayerResourceEnum resource : {PlayerResourceEnum::Food, PlayerResourceEnum::Iron}) {
        const int64_t shortage = RequiredAmount(cost, resource) - user->GetResourceCountByResourceType(resource);
        if (shortage <= 0) continue;
        ViewHelper::ShowNotEnoughResourcesView(
            resource, shortage, [data, settings](const std::any&) { StartOnRunner(RetryLearnRoutine(data, settings)); },
            std::any(), GdsEnumTaskType::None);
        return;
    }
    // Copied, so the text before and after the command belongs to the same hero even if the page's
    // static id changes meanwhile.
    const std::string heroId = TalentView::HeroId;
    HeroData* hero = user->GetHeroDataByGuid(heroId);
    // A copy of the text, because the comparison after the command needs the old value.
    const std::string before = hero ? hero->Talent() : std::string();
    // Index 0 is also the only point of a single-point layer, so such a layer is learned as the
    // left side.
    const auto side = data.Index == 0 ? HeroTalentItemSettingEnum::LeftSet : HeroTalentItemSettingEnum::RightSet;
    std::make_shared<ActivateTalentCommand>(UserDataUpdateManager::Time, user, heroId, side)->Execute();
    // Only a learn that changed the text has a layer whose effect to play.
    hero = user->GetHeroDataByGuid(heroId);
    // The hero is looked up again because the command may have replaced the record found earlier.
    // If the text is unchanged, the marker keeps its value and no effect is requested.
    if (hero && hero->Talent() != before)
        TalentItem::ActivateJustHappenLayer = TalentModelView::JustLearnedLayer(hero->Talent());
}

// The parameters are taken by value because the routine resumes after its caller has returned,
// when references to the caller's data would dangle.
engine::Routine TalentItemTipView::RetryLearnRoutine(TalentItemData data, LearnSettings settings) {
    co_await engine::WaitForSeconds(settings.DelayLearnButtonClickInterval);
    // Goes through every check again, so a player who is still short gets the matching view once
    // more instead of a command.
    Learn(data, settings);
}

void TalentItemTipView::GotoStore(int32_t mallIndex) {
    // The open views are cleared before the store opens, so the mall opened next is not cleared
    // with them. The rest of the route needs the mall to exist and therefore runs as a routine.
    if (UiManager* manager = UiManager::Instance()) manager->ClearAllNormalAndPopUpView();
    HudView::StoreButtonClick();
    StartOnRunner(StoreRouteRoutine(mallIndex));
}

engine::Routine TalentItemTipView::StoreRouteRoutine(int32_t mallIndex) {
    co_await engine::NextFrame{};
    // The open mall's node; null until it is open.
    auto openMall = []() -> engine::Node* {
        UiManager* manager = UiManager::Instance();
        IView* view = manager ? manager->GetInStackUi(MallView::Name) : nullptr;
        engine::Node* node = view ? view->ViewObject() : nullptr;
        // A mall that is in the stack but not active counts as not open yet, so the waiting goes
        // on.
        return node && node->ActiveInHierarchy() ? node : nullptr;
    };
    double start = RealNow();
    MallView* mall = nullptr;
    while (true) {
        engine::Node* node = openMall();
        // The loop is left this way only with a mall found, so the pointer is not null after it.
        if ((mall = node ? node->GetComponent<MallView>() : nullptr)) break;
        if (RealNow() - start > StoreRouteTimeout) {
            engine::Log::Warning("TalentItemTipView: the mall did not open; the store route gives up");
            co_return;
        }
        co_await engine::NextFrame{};
    }
    mall->SelectPage(mallIndex);
    // The clock starts anew, so each of the two waits gets the full StoreRouteTimeout.
    start = RealNow();
    while (true) {
        // Fetched again each frame instead of being kept, since the mall may close while the page
        // is awaited.
        engine::Node* node = openMall();
        if (CyclePackagePage* page = node ? node->GetComponentInChildren<CyclePackagePage>() : nullptr) {
            // Pressed only once the page is found under the mall, which can be some frames after
            // SelectPage.
            page->WeekPageButtonClick();
            co_return;
        }
        if (RealNow() - start > StoreRouteTimeout) {
            engine::Log::Warning("TalentItemTipView: the cycle-package page did not appear; the store route gives up");
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

void TalentItemTipView::OnEnable() {
    learnToken_ = Utility::AddButtonClickListener(LearnButton, [this] { LearnButtonClick(); });
}

void TalentItemTipView::OnDisable() {
    Utility::RemoveButtonClickListener(LearnButton, learnToken_);
    // Zero is the field's initial value, so no old token remains after the listener is removed.
    learnToken_ = 0;
}

void TalentItemTipView::RegisterType() {
    if (engine::ComponentRegistry::Instance().Find("TalentItemTipView")) return;
    auto& type =
        engine::ComponentRegistry::Instance().Register<TalentItemTipView>("TalentItemTipView", engine::PhaseNone);
    // The strings are the names under which a template sets these fields, so renaming a member
    // must not change its string.
    engine::AddField(type, "CostRoot", &TalentItemTipView::CostRoot);
    engine::AddField(type, "UiCost", &TalentItemTipView::UiCost);
    engine::AddField(type, "LearnButton", &TalentItemTipView::LearnButton);
    engine::AddField(type, "RequiredTextRoot", &TalentItemTipView::RequiredTextRoot);
    engine::AddField(type, "RequiredText", &TalentItemTipView::RequiredText);
    engine::AddField(type, "RequiredTextGrayColor", &TalentItemTipView::RequiredTextGrayColor);
    engine::AddField(type, "DelayLearnButtonClickInterval", &TalentItemTipView::DelayLearnButtonClickInterval);
    engine::AddField(type, "ItemNotEnoughTitleKey", &TalentItemTipView::ItemNotEnoughTitleKey);
    engine::AddField(type, "ItemNotEnoughContentKey", &TalentItemTipView::ItemNotEnoughContentKey);
    engine::AddField(type, "GotoStoreKey", &TalentItemTipView::GotoStoreKey);
    engine::AddField(type, "GotoMallViewIndex", &TalentItemTipView::GotoMallViewIndex);
}
