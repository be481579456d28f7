#pragma once
// One quest set's own entry on the PVE hub: how far the player got in the set's levels, the time left of its
// current province (the entry hides itself when it ends), and a tap that plays the province's opening dialogue
// once and opens the set's stage list on the level to play.

#include <any>
#include <cstdint>
#include <string>

#include "base/Event.h"
#include "features/quest/QuestSetItemModelView.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"

class ShowTimeText;

class PveDynamicEntry : public engine::Component {
public:
    // Its content comes from the template; nothing writes it.
    engine::Ref<engine::Text> EntryTitle;
    engine::Ref<engine::Text> ProgressText;
    engine::Ref<::ShowTimeText> CountDownTime;
    engine::Ref<engine::Button> QuestButton;

    // A quest set id (text) is kept and shown; anything else is ignored.
    void SetData(const std::any& data);
    void OnClick();

    const std::string& QuestSetId() const { return _questSetId; }

    static void Register();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Only for a set the player holds.
    void InitData();
    void Refresh();
    // Focuses the set on the level to play (without the focus notice) and opens its stage list.
    void OpenStageList();

    std::string _questSetId;
    std::string _progressText;
    int64_t _countDownTime = 0;
    bool _isEasyComplete = false;
    bool _isNormalComplete = false;
    ::QuestSetEnum _questSetEnum = ::QuestSetEnum::Single;
    EventToken clickToken_ = 0;
};
