/*
 * Lists the kinds an empty tile can be turned into and starts the construction of the one chosen.
 * Refresh builds sorted records from the tile's conversion targets and binds them to rows made
 * from a preloaded template. A press goes through the builder check, then the resource check, then
 * DoUpGrade. Either check can hand over to another screen, with a continuation that resumes at the
 * following step. The chosen kind travels through these steps as a std::any holding the enum.
 */
#include "features/buildings/screens/BuildingListPageView.h"

#include <algorithm>

#include "base/NumberParse.h"
#include "battle/flow/BattleFeatureHooks.h"
#include "battle/flow/TutorialStepEventEnum.h"
#include "features/buildings/city/BuildingView.h"
#include "features/buildings/commands/BuildingBeginWorkCommand.h"
#include "features/buildings/screens/BuildingBusyPopUpView.h"
#include "features/tutorial/TutorialManager.h"
#include "foundation/Utility.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/settings/GdsBuilding.h"
#include "gamedata/store/GdsManager.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Node.h"
#include "player/UserData.h"
#include "startup/boot/StartupHooks.h"
#include "ui/facade/ViewHelper.h"

std::string BuildingListPageView::ViewPath() const { return RegisteredViewPath(ViewName()); }

UiLayerEnum BuildingListPageView::ViewLayer() const { return RegisteredViewLayer(ViewName(), UiLayerEnum::Normal); }

void BuildingListPageView::SetData(const std::any& param) {
    if (const auto* id = std::any_cast<std::string>(&param)) ModelView().SetId(*id);
}

void BuildingListPageView::PreparePreLoadResources() {
    // The unit is created once and also put on the preload list; further calls find it and add
    // nothing.
    if (_itemTemplate) return;
    _itemTemplate =
        std::make_shared<TemplateUnit>(ItemTemplatePath, this, AssetBundleManager::UnloadEnum::WithDelegator);
    PreloadResourceUnits.push_back(_itemTemplate);
}

void BuildingListPageView::ClearPreloadResources() {
    UiViewComponent::ClearPreloadResources();
    // Letting go of the template makes the next PreparePreLoadResources create a new one. Until
    // then Refresh finds no prototype and leaves the rows alone.
    _itemTemplate = nullptr;
}

void BuildingListPageView::BeforeBaseOnEnable() {
    // Set again on each enable, so the tutorial step goes out once per opening and not on each
    // later refresh.
    _firstRefresh = true;
    if (!_clickToken)
        _clickToken = BuildingListItem::ClickEvent.Add([this](::BuildingEnum kind) { BuildingListItemClick(kind); });
}

void BuildingListPageView::BeforeBaseOnDisable() {
    if (_clickToken) BuildingListItem::ClickEvent.Remove(_clickToken);
    _clickToken = 0;
}

void BuildingListPageView::GenerateBuildingItemDataVo() {
    _itemData.clear();
    const GdsBuilding* tile = GdsManager::GetGdsBuilding(ModelView().BuildingType());
    // A tile without attributes has no conversion targets, and the cleared list then stays empty.
    if (tile->BasicAttr.empty() || !tile->BasicAttr.front()) return;
    for (const std::string& id : tile->BasicAttr.front()->ConvertTo) {
        const std::optional<int32_t> kind = base::TryParseInt32(id);
        if (!kind) throw FormatException("The conversion target \"" + id + "\" is no number.");
        BuildingListItemVo& vo = _itemData.emplace_back();
        vo.SetData(static_cast<::BuildingEnum>(*kind));
    }
    // Sorting uses the record's operator<: buildable kinds first, then by enum value. Being
    // stable, it keeps the design order for equal records.
    std::stable_sort(_itemData.begin(), _itemData.end());
}

void BuildingListPageView::Refresh() {
    if (ModelView().BuildingType() == ::BuildingEnum::None) return;
    GenerateBuildingItemDataVo();
    BuildingListItem* prototype = nullptr;
    if (_itemTemplate && _itemTemplate->Resource)
        if (engine::Node* root = _itemTemplate->Resource->Root()) prototype = root->GetComponent<BuildingListItem>();
    // Rows are matched to records by position, so _items and _itemData share their indexes;
    // GetNodeByIndex relies on this.
    if (prototype)
        PlinthUtils::Utility::RefreshItemList<BuildingListItem, BuildingListItemVo>(
            _items, &_itemData, prototype, [](BuildingListItem* item, const BuildingListItemVo& vo) { item->SetData(vo); },
            ItemParent.Get() ? ItemParent.Get() : GetNode(), [this] {
                engine::Node* made = ViewHelper::InstantiateTemplate(*_itemTemplate->Resource);
                return made ? made->GetComponent<BuildingListItem>() : nullptr;
            });
    if (_firstRefresh) {
        _firstRefresh = false;
        BattleFeatureHooks::BroadcastTutorialStep(TutorialStepEventEnum::ConstructionOpen);
    }
}

void BuildingListPageView::BuildingListItemClick(::BuildingEnum buildingEnum) {
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    if (!user) return;
    // Builders are checked before resources, so a player lacking both sees the busy pop-up first.
    const std::optional<BusyBuilderOffer> offer = BuildingBusyPopUpView::EveryBuilderBusyOffer(*user);
    if (!offer) {
        CheckResourceCondition(buildingEnum);
        return;
    }
    StartupHooks::PlayBaseSound("ErrorButtonClick");
    // The kind is handed over as data and comes back as the continuation's argument. The engine
    // reference covers the case where this page is destroyed before the skip goes out.
    ViewHelper::ShowBuildingBusyPopupView(
        offer->BuildingId,
        [self = engine::Ref<BuildingListPageView>(this)](const std::any& data) {
            if (BuildingListPageView* view = self.Get()) view->CheckResourceCondition(data);
        },
        buildingEnum, offer->IsVip);
}

void BuildingListPageView::CheckResourceCondition(const std::any& data) {
    // The std::any must hold the enum itself; an int or a string gives null and the request is
    // dropped without a message.
    const auto* kind = std::any_cast<::BuildingEnum>(&data);
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    if (!kind || !user) return;
    // Level 0 is the cost of constructing the kind, the same level the list entries show.
    const std::shared_ptr<Cost> cost = GdsManager::GetGdsBuildingUpgradeCost(*kind, 0);
    if (cost && cost->CostResourceList)
        for (const ResourceNumberGroup& resource : *cost->CostResourceList) {
            const int64_t held = user->GetResourceCountByResourceType(resource.ResourceType);
            if (held >= resource.ResourceNumber) continue;
            // Stops at the first shortage and reports the missing part: 500 needed with 320 held
            // asks for 180. The continuation goes directly to DoUpGrade with the kind.
            ViewHelper::ShowNotEnoughResourcesView(
                resource.ResourceType, resource.ResourceNumber - held,
                [self = engine::Ref<BuildingListPageView>(this)](const std::any& after) {
                    if (BuildingListPageView* view = self.Get()) view->DoUpGrade(after);
                },
                *kind, GdsEnumTaskType::UpgradeBuilding);
            return;
        }
    DoUpGrade(*kind);
}

void BuildingListPageView::DoUpGrade(const std::any& data) {
    const auto* kind = std::any_cast<::BuildingEnum>(&data);
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    if (!kind || !user) return;
    StartupHooks::PlayBaseSound("Building");
    // Copied before the command and CloseMethod run, because the id is needed again afterwards to
    // find the tile's view.
    const std::string tileId = ModelView().Id();
    std::make_shared<BuildingBeginWorkCommand>(Foundation::Utility::GetServerTimeStamp(), user, tileId,
                                               std::to_string(static_cast<int32_t>(*kind)),
                                               GdsEnumTaskType::UpgradeBuilding)
        ->Execute();
    CloseMethod();
    auto& views = BuildingView::BuildingViewDictionary();
    // The city may have no view for this tile, or a reference whose object is gone; in both cases
    // the click is left out. Otherwise the tile is clicked as if by the player, with the flag
    // saying whether a tutorial is guiding.
    if (auto found = views.find(tileId); found != views.end())
        if (BuildingView* view = found->second.Get()) view->Click(TutorialManager::IsGuiding);
}

engine::Node* BuildingListPageView::GetNodeByIndex(int32_t index, const std::string&) {
    // Negative values are rejected before the cast, which would turn -1 into a huge index. Both
    // lists are tested because records can exist without rows when the template was not loaded.
    if (index < 0 || static_cast<size_t>(index) >= _itemData.size() || static_cast<size_t>(index) >= _items.size())
        return nullptr;
    BuildingListItem* item = _items[static_cast<size_t>(index)].Get();
    return item ? item->GetNode() : nullptr;
}

void BuildingListPageView::RegisterType() {
    auto& type = RegisterScreenType<BuildingListPageView>(Name);
    engine::AddField(type, "ItemParent", &BuildingListPageView::ItemParent);
}
