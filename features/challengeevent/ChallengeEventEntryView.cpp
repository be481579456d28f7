#include "features/challengeevent/ChallengeEventEntryView.h"

#include "platform/engine/ComponentRegistry.h"

void ChallengeEventEntryView::Register() {
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find("ChallengeEventEntryView")) return;
    registry.Register<ChallengeEventEntryView>("ChallengeEventEntryView", engine::PhaseEndOfFrame);
}
