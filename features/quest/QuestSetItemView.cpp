/*
 * Binds one quest set's model to its widgets and turns taps into navigation. SetData only passes
 * the id on to the model; Refresh then copies the model's fields to the widgets. A tap on the
 * quest button leads either straight to the stage list or through the opening dialogue, after
 * which the set's kind decides between the level panel and the list. Paths to the list go through
 * OpenStageList, which sets the shared focus first.
 */
#include "features/quest/QuestSetItemView.h"

#include <exception>
#include <memory>
#include <vector>

#include "features/quest/ChangePlayerQuestFlagCommand.h"
#include "features/quest/QuestClickableButton.h"
#include "features/quest/QuestModesPanel.h"
#include "features/quest/QuestSelections.h"
#include "foundation/PlinthUtils.h"
#include "foundation/game/GetSpriteUtil.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Settings.h"
#include "player/UserData.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"
#include "ui/widgets/ShowTimeText.h"

namespace {

// The pointer refers into the player's own map, so use it at once and do not keep it across calls
// that may change the held sets.
const PlayerQuestSet* HeldQuestSet(const std::string& id) {
    const std::shared_ptr<UserData>& user = UserDataUpdateManager::UserDataInstance;
    if (!user || !user->QuestSets) return nullptr;
    auto it = user->QuestSets->find(id);
    return it == user->QuestSets->end() ? nullptr : &it->second;
}

}  // namespace

// The model announces only a changed id, so passing the same id again does not cause a refresh
// from here.
void QuestSetItemView::SetData(const std::string& questSetId, bool /*isNew*/) { ModelView().SetQuestSetId(questSetId); }

void QuestSetItemView::OnEnable() {
    ViewBase::OnEnable();
    questButtonToken_ = PlinthUtils::Utility::AddButtonClickListener(QuestButton, [this] { OnQuestButtonClick(); });
    // ClickEvent is shared by the clickable buttons of all items, so each enabled item hears every
    // click and OnModesClick has to pick out its own.
    clickSubscription_ =
        QuestClickableButton::ClickEvent.Subscribe([this](QuestClickableButton* button) { OnModesClick(button); });
    if (QuestModesPanel* panel = ModesPanel.Get())
        panelAnimToken_ = panel->OnPanelAnimComplete.Add([this] { _isModesPanelOpened = true; });
}

// Undoes what OnEnable attached, then lets the base class disable. The panel is looked up again
// because its reference may no longer resolve.
void QuestSetItemView::OnDisable() {
    PlinthUtils::Utility::RemoveButtonClickListener(QuestButton, questButtonToken_);
    clickSubscription_ = {};
    if (QuestModesPanel* panel = ModesPanel.Get()) panel->OnPanelAnimComplete.Remove(panelAnimToken_);
    panelAnimToken_ = 0;
    ViewBase::OnDisable();
}

void QuestSetItemView::Refresh() {
    QuestSetItemModelView& model = ModelView();
    if (model.QuestSetId().empty()) {
        engine::Log::Info("questSetID Is Null!");
        return;
    }
    if (engine::Text* title = QuestSetTitle.Get()) title->text = model.DisplayName;
    if (engine::Text* type = QuestSetType.Get()) type->text = model.Title;
    // The model already holds the remaining time, not an end time, so it is passed on as it is.
    if (::ShowTimeText* time = ShowTimeText.Get()) time->SetTime(model.LeftTime, true, nullptr, false);
    PlinthUtils::Utility::SetActive(IsNewBannerObject, model.IsNew);
    PlinthUtils::Utility::SetActive(CompleteBannerObject, model.IsComplete);
    if (engine::Image* icon = QuestSetIcon.Get()) {
        // The sprite arrives asynchronously, possibly after this node is gone. The callback
        // therefore keeps a Ref to the image and looks it up again before writing.
        engine::Ref<engine::Image> image = QuestSetIcon;
        GetSpriteUtil::GetSpriteAsync(
            model.IconPath,
            [image](const engine::AssetRef& sprite, engine::Object*) {
                if (engine::Image* target = image.Get()) target->sprite = sprite;
            },
            icon);
    }
    // Runs after the banner was set from the model's own copy of the flag, so the banner stays
    // visible for this refresh whatever the command changes in the player data.
    if (model.IsNew) {
        std::make_shared<ChangePlayerQuestFlagCommand>(UserDataUpdateManager::Time,
                                                       UserDataUpdateManager::UserDataInstance,
                                                       std::vector<std::string>{model.QuestSetId()})
            ->Execute();
    }
}

// Does nothing for a set the player does not hold. Otherwise the opening dialogue is skipped if
// its stored flag is non-zero or the easy level already has stages; without settings, only the
// stages can tell.
void QuestSetItemView::OnQuestButtonClick() {
    const std::string id = ModelView().QuestSetId();
    const PlayerQuestSet* set = HeldQuestSet(id);
    if (!set) return;
    // For a saved key of "u1set72p9" the flag is stored as "quest_begin_u1set72p9".
    const std::string key = std::string(QuestListView::QuestBegin) + QuestListView::GetSavedQuestKey(id);
    engine::Settings* settings = engine::Engine::CurrentSettings();
    const bool played = settings && settings->GetInt(key, 0) != 0;
    // Stages already fought (on another device, say) mean the opening was seen.
    if (played || (set->EasyStages && !set->EasyStages->empty())) {
        OpenStageList(QuestProvinceEnum::Easy);
        return;
    }
    std::string drama;
    // A failed lookup must not block the quest, so the stage list opens directly. No flag is
    // stored on this path, and the next tap looks the dialogue up again.
    try {
        drama = set->GetBeginDramaId();
    } catch (const std::exception& error) {
        engine::Log::Error("QuestSetItemView: no opening dialogue for quest set " + id + ": " + error.what());
        OpenStageList(QuestProvinceEnum::Easy);
        return;
    }
    // The item can disappear while the dialogue runs, so the completion callback holds a Ref and
    // gives up if it no longer resolves.
    engine::Ref<QuestSetItemView> self(this);
    ViewHelper::ShowStoryLineView(drama, [self] {
        QuestSetItemView* view = self.Get();
        if (!view) return;
        // The kind is read when the dialogue ends, not when it starts. Single and Treble sets go
        // straight to the easy level, as the panel's two buttons only cover a two-level set.
        if (view->ModelView().QuestSetEnum == ::QuestSetEnum::Double) {
            if (view->ModesPanel) view->ShowModesPanel(true);
        } else {
            view->OpenStageList(QuestProvinceEnum::Easy);
        }
    });
    // Stored as the dialogue starts, so leaving it half-way does not replay it.
    if (settings) settings->SetInt(key, 1);
}

// The focus is set before the screen is requested, so the stage list can read the chosen set,
// level and kind as soon as it opens.
void QuestSetItemView::OpenStageList(QuestProvinceEnum level) {
    QuestSetItemModelView& model = ModelView();
    QuestSetItemModelView::SetFocusedQuest(model.QuestSetId(), level, model.QuestSetEnum);
    if (UiManager* manager = UiManager::Instance()) manager->ShowUi(QuestStageListView);
}

void QuestSetItemView::ShowModesPanel(bool show) {
    // Cleared before the panel starts to move, so level buttons stay dead until
    // OnPanelAnimComplete sets the flag again. Clearing it afterwards could wipe out a completion
    // raised during Show.
    _isModesPanelOpened = false;
    if (QuestModesPanel* panel = ModesPanel.Get()) show ? panel->Show() : panel->Hide();
}

void QuestSetItemView::OnModesClick(QuestClickableButton* button) {
    // The null check also keeps a null click from matching a button reference that is unset, since
    // both would compare equal.
    if (!button || !_isModesPanelOpened) return;
    // The button names sit one step above the levels they open: the normal button opens Easy and
    // the hard button opens Normal. A button belonging to another item matches neither and is
    // ignored.
    if (button == NormalClickableButton.Get())
        OpenStageList(QuestProvinceEnum::Easy);
    else if (button == HardClickableButton.Get())
        // The second and last level of a two-level set.
        OpenStageList(QuestProvinceEnum::Normal);
}

// Each field is registered under a string equal to its member name; renaming a member does not
// change the string, so keep the two in step.
void QuestSetItemView::Register() {
    using engine::AddField;
    using V = QuestSetItemView;
    auto& type = engine::ComponentRegistry::Instance().Register<V>("QuestSetItemView", engine::PhaseEndOfFrame);
    AddField(type, "QuestSetType", &V::QuestSetType);
    AddField(type, "QuestSetTitle", &V::QuestSetTitle);
    AddField(type, "QuestSetIcon", &V::QuestSetIcon);
    AddField(type, "QuestButton", &V::QuestButton);
    AddField(type, "ShowTimeText", &V::ShowTimeText);
    AddField(type, "IsNewBannerObject", &V::IsNewBannerObject);
    AddField(type, "CompleteBannerObject", &V::CompleteBannerObject);
    AddField(type, "NormalClickableButton", &V::NormalClickableButton);
    AddField(type, "HardClickableButton", &V::HardClickableButton);
    AddField(type, "ModesPanel", &V::ModesPanel);
}
