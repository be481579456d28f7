/*
 * Shows one building's name, level and description, and describes its level either as a sentence
 * or as a list of property rows. SetData passes the tile id to the model view, and Refresh draws
 * from what the model holds. The property rows are filled in a callback once their prototype is
 * available, so they may appear later than the texts. The bottom button is labelled and handled
 * according to the same CanMove flag, so its text and its action agree.
 */
#include "features/buildings/screens/BuildingDetailView.h"

#include "features/buildings/city/BuildingView.h"
#include "features/buildings/widgets/BuildingPropertyItem.h"
#include "features/buildings/widgets/BuildingViewUtil.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "ui/facade/ViewHelper.h"

std::string BuildingDetailView::ViewPath() const { return RegisteredViewPath(ViewName()); }

UiLayerEnum BuildingDetailView::ViewLayer() const { return RegisteredViewLayer(ViewName(), UiLayerEnum::Popup); }

void BuildingDetailView::SetData(const std::any& param) {
    if (const auto* id = std::any_cast<std::string>(&param)) ModelView().SetId(*id);
}

void BuildingDetailView::BeforeBaseOnEnable() {
    // The token is stored so that enabling twice adds one listener, and so that disabling can
    // remove exactly that one.
    if (LabelButton* bottom = BottomBtn.Get(); bottom && !_bottomToken)
        _bottomToken = PlinthUtils::Utility::AddButtonClickListener(bottom->Btn, [this] { BottomBtnClick(); });
}

void BuildingDetailView::BeforeBaseOnDisable() {
    if (LabelButton* bottom = BottomBtn.Get(); bottom && _bottomToken)
        PlinthUtils::Utility::RemoveButtonClickListener(bottom->Btn, _bottomToken);
    _bottomToken = 0;
}

void BuildingDetailView::Refresh() {
    BuildingDetailModelView& model = ModelView();
    if (!model.BuildingData) return;
    PlinthUtils::Utility::SetTextContent(NameText,
                                         I18N::GetString("ui_level_of_the_building", {model.Name, model.Level}));
    PlinthUtils::Utility::SetTextContent(BuildDetailText, model.BuildDetail);
    if (LabelButton* bottom = BottomBtn.Get())
        bottom->SetText(I18N::GetString(model.CanMove ? "ui_act_relocate" : "ui_ok"));
    const bool levelInWords = model.LevelDetailIsString();
    PlinthUtils::Utility::SetTextContent(LevelDetailText, model.LevelDetail);
    // The sentence and the property rows exclude each other: the text node is hidden when the
    // level is described by properties.
    if (engine::Text* level = LevelDetailText.Get()) level->GetNode()->SetActive(levelInWords);
    // Cleared in both cases. When the level is described in words the dictionary stays empty, so
    // ShowGroups gets no groups left from an earlier refresh.
    _propertyDictionary.clear();
    if (!levelInWords)
        BuildingViewUtil::RefreshPropertyData(UserDataUpdateManager::UserDataInstance, _propertyDictionary, model.Id(),
                                              false);
    // The callback holds an engine reference instead of a bare this, because the view may be gone
    // when the prototype arrives. It reads the dictionary at that point, so after two quick
    // refreshes both callbacks draw the newest contents.
    BuildingPropertyItem::BuildingPropertyItemTemplateAsync(
        [self = engine::Ref<BuildingDetailView>(this)](BuildingPropertyItem* prototype) {
            BuildingDetailView* view = self.Get();
            if (!view) return;
            BuildingPropertyItem::ShowGroups(view->_propertyItems, view->_propertyDictionary, prototype,
                                             view->PropertyParent.Get() ? view->PropertyParent.Get() : view->GetNode());
            // The layout is rebuilt after the rows are in place, since their number decides the
            // size.
            view->RebuildLayout();
        });
}

void BuildingDetailView::BottomBtnClick() {
    BuildingDetailModelView& model = ModelView();
    if (model.CanMove) {
        const std::string id = model.Id();
        // The selected position is stored before the moving screen opens and before the event is
        // raised, so code reached from either can already read it.
        BuildingView::MovingModeSelectBuildingPos = id;
        ViewHelper::ShowMovingBuildingView();
        if (BuildingView::IntoMovingBuildingEvent.Count() > 0) BuildingView::IntoMovingBuildingEvent.Invoke(id);
    }
    CloseMethod();
}

void BuildingDetailView::RegisterType() {
    auto& type = RegisterScreenType<BuildingDetailView>(Name);
    engine::AddField(type, "NameText", &BuildingDetailView::NameText);
    engine::AddField(type, "LevelDetailText", &BuildingDetailView::LevelDetailText);
    engine::AddField(type, "BuildDetailText", &BuildingDetailView::BuildDetailText);
    engine::AddField(type, "PropertyParent", &BuildingDetailView::PropertyParent);
    engine::AddField(type, "BottomBtn", &BuildingDetailView::BottomBtn);
}
