#pragma once
// The tutorial overlay's model: the step it shows.

#include <memory>

#include "ui/framework/ModelViewBase.h"

class TutorialInstruction;

class TutorialModelView : public ModelViewBase {
public:
    std::shared_ptr<::TutorialInstruction> TutorialInstruction;

    // Always announced, so that setting the same step again redraws it.
    void SetTutorialInstruction(std::shared_ptr<::TutorialInstruction> step) {
        SetValue(TutorialInstruction, std::move(step), true);
    }
    bool DataReady() const override { return TutorialInstruction != nullptr; }
    // Skips every forced tutorial through the manager.
    void SkipAllForcedTutorial();
};
