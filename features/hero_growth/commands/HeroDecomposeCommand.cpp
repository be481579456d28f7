#include "features/hero_growth/commands/HeroDecomposeCommand.h"

#include "gamedata/rules/Yield.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsHero.h"
#include "platform/engine/Log.h"
#include "player/CommonRewardsGain.h"
#include "player/HeroData.h"
#include "player/HeroHelper.h"
#include "player/UserData.h"
#include "ui/cards/HeroDetailPageModelView.h"

HeroDecomposeCommand::HeroDecomposeCommand(int64_t time, std::shared_ptr<::Data> data, std::vector<std::string> heroIds)
    : AbstractUserCommand(time, std::move(data)), HeroIds(std::move(heroIds)) {}

nlohmann::ordered_json HeroDecomposeCommand::RequestData() const {
    nlohmann::ordered_json parameters = GetCommonRequestParam();
    parameters["consume_hero_ids"] = HeroIds;
    return nlohmann::ordered_json::array({std::string(WireName), std::move(parameters)});
}

int32_t HeroDecomposeCommand::GetResultCode() {
    std::shared_ptr<::UserData> user = UserData();
    for (const std::string& id : HeroIds) {
        if (!user) return HeroNotAvailable;
        if (user->Level < HeroDetailPageModelView::GrowStarUnlockLevel()) return PlayerLevelTooLow;
        HeroData* hero = user->GetHeroDataByGuid(id);
        if (!hero) return HeroNotAvailable;
        const GdsHero* design = OptionalRecord(GdsManager::IdHeroDictionary, hero->BaseId);
        if (!design || design->Star < 3 || design->HeroType != "0") return NotDecomposable;
        if (hero->IsLock) return HeroLocked;
        if (HeroHelper::IsHeroInTeam(*user, id)) return HeroInTeam;
    }
    return 0;
}

void HeroDecomposeCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    changeInfo.Reset();
    if (std::shared_ptr<::UserData> user = UserData())
        for (const std::string& id : HeroIds) user->RemoveHero(id);
}

void HeroDecomposeCommand::ResponseProcess(const nlohmann::ordered_json* reply) {
    std::shared_ptr<YieldResult> granted;
    if (std::shared_ptr<::UserData> user = UserData()) {
        try {
            const CommonRewardsGain gain(reply && reply->is_object() ? *reply : nlohmann::ordered_json::object());
            gain.GainRewards(*user, ChannelType::Free);
            granted = gain.YieldResult;
        } catch (const std::exception& e) {
            // A malformed reward grants nothing; the heroes are gone either way.
            engine::Log::Error(std::string(WireName) + ": the reward of the reply is unreadable: " + e.what());
        }
        for (const std::string& id : HeroIds) user->WhenHeroDecompose(id);
    }
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response,
                               granted ? granted : std::make_shared<YieldResult>());
}
