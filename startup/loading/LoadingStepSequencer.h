#pragma once
// Runs the loading steps of the loading template in the order its data gives. It waits one frame first, so
// the screen's start has emptied the version text before a step writes it; then it starts each entry's
// step and waits for it before the next entry. An entry marked `Together` starts in the same frame as the
// entry before it, and the sequence goes on once every step of that group has ended. A step that fails is
// held for ever, and the sequence with it.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Object.h"
#include "startup/loading/LoadingItemBase.h"

struct LoadingSequenceEntry {
    engine::Ref<LoadingItemBase> Step;
    bool Together = false;  // starts with the entry before it

    static void Describe(engine::RecordDescription<LoadingSequenceEntry>& d) {
        d.Field("Step", &LoadingSequenceEntry::Step).Field("Together", &LoadingSequenceEntry::Together);
    }
};

class LoadingStepSequencer : public engine::Component {
public:
    // Template data.
    std::vector<LoadingSequenceEntry> Steps;

protected:
    void OnStart() override;

private:
    engine::Routine RunSteps();
};
