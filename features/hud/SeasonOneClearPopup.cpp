#include "features/hud/SeasonOneClearPopup.h"

#include "features/campaign/commands/SaveSeasonDifficultyCommand.h"
#include "foundation/PlinthUtils.h"
#include "gamedata/rules/Yield.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "player/UserData.h"
#include "ui/params/ForcePopupParams.h"
#include "ui/widgets/UiYield.h"

void SeasonOneClearPopup::SetData(const std::any& param) {
    AbstractUiViewBase<SeasonOneClearPopupModelView>::SetData(param);
    const auto* info = std::any_cast<std::shared_ptr<StageModeUnlockInfo>>(&param);
    if (!info || !*info) return;
    SeasonOneClearPopupModelView& model = ModelView();
    model.SeasonId = (*info)->SeasonId;
    model.UnlockYield = (*info)->YieldResult;
    model.HasUnlock = true;
    model.SetStageMode((*info)->StageMode);
    // The same mode as before raises no change; the new record is drawn all the same.
    model.InvokeDataChangeEvent();
}

void SeasonOneClearPopup::BeforeBaseOnEnable() {
    if (!_confirmToken)
        _confirmToken = PlinthUtils::Utility::AddButtonClickListener(ConfirmButton, [this] { OnConfirmButtonClick(); });
}

void SeasonOneClearPopup::BeforeBaseOnDisable() {
    PlinthUtils::Utility::RemoveButtonClickListener(ConfirmButton, _confirmToken);
    _confirmToken = 0;
}

void SeasonOneClearPopup::Refresh() {
    const SeasonOneClearPopupModelView& model = ModelView();
    if (model.UnlockYield)
        if (UiYield* panel = YieldPanel.Get()) panel->InitJustFirst(model.UnlockYield);
}

void SeasonOneClearPopup::OnConfirmButtonClick() {
    if (UiYield* panel = YieldPanel.Get()) panel->FlyAnimation();
    const SeasonOneClearPopupModelView& model = ModelView();
    // Opened without an unlock record there is no season to switch: only close. A season already played in the
    // mode (the HUD's toggles chose it while the pop-up waited in the queue) is left as it is, as the toggles
    // leave it: the choice would fail its own check and take the common error path (screens closed, re-login).
    if (model.HasUnlock)
        if (const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance) {
            auto command =
                std::make_shared<SaveSeasonDifficultyCommand>(user->UpdateTime, user, model.SeasonId, model.StageMode);
            if (command->GetResultCode() != SaveSeasonDifficultyCommand::DifficultyAlreadyChosen) command->Execute();
        }
    CloseMethod();
}

void SeasonOneClearPopup::RegisterType() {
    using engine::AddField;
    using V = SeasonOneClearPopup;
    if (engine::ComponentRegistry::Instance().Find(V::Name)) return;
    auto& type = RegisterScreenType<V>(V::Name);
    AddField(type, "ConfirmButton", &V::ConfirmButton);
    AddField(type, "YieldPanel", &V::YieldPanel);
}
