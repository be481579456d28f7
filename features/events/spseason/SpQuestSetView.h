#pragma once
// The banner of a running special quest set on the PVE hub: the countdown to the set's end, and the end tip
// once it has passed. Entering opens the board of the season chosen last in the set on its Easy page, or the
// set's season list while none is chosen.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Node.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"

class ShowTimeText;

class SpQuestSetView : public engine::Component {
public:
    engine::Ref<engine::Button> EnterButton;
    engine::Ref<::ShowTimeText> ShowTimeText;
    engine::NodeRef EndTip;

    // Keeps the set id, hides the end tip and counts down to the set's end (an unknown set counts from 0).
    void SetData(const std::string& setId);
    void EndSpQuest();
    void Enter();
    const std::string& QuestId() const { return _questId; }

    static void Register();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string _questId;
    EventToken _enter = 0;
};
