/*
 * Shows what a cost asks for, as rows of resources and items with a single button to dismiss them.
 * SetData keeps the cost and then signals the model view, and Refresh builds the rows from the
 * kept cost, so nothing is listed until a cost has been accepted. The fixed texts and the confirm
 * listener are set up on enable, and the listener is dropped again on disable.
 */
#include "features/buildings/screens/InsufficientMaterialsPopUpView.h"

#include "features/buildings/widgets/CostItemBox.h"
#include "features/buildings/widgets/CostRows.h"
#include "features/buildings/widgets/CostResourceBox.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "gamedata/rules/Cost.h"
#include "platform/engine/ComponentFields.h"
#include "ui/facade/ViewHelper.h"

std::string InsufficientMaterialsPopUpView::ViewPath() const { return RegisteredViewPath(ViewName()); }

void InsufficientMaterialsPopUpView::SetData(const std::any& param) {
    // The pointer form of any_cast gives null for another type instead of throwing. The parameter
    // must hold exactly a shared_ptr to Cost; a raw pointer or a shared_ptr to const Cost does not
    // match and leaves the previous cost in place.
    const auto* cost = std::any_cast<std::shared_ptr<Cost>>(&param);
    if (!cost || !*cost) return;
    // Stored before the model view is told, because Refresh reads _costData.
    _costData = *cost;
    ModelView().SetData();
}

void InsufficientMaterialsPopUpView::BeforeBaseOnEnable() {
    PlinthUtils::Utility::SetTextContent(Title, I18N::GetString("ui_insufficient_resources"));
    PlinthUtils::Utility::SetTextContent(SubTitle, I18N::GetString("ui_required_materials_and_resources"));
    PlinthUtils::Utility::SetTextContent(EmptyMaterialText, I18N::GetString("no_materials_needed"));
    if (LabelButton* confirm = ConfirmButton.Get()) {
        confirm->SetText(I18N::GetString("ui_confirm"));
        // The confirm button only dismisses the list.
        if (!_confirmToken)
            _confirmToken = PlinthUtils::Utility::AddButtonClickListener(confirm->Btn, [this] { CloseMethod(); });
    }
}

void InsufficientMaterialsPopUpView::BeforeBaseOnDisable() {
    // The token is cleared even when the button is gone, so the next enable can register a
    // listener again.
    if (LabelButton* confirm = ConfirmButton.Get(); confirm && _confirmToken)
        PlinthUtils::Utility::RemoveButtonClickListener(confirm->Btn, _confirmToken);
    _confirmToken = 0;
}

void InsufficientMaterialsPopUpView::Refresh() {
    if (!_costData) return;
    // A missing item list and an empty one count the same. Resources are not looked at, so a cost
    // of resources alone still shows the no-materials text.
    const bool noItems = !_costData->CostItemList || _costData->CostItemList->empty();
    // Set in both directions, so a later cost that has items hides the text again.
    if (engine::Text* empty = EmptyMaterialText.Get()) empty->GetNode()->SetActive(noItems);
    CostRows::Refresh(engine::Ref<engine::Component>(this), _costRows, _costData, ResourceContent, ItemContent);
}

void InsufficientMaterialsPopUpView::RegisterType() {
    auto& type = RegisterScreenType<InsufficientMaterialsPopUpView>(Name);
    engine::AddField(type, "Title", &InsufficientMaterialsPopUpView::Title);
    engine::AddField(type, "SubTitle", &InsufficientMaterialsPopUpView::SubTitle);
    engine::AddField(type, "ItemContent", &InsufficientMaterialsPopUpView::ItemContent);
    engine::AddField(type, "ResourceContent", &InsufficientMaterialsPopUpView::ResourceContent);
    engine::AddField(type, "ConfirmButton", &InsufficientMaterialsPopUpView::ConfirmButton);
    engine::AddField(type, "EmptyMaterialText", &InsufficientMaterialsPopUpView::EmptyMaterialText);
}
