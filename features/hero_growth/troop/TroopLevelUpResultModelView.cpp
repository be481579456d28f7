/*
 * Runs one troop level-up exchange and turns it into numbers for the result screen. SetData takes
 * a snapshot of the target and the consumed troops, then executes the command; the subscription
 * made in Activate sets GetResultSuccess when the reply comes, and UpdateInternalData compares the
 * player's data with the snapshot. Activate has to come before the reply, or the flag stays false
 * and no gain is computed.
 */
#include "features/hero_growth/troop/TroopLevelUpResultModelView.h"

#include "base/Wrapping.h"
#include "features/hero_growth/commands/TroopLevelUpCommand.h"
#include "features/hero_growth/troop/TroopUtil.h"
#include "foundation/Utility.h"
#include "gamedata/settings/GdsSetting.h"
#include "gamedata/settings/ProgressionSettings.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsTroop.h"
#include "net/UserDataUpdateManager.h"
#include "player/TroopData.h"
#include "player/UserData.h"

// A level change adds the rest of the old bar, each full bar in between and the new experience.
// With bars of 100, going from level 3 with 40 to level 5 with 40 gives 60 + 100 + 40 = 200.
int32_t TroopLevelUpResultModelView::GetChangeExp(int32_t oldLevel, int32_t oldExp, int32_t newLevel, int32_t newExp,
                                                  int32_t star) {
    if (oldLevel == newLevel) return base::WrapSub(newExp, oldExp);
    const Gds::Troop* settings = TroopUtil::Settings();
    if (!settings) return 0;
    int32_t exp = base::WrapSub(settings->GetMaxXp(star, oldLevel), oldExp);
    for (int32_t level = oldLevel + 1; level < newLevel; ++level) exp = base::WrapAdd(exp, settings->GetMaxXp(star, level));
    return base::WrapAdd(exp, newExp);
}

void TroopLevelUpResultModelView::SetData(::ViewType viewType, const std::string& targetId,
                                          const std::vector<std::string>& expCardIdList) {
    ViewType = viewType;
    TargetId = targetId;
    ExpCardBaseIdList.clear();
    GetResultSuccess = false;
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    const TroopData* target = user ? user->GetTroopDataById(targetId) : nullptr;
    TargetGdsTroop = target ? OptionalRecord(GdsManager::IdTroopDictionary, target->BaseId) : nullptr;
    // Base ids are collected before the command runs, since the consumed troops leave the player's
    // data; unknown ids are skipped.
    if (user)
        for (const std::string& id : expCardIdList)
            if (const TroopData* troop = user->GetTroopDataById(id)) ExpCardBaseIdList.push_back(troop->BaseId);
    InvokeDataChangeEvent();
    if (ViewType != ::ViewType::TroopLevelUp || !target) return;
    auto command = std::make_shared<TroopLevelUpCommand>(Foundation::Utility::GetServerTimeStamp(), user, targetId,
                                                         expCardIdList);
    // The old values must be read before Execute, as the reply updates the same player data.
    OldLevel = target->Level;
    OldExp = target->Exp;
    command->Execute();
}

void TroopLevelUpResultModelView::Activate() {
    ModelViewBase::Activate();
    _success = AbstractCommand::ExecuteSuccessEvent.Subscribe(
        [this](AbstractCommand& command, AbstractCommand::CommandExecuteEnum kind, const CommandChangeInfo&) {
            // Other commands and other stages of this one raise the same event, so both the kind
            // and the name must match.
            if (kind != AbstractCommand::CommandExecuteEnum::Response ||
                command.Name() != std::string(TroopLevelUpCommand::WireName))
                return;
            GetResultSuccess = true;
            InvokeDataChangeEvent();
        });
}

void TroopLevelUpResultModelView::Deactivate() {
    _success.Reset();
    ModelViewBase::Deactivate();
}

void TroopLevelUpResultModelView::UpdateInternalData() {
    // Until the reply is in, there is no new level to compare with the snapshot.
    if (!GetResultSuccess || ViewType != ::ViewType::TroopLevelUp || !TargetGdsTroop) return;
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    const TroopData* target = user ? user->GetTroopDataById(TargetId) : nullptr;
    const Gds::Troop* settings = TroopUtil::Settings();
    if (!target || !settings) return;
    CurrentLevel = target->Level;
    CurrentExp = target->Exp;
    CurrentMaxExp = settings->GetMaxXp(TargetGdsTroop->Star, CurrentLevel);
    CurrentMaxLevel = settings->GetMaxLevel(TargetGdsTroop->Star);
    ChangeExp = GetChangeExp(OldLevel, OldExp, CurrentLevel, CurrentExp, TargetGdsTroop->Star);
    ChangeLevel = CurrentLevel - OldLevel;
}
