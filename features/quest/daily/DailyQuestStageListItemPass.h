#pragma once
// A row of the daily stage list for a stage that is cleared (its number) or locked by the player's level (the
// lock message with the level needed).

#include <cstdint>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"

class DailyQuestStageListItemPass : public engine::Component {
public:
    engine::NodeRef NumRoot;
    engine::NodeRef PassRoot;
    engine::NodeRef BgOnRoot;
    engine::NodeRef LockRoot;
    engine::NodeRef LockTextRoot;
    engine::NodeRef BgOffRoot;
    engine::Ref<engine::Text> NumText;
    engine::Ref<engine::Text> LockText;
    // Template data: the text key of the lock message, "{0}" standing for the level.
    std::string LockTextI18N;

    // The row's index counts from 0; the number shown from 1.
    void SetFinished(int32_t index);
    void SetLocked(int32_t unlockLevel);
    void SetRootLocked(bool locked);

    static void Register();
};
