/*
 * Gives each pop-up kind its queue type, scene and order, and builds the parameter its screen
 * opens with. The constructors hand the fixed values to ScreenPopInfo, whose DoPop asks the
 * virtual ScreenParam for the parameter and opens the screen. A kind that can be empty, or that
 * has a command to run first, does that in its own DoPop and then continues with the base one.
 */
#include "ui/forcepopup/ScreenPopInfos.h"

#include "foundation/Utility.h"
#include "gamedata/records/summon/GdsSummon.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Log.h"
#include "player/UserData.h"

namespace {

using Type = GdsEnumForcedPopupType;

// The pool's Order; a pool missing from the table sorts first, with an error logged.
int32_t SummonPoolOrder(const std::string& poolId) {
    if (const GdsSummon* pool = OptionalRecord(GdsManager::IdSummonDictionary, poolId)) return pool->Order;
    engine::Log::Error("SummonAdPopInfo: the summon pool \"" + poolId + "\" is not in the summon table");
    return 0;
}

}  // namespace

BattlePassPopInfo::BattlePassPopInfo(std::string battlePassId)
    : ScreenPopInfo(Type::BattlePass, SceneEnum::City, 1, ViewName), _battlePassId(std::move(battlePassId)) {}

std::any BattlePassPopInfo::ScreenParam() const {
    // std::any is read back by exact type, so the screen has to ask for a shared_ptr to
    // BattlePassViewIps, not for the struct itself.
    auto param = std::make_shared<BattlePassViewIps>();
    param->Id = _battlePassId;
    return param;
}

BindingRemindPopInfo::BindingRemindPopInfo() : ScreenPopInfo(Type::BindAccountReminder, SceneEnum::City, 0, ViewName) {}

EventDrawPopInfo::EventDrawPopInfo(std::pair<std::string, EventActivityType> data)
    : ScreenPopInfo(Type::EventPreview, SceneEnum::City, 3, ViewName), _data(std::move(data)) {}

void EventDrawPopInfo::DoPop(PopCallback callback) {
    // Without an id no screen will ever report back, so the callback gets null here.
    if (_data.first.empty()) {
        if (callback) callback(nullptr);
        return;
    }
    ScreenPopInfo::DoPop(std::move(callback));
}

std::any EventDrawPopInfo::ScreenParam() const {
    // The screen gets its own copy of the pair, so changing it there leaves the queued entry as it
    // was.
    return std::make_shared<std::pair<std::string, EventActivityType>>(_data);
}

HeroBreakThroughPopInfo::HeroBreakThroughPopInfo()
    : ScreenPopInfo(Type::HeroBreakThroughUnlock, SceneEnum::City, 5, ViewName) {}

LoginRewardPopInfo::LoginRewardPopInfo() : ScreenPopInfo(Type::LoginReward, SceneEnum::City, 0, ViewName) {}

LuckyBagPopInfo::LuckyBagPopInfo(std::string luckyBagId)
    : ScreenPopInfo(Type::EventPreview, SceneEnum::City, 1, ViewName), _luckyBagId(std::move(luckyBagId)) {}

void LuckyBagPopInfo::DoPop(PopCallback callback) {
    // Runs before the screen is requested. A missing builder is only logged, so the screen still
    // opens. The id is copied, not moved, because ScreenParam reads it afterwards.
    ExecuteCommand(PopCommandName, Foundation::Utility::GetServerTimeStamp(),
                   std::shared_ptr<Data>(UserDataUpdateManager::UserDataInstance), _luckyBagId);
    ScreenPopInfo::DoPop(std::move(callback));
}

PopupMailInfo::PopupMailInfo(std::string popupMailId)
    : ScreenPopInfo(Type::PopupMail, SceneEnum::City, 1, ViewName), _popupMailId(std::move(popupMailId)) {}

SeasonEventPopInfo::SeasonEventPopInfo(std::string seasonEventId, EventEntryEnum entry)
    : ScreenPopInfo(Type::EventPreview, SceneEnum::City, 4, ViewName),
      _seasonEventId(std::move(seasonEventId)),
      _entry(entry) {}

void SeasonEventPopInfo::DoPop(PopCallback callback) {
    if (_seasonEventId.empty()) {
        if (callback) callback(nullptr);
        return;
    }
    ScreenPopInfo::DoPop(std::move(callback));
}

std::any SeasonEventPopInfo::ScreenParam() const {
    auto param = std::make_shared<SeasonEventPopupViewParam>();
    param->EventEnum = _entry;
    param->Id = _seasonEventId;
    return param;
}

SignPopInfo::SignPopInfo(std::string signId)
    : ScreenPopInfo(Type::EventPreview, SceneEnum::City, 1, ViewName), _signId(std::move(signId)) {}

SpQuestPopInfo::SpQuestPopInfo(std::string spQuestSetId)
    : ScreenPopInfo(Type::EventPreview, SceneEnum::City, 0, ViewName), _spQuestSetId(std::move(spQuestSetId)) {}

SpUnlockPopInfo::SpUnlockPopInfo() : ScreenPopInfo(Type::HeroBreakThroughUnlock, SceneEnum::City, 5, ViewName) {}

// The base is initialised before _summonPoolId, so SummonPoolOrder reads the id before it is moved
// from. The order is looked up once, here, and stays fixed for the life of the entry.
SummonAdPopInfo::SummonAdPopInfo(std::string summonPoolId)
    : ScreenPopInfo(Type::Summon, SceneEnum::City, SummonPoolOrder(summonPoolId), ViewName),
      _summonPoolId(std::move(summonPoolId)) {}

SuperAllianceWarChestPopInfo::SuperAllianceWarChestPopInfo(std::string allianceId)
    : ScreenPopInfo(Type::GveStart, SceneEnum::City, 0, ViewName), _allianceId(std::move(allianceId)) {}

// The only kind here queued for the Map scene. Until UnlockInfo is set, ScreenParam yields an any
// that holds a null pointer, not an empty any.
StageModeUnlockPopInfo::StageModeUnlockPopInfo() : ScreenPopInfo(Type::RewardShow, SceneEnum::Map, 0, ViewName) {}
