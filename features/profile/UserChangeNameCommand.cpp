/*
 * A rename is checked locally, sent, and applied only when the reply arrives. The cost is fetched
 * once at construction, so the check and the payment work from the same record. Both read the
 * player's RenameTimes to decide whether the rename is free, and the reply raises that count last.
 * The two text helpers share one code point step, so counting and cutting agree on the length of
 * any text.
 */
#include "features/profile/UserChangeNameCommand.h"

#include "base/Utf8.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/settings/BuildingEnum.h"
#include "gamedata/settings/GdsSetting.h"
#include "gamedata/settings/PlayerSettings.h"
#include "gamedata/store/GdsManager.h"
#include "net/CommandCatalogue.h"
#include "player/UserData.h"

namespace {

// The byte length of the code point at `text[i]` and its UTF-16 units; a malformed byte is one of each.
std::pair<size_t, int32_t> NextCodePoint(std::string_view text, size_t i) {
    // A length of 0 stands for a malformed sequence. Stepping over one byte then keeps the
    // callers' loops moving, so they end on any input.
    const size_t length = base::Utf8SequenceLength(text, i);
    if (length == 0) return {1, 1};
    return {length, length == 4 ? 2 : 1};
}

}  // namespace

// Null covers missing settings, a missing player section and a missing cost alike; the command
// treats null as nothing to pay.
std::shared_ptr<const Cost> ChangeNameCostSetting() {
    const GdsSetting* setting = GdsManager::GdsSetting();
    return setting && setting->Player ? setting->Player->ChangeNameCost : nullptr;
}

UserChangeNameCommand::UserChangeNameCommand(int64_t time, std::shared_ptr<::Data> data, std::string name,
                                             bool nickNameExisting)
    : AbstractUserCommand(time, std::move(data)),
      _inputData(ChangeNameCostSetting()),
      _nickNameExisting(nickNameExisting),
      _name(std::move(name)) {}

int32_t UserChangeNameCommand::NameUnits(std::string_view text) {
    int32_t units = 0;
    for (size_t i = 0; i < text.size();) {
        const auto [bytes, count] = NextCodePoint(text, i);
        i += bytes;
        units += count;
    }
    return units;
}

std::string UserChangeNameCommand::CutToUnits(std::string_view text, int32_t limit) {
    int32_t units = 0;
    size_t i = 0;
    while (i < text.size()) {
        const auto [bytes, count] = NextCodePoint(text, i);
        // A code point is taken whole or not at all. With limit 3, "ab" followed by a four-byte
        // code point is cut to "ab", because 2 + 2 exceeds 3. A limit of 0 gives an empty text.
        if (units + count > limit) break;
        units += count;
        i += bytes;
    }
    return std::string(text.substr(0, i));
}

nlohmann::ordered_json UserChangeNameCommand::RequestData() const {
    nlohmann::ordered_json parameters = GetCommonRequestParam();
    parameters["nickname"] = _name;
    return nlohmann::ordered_json::array({std::string(Command), std::move(parameters)});
}

int32_t UserChangeNameCommand::GetResultCode() {
    if (_nickNameExisting) return NameExistingCode;
    const int32_t units = NameUnits(_name);
    // Both limits are inclusive: 3 and 24 units pass. Twelve four-byte code points make 24 units
    // and pass, thirteen make 26 and fail.
    if (units > _nameMaxLimit || units < _nameMinLimit) return NameLengthCode;
    const std::shared_ptr<::UserData> user = UserData();
    // The player state is needed from here on, for the rename count and the cost; the tests above
    // work without it.
    if (!user) return CostCheckCode::Unmet;
    if (user->RenameTimes == 0) return 0;
    if (!_inputData) return 0;
    return GetCostResponseEnum(user.get(), *_inputData, GdsEnumTaskType::None, false, 0);
}

void UserChangeNameCommand::ResponseProcess(const nlohmann::ordered_json*) {
    if (const std::shared_ptr<::UserData> user = UserData()) {
        user->Nickname = _name;
        // This must read RenameTimes before the increment below. At 0 nothing is paid and the
        // count becomes 1; if the count went up first, the free rename would be charged.
        if (user->RenameTimes != 0 && _inputData) ResAndItemCost(user.get(), *_inputData, 1);
        user->RenameTimes += 1;
        user->TaskProgressChange();
    }
    // Listeners are told even when there is no player state to change.
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, CommandChangeInfo());
}

void RegisterUserChangeNameCommand() {
    using Json = nlohmann::ordered_json;
    CommandCatalogue::Add(
        {std::string(UserChangeNameCommand::Command), CommandFamily::Player, false, false, false,
         [](int64_t time, std::shared_ptr<Data> data, const Json& parameters) -> std::shared_ptr<AbstractCommand> {
             const auto name = parameters.find("nickname");
             if (name == parameters.end() || !name->is_string()) return nullptr;
             const auto existing = parameters.find("name_existing");
             // A name_existing that is absent or not a boolean counts as not taken, whereas a
             // missing nickname builds no command.
             const bool taken = existing != parameters.end() && existing->is_boolean() && existing->get<bool>();
             return std::make_shared<UserChangeNameCommand>(time, std::move(data), name->get<std::string>(), taken);
         }});
    CommandCatalogue::AddTyped<int64_t, std::shared_ptr<Data>, std::string, bool>(
        std::string(UserChangeNameCommand::Command),
        [](int64_t time, std::shared_ptr<Data> data, std::string name, bool taken) -> std::shared_ptr<AbstractCommand> {
            return std::make_shared<UserChangeNameCommand>(time, std::move(data), std::move(name), taken);
        });
}
