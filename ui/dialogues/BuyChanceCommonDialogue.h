#pragma once
// The common box with the number of purchases left, already formatted by the caller.

#include "ui/dialogues/CommonDialogue.h"

class BuyChanceCommonDialogue : public CommonDialogue {
public:
    static constexpr const char* Name = "BuyChanceCommonDialogue";

    engine::Ref<engine::Text> LeftTimesInfoText;

    std::string ViewName() const override { return Name; }
    void SetData(const std::any& param) override;
};
