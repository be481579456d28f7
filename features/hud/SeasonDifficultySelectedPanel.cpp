/*
 * Keeps two toggles in line with the stored difficulty of the season on the map and saves a new
 * choice when one is tapped. Refresh is the only place that sets the season id and mode, and
 * SaveUserMode compares a tap with them. A successful save leads back to Refresh, which closes the
 * loop.
 */
#include "features/hud/SeasonDifficultySelectedPanel.h"

#include <memory>

#include "features/campaign/commands/SaveSeasonDifficultyCommand.h"
#include "features/campaign/map/ProvinceView.h"
#include "features/hud/MultiModeToggleButton.h"
#include "features/hud/StarChestRewardItem.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "player/UserData.h"

// The token tests prevent double listeners if it is enabled twice. The final Refresh catches up on
// changes made while the panel was disabled.
void SeasonDifficultySelectedPanel::OnEnable() {
    if (MultiModeToggleButton* easy = EasyButton.Get(); easy && !_easyToken)
        _easyToken = easy->ToggleEvent.Add([this] { OnEasyToggleButtonClick(); });
    if (MultiModeToggleButton* normal = NormalButton.Get(); normal && !_normalToken)
        _normalToken = normal->ToggleEvent.Add([this] { OnHardToggleButtonClick(); });
    _success = AbstractCommand::ExecuteSuccessEvent.Subscribe(
        [this](AbstractCommand& command, AbstractCommand::CommandExecuteEnum, const CommandChangeInfo&) {
            // The event reports every kind of command, so the cast filters. A save sent by
            // SeasonOneClearPopup passes too, and the toggles follow it.
            if (dynamic_cast<SaveSeasonDifficultyCommand*>(&command)) Refresh();
        });
    Refresh();
}

void SeasonDifficultySelectedPanel::OnDisable() {
    if (MultiModeToggleButton* easy = EasyButton.Get(); easy && _easyToken) easy->ToggleEvent.Remove(_easyToken);
    if (MultiModeToggleButton* normal = NormalButton.Get(); normal && _normalToken)
        normal->ToggleEvent.Remove(_normalToken);
    _easyToken = _normalToken = 0;
    _success.Reset();
}

void SeasonDifficultySelectedPanel::Refresh() {
    if (ProvinceView::ProvinceViews.empty()) return;
    const ProvinceView* first = ProvinceView::ProvinceViews.front().Get();
    if (!first) return;
    // The first province view stands for the whole map; a Season of 2 becomes the id "2".
    _seasonId = std::to_string(first->Season);
    // A season without a stored choice counts as Easy. Any mode other than Easy lights the second
    // toggle.
    _stageMode = StarChestRewardItem::ChosenMode(_seasonId).value_or(GdsEnumStageMode::Easy);
    const bool easy = _stageMode == GdsEnumStageMode::Easy;
    // SetSelected does not raise ToggleEvent, so drawing the state here never triggers a save.
    if (MultiModeToggleButton* button = EasyButton.Get()) button->SetSelected(easy);
    if (MultiModeToggleButton* button = NormalButton.Get()) button->SetSelected(!easy);
}

// A tapped toggle lights only itself, so the handler has to unlight the other one.
void SeasonDifficultySelectedPanel::OnEasyToggleButtonClick() {
    if (MultiModeToggleButton* button = EasyButton.Get()) button->SetSelected(true);
    if (MultiModeToggleButton* button = NormalButton.Get()) button->SetSelected(false);
    SaveUserMode(GdsEnumStageMode::Easy);
}

void SeasonDifficultySelectedPanel::OnHardToggleButtonClick() {
    if (MultiModeToggleButton* button = EasyButton.Get()) button->SetSelected(false);
    if (MultiModeToggleButton* button = NormalButton.Get()) button->SetSelected(true);
    // The second toggle always asks for Normal.
    SaveUserMode(GdsEnumStageMode::Normal);
}

void SeasonDifficultySelectedPanel::SaveUserMode(GdsEnumStageMode mode) {
    // Compares with the mode last read by Refresh: if that was Easy, tapping Easy sends nothing
    // and tapping the other toggle sends Normal.
    if (mode == _stageMode) return;
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    // The id stays empty until Refresh has found a province view, and a save needs a season to
    // apply to.
    if (!user || _seasonId.empty()) return;
    std::make_shared<SaveSeasonDifficultyCommand>(user->UpdateTime, user, _seasonId, mode)->Execute();
}

void SeasonDifficultySelectedPanel::RegisterType() {
    using engine::AddField;
    using T = SeasonDifficultySelectedPanel;
    // Registers the toggle type as well, before the test that ends a repeated call.
    MultiModeToggleButton::RegisterType();
    if (engine::ComponentRegistry::Instance().Find("SeasonDifficultySelectedPanel")) return;
    auto& type = engine::ComponentRegistry::Instance().Register<T>("SeasonDifficultySelectedPanel", engine::PhaseNone);
    AddField(type, "EasyButton", &T::EasyButton);
    AddField(type, "NormalButton", &T::NormalButton);
}
