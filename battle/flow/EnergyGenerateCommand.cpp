/*
 * Credits the energy that a player has regenerated by the command's time. Each kind is brought
 * into one Recovery, from which Steps counts the finished periods, Recovered gives the new amount
 * and TimerShift the distance the timer moves. SetEnergyTime on the player state then receives
 * both numbers.
 */
#include "battle/flow/EnergyGenerateCommand.h"

#include <algorithm>
#include <limits>

#include "base/Exceptions.h"
#include "gamedata/records/alliance/GdsAllianceWarSetting.h"
#include "gamedata/records/alliance/GdsGveSetting.h"
#include "gamedata/settings/PlayerSettings.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "player/UserData.h"

namespace {

// The largest int32_t doubles as "no maximum", since ToInt32 stops there anyway.
constexpr int32_t NoCap = std::numeric_limits<int32_t>::max();

int32_t ToInt32(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), NoCap));
}

// One timer's inputs. Due is when the next recovery falls due, Interval the seconds between
// recoveries and Amount what one of them adds.
struct Recovery {
    int64_t Current = 0;
    int64_t Cap = NoCap;
    int64_t Due = 0;
    int32_t Interval = 0;
    int32_t Amount = 0;
};

// The periods completed by now: the elapsed seconds (as a 32-bit number) over the interval, plus the one that
// fell due; an interval of 0 counts as one period. A due time further ahead than one period completes none.
int64_t Steps(int64_t now, const Recovery& recovery) {
    if (recovery.Interval == 0) return 1;
    const auto elapsed = static_cast<int32_t>(static_cast<uint32_t>(now - recovery.Due));
    // With an interval of 300 and a due time 650 seconds ago, 650 / 300 is 2, plus the one already
    // due makes 3 periods, and TimerShift gives 900.
    return std::max<int64_t>(0, int64_t{elapsed} / recovery.Interval + 1);
}

// The recovered amount, summed in 64 bits and held at the cap, so that many periods never wrap it.
int32_t Recovered(const Recovery& recovery, int64_t steps) {
    // With 8 held, a cap of 10, an amount of 1 and 3 steps, the sum of 11 is held at 10.
    return ToInt32(std::min(recovery.Cap, recovery.Current + int64_t{recovery.Amount} * steps));
}

// How far the timer moves: the periods used, held in the 32-bit range.
int32_t TimerShift(const Recovery& recovery, int64_t steps) { return ToInt32(int64_t{recovery.Interval} * steps); }

Recovery PlayerEnergy(const UserData& user, EnergyEnum kind) {
    const Player* settings = UserData::GdsPlayer();
    // Reads one duration through a member pointer; without settings it gives 0, which Steps counts
    // as one period.
    auto period = [&](int32_t Player::*field) { return settings ? settings->*field : 0; };
    switch (kind) {
        case EnergyEnum::World:
            return {user.WorldEnergy, user.MaxWorldEnergy, user.WorldEnergyTime, period(&Player::WorldEnergyRecDur), 1};
        case EnergyEnum::Arena:
            return {user.ArenaEnergy, user.MaxArenaEnergy, user.ArenaEnergyTime, period(&Player::ArenaEnergyRecDur), 1};
        case EnergyEnum::Titan:
            return {user.TitanEnergy, user.MaxTitanEnergy, user.TitanEnergyTime, period(&Player::TitanEnergyRecDur), 1};
        default:
            // Stands for the challenge battle: the caller passes only the four kinds handled by
            // this function.
            return {user.ChallengeBattleEnergy, user.MaxChallengeBattleEnergy, user.ChallengeBattleEnergyTime,
                    period(&Player::ChallengeBattleEnergyRecDur), 1};
    }
}

}  // namespace

EnergyGenerateCommand::EnergyGenerateCommand(int64_t time, std::shared_ptr<::Data> data, EnergyEnum energyEnum)
    : AbstractUserCommand(time, std::move(data)), _energyEnum(energyEnum) {}

void EnergyGenerateCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    std::shared_ptr<::UserData> user = UserData();
    if (!user) throw InvalidOperationException("The energy command needs the player state.");
    switch (_energyEnum) {
        case EnergyEnum::World:
        case EnergyEnum::Arena:
        case EnergyEnum::Titan:
        case EnergyEnum::ChallengeBattle: {
            const Recovery recovery = PlayerEnergy(*user, _energyEnum);
            const int64_t steps = Steps(Time, recovery);
            user->SetEnergyTime(Time, _energyEnum, Recovered(recovery, steps), TimerShift(recovery, steps));
            break;
        }
        case EnergyEnum::NormalGve:
        case EnergyEnum::ActivityGve: {
            const bool normal = _energyEnum == EnergyEnum::NormalGve;
            const std::string& id = normal ? user->NormalGveId : user->ActivityGveId;
            // A missing setting leaves interval and amount at 0, so one step adds nothing and the
            // timer shift is 0.
            const GdsGveSetting* setting = OptionalRecord(GdsManager::IdGveSettingDictionary, id);
            GvePlayerData* record = user->GetGvePlayerData(id);
            Recovery recovery{normal ? user->NormalGveEnergy : user->ActiveGveEnergy, NoCap,
                              record ? record->GveEnergyTime : 0, setting ? setting->ChallengeRecovery : 0,
                              setting ? setting->RecoveryValue : 0};
            const int64_t steps = Steps(Time, recovery);
            user->SetEnergyTime(Time, _energyEnum, Recovered(recovery, steps), TimerShift(recovery, steps));
            break;
        }
        case EnergyEnum::Gvg: {
            const GdsAllianceWarSetting* war = GdsManager::GdsAllianceWarSetting;
            const int32_t granted = war && war->EnergyRechargeTime ? war->EnergyRechargeTime->GetRecoverEnergyNumber(
                                                                         Time, user->GvgEnergyRecoverTime)
                                                                   : 0;
            // The recharge setting has already worked out the whole grant, so it enters as the
            // amount of a single step: 3 held and 2 granted give 5. Recovered is still used for
            // its 32-bit limit.
            const Recovery recovery{user->GvgEnergy, NoCap, 0, 1, granted};
            user->SetEnergyTime(Time, _energyEnum, Recovered(recovery, 1), 1);
            break;
        }
        default:
            throw ArgumentException(
                "The energy kind " + std::to_string(static_cast<int32_t>(_energyEnum)) + " does not regenerate.",
                "energyEnum");
    }
    // Set last, so a kind that does not regenerate throws before any change information is
    // written.
    changeInfo = std::make_shared<EnergyEnum>(_energyEnum);
}
