/*
 * Drives the list page: SetData hands the building id and the server time to the model, Refresh
 * rebuilds the table and the bottom bar from it, and the table's cell event fills the rows through
 * CreateCell. While work is running, OnUpdate pushes the server time into the model so that
 * progress moves on. The cell subscription and the button listener last from enabling to
 * disabling, as both capture the page. Closing gives the model an empty id, at which Refresh does
 * nothing.
 */
#include "features/buildings/screens/ResearchListPageView.h"

#include <memory>

#include "base/CompositeFormat.h"
#include "battle/flow/BattleFeatureHooks.h"
#include "battle/flow/TutorialStepEventEnum.h"
#include "features/buildings/city/BuildingView.h"
#include "features/buildings/commands/BuildingCollectCommand.h"
#include "features/buildings/screens/ResearchListItemView.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "gamedata/settings/GdsBuilding.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "player/BuildingData.h"
#include "player/UserData.h"
#include "ui/widgets/LabelButton.h"
#include "ui/widgets/TableView.h"

using PlinthUtils::Utility;

namespace {

using S = GdsEnumBuildingState;

// Collects the building's finished work; finished heroes go through the hero capacity check first.
void Collect(const std::shared_ptr<UserData>& user, const BuildingData& building) {
    // The second test sends a camp's research down the direct path too, so that only training
    // meets the capacity check.
    if (building.BuildingEnum() != BuildingEnum::TrainingCamp || user->BuildingIsResearch(building.Id))
        std::make_shared<BuildingCollectCommand>(Foundation::Utility::GetServerTimeStamp(), user, building.Id, false)->Execute();
    else
        BuildingView::CollectButtonClickProcess(user, building.Id);
}

}  // namespace

std::string ResearchListPageView::ViewPath() const { return RegisteredViewPath(Name); }

UiLayerEnum ResearchListPageView::ViewLayer() const { return RegisteredViewLayer(Name, UiLayerEnum::Normal); }

void ResearchListPageView::SetData(const std::any& param) {
    // The pointer form of any_cast yields null on another type instead of throwing, so a string
    // literal passed as const char* is ignored as well.
    const auto* id = std::any_cast<std::string>(&param);
    if (!id) return;
    _scrollToTop = true;
    ModelView().SetData(*id, Foundation::Utility::GetServerTimeStamp());
}

void ResearchListPageView::BeforeBaseOnEnable() {
    // Handed over before the model view's first activation.
    if (_listenKindsSet) return;
    _listenKindsSet = true;
    ModelView().SetListenToUserDataCommandTypeEnumHashSet(UserDataCommandTypeEnums);
}

void ResearchListPageView::AfterBaseOnEnable() {
    // The event is static and not tied to one table, so CreateCell has to pick out this page's
    // own.
    _cellCreated = TableView::CreateCellEvent.Subscribe(
        [this](TableView* table, int index, engine::Node* cell) { CreateCell(table, index, cell); });
    // A zero token means no listener is registered; the test keeps a repeated enable from adding a
    // second one and collecting twice per click.
    if (LabelButton* collect = CollectBtn.Get(); collect && !_collectToken)
        _collectToken = Utility::AddButtonClickListener(collect->Btn, [this] { CollectBtnClick(); });
    BattleFeatureHooks::BroadcastTutorialStep(TutorialStepEventEnum::TrainingCampOpen);
}

void ResearchListPageView::BeforeBaseOnDisable() {
    _cellCreated.Reset();
    if (LabelButton* collect = CollectBtn.Get(); collect && _collectToken)
        Utility::RemoveButtonClickListener(collect->Btn, _collectToken);
    // Zeroed even when the button is gone, so the next enable can register again.
    _collectToken = 0;
}

void ResearchListPageView::CloseMethod() {
    BattleFeatureHooks::BroadcastTutorialStep(TutorialStepEventEnum::TrainingCampClose);
    UiViewComponent::CloseMethod();
    ModelView().SetData("", Foundation::Utility::GetServerTimeStamp());
}

void ResearchListPageView::OnUpdate() {
    // While the building works the page follows the clock, so the collect bar shows as soon as units finish.
    ResearchListPageModelView& model = ModelView();
    const std::shared_ptr<BuildingData>& building = model.BuildingData;
    if (!model.DataReady() || !building) return;
    const S state = building->BuildingState();
    // The test uses the model's time, not the clock, so the first update that reaches EndTime
    // still gets through and then the updates stop: with an end at 500 and the model at 499, a
    // clock of 501 is stored, and the next frame skips.
    if ((state == S::Crafting || state == S::Researching) && model.Time() < building->EndTime) model.SetTime(Foundation::Utility::GetServerTimeStamp());
}

void ResearchListPageView::CreateCell(TableView* table, int index, engine::Node* cell) {
    if (!table || table != ListTableView.Get() || !cell) return;
    const std::vector<std::string>& list = ModelView().ProductionList;
    if (index < 0 || static_cast<size_t>(index) >= list.size()) return;
    ResearchListItemView* row = cell->GetComponent<ResearchListItemView>();
    if (!row) return;
    row->SetData(list[static_cast<size_t>(index)]);
    _rows.insert_or_assign(index, engine::Ref<ResearchListItemView>(row));
}

engine::Node* ResearchListPageView::GetNodeByIndex(int32_t index, const std::string&) {
    const auto found = _rows.find(index);
    if (found == _rows.end()) return nullptr;
    ResearchListItemView* row = found->second.Get();
    // The row may have been destroyed since it was stored, so the reference is resolved anew and
    // can give null.
    return row ? row->GetNode() : nullptr;
}

void ResearchListPageView::Refresh() {
    const ResearchListPageModelView& model = ModelView();
    if (model.Id().empty()) return;
    if (TableView* table = ListTableView.Get()) {
        // Only the first refresh after SetData asks for the top; later ones pass -1, so that a
        // data change does not throw the list back to its start.
        const int moveTo = _scrollToTop ? 0 : -1;
        _scrollToTop = false;
        table->CreateTable(static_cast<int>(model.ProductionList.size()), true, moveTo, false);
    }
    Utility::SetNodeShow(BottomBar, model.ShowBottom());
    const std::shared_ptr<BuildingData>& building = model.BuildingData;
    // Without a building the kind is None: both flags are false, and the title is the design's
    // name or empty.
    const BuildingEnum kind = building ? building->BuildingEnum() : BuildingEnum::None;
    const bool camp = kind == BuildingEnum::TrainingCamp;
    const bool forge = kind == BuildingEnum::Forge;
    std::string title = model.GdsBuilding ? I18N::GetString(model.GdsBuilding->DisplayName) : std::string();
    if (camp) title = I18N::GetString("ui_train_heroes");
    if (forge) title = I18N::GetString("ui_craft_item");
    Utility::SetTextContent(TitleText, title);
    if (camp || forge) Utility::SetNodeShow(TrainingInfoNode, camp);

    std::string label;
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    if (user && building && (camp || forge)) {
        // The plans hold the selected id once it has been researched, so finding it means a
        // production run. With 2 of 5 units done the label ends in 2/5, the 2 coloured.
        const auto& plans = camp ? user->HeroProductionPlans : user->ItemProductionPlans;
        // A production queue counts its finished units; a research is collected as one.
        if (plans && plans->contains(building->SelectId))
            label = base::Format(
                "{0} <color={1}>{2}</color>/{3}",
                {I18N::GetString("ui_collect_over"), std::string("#3FFF68"), model.CurrentCount, model.TrainedCount()});
        else
            label = I18N::GetString("ui_ok");
    }
    if (LabelButton* collect = CollectBtn.Get()) collect->SetText(label);
}

void ResearchListPageView::CollectBtnClick() {
    // Copies rather than references keep both objects alive, even if collecting replaces them in
    // the model or the update manager.
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    const std::shared_ptr<BuildingData> building = ModelView().BuildingData;
    if (user && building) Collect(user, *building);
}

void ResearchListPageView::RegisterType() {
    using engine::AddField;
    using V = ResearchListPageView;
    auto& type = RegisterScreenType<V>(Name);
    // Or-ed in, so phases already set by RegisterScreenType stay.
    type.phases |= engine::PhaseUpdate;
    AddField(type, "TitleText", &V::TitleText);
    AddField(type, "ListTableView", &V::ListTableView);
    AddField(type, "CollectBtn", &V::CollectBtn);
    AddField(type, "BottomBar", &V::BottomBar);
    AddField(type, "TrainingInfoNode", &V::TrainingInfoNode);
    AddField(type, "UserDataCommandTypeEnums", &V::UserDataCommandTypeEnums);
}
