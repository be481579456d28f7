/*
 * Switches the player's war sign-up on or off against the shared alliance mirror. GetResultCode
 * compares the wanted direction with the current list, so a request that would change nothing is
 * refused, and ResponseProcess later edits that same list and announces the result.
 */
#include "features/alliancewar/commands/AllianceWarPlayerApplyCommand.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "features/alliance/model/AllianceData.h"

namespace {

bool SignedUp(const AllianceData& alliance) {
    return alliance.AllianceWarInfo && alliance.AllianceWarInfo->IsSignUpGvg(alliance.UserDataId);
}

}  // namespace

// The base class is built first and copies the pointer; only then is it moved into the member. A
// null alliance gives an empty player id.
AllianceWarPlayerApplyCommand::AllianceWarPlayerApplyCommand(int64_t time, std::shared_ptr<::AllianceData> alliance,
                                                             bool join)
    : AbstractAllianceCommand(time, alliance, alliance ? alliance->UserDataId : std::string()),
      Alliance(std::move(alliance)),
      Join(join) {}

nlohmann::ordered_json AllianceWarPlayerApplyCommand::RequestData() const {
    nlohmann::ordered_json parameters = GetCommonRequestParam();
    parameters["join"] = Join;
    return nlohmann::ordered_json::array({std::string(WireName), std::move(parameters)});
}

int32_t AllianceWarPlayerApplyCommand::GetResultCode() {
    const bool signedUp = Alliance && SignedUp(*Alliance);
    if (Join && signedUp) return AlreadySignedUp;
    if (!Join && !signedUp) return NotSignedUp;
    return 0;
}

void AllianceWarPlayerApplyCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) { changeInfo.Reset(); }

void AllianceWarPlayerApplyCommand::ResponseProcess(const nlohmann::ordered_json*) {
    if (Alliance) {
        if (!Alliance->AllianceWarInfo) Alliance->AllianceWarInfo = std::make_shared<::AllianceWarInfo>();
        ::AllianceWarInfo& war = *Alliance->AllianceWarInfo;
        if (!war.SignUpPlayerIds) war.SignUpPlayerIds.emplace();
        std::vector<std::string>& ids = *war.SignUpPlayerIds;
        // Erasing before adding keeps the id in the list at most once, even when a join is
        // answered twice.
        std::erase(ids, Alliance->UserDataId);
        if (Join) ids.push_back(Alliance->UserDataId);
    }
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, CommandChangeInfo(std::make_shared<bool>(Join)));
}
