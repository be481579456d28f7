#pragma once
// The story and tutorial overlays' parameters.

#include <functional>
#include <memory>
#include <string>

#include "ui/params/ParamRecord.h"

class TutorialInstruction;

struct StoryLineViewParam : ParamRecord {
    std::string StoryLineId;
    std::function<void()> OnCompleteCallback;
};

struct TutorialViewParam : ParamRecord {
    // The tutorial step.
    std::shared_ptr<::TutorialInstruction> Instruction;
    // Show the step's content, or only hold the screen while the step waits.
    bool IsExecute = false;
};
