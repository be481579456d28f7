#pragma once
// The description pop-up of a stage skill: its name, its description and, when the record names one, a special
// display template shown under the text. The close buttons close it.

#include <any>
#include <string>

#include "platform/engine/Node.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/CommonModelViewBase.h"

struct GdsStageSkill;

class StageSkillDescriptionView : public AbstractUiViewBase<CommonModelViewBase> {
public:
    static constexpr const char* Name = "StageSkillDescription";

    engine::Ref<engine::Text> DescriptionText;
    engine::Ref<engine::Text> NameText;
    engine::NodeRef SpecialDisplay;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override;
    UiLayerEnum ViewLayer() const override;
    // A stage skill record (const GdsStageSkill*) fills the texts and the special display; anything else
    // forgets the record.
    void SetData(const std::any& param) override;

    const GdsStageSkill* StageSkillRecord() const { return _stageSkill; }
    static void RegisterType();

protected:
    void Refresh() override {}

private:
    const GdsStageSkill* _stageSkill = nullptr;
};
