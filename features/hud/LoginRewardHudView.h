#pragma once
// The seven-day login reward's entry in the HUD's drop list: there while at most six days are claimed,
// loaded once and inserted first; removed from the seventh claimed day on.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

class HudDropList;

class LoginRewardHudView : public engine::Component {
public:
    static constexpr const char* EntryTemplatePath = "SevenDaysLoginRewards/Prefabs/SevenDaysLoginRewardsEntry";
    static constexpr int MaxEntryDays = 6;

    engine::Ref<::HudDropList> HudDropList;

    void RefreshView();
    engine::Node* Entry() const { return _entry.Get(); }

    static void RegisterType();

private:
    engine::NodeRef _entry;
    bool _loading = false;
};
