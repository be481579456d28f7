#pragma once
// The player's running quest sets for the quest list: rebuilt from the player data on every update, completing
// on the way every set whose time is up. The records are the player data's own, valid until the next update.

#include <vector>

#include "player/records/QuestRecords.h"
#include "ui/framework/ModelViewBase.h"

class QuestListModelView : public ModelViewBase {
public:
    std::vector<PlayerQuestSet*> QuestSetList;

    // Sets that are finished are completed and left out, and so are sets without a design record.
    void UpdateInternalData() override;
};
