/*
 * Lets the player choose a formation preset and reports the chosen code through ChangeDefenderId
 * on saving. SetData keeps the team's present code and hands the setting id to the model view,
 * which takes the presets and the cooldown from the game data. Refresh draws them and selects the
 * preset matching that code. The shared state is _currentSelectIndex, which preset clicks change
 * and the buttons, the preview and the save read. It indexes PresetButtons and FormationList
 * alike, so button i must stand for preset i.
 */
#include "features/arena/DefenderFormationSettingMainView.h"

#include <utility>

#include "features/arena/ranked/RankArenaBands.h"
#include "features/hero_growth/team_editor/EditTeamPageModelView.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/StaticResetRegistry.h"
#include "foundation/Utility.h"
#include "gamedata/records/arena/GdsDefenderFormationSetting.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "player/UserData.h"
#include "ui/widgets/ShowTimeText.h"

using PlinthUtils::Utility;

// ---- Model view.

void DefenderFormationSettingMainModelView::SetData(const std::string& defenderFormationSettingId) {
    DefenderFormationSettingId = defenderFormationSettingId;
    InvokeDataChangeEvent();
}

void DefenderFormationSettingMainModelView::UpdateInternalData() {
    const GdsDefenderFormationSetting* setting =
        OptionalRecord(GdsManager::IdDefenderFormationSettingDictionary, DefenderFormationSettingId);
    // An id the table lacks gives an empty list and no cooldown, so nothing of an earlier setting
    // remains.
    FormationList = setting ? setting->FormationList : std::vector<std::shared_ptr<RankingFormationInfo>>();
    CanSaveTimeCd = setting ? setting->CooLDown : 0;
}

void DefenderFormationSettingMainModelView::Deactivate() {
    DefenderFormationSettingId.clear();
    ModelViewBase::Deactivate();
}

// ---- Screen.

void DefenderFormationSettingMainView::SetData(const std::any& param) {
    // The pointer form of any_cast returns null on a type mismatch instead of throwing, so a
    // parameter of another type is ignored. The pair holds the setting id first and the team's
    // present formation code second.
    const auto* pair = std::any_cast<std::pair<std::string, std::string>>(&param);
    if (!pair) return;
    // Set before the model's SetData, because that raises the data change event and a refresh that
    // follows compares the presets with this code.
    _defaultFormationId = pair->second;
    ModelView().SetData(pair->first);
}

std::vector<DefenderFormationSettingButton> DefenderFormationSettingMainView::DefenderFormationSettingButtons() const {
    std::vector<DefenderFormationSettingButton> buttons;
    // Buttons and texts are paired by index; a button beyond the last text gets an empty
    // reference, so the two lists may differ in length.
    for (size_t i = 0; i < PresetButtons.size(); ++i)
        buttons.push_back({PresetButtons[i], i < PresetTexts.size() ? PresetTexts[i] : engine::Ref<engine::Text>()});
    return buttons;
}

void DefenderFormationSettingMainView::Refresh() {
    const DefenderFormationSettingMainModelView& model = ModelView();
    // 1. The cooldown runs from the last saved formation change of the editor's arena kind.
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    int64_t last = 0;
    if (user && user->ArenaFormationRefreshTime)
        if (const int64_t* time = user->ArenaFormationRefreshTime->get(EditTeamPageModelView::ArenaType)) last = *time;
    // A change saved at 1000 with a cooldown of 600 leaves 100 at server time 1500 and 0 at 1600,
    // which enables saving again. With no saved change last is 0, so the result is negative once
    // the server time exceeds the cooldown.
    const int64_t remaining = last + model.CanSaveTimeCd - Foundation::Utility::GetServerTimeStamp();
    if (remaining < 1) {
        if (SaveButton) SaveButton->interactable = true;
        Utility::SetActive(CountdownContent, false);
    } else {
        if (SaveButton) SaveButton->interactable = false;
        if (ShowTimeText* countdown = CountdownText.Get())
            countdown->SetTime(
                remaining, true,
                [ref = engine::Ref<DefenderFormationSettingMainView>(this)] {
                    // The callback goes through a Ref, since a captured this would dangle if the
                    // countdown outlived the screen.
                    if (DefenderFormationSettingMainView* view = ref.Get()) view->CountdownEnd();
                },
                false);
        Utility::SetActive(CountdownContent, true);
    }
    // 2.
    const std::vector<DefenderFormationSettingButton> buttons = DefenderFormationSettingButtons();
    for (size_t i = 0; i < buttons.size(); ++i) {
        // Buttons beyond the list and those with a null preset are hidden. The others do not move
        // up, which keeps button and preset indices equal.
        const bool shown = i < model.FormationList.size() && model.FormationList[i];
        if (buttons[i].Button) buttons[i].Button->GetNode()->SetActive(shown);
        if (shown) Utility::SetTextContent(buttons[i].Text, I18N::GetString(model.FormationList[i]->DisplayName));
    }
    // 3. The last preset of the team's code; unchanged when none matches.
    for (size_t i = 0; i < model.FormationList.size(); ++i)
        if (model.FormationList[i] && model.FormationList[i]->FormationList == _defaultFormationId)
            _currentSelectIndex = static_cast<int32_t>(i);
    // 4.
    if (_currentSelectIndex >= 0 && static_cast<size_t>(_currentSelectIndex) < model.FormationList.size() &&
        model.FormationList[static_cast<size_t>(_currentSelectIndex)])
        Utility::SetTextContent(
            CurrentFormationName,
            I18N::GetString(model.FormationList[static_cast<size_t>(_currentSelectIndex)]->DisplayName));
    // 5. 6.
    RefreshButtonStatus();
    // This call and the one before it read the index settled in step 3, so they have to come after
    // it.
    ShowCurrentSelect();
}

void DefenderFormationSettingMainView::RefreshButtonStatus() {
    // Disables the selected preset's button and enables the others, so the selection shows and
    // cannot be clicked again.
    for (size_t i = 0; i < PresetButtons.size(); ++i)
        if (engine::Button* button = PresetButtons[i].Get())
            button->interactable = static_cast<int32_t>(i) != _currentSelectIndex;
}

void DefenderFormationSettingMainView::ShowCurrentSelect() {
    const auto& list = ModelView().FormationList;
    // With an empty list even index 0 is out of range; the picture and the name then stay as they
    // were.
    if (_currentSelectIndex < 0 || static_cast<size_t>(_currentSelectIndex) >= list.size()) return;
    const std::shared_ptr<RankingFormationInfo>& preset = list[static_cast<size_t>(_currentSelectIndex)];
    if (!preset) return;
    rank_arena_bands::LoadSprite(FormationImage, preset->ShowPicPath);
    Utility::SetTextContent(ShowNameTip, I18N::GetString(preset->DisplayName));
}

void DefenderFormationSettingMainView::DefenderFormationSettingButtonClick(int32_t index) {
    _currentSelectIndex = index;
    // A click changes only the selection and the preview. CurrentFormationName keeps its text, as
    // it is written in Refresh.
    RefreshButtonStatus();
    ShowCurrentSelect();
}

void DefenderFormationSettingMainView::CountdownEnd() {
    // Brings the controls to the same state as the finished cooldown in Refresh, without calling
    // it: a full refresh would set the selection back to the preset of the team's code and lose
    // the player's click.
    if (SaveButton) SaveButton->interactable = true;
    Utility::SetActive(CountdownContent, false);
}

void DefenderFormationSettingMainView::SaveButtonClick() {
    const auto& list = ModelView().FormationList;
    // Listeners receive the preset's formation code, not its index. Without a valid preset or a
    // listener nothing is reported, yet the screen still closes.
    if (_currentSelectIndex >= 0 && static_cast<size_t>(_currentSelectIndex) < list.size() &&
        list[static_cast<size_t>(_currentSelectIndex)] && ChangeDefenderId.Count() > 0)
        ChangeDefenderId.Invoke(list[static_cast<size_t>(_currentSelectIndex)]->FormationList);
    CloseMethod();
}

void DefenderFormationSettingMainView::AfterBaseOnEnable() {
    if (SaveButton)
        _tokens.emplace_back(SaveButton, Utility::AddButtonClickListener(SaveButton, [this] { SaveButtonClick(); }));
    for (size_t i = 0; i < PresetButtons.size(); ++i)
        if (PresetButtons[i])
            _tokens.emplace_back(PresetButtons[i], Utility::AddButtonClickListener(PresetButtons[i], [this, i] {
                                     // The index is captured by value, so each listener keeps the
                                     // number of its own button after the loop has ended.
                                     DefenderFormationSettingButtonClick(static_cast<int32_t>(i));
                                 }));
}

void DefenderFormationSettingMainView::AfterBaseOnDisable() {
    // Each token is removed from the button it was added to. Emptying the list afterwards keeps
    // the next enabling from piling new listeners onto old entries.
    for (auto& [button, token] : _tokens) Utility::RemoveButtonClickListener(button, token);
    _tokens.clear();
    // Back to the first preset, which is what a reopened screen selects when no preset matches the
    // team's code.
    _currentSelectIndex = 0;
}

void DefenderFormationSettingMainView::Register() {
    using engine::AddField;
    using V = DefenderFormationSettingMainView;
    auto& type = RegisterScreenType<V>(Name);
    AddField(type, "FormationImage", &V::FormationImage);
    AddField(type, "SaveButton", &V::SaveButton);
    AddField(type, "CountdownText", &V::CountdownText);
    AddField(type, "CountdownContent", &V::CountdownContent);
    AddField(type, "ShowNameTip", &V::ShowNameTip);
    AddField(type, "CurrentFormationName", &V::CurrentFormationName);
    AddField(type, "PresetButtons", &V::PresetButtons);
    AddField(type, "PresetTexts", &V::PresetTexts);
    StaticResetRegistry::Add("DefenderFormationSettingMainView", &DefenderFormationSettingMainView::ResetStaticFields);
}
