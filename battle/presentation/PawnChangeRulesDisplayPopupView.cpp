/*
 * Two pop-up views that show localised rule text. The first passes a display record to its model
 * view, which copies the translated description and the pawn ids out of it; Refresh then writes
 * the text and fills a list of rows from a preloaded prototype. The second needs just a text key,
 * which it keeps itself and translates when it refreshes. Both receive their input as a std::any
 * and pass over a payload of another type.
 */
#include "battle/presentation/PawnChangeRulesDisplayPopupView.h"

#include "battle/board/PawnRulesItem.h"
#include "foundation/I18N.h"
#include "gamedata/rules/StageValueRecords.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Node.h"
#include "platform/engine/Template.h"

// The record is stored before the event goes out, so a listener that reads the model during the
// event finds the new one.
void PawnChangeRulesDisplayModelView::SetData(std::shared_ptr<const PawnChangeRuleDisplay> display) {
    _pawnChangeRuleDisplay = std::move(display);
    InvokeDataChangeEvent();
}

// Without a record the previous Description and SpecialPawnIds stay as they are; ClearData drops
// the record, not these copies.
void PawnChangeRulesDisplayModelView::UpdateInternalData() {
    if (!_pawnChangeRuleDisplay) return;
    Description = I18N::GetString(_pawnChangeRuleDisplay->Description);
    SpecialPawnIds = _pawnChangeRuleDisplay->PawnDisplay;
}

std::string PawnChangeRulesDisplayPopupView::ViewPath() const { return RegisteredViewPath(ViewName()); }
UiLayerEnum PawnChangeRulesDisplayPopupView::ViewLayer() const {
    return RegisteredViewLayer(ViewName(), UiLayerEnum::Popup);
}

void PawnChangeRulesDisplayPopupView::SetData(const std::any& param) {
    // any_cast matches the exact type, so a pointer to a mutable record and one to a const record
    // are two separate cases. The pointer form gives null on a mismatch instead of throwing.
    if (const auto* display = std::any_cast<std::shared_ptr<PawnChangeRuleDisplay>>(&param))
        ModelView().SetData(*display);
    else if (const auto* constant = std::any_cast<std::shared_ptr<const PawnChangeRuleDisplay>>(&param))
        ModelView().SetData(*constant);
}

void PawnChangeRulesDisplayPopupView::PreparePreLoadResources() {
    _specialPawnItemResource =
        std::make_shared<TemplateUnit>(SpecialPawnItemPath, this, AssetBundleManager::UnloadEnum::WithDelegator);
    // The unit is held twice: by the preload list, and by the member through which Refresh reaches
    // the template.
    PreloadResourceUnits.push_back(_specialPawnItemResource);
}

void PawnChangeRulesDisplayPopupView::ClearPreloadResources() {
    AbstractUiViewBase<PawnChangeRulesDisplayModelView>::ClearPreloadResources();
    // From here on Refresh still sets the text but builds no rows.
    _specialPawnItemResource = nullptr;
}

void PawnChangeRulesDisplayPopupView::Refresh() {
    const PawnChangeRulesDisplayModelView& model = ModelView();
    if (engine::Text* desc = Desc.Get()) desc->text = model.Description;
    const engine::Template* source = _specialPawnItemResource ? _specialPawnItemResource->Resource : nullptr;
    engine::Node* root = source ? source->Root() : nullptr;
    SpecialPawnItem* prototype = root ? root->GetComponent<SpecialPawnItem>() : nullptr;
    engine::Node* content = SpecialPawnContent.Get();
    // The text is already set, so a missing template or content node costs the rows alone; rows
    // built earlier are left untouched.
    if (!prototype || !content) return;
    RefreshItemList<SpecialPawnItem, std::string>(
        _specialPawnItems, &model.SpecialPawnIds, prototype,
        [](SpecialPawnItem* item, const std::string& id) { item->SetData(id); }, content);
}

void PawnChangeRulesDisplayPopupView::RegisterType() {
    auto& type = RegisterScreenType<PawnChangeRulesDisplayPopupView>(Name);
    engine::AddField(type, "Desc", &PawnChangeRulesDisplayPopupView::Desc);
    engine::AddField(type, "SpecialPawnContent", &PawnChangeRulesDisplayPopupView::SpecialPawnContent);
}

std::string PawnChangeRuleFirstIntroducePopupView::ViewPath() const { return RegisteredViewPath(ViewName()); }
UiLayerEnum PawnChangeRuleFirstIntroducePopupView::ViewLayer() const {
    return RegisteredViewLayer(ViewName(), UiLayerEnum::Popup);
}

void PawnChangeRuleFirstIntroducePopupView::SetData(const std::any& param) {
    AbstractUiViewBase<CommonModelViewBase>::SetData(param);
    // Only a real std::string matches; a string literal stored in the std::any would be a const
    // char* and be ignored.
    if (const auto* key = std::any_cast<std::string>(&param)) {
        _desc = *key;
        ModelView().SetData();
    }
}

void PawnChangeRuleFirstIntroducePopupView::Refresh() {
    // The member holds the key, not the translated text, so the lookup is made at each refresh.
    if (engine::Text* desc = Desc.Get()) desc->text = I18N::GetString(_desc);
}

void PawnChangeRuleFirstIntroducePopupView::RegisterType() {
    auto& type = RegisterScreenType<PawnChangeRuleFirstIntroducePopupView>(Name);
    engine::AddField(type, "Desc", &PawnChangeRuleFirstIntroducePopupView::Desc);
}
