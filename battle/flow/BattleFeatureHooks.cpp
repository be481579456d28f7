/*
 * Forwards the battle's calls to slots that features fill, testing each slot first because calling
 * an empty std::function throws.
 */
#include "battle/flow/BattleFeatureHooks.h"

#include "foundation/Messenger.h"

void BattleFeatureHooks::BroadcastTutorialStep(TutorialStepEventEnum step) {
    if (Messenger::ListenerCount(TutorialStepEventName) == 0) return;
    Messenger::Broadcast<TutorialStepEventEnum>(TutorialStepEventName, step);
}

void BattleFeatureHooks::SetPlayerOldLevel(int32_t level) {
    // The two slots are independent: one may be filled without the other, and each filled one gets
    // the level.
    if (SetStageWinPlayerOldLevel) SetStageWinPlayerOldLevel(level);
    if (SetChallengeEventResultPlayerOldLevel) SetChallengeEventResultPlayerOldLevel(level);
}

void BattleFeatureHooks::SetStageProvinceUnlock(bool unlock) {
    if (SetProvinceUnlock) SetProvinceUnlock(unlock);
}

bool BattleFeatureHooks::CanShowChallengeEventDrama(const std::string& challengeEventId, const std::string& stageId) {
    return ChallengeEventCanShowDrama && ChallengeEventCanShowDrama(challengeEventId, stageId);
}

bool BattleFeatureHooks::CanShowSpQuestDrama(const std::string& questSetId, const std::string& stageId, int32_t spMode,
                                             std::string& dramaId) {
    // With the slot empty, dramaId keeps the caller's value, so use it only after true.
    return SpQuestCanShowDrama && SpQuestCanShowDrama(questSetId, stageId, spMode, dramaId);
}
