/*
 * One call fills ForcePopupKinds with pairs of pop-up class and string key, then hands over to the
 * lucky-loot watcher's own registration. The keys are literals, so renaming a class does not
 * change its key.
 */
#include "ui/forcepopup/ForcePopupTypes.h"

#include "ui/forcepopup/ChargePopupInfo.h"
#include "ui/forcepopup/ForcePopupKinds.h"
#include "ui/forcepopup/LuckyLootForceShow.h"
#include "ui/forcepopup/ReconnectResultPopInfo.h"
#include "ui/forcepopup/ScreenPopInfos.h"

void RegisterForcePopupTypes() {
    using K = ForcePopupKinds;
    K::AddKind<BattlePassPopInfo, std::string>("BattlePassPopInfo");
    K::AddKind<BindingRemindPopInfo>("BindingRemindPopInfo");
    K::AddKind<ChargePopupInfo, YieldResult>("ChargePopupInfo");
    // The pair counts as one type after the class, whereas SeasonEventPopInfo below lists its
    // string and enum as two separate ones.
    K::AddKind<EventDrawPopInfo, std::pair<std::string, EventActivityType>>("EventDrawPopInfo");
    K::AddKind<HeroBreakThroughPopInfo>("HeroBreakThroughPopInfo");
    K::AddKind<LoginRewardPopInfo>("LoginRewardPopInfo");
    K::AddKind<LuckyBagPopInfo, std::string>("LuckyBagPopInfo");
    K::AddKind<PopupMailInfo, std::string>("PopupMailInfo");
    K::AddKind<ReconnectResultPopInfo, std::string, CommandChangeInfo>("ReconnectResultPopInfo");
    K::AddKind<SeasonEventPopInfo, std::string, EventEntryEnum>("SeasonEventPopInfo");
    K::AddKind<SignPopInfo, std::string>("SignPopInfo");
    K::AddKind<SpQuestPopInfo, std::string>("SpQuestPopInfo");
    K::AddKind<SpUnlockPopInfo>("SpUnlockPopInfo");
    K::AddKind<SummonAdPopInfo, std::string>("SummonAdPopInfo");
    K::AddKind<SuperAllianceWarChestPopInfo, std::string>("SuperAllianceWarChestPopInfo");
    K::AddKind<StageModeUnlockPopInfo>("StageModeUnlockPopInfo");
    // The watcher is a screen component and not a pop-up kind, so it bypasses AddKind.
    LuckyLootForceShow::Register();
}
