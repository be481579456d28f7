/*
 * Builds the question tower requests and turns their replies into result objects and player state.
 * A request is an array of the command's name and a parameter object. On a reply, each
 * ResponseProcess reads the members through the shared helpers, then updates the user if there is
 * one, and raises ExecuteSuccessEvent last. Because reading comes first, a reply that a helper
 * refuses by throwing leaves the player as it was before that call. QuestionTowerData is the state
 * the commands share: the question and the answer create it when needed, while the box command
 * only changes one that exists.
 */
#include "features/questiontower/QuestionTowerCommands.h"

#include <utility>
#include <vector>

#include "base/Exceptions.h"
#include "features/events/ReplyMember.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/rules/YieldItem.h"
#include "net/records/QuestionTowerInfo.h"
#include "net/records/RecordJson.h"
#include "player/CommonRewardsGain.h"
#include "player/EquipmentData.h"
#include "player/HeroData.h"
#include "player/TroopData.h"
#include "player/UserData.h"

using Json = nlohmann::ordered_json;

namespace question_tower_commands {

// The reward result under key: its JSON text, or the array itself; an empty result when missing or null.
std::shared_ptr<YieldResult> Rewards(const Json* reply, const char* key) {
    // No path returns a null pointer. The answer calls Gain on the result and the box appends to
    // its items, both without a check.
    if (!reply || !reply->is_object()) return std::make_shared<YieldResult>();
    const auto it = reply->find(key);
    if (it == reply->end() || it->is_null()) return std::make_shared<YieldResult>();
    if (it->is_string()) return std::make_shared<YieldResult>(it->get<std::string>());
    // The array is turned back into text so that both reply forms go through the same YieldResult
    // constructor.
    if (it->is_array()) return std::make_shared<YieldResult>(it->dump());
    throw FormatException(std::string("\"") + key + "\": a reward text is expected");
}

// A text member; numbers are taken as their decimal text.
std::string Text(const Json* reply, const char* key) {
    if (!reply || !reply->is_object()) return {};
    const auto it = reply->find(key);
    if (it == reply->end() || it->is_null()) return {};
    if (it->is_string()) return it->get<std::string>();
    // Whole numbers only: 12 becomes "12", while 1.5 or true falls through to the exception.
    if (it->is_number_integer()) return it->dump();
    throw FormatException(std::string("\"") + key + "\": a text is expected");
}

// Reads a member that may be absent and tells whether it was there. On false, out keeps its value,
// so callers can tell a missing count from a sent 0.
template <class T>
bool Optional(const Json* reply, const char* key, T& out) {
    if (!reply || !reply->is_object()) return false;
    const auto it = reply->find(key);
    if (it == reply->end() || it->is_null()) return false;
    out = ReadReplyMember<T>(reply, key);
    return true;
}

// Adds one entry per call without merging, so two new units of the same design give two entries.
template <class Item>
void AppendUnit(YieldResult& result, const std::string& baseId) {
    auto item = std::make_shared<Item>();
    item->Init(baseId, 1);
    result.Items.push_back(std::move(item));
}

}  // namespace question_tower_commands

// ---- the question ----

GetQuestionTowerInfoCommand::GetQuestionTowerInfoCommand(int64_t time, std::shared_ptr<::Data> data)
    : AbstractUserCommand(time, std::move(data)) {}

Json GetQuestionTowerInfoCommand::RequestData() const {
    return Json::array({std::string(Command), GetCommonRequestParam()});
}

void GetQuestionTowerInfoCommand::ResponseProcess(const Json* reply) {
    using namespace question_tower_commands;
    auto info = std::make_shared<QuestionTowerInfo>();
    info->Title = Text(reply, "title");
    info->QuestionId = Text(reply, "question_id");
    Optional(reply, "choices", info->Choices);
    info->YieldResult = Rewards(reply, "yield_result");
    info->CorrectYieldResult = Rewards(reply, "correct_yield_result");
    int32_t answerTimes = 0;
    const bool hasTimes = Optional(reply, "answer_times", answerTimes);
    // Without answer_times the stored count stays as it is, and no record is created just to hold
    // a 0.
    if (std::shared_ptr<::UserData> user = UserData(); user && hasTimes) {
        if (!user->QuestionTowerData) user->QuestionTowerData = std::make_shared<QuestionTowerData>();
        user->QuestionTowerData->AnswerTimes = answerTimes;
    }
    // Raised after the record is updated, so handlers that look at the user find the new count.
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, CommandChangeInfo(info));
}

// ---- the answer ----

GetQuestionTowerRewardCommand::GetQuestionTowerRewardCommand(int64_t time, std::shared_ptr<::Data> data,
                                                             std::string questionId, std::string choiceId)
    : AbstractUserCommand(time, std::move(data)), QuestionId(std::move(questionId)), ChoiceId(std::move(choiceId)) {}

Json GetQuestionTowerRewardCommand::RequestData() const {
    Json parameters = GetCommonRequestParam();
    parameters["question_id"] = QuestionId;
    parameters["choice_id"] = ChoiceId;
    return Json::array({std::string(Command), std::move(parameters)});
}

void GetQuestionTowerRewardCommand::ResponseProcess(const Json* reply) {
    using namespace question_tower_commands;
    auto answer = std::make_shared<QuestionTowerAnswerData>();
    answer->YieldResult = Rewards(reply, "yield_result");
    answer->SelfChoice = Text(reply, "self_choice");
    answer->CorrectChoice = Text(reply, "correct_choice");
    int64_t next = 0;
    int32_t box = 0, times = 0;
    // The flags keep the 0 defaults above from being stored for members the reply lacks.
    const bool hasNext = Optional(reply, "next_answer_time", next);
    const bool hasBox = Optional(reply, "current_box_times", box);
    const bool hasTimes = Optional(reply, "answer_times", times);
    if (std::shared_ptr<::UserData> user = UserData()) {
        // The reward is granted here, whereas the question's two results are only handed on with
        // the event.
        answer->YieldResult->Gain(user.get(), ChannelType::Free, nullptr, 0);
        if (!user->QuestionTowerData) user->QuestionTowerData = std::make_shared<QuestionTowerData>();
        QuestionTowerData& record = *user->QuestionTowerData;
        // Each member is stored on its own: a reply with answer_times 3 and no current_box_times
        // sets AnswerTimes to 3 and keeps CurrentBoxTimes.
        if (hasNext) record.NextAnswerTime = next;
        if (hasBox) record.CurrentBoxTimes = box;
        if (hasTimes) record.AnswerTimes = times;
    }
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, CommandChangeInfo(answer));
}

// ---- the box ----

GetQuestionTowerProcessRewardCommand::GetQuestionTowerProcessRewardCommand(int64_t time, std::shared_ptr<::Data> data)
    : AbstractUserCommand(time, std::move(data)) {}

// Empties the box count without waiting for values from a reply; a num in the reply replaces this
// 0 in ResponseProcess. A user without a tower record gets none here.
void GetQuestionTowerProcessRewardCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    changeInfo.Reset();
    if (std::shared_ptr<::UserData> user = UserData(); user && user->QuestionTowerData)
        user->QuestionTowerData->CurrentBoxTimes = 0;
}

Json GetQuestionTowerProcessRewardCommand::RequestData() const {
    return Json::array({std::string(Command), GetCommonRequestParam()});
}

void GetQuestionTowerProcessRewardCommand::ResponseProcess(const Json* reply) {
    using namespace question_tower_commands;
    std::shared_ptr<YieldResult> result = Rewards(reply, "yield_result");
    // Each maps a new unit's own id to its design id: an entry "7": "a" adds a unit with id 7 of
    // design a.
    Dict<std::string> heroes, troops, equipments;
    Optional(reply, "heroes", heroes);
    Optional(reply, "troops", troops);
    Optional(reply, "equipments", equipments);
    // A unit of a design the tables lack refuses the reply before anything is added.
    CommonRewardsGain::RequireKnownDesigns(heroes, troops, equipments, result.get());
    int32_t num = 0;
    const bool hasNum = Optional(reply, "num", num);
    if (std::shared_ptr<::UserData> user = UserData()) {
        // Each new unit is added to the player under the id from the reply, and also to the
        // result, so the event shows it beside the items of yield_result.
        for (const auto& [id, baseId] : heroes) {
            auto hero = std::make_shared<HeroData>(baseId);
            hero->Id = id;
            user->AddHero(hero);
            AppendUnit<YieldItemHero>(*result, baseId);
        }
        for (const auto& [id, baseId] : troops) {
            auto troop = std::make_shared<TroopData>(baseId, user.get());
            troop->Id = id;
            user->AddTroop(troop);
            AppendUnit<YieldItemTroop>(*result, baseId);
        }
        for (const auto& [id, baseId] : equipments) {
            user->AddEquipment(std::make_shared<EquipmentData>(id, baseId));
            AppendUnit<YieldItemEquipment>(*result, baseId);
        }
        // The unit items only show the new units; granting them adds nothing.
        result->Gain(user.get(), ChannelType::Free, nullptr, 0);
        // Unlike the answer, this creates no record: num is dropped when the user has none.
        if (hasNum && user->QuestionTowerData) user->QuestionTowerData->CurrentBoxTimes = num;
    }
    // Without a user the event is still raised, but its result then holds no entries for the new
    // units.
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, CommandChangeInfo(result));
}
