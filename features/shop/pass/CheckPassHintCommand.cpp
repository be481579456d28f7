/*
 * Fetches the pass record once, on construction, and lets the rule check, the local change and the
 * reply all work on that same object. IsRenew selects the branch at each of these steps: renewal
 * is judged against the stored window and stamps a time, expiry sets a flag and can touch the
 * build slot.
 */
#include "features/shop/pass/CheckPassHintCommand.h"

#include <utility>

#include "gamedata/records/shop/GdsSku.h"
#include "player/UserData.h"

CheckPassHintCommand::CheckPassHintCommand(int64_t time, std::shared_ptr<::Data> data, bool isRenew, std::string passId)
    : AbstractUserCommand(time, std::move(data)), IsRenew(isRenew), PassId(std::move(passId)) {
    // The lookup gives null for an unknown id. Copying the shared_ptr keeps the record alive until
    // the reply; without a user, a pass table or an entry, _pass stays empty and GetResultCode
    // answers 1700.
    if (std::shared_ptr<::UserData> user = UserData(); user && user->Passes)
        if (const std::shared_ptr<PassData>* pass = user->Passes->get(PassId)) _pass = *pass;
    _expireReminderCd = PassData::ExpireReminderCd();
}

nlohmann::ordered_json CheckPassHintCommand::RequestData() const {
    nlohmann::ordered_json parameters = GetCommonRequestParam();
    parameters["is_renew"] = IsRenew;
    parameters["is_expired"] = !IsRenew;
    parameters["pass_id"] = PassId;
    return nlohmann::ordered_json::array({std::string(WireName), std::move(parameters)});
}

int32_t CheckPassHintCommand::GetResultCode() {
    if (!_pass) return NotDue;
    const bool due = IsRenew ? _pass->RenewReminderDue(Time, _expireReminderCd) : _pass->ExpiredReminderDue(Time);
    return due ? 0 : NotDue;
}

void CheckPassHintCommand::ServerClientCommonUpdateData(CommandChangeInfo&) {
    std::shared_ptr<::UserData> user = UserData();
    // The renewal hint comes while the pass still runs with its bonus: only the expiry takes the slot away.
    if (IsRenew || !user || !_pass || !_pass->GdsData) return;
    if (_pass->GdsData->Bonus.contains(BuffEffectEnum::ExtraBuildSlot)) user->ExtraBuildSlot = 0;
}

void CheckPassHintCommand::ResponseProcess(const nlohmann::ordered_json*) {
    // The reply's body is not read: the time stored is the one the command was built with. The
    // event below is raised even without a record.
    if (_pass) {
        if (IsRenew)
            _pass->RenewPopTime = Time;
        else
            _pass->ExpiredHint = true;
        _pass->IsWaitForReturn = false;
    }
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response,
                               std::make_shared<std::pair<std::string, bool>>(PassId, IsRenew));
}
