/*
 * Checks a list of held heroes against the decomposition rules, removes them from the player's
 * heroes and, once the reply arrives, grants its reward. GetResultCode only reads,
 * ServerClientCommonUpdateData removes without checking again, and ResponseProcess works from the
 * ids alone because the heroes have left the mirror by then. The constant HeroIds is what the
 * steps share.
 */
#include "features/hero_growth/commands/HeroDecomposeCommand.h"

#include <utility>

#include "features/hero_growth/commands/GrowStarRules.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsHero.h"
#include "player/CommonRewardsGain.h"
#include "player/HeroData.h"
#include "player/HeroHelper.h"
#include "player/UserData.h"

namespace {

// Ordinary heroes of this star and above may be decomposed.
constexpr int32_t MinStar = 3;

}  // namespace

HeroDecomposeCommand::HeroDecomposeCommand(int64_t time, std::shared_ptr<::Data> data, std::vector<std::string> heroIds)
    : AbstractUserCommand(time, std::move(data)), HeroIds(std::move(heroIds)) {}

nlohmann::ordered_json HeroDecomposeCommand::RequestData() const {
    nlohmann::ordered_json parameters = GetCommonRequestParam();
    parameters["consume_hero_ids"] = HeroIds;
    return nlohmann::ordered_json::array({std::string(WireName), std::move(parameters)});
}

int32_t HeroDecomposeCommand::GetResultCode() {
    std::shared_ptr<::UserData> user = UserData();
    if (HeroIds.empty()) return 0;
    if (!user) return HeroNotAvailable;
    // The first hero that fails decides the code for the whole list, and nothing has been changed
    // by then, so a list is taken entirely or not at all.
    for (const std::string& id : HeroIds) {
        if (!GrowStarRules::Unlocked(*user)) return GrowStarLocked;
        // An id the player does not hold is refused, so nothing is removed or sent for it.
        const HeroData* hero = user->GetHeroDataByGuid(id);
        if (!hero) return HeroNotAvailable;
        const GdsHero* design = OptionalRecord(GdsManager::IdHeroDictionary, hero->BaseId);
        // A hero whose design record is missing is refused with the same code as one of two stars.
        if (!design || design->Star < MinStar || design->HeroType != "0") return NotDecomposable;
        if (hero->IsLock) return HeroLocked;
        if (HeroHelper::IsHeroInTeam(*user, id)) return HeroInTeam;
    }
    return 0;
}

void HeroDecomposeCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    changeInfo.Reset();
    std::shared_ptr<::UserData> user = UserData();
    if (!user) return;
    for (const std::string& id : HeroIds) user->RemoveHero(id);
}

void HeroDecomposeCommand::ResponseProcess(const nlohmann::ordered_json* reply) {
    // Read in full before anything is granted: a member of the wrong kind stops the reply here, unapplied.
    const CommonRewardsGain rewards(reply ? *reply : nlohmann::ordered_json::object());
    // A reply without a reward still yields an empty result, so the event below carries a result
    // object in either case.
    std::shared_ptr<YieldResult> result = rewards.YieldResult ? rewards.YieldResult : std::make_shared<YieldResult>();
    if (std::shared_ptr<::UserData> user = UserData()) {
        rewards.GainRewards(*user, ChannelType::Free);
        for (const std::string& id : HeroIds) user->WhenHeroDecompose(id);
    }
    // Raised last, so listeners find the rewards already granted.
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, CommandChangeInfo(result));
}
