/*
 * Shows how long a special quest set still runs and routes the enter button according to the
 * player's choices in it. SetData stores the id that Enter later looks up in the player's
 * SpQuestDataDic, so the destination is decided at the click and not when the banner is filled.
 */
#include "features/events/spseason/SpQuestSetView.h"

#include "features/events/spseason/SpQuestStageItemModelView.h"
#include "foundation/PlinthUtils.h"
#include "gamedata/records/campaign/GdsSPQuestSets.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "player/UserData.h"
#include "ui/framework/UiManager.h"
#include "ui/widgets/ShowTimeText.h"

void SpQuestSetView::SetData(const std::string& setId) {
    _questId = setId;
    // Hidden before the timer starts, so a countdown that ends at once can still show the tip
    // afterwards.
    PlinthUtils::Utility::SetActive(EndTip, false);
    const GdsSPQuestSets* set = OptionalRecord(GdsManager::IdSPQuestSetsDictionary, setId);
    const int64_t left = set ? set->EndTime - UserDataUpdateManager::Time : 0;
    if (::ShowTimeText* time = ShowTimeText.Get()) {
        // The callback holds a reference instead of the raw pointer, so a timer that fires after
        // the banner is gone does nothing.
        engine::Ref<SpQuestSetView> self(this);
        time->SetTime(
            left, true,
            [self] {
                if (SpQuestSetView* view = self.Get()) view->EndSpQuest();
            },
            false);
    }
}

void SpQuestSetView::EndSpQuest() { PlinthUtils::Utility::SetActive(EndTip, true); }

void SpQuestSetView::Enter() {
    UiManager* manager = UiManager::Instance();
    if (!manager) return;
    const UserData* user = UserDataUpdateManager::UserDataInstance.get();
    if (user && user->SpQuestDataDic) {
        auto it = user->SpQuestDataDic->find(_questId);
        // The emptiness check must come before back(), which needs at least one entry. A held set
        // without any chosen season falls through to the season list.
        if (it != user->SpQuestDataDic->end() && it->second.SelectIds && !it->second.SelectIds->empty()) {
            manager->ShowUi("SpQuestStageListBoardView",
                            SpQuestStageListBoardParam{_questId, it->second.SelectIds->back().first,
                                                       SpQuestStageListBoardViewPageType::Easy});
            return;
        }
    }
    // Before SetData has supplied an id, the click opens nothing.
    if (!_questId.empty()) manager->ShowUi("SpListView", _questId);
}

void SpQuestSetView::OnEnable() {
    _enter = PlinthUtils::Utility::AddButtonClickListener(EnterButton, [this] { Enter(); });
}

// The click lambda captures this banner, so it is removed whenever the banner is disabled.
void SpQuestSetView::OnDisable() {
    PlinthUtils::Utility::RemoveButtonClickListener(EnterButton, _enter);
    _enter = 0;
}

void SpQuestSetView::Register() {
    using engine::AddField;
    auto& type = engine::ComponentRegistry::Instance().Register<SpQuestSetView>("SpQuestSetView", engine::PhaseNone);
    AddField(type, "EnterButton", &SpQuestSetView::EnterButton);
    AddField(type, "ShowTimeText", &SpQuestSetView::ShowTimeText);
    AddField(type, "EndTip", &SpQuestSetView::EndTip);
}
