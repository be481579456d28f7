/*
 * Lists the star conditions of one stage mode in a pop-up. The model takes a stage id and a modes
 * id, and its update combines the mode record with the stored star mask into row data. Refresh
 * loads the row template asynchronously, and FillRows makes the rows once it is there, reading the
 * model at that moment. The rows are despawned again when the view is disabled.
 */
#include "features/campaign/result/StageStarRatingPopupView.h"

#include "features/campaign/result/StageStarConditionItem.h"
#include "gamedata/records/campaign/GdsStageModesData.h"
#include "gamedata/store/GdsManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "startup/assets/AssetBundleManager.h"
#include "ui/facade/ViewHelper.h"

void StageStarRatingPopupModelView::SetData(const std::string& stageId, const std::string& modesDataId) {
    _stageId = stageId;
    _stageModesId = modesDataId;
    InvokeDataChangeEvent();
}

void StageStarRatingPopupModelView::UpdateInternalData() {
    ModelViewBase::UpdateInternalData();
    // Cleared before the lookup, so that an unknown mode leaves an empty list and not the
    // conditions of the previous one.
    StarConditionItemDatas.clear();
    const auto& table = GdsManager::IdStageModesDataDictionary;
    const GdsStageModesData* mode = nullptr;
    if (!table || !table->TryGetValue(_stageModesId, mode) || !mode) {
        // A design fault: logged with the table's text, and the pop-up lists nothing.
        engine::Log::Error(GdsNotFoundMessage(_stageModesId));
        return;
    }
    StarConditionItemDatas =
        StageStarConditionItemData::FromMask(*mode, StageStarConditionItemData::StoredMask(_stageId, *mode));
}

void StageStarRatingPopupModelView::Deactivate() {
    ModelViewBase::Deactivate();
    // An empty modes id turns DataReady false again, so a reopened pop-up waits for new ids from
    // SetData.
    _stageId.clear();
    _stageModesId.clear();
}

void StageStarRatingPopupView::SetData(const std::any& param) {
    if (auto view = UiViewParam::ParamAs<ViewParam>(param)) ModelView().SetData(view->StageId, view->ModesDataId);
}

void StageStarRatingPopupView::Refresh() {
    AssetBundleManager::LoadAsync<engine::Template>(
        ItemPath,
        AssetBundleManager::LoadComplete<engine::Template>(
            [self = engine::Ref<StageStarRatingPopupView>(this)](const std::string&, const engine::Template* loaded) {
                // The load can end after the pop-up has gone or without a template; no rows are
                // made in either case.
                if (StageStarRatingPopupView* view = self.Get(); view && loaded) view->FillRows(loaded);
            }),
        this);
}

void StageStarRatingPopupView::FillRows(const engine::Template* rowTemplate) {
    engine::Node* parent = Content.Get();
    // No template component is passed, because the row comes from a loaded asset: the last
    // argument is a factory that makes a row instead. It yields null when the template's node
    // lacks the row component.
    RefreshItemList<StageStarConditionItem, StageStarConditionItemData>(
        _stageStarConditionItems, &ModelView().StarConditionItemDatas, nullptr,
        [](StageStarConditionItem* row, const StageStarConditionItemData& data) { row->SetData(data); }, parent,
        [rowTemplate, parent]() -> StageStarConditionItem* {
            engine::Node* made = ViewHelper::InstantiateTemplate(*rowTemplate, parent);
            return made ? made->GetComponent<StageStarConditionItem>() : nullptr;
        });
}

void StageStarRatingPopupView::AfterBaseOnDisable() { ViewHelper::DespawnAll(&_stageStarConditionItems); }

void StageStarRatingPopupView::Register() {
    using engine::AddField;
    // The row component has no Register of its own, so its fields are bound here together with the
    // screen's.
    auto& row = engine::ComponentRegistry::Instance().Register<StageStarConditionItem>("StageStarConditionItem");
    AddField(row, "Star", &StageStarConditionItem::Star);
    AddField(row, "Desc", &StageStarConditionItem::Desc);
    AddField(row, "ActiveColor", &StageStarConditionItem::ActiveColor);
    AddField(row, "DeactiveColor", &StageStarConditionItem::DeactiveColor);

    auto& type = RegisterScreenType<StageStarRatingPopupView>("StageStarRatingPopupView");
    AddField(type, "Content", &StageStarRatingPopupView::Content);
    AddField(type, "ItemPath", &StageStarRatingPopupView::ItemPath);
}
