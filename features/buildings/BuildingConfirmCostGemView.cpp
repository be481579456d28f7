#include "features/buildings/BuildingConfirmCostGemView.h"

#include <memory>

#include "battle/flow/PveReviveConsumeGemCommand.h"
#include "battle/model/BattleData.h"
#include "battle/model/commands/AbstractBattleCommand.h"
#include "foundation/I18N.h"
#include "foundation/Utility.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Log.h"
#include "player/BuildingData.h"
#include "player/UserData.h"

void BuildingConfirmCostGemModelView::SetUseView(::UseView useView) { SetValue(_useView, useView, true); }

void BuildingConfirmCostGemModelView::SetTime(int64_t time) {
    if (!BuildingId.empty()) SetValue(_time, time);
}

void BuildingConfirmCostGemModelView::UpdateInternalData() {
    ModelViewBase::UpdateInternalData();
    // The other uses are priced by the feature that opens the pop-up.
    if (_useView != ::UseView::Building) return;
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    if (!user) return;
    const std::shared_ptr<::BuildingData>* found = user->Buildings ? user->Buildings->get(BuildingId) : nullptr;
    BuildingData = found ? *found : nullptr;
    CostGem = UserData::GetSkipBuildingWorkGemNumber(*user, BuildingId, _time);
}

void BuildingConfirmCostGemModelView::Deactivate() {
    ModelViewBase::Deactivate();
    SetUseView(::UseView::None);
}

std::string BuildingConfirmCostGemView::ViewPath() const { return RegisteredViewPath(ViewName()); }

UiLayerEnum BuildingConfirmCostGemView::ViewLayer() const {
    return RegisteredViewLayer(ViewName(), UiLayerEnum::Popup);
}

void BuildingConfirmCostGemView::SetData(const std::any& param) {
    const auto* base = std::any_cast<std::shared_ptr<UiViewParam>>(&param);
    const auto record = base ? std::dynamic_pointer_cast<ConfirmCostGemViewParam>(*base) : nullptr;
    if (!record) return;
    BuildingConfirmCostGemModelView& model = ModelView();
    model.BuildingId = record->BuildingId;
    model.WantedType = record->WantedType;
    model.CostGem = record->CostGem;
    model.SetUseView(record->UseView);
}

void BuildingConfirmCostGemView::BeforeBaseOnEnable() {
    if (LabelButton* confirm = ConfirmButton.Get(); confirm && confirm->Btn.Get() && !_confirmToken)
        _confirmToken = confirm->Btn->onClick.AddListener([this] { ConfirmBtnClick(); });
}

void BuildingConfirmCostGemView::BeforeBaseOnDisable() {
    if (LabelButton* confirm = ConfirmButton.Get(); confirm && confirm->Btn.Get() && _confirmToken)
        confirm->Btn->onClick.RemoveListener(_confirmToken);
    _confirmToken = 0;
}

void BuildingConfirmCostGemView::Refresh() {
    const BuildingConfirmCostGemModelView& model = ModelView();
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    if (engine::Text* gems = GemsText.Get()) gems->text = std::to_string(user ? user->GetGem() : 0);
    if (LabelButton* confirm = ConfirmButton.Get()) confirm->SetText(std::to_string(model.CostGem));
    if (model.UseView() != ::UseView::OnFight) return;
    if (engine::Text* title = TitleText.Get()) title->text = I18N::GetString("stage_defeated_buy_chance_title");
    if (engine::Text* content = ContentText.Get()) content->text = I18N::GetString("stage_defeated_buy_chance_info");
}

void BuildingConfirmCostGemView::ConfirmBtnClick() {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    if (ModelView().UseView() == ::UseView::OnFight) {
        if (user) {
            PveReviveConsumeGemCommand::ReviveCount = AbstractBattleCommand::BattleData().ReviveNumber;
            std::make_shared<PveReviveConsumeGemCommand>(Foundation::Utility::GetServerTimeStamp(), user)->Execute();
        } else {
            engine::Log::Error("BuildingConfirmCostGemView: no player to pay the revive; nothing is sent");
        }
    }
    CloseMethod();
}

void BuildingConfirmCostGemView::RegisterType() {
    auto& type = RegisterScreenType<BuildingConfirmCostGemView>(Name);
    engine::AddField(type, "GemsText", &BuildingConfirmCostGemView::GemsText);
    engine::AddField(type, "ConfirmButton", &BuildingConfirmCostGemView::ConfirmButton);
    engine::AddField(type, "TitleText", &BuildingConfirmCostGemView::TitleText);
    engine::AddField(type, "ContentText", &BuildingConfirmCostGemView::ContentText);
}
