/*
 * Sends player commands, checks and pays their costs, and rebuilds commands from a wire name and
 * parameters. Sending runs from ClientRequest through UserServerRequest, which hands the shared
 * static ServerIp to the common send step; while that address is empty, commands get their local
 * reply. The checks return a code where 0 is a pass, and the paying helpers test nothing
 * themselves, so a check has to come first. Rebuilding finds the catalogue row, settles the
 * command's time and calls a builder; the caller executes the result.
 */
#include "net/AbstractUserCommand.h"

#include <exception>
#include <optional>

#include "base/Exceptions.h"
#include "gamedata/rules/AttrTypes.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/units/OutputData.h"
#include "net/CallerDataBuilders.h"
#include "net/CommandCatalogue.h"
#include "net/records/ArenaRecord.h"
#include "player/UserData.h"

std::string AbstractUserCommand::ServerIp;
int32_t AbstractUserCommand::ServerPort = 0;
Event<PlayerResourceEnum, int32_t, GdsEnumTaskType> AbstractUserCommand::NotEnoughResourceAction;
std::string AbstractUserCommand::TheLatestMd5;
bool AbstractUserCommand::NeedReloadServerTables = false;

namespace {

// One shared object that lives until the program ends, so a builder can be given a reference to it
// when the parameters are null or not an object.
const nlohmann::ordered_json& EmptyObject() {
    static const nlohmann::ordered_json empty = nlohmann::ordered_json::object();
    return empty;
}

// The age condition of a cost: the player's age in calendar days within both bounds.
constexpr std::string_view AgeConditionId = "b-p-age";

bool IsAgeCondition(const std::shared_ptr<CostItem>& item) { return item && item->Id == AgeConditionId; }

// The resource a failing item is short of; None for items that are no resource.
PlayerResourceEnum MissingResource(const CostItem& item) {
    // An item without an attribute, or with a name that maps to no resource, ends as None, and the
    // caller then raises no event for it.
    if (const auto* attrItem = dynamic_cast<const CostItemWithUnifiedAttr*>(&item))
        return attrItem->GetAttr() ? ObjectAttrType::AttrNameToEnum(attrItem->GetAttr()->AttrName.value_or(""))
                                   : PlayerResourceEnum::None;
    if (const auto* percentage = dynamic_cast<const CostItemAttrPercentage*>(&item))
        return ObjectAttrType::AttrNameToEnum(percentage->ConsumeAttrName.value_or(""));
    return PlayerResourceEnum::None;
}

}  // namespace

AbstractUserCommand::AbstractUserCommand(int64_t time, std::shared_ptr<::Data> data)
    : AbstractCommand(time, std::move(data)) {}

std::shared_ptr<UserData> AbstractUserCommand::UserData() {
    // Looked up again when the root was replaced (the re-login points a held command at the new state).
    if (!_userDataLooked || _userData != Data) {
        _userData = std::dynamic_pointer_cast<::UserData>(Data);
        _userDataLooked = true;
    }
    return _userData;
}

AbstractCommand::ClientRequestMethod AbstractUserCommand::ClientRequest() { return &UserServerRequest; }

nlohmann::ordered_json AbstractUserCommand::GetCommonRequestParam() const {
    nlohmann::ordered_json parameters = nlohmann::ordered_json::object();
    // ordered_json keeps insertion order, so these two keys come before the keys a command adds.
    parameters["time"] = Time;
    parameters["player_id"] = Data ? Data->Id : std::string();
    return parameters;
}

bool AbstractUserCommand::IsLocal() { return ServerIp.empty(); }

void AbstractUserCommand::UserServerRequest(const std::shared_ptr<AbstractCommand>& command,
                                            const ResponseCallback& callback) {
    // The address is read at the moment of sending, so a command created before the connect step
    // still uses the address set by then.
    Request(command, callback, ServerIp);
}

int32_t AbstractUserCommand::GetCostResponseEnum(::UserData* user, const Cost& cost, GdsEnumTaskType taskType,
                                                 bool report, int64_t) {
    bool hasAgeCondition = false;
    for (const auto& item : cost.Items) {
        if (!IsAgeCondition(item)) continue;
        hasAgeCondition = true;
        // A missing player counts as age 0. Returning here skips the resource check, so no
        // shortage event is raised for a player outside the age range, even with report set.
        if (!item->InRange(user ? user->Age : 0)) return CostCheckCode::Unmet;
    }
    // The age conditions are checked; the rest of the cost is checked on a view without them, so a design
    // record's cost keeps its age conditions for every later check.
    Cost withoutAge;
    // Only the item pointers are copied, so the view shares its items with the original cost.
    // Without an age condition no view is built and the cost itself is checked.
    if (hasAgeCondition)
        for (const auto& item : cost.Items)
            if (!IsAgeCondition(item)) withoutAge.Items.push_back(item);
    const Cost& checked = hasAgeCondition ? withoutAge : cost;

    std::vector<std::shared_ptr<CostItem>> notEnough;
    const int32_t code = checked.Check(user, nullptr, &notEnough);
    if (report) {
        for (const auto& item : notEnough) {
            if (!item) continue;
            const PlayerResourceEnum resource = MissingResource(*item);
            if (resource == PlayerResourceEnum::None) continue;
            // The event carries the gap, not the price: with 500 required and 320 owned it reports
            // 180. One event is raised for each listed item that maps to a resource, and the
            // returned code is the same with or without report.
            const int64_t missing = item->GetRequireValue(user) - item->GetValue(user, nullptr);
            NotEnoughResourceAction.Invoke(resource, static_cast<int32_t>(missing), taskType);
        }
    }
    return code;
}

int32_t AbstractUserCommand::GetAddResponseEnum(::UserData* user, const OutputData& output, int32_t count) {
    // An output record without rewards needs no room, so it passes.
    if (!output.MYield) return 0;
    // Room is checked for the whole batch at once, since single checks could each pass while the
    // total does not fit.
    return output.MYield->Multiply(count)->Check(user, nullptr);
}

int32_t AbstractUserCommand::GetAddResponseEnum(::UserData* user, const Yield& rewards) {
    return rewards.Check(user, nullptr);
}

void AbstractUserCommand::ResAndItemCost(::UserData* user, const Cost& cost, int32_t count) {
    // Call this only after GetCostResponseEnum returned 0 for the same total; nothing here stops a
    // payment the player cannot afford.
    cost.Multiply(count)->Consume(user, nullptr, 0);
}

void AbstractUserCommand::ResAndItemCostF(::UserData* user, const Cost& cost, double count) {
    cost.MultiplyF(count)->Consume(user, nullptr, 0);
}

void AbstractUserCommand::ResetStaticFields() {
    // Clearing the address also switches player commands to local replies until a new one is set.
    // The statics of AbstractCommand, such as RequestMethod, are not touched here and have their
    // own reset.
    ServerIp.clear();
    ServerPort = 0;
    NotEnoughResourceAction.Clear();
    TheLatestMd5.clear();
    NeedReloadServerTables = false;
}

std::shared_ptr<AbstractCommand> AbstractUserCommand::GetCommandFromStringFunc(const std::shared_ptr<::UserData>& user,
                                                                               std::string_view name,
                                                                               const nlohmann::ordered_json& parameters,
                                                                               const std::any* callerData) {
    const CommandRow* row = CommandCatalogue::Find(name);
    // A row without a builder is treated like an unknown name. Null parameters add nothing to the
    // message; others are printed as JSON.
    if (!row || !row->Build)
        throw InvalidOperationException(
            "AbstractUserCommand.GetCommandFromStringFunc,command名称:" + std::string(name) + "," +
            (parameters.is_null() ? std::string() : parameters.dump()));
    // Missing caller data is an expected case and gives null, unlike the exception above, so
    // callers must test the result.
    if (row->NeedsCallerData && (!callerData || !callerData->has_value())) return nullptr;
    int64_t time = 0;
    // A clock row ignores any "time" in the parameters. For other rows only a JSON integer counts:
    // 1200 is taken, while the text "1200" leaves the time at 0.
    if (row->Clock) {
        time = user ? user->UpdateTime : 0;
    } else if (parameters.is_object()) {
        if (auto it = parameters.find("time"); it != parameters.end() && it->is_number_integer())
            time = it->get<int64_t>();
    }
    const nlohmann::ordered_json& object = parameters.is_object() ? parameters : EmptyObject();
    // With caller data present, a builder registered for it takes precedence; if there is none,
    // the row's ordinary builder runs without that data.
    if (row->NeedsCallerData)
        if (const CallerDataBuilders::Builder* build = CallerDataBuilders::Find(name))
            return (*build)(time, user, object, *callerData);
    return row->Build(time, user, object);
}

std::shared_ptr<AbstractCommand> AbstractUserCommand::GetPushArenaRecordCommand(
    const std::shared_ptr<::UserData>& user, const nlohmann::ordered_json& push) {
    std::optional<ArenaRecord> record;
    if (push.is_object())
        if (auto it = push.find("record"); it != push.end() && it->is_object()) {
            try {
                // The record is read into a local and moved out only after the whole read
                // succeeded, so an exception midway leaves the optional empty instead of half
                // filled.
                ArenaRecord read;
                record_json::ReadChecked(*it, read);
                record = std::move(read);
            } catch (const std::exception&) {
                // The command reports the push it could not use when it runs.
            }
        }
    // The template arguments spell out the builder's signature, which is why the player is
    // converted to the base Data pointer explicitly.
    return CommandCatalogue::Create<int64_t, std::shared_ptr<::Data>, std::optional<ArenaRecord>>(
        "push_arena_defence_record", user ? user->UpdateTime : 0, std::shared_ptr<::Data>(user), std::move(record));
}
