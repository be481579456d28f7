#include "features/events/spseason/SpQuestSetView.h"

#include "foundation/PlinthUtils.h"
#include "gamedata/records/campaign/GdsSPQuestSets.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "ui/widgets/ShowTimeText.h"

void SpQuestSetView::SetData(const std::string& setId) {
    _questId = setId;
    PlinthUtils::Utility::SetActive(EndTip, false);
    const GdsSPQuestSets* set = OptionalRecord(GdsManager::IdSPQuestSetsDictionary, setId);
    const int64_t left = set ? set->EndTime - UserDataUpdateManager::Time : 0;
    if (::ShowTimeText* time = ShowTimeText.Get()) {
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

void SpQuestSetView::Register() {
    using engine::AddField;
    auto& type = engine::ComponentRegistry::Instance().Register<SpQuestSetView>("SpQuestSetView", engine::PhaseNone);
    AddField(type, "ShowTimeText", &SpQuestSetView::ShowTimeText);
    AddField(type, "EndTip", &SpQuestSetView::EndTip);
}
