#pragma once
// The banner of a running special quest set on the PVE hub: the countdown to the set's end, and the end tip
// once it has passed.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Node.h"
#include "platform/engine/Object.h"

class ShowTimeText;

class SpQuestSetView : public engine::Component {
public:
    engine::Ref<::ShowTimeText> ShowTimeText;
    engine::NodeRef EndTip;

    // Keeps the set id, hides the end tip and counts down to the set's end (an unknown set counts from 0).
    void SetData(const std::string& setId);
    void EndSpQuest();
    const std::string& QuestId() const { return _questId; }

    static void Register();

private:
    std::string _questId;
};
