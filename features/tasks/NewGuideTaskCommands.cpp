#include "features/tasks/NewGuideTaskCommands.h"

#include <utility>

#include "features/events/ReplyMember.h"
#include "net/CommandCatalogue.h"
#include "net/records/RecordJson.h"
#include "player/CommonRewardsGain.h"
#include "player/UserData.h"
#include "player/records/TaskRecords.h"

namespace {

using Json = nlohmann::ordered_json;

// The player's guide record, made when the mirror holds none.
NewGuideTask* GuideRecord(::UserData* user) {
    if (!user) return nullptr;
    if (!user->GuideTaskDic) user->GuideTaskDic = std::make_shared<NewGuideTask>();
    return user->GuideTaskDic.get();
}

// A status map of the reply, read whole before anything changes; none when the member is absent.
std::optional<Dict<ScheduledTaskStatus>> StatusMember(const Json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || found->is_null()) return std::nullopt;
    Dict<ScheduledTaskStatus> statuses;
    record_json::AtPath(key, [&] { record_json::ReadChecked(*found, statuses); });
    return statuses;
}

// A claim's reply: the rewards and the chapter statuses are read first, so a broken reply changes nothing; then
// the statuses are stored, the rewards granted on the free channel, and the reward list (the items followed by
// one item per new hero, troop and equipment piece) is the success event's data.
template <class Apply>
void ApplyClaim(AbstractCommand& command, ::UserData* user, const Json* reply, Apply&& apply) {
    const Json& object = reply && reply->is_object() ? *reply : Json::object();
    const CommonRewardsGain rewards(object);
    std::optional<Dict<ScheduledTaskStatus>> chapters = StatusMember(object, "chapter_status");
    apply(object);
    if (NewGuideTask* guide = GuideRecord(user); guide && chapters) guide->ChapterStatus = std::move(*chapters);
    if (user) rewards.GainRewards(*user, ChannelType::Free);
    AbstractCommand::ExecuteSuccessEvent.Invoke(command, AbstractCommand::CommandExecuteEnum::Response,
                                                CommandChangeInfo(rewards.GetFullYield()));
}

}  // namespace

Json NewGuideTaskCommand::Request(std::string_view wireName, Json parameters) const {
    Json request = GetCommonRequestParam();
    for (auto& [key, value] : parameters.items()) request[key] = std::move(value);
    return Json::array({std::string(wireName), std::move(request)});
}

// ---- Reloading the record.

Json GetNewGuideTaskInfoCommand::RequestData() const { return Request(WireName, Json::object()); }

void GetNewGuideTaskInfoCommand::ResponseProcess(const Json* reply) {
    auto record = std::make_shared<NewGuideTask>(ReadReplyMember<NewGuideTask>(reply, "guide_task"));
    const std::shared_ptr<::UserData> user = UserData();
    if (user) user->GuideTaskDic = record;
    AbstractCommand::ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, CommandChangeInfo(record));
}

// ---- Claiming a task.

Json GetNewGuideTaskRewardCommand::RequestData() const { return Request(WireName, Json{{"mission_id", MissionId}}); }

void GetNewGuideTaskRewardCommand::ResponseProcess(const Json* reply) {
    const std::shared_ptr<::UserData> user = UserData();
    ApplyClaim(*this, user.get(), reply, [&](const Json&) {
        if (NewGuideTask* guide = GuideRecord(user.get())) {
            if (!guide->Tasks) guide->Tasks.emplace();
            guide->Tasks->insert_or_assign(MissionId, ScheduledTaskStatus::Collected);
        }
    });
}

// ---- Claiming a chapter.

Json GetNewGuideTaskChapterRewardCommand::RequestData() const {
    return Request(WireName, Json{{"chapter_id", ChapterId}});
}

void GetNewGuideTaskChapterRewardCommand::ResponseProcess(const Json* reply) {
    const std::shared_ptr<::UserData> user = UserData();
    ApplyClaim(*this, user.get(), reply, [&](const Json& object) {
        const auto state = object.find("state");
        if (state == object.end() || state->is_null()) return;
        ScheduledTaskStatus value = ScheduledTaskStatus::Unaccepted;
        record_json::AtPath("state", [&] { record_json::ReadChecked(*state, value); });
        if (NewGuideTask* guide = GuideRecord(user.get())) guide->State = value;
    });
}

// ---- The progress push.

void PushNewGuideTaskInfo::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    changeInfo.Reset();
    const std::shared_ptr<::UserData> user = UserData();
    NewGuideTask* guide = GuideRecord(user.get());
    if (!guide) return;
    if (PushObject.is_object()) {
        try {
            if (std::optional<Dict<ScheduledTaskStatus>> tasks = StatusMember(PushObject, "tasks"))
                guide->Tasks = std::move(*tasks);
        } catch (const record_json::JsonReadError&) {
            // A broken map leaves the record as it was.
        }
    }
    changeInfo = CommandChangeInfo(user->GuideTaskDic);
}

// ---- Catalogue rows.

void RegisterNewGuideTaskCommands() {
    CommandCatalogue::AddIssued<GetNewGuideTaskInfoCommand>(GetNewGuideTaskInfoCommand::WireName, false);
    CommandCatalogue::AddIssued<GetNewGuideTaskRewardCommand, std::string>(GetNewGuideTaskRewardCommand::WireName,
                                                                           false);
    CommandCatalogue::AddIssued<GetNewGuideTaskChapterRewardCommand, std::string>(
        GetNewGuideTaskChapterRewardCommand::WireName, false);
    // The server's task statuses, built at the player's clock from the whole push object.
    CommandCatalogue::Add(
        {std::string(PushNewGuideTaskInfo::WireName), CommandFamily::Player, false, true, true,
         [](int64_t time, std::shared_ptr<Data> data,
            const Json& parameters) -> std::shared_ptr<AbstractCommand> {
             return std::make_shared<PushNewGuideTaskInfo>(time, std::move(data), parameters);
         },
         true});
}
