/*
 * Builds the requests of the account commands and applies their replies to the account or turns
 * them into change information. Each request starts from the common parameters and gains the
 * command's own keys in MakeRequest. The bind commands first refuse an account that already has
 * the matching link, and write the new link only when a successful reply arrives. The query
 * commands leave the account alone and pass what they read to listeners through the static success
 * event. Reply fields of a missing or unexpected type fall back to defaults, so a partly usable
 * reply still gives a result.
 */
#include "net/AccountCommands.h"

#include "player/AccountData.h"

namespace {

// An absent text becomes JSON null rather than an empty text, so the key stays in the request and
// the two cases remain distinct.
nlohmann::ordered_json TextOrNull(const std::optional<std::string>& text) {
    return text ? nlohmann::ordered_json(*text) : nlohmann::ordered_json();
}

}  // namespace

nlohmann::ordered_json AccountCommandBase::MakeRequest(const nlohmann::ordered_json& ownKeys) const {
    nlohmann::ordered_json parameters = GetCommonRequestParam();
    // Own keys are written after the common ones, so a command that passes "time" or "player_id"
    // replaces the common value.
    for (const auto& [key, value] : ownKeys.items()) parameters[key] = value;
    // Name() must hold a value here. An automatic command has none, so it must not build a request
    // this way.
    return nlohmann::ordered_json::array({*Name(), std::move(parameters)});
}

void AfCheckCommand::ResponseProcess(const nlohmann::ordered_json* reply) {
    // Both fields keep their defaults unless the reply holds the exact JSON type: a "should_send"
    // of 1 or "true" is ignored. The event is raised even for a null reply, and it is raised here
    // directly because the base version carries no change information.
    auto result = std::make_shared<Result>();
    if (reply) {
        if (auto it = reply->find("should_send"); it != reply->end() && it->is_boolean())
            result->ShouldSend = it->get<bool>();
        if (auto it = reply->find("login_days_after_register"); it != reply->end() && it->is_number_integer())
            result->LoginDaysAfterRegister = it->get<int32_t>();
    }
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, CommandChangeInfo(result));
}

BindAppleIdCommand::BindAppleIdCommand(int64_t time, std::shared_ptr<::Data> data, std::shared_ptr<AccountData> account,
                                       std::string appleId, std::string appleIdToken)
    : AccountCommandBase(time, std::move(data)),
      _account(std::move(account)),
      _appleId(std::move(appleId)),
      _appleIdToken(std::move(appleIdToken)) {}

nlohmann::ordered_json BindAppleIdCommand::RequestData() const {
    return MakeRequest({{"apple_id", _appleId}, {"apple_id_token", _appleIdToken}});
}

int32_t BindAppleIdCommand::GetResultCode() {
    // Without an account object there is nothing to compare, so the check passes and the decision
    // is left to the server.
    return _account && !_account->AppleId.empty() ? AccountResultCode::AppleIdAlreadyBound : 0;
}

void BindAppleIdCommand::ResponseProcess(const nlohmann::ordered_json* reply) {
    // The base call raises the success event before the id is stored, so code that must see the
    // new AppleId cannot rely on reading it from the account inside that event.
    AbstractCommand::ResponseProcess(reply);
    if (_account) _account->AppleId = _appleId;
}

BindFBCommand::BindFBCommand(int64_t time, std::shared_ptr<::Data> data, std::shared_ptr<AccountData> account,
                             std::string fbId, std::string fbName, std::string token)
    : AccountCommandBase(time, std::move(data)),
      _account(std::move(account)),
      _fbId(std::move(fbId)),
      _fbName(std::move(fbName)),
      _token(std::move(token)) {}

// Only the token is sent; the id and name stay in the command until the reply. The doubled braces
// make nlohmann::json build an object from the one key and value pair.
nlohmann::ordered_json BindFBCommand::RequestData() const { return MakeRequest({{"token", _token}}); }

int32_t BindFBCommand::GetResultCode() {
    return _account && !_account->FbId.empty() ? AccountResultCode::AlreadyBound : 0;
}

void BindFBCommand::ResponseProcess(const nlohmann::ordered_json* reply) {
    AbstractCommand::ResponseProcess(reply);
    if (_account) {
        // A non-empty FbId is what makes GetResultCode refuse a second bind, so these fields are
        // written only once the server has accepted the first.
        _account->FbId = _fbId;
        _account->FbName = _fbName;
    }
}

BindGPCommand::BindGPCommand(int64_t time, std::shared_ptr<::Data> data, std::shared_ptr<AccountData> account,
                             std::string email, std::string serverAuthCode, std::string checkFlag)
    : AccountCommandBase(time, std::move(data)),
      _account(std::move(account)),
      _email(std::move(email)),
      _serverAuthCode(std::move(serverAuthCode)),
      _checkFlag(std::move(checkFlag)) {}

nlohmann::ordered_json BindGPCommand::RequestData() const {
    nlohmann::ordered_json keys = {{"gpgs_email", _email}, {"server_auth_code", _serverAuthCode}};
    // An empty flag leaves the key out altogether instead of sending an empty text.
    if (!_checkFlag.empty()) keys["check_flag"] = _checkFlag;
    return MakeRequest(keys);
}

int32_t BindGPCommand::GetResultCode() {
    return _account && !_account->GEmail.empty() ? AccountResultCode::AlreadyBound : 0;
}

void BindGPCommand::ResponseProcess(const nlohmann::ordered_json* reply) {
    AbstractCommand::ResponseProcess(reply);
    // From here on GetResultCode reports AlreadyBound for this account, provided the email is not
    // empty.
    if (_account) _account->GEmail = _email;
}

PlayerAgreeTosCommand::PlayerAgreeTosCommand(int64_t time, std::shared_ptr<::Data> data,
                                             std::shared_ptr<AccountData> account)
    : AccountCommandBase(time, std::move(data)), _account(std::move(account)) {}

void PlayerAgreeTosCommand::ResponseProcess(const nlohmann::ordered_json* reply) {
    AbstractCommand::ResponseProcess(reply);
    // The flag is set on the successful reply, not when the command is sent, so a refused request
    // leaves it as it was.
    if (_account) _account->Tos = true;
}

namespace {

std::string TextOf(const nlohmann::ordered_json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end()) return {};
    // Numbers are accepted as well and become their JSON text, so an id of 42 and an id of "42"
    // both read as "42". A missing key, null or any other type gives an empty text.
    return it->is_string() ? it->get<std::string>() : it->is_number() ? it->dump() : std::string();
}

int32_t IntOf(const nlohmann::ordered_json& object, const char* key) {
    auto it = object.find(key);
    // Only JSON integers count: 3 reads as 3, while 3.0 and "3" both give 0, the same as a missing
    // key.
    return it != object.end() && it->is_number_integer() ? it->get<int32_t>() : 0;
}

// The array under key, or null.
const nlohmann::ordered_json* ArrayOf(const nlohmann::ordered_json& object, const char* key) {
    // The result points into the given object, so it is valid only while that object lives
    // unchanged.
    auto it = object.find(key);
    return it != object.end() && it->is_array() ? &*it : nullptr;
}

}  // namespace

void RecentActivityItems::ReadItems(const nlohmann::ordered_json& side) {
    if (!side.is_object()) return;
    // The rewards are kept as raw JSON and replaced by a later read, whereas the lists below are
    // appended to; reading a second side into the same object would add to its entries.
    if (const auto* yield = ArrayOf(side, "yield_result")) YieldData = *yield;
    if (const auto* heroes = ArrayOf(side, "heroes"))
        for (const auto& hero : *heroes)
            if (hero.is_object())
                GainHero.push_back({IntOf(hero, "ascension_level"), IntOf(hero, "skill_level"), TextOf(hero, "id"),
                                    IntOf(hero, "level")});
    if (const auto* troops = ArrayOf(side, "troops"))
        for (const auto& troop : *troops)
            if (troop.is_object()) GainTroop.push_back({TextOf(troop, "id"), IntOf(troop, "level")});
    if (const auto* equipments = ArrayOf(side, "equipments"))
        for (const auto& equipment : *equipments) {
            // An entry may be a bare id or an object with one: ["a", {"id": "b"}] yields "a" and
            // "b". Other kinds of entry are skipped.
            if (equipment.is_string())
                GainEquipment.push_back(equipment.get<std::string>());
            else if (equipment.is_object())
                GainEquipment.push_back(TextOf(equipment, "id"));
        }
}

RecentActivityItemData RecentActivityItemData::FromJson(const nlohmann::ordered_json& entry) {
    RecentActivityItemData item;
    // Anything but an object gives a default item, so callers that must not show blank entries
    // filter beforehand.
    if (!entry.is_object()) return item;
    item.Id = TextOf(entry, "id");
    item.Action = TextOf(entry, "action");
    // Read as 64 bits here, because IntOf returns only 32.
    if (auto it = entry.find("time"); it != entry.end() && it->is_number_integer()) item.Showtime = it->get<int64_t>();
    // Gain and consume have the same layout and share ReadItems; only the field that takes the
    // "I18n" text differs. A missing side stays empty.
    if (auto it = entry.find("gain"); it != entry.end() && it->is_object()) {
        item.RecentActivityGain.GainName = TextOf(*it, "I18n");
        item.RecentActivityGain.ReadItems(*it);
    }
    if (auto it = entry.find("consume"); it != entry.end() && it->is_object()) {
        item.Consume.ConsumeDataName = TextOf(*it, "I18n");
        item.Consume.ReadItems(*it);
    }
    return item;
}

RecentActivityCommand::RecentActivityCommand(std::string recordId, int64_t time, std::shared_ptr<::Data> data)
    : AccountCommandBase(time, std::move(data)), _recordId(std::move(recordId)) {}

nlohmann::ordered_json RecentActivityCommand::RequestData() const { return MakeRequest({{"record_id", _recordId}}); }

void RecentActivityCommand::ResponseProcess(const nlohmann::ordered_json* reply) {
    auto records = std::make_shared<Records>();
    const nlohmann::ordered_json* list = nullptr;
    // The pointer refers into the reply, which outlives this call, so the array is not copied.
    if (reply)
        if (auto it = reply->find("records"); it != reply->end() && it->is_array()) list = &*it;
    if (list) {
        for (const auto& entry : *list) {
            // Without this test, FromJson would turn a stray null or number into a blank record.
            if (!entry.is_object()) continue;
            RecentActivityItemData item = RecentActivityItemData::FromJson(entry);
            records->push_back(std::move(item));
        }
    }
    // Listeners get the records in the order of the reply, and an empty list when it has none, so
    // they are told of the answer in both cases.
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, CommandChangeInfo(records));
}

RequestPhoneVerifyCode::RequestPhoneVerifyCode(int64_t time, std::shared_ptr<::Data> data, std::string phoneNumber)
    : AccountCommandBase(time, std::move(data)), PhoneNumber(std::move(phoneNumber)) {}

nlohmann::ordered_json RequestPhoneVerifyCode::RequestData() const {
    // Name() is the base's: it throws, since this request has no wire name.
    return MakeRequest({{"phone_number", PhoneNumber}});
}

void RequestPhoneVerifyCode::ResponseProcess(const nlohmann::ordered_json*) {
    // The reply is not read; listeners receive the number this command was created with.
    auto info = std::make_shared<PhoneNumberInfo>(PhoneNumberInfo{{"PhoneNumber", PhoneNumber}});
    ExecuteSuccessEvent.Invoke(*this, CommandExecuteEnum::Response, CommandChangeInfo(info));
}

RevokeAccountCommand::RevokeAccountCommand(int64_t time, std::shared_ptr<::Data> data, std::string appleId,
                                           std::string token, std::string authCode)
    : AccountCommandBase(time, std::move(data)),
      _appleId(std::move(appleId)),
      _token(std::move(token)),
      _authCode(std::move(authCode)) {}

RevokeAccountCommand::RevokeAccountCommand(std::shared_ptr<::Data> data, const nlohmann::ordered_json& parameters)
    : AccountCommandBase(0, std::move(data)) {
    // Only the time is taken from the parameters, and it stays 0 unless "time" is a JSON integer.
    // The id, token and code are not restored from them.
    if (parameters.is_object())
        if (auto it = parameters.find("time"); it != parameters.end() && it->is_number_integer())
            Time = it->get<int64_t>();
}

nlohmann::ordered_json RevokeAccountCommand::RequestData() const {
    // All three keys are sent every time, with null for a text the command does not hold.
    return MakeRequest({{"apple_id_token", TextOrNull(_token)},
                        {"apple_id", TextOrNull(_appleId)},
                        {"auth_code", TextOrNull(_authCode)}});
}

SetPushNotificationCommand::SetPushNotificationCommand(int64_t time, std::shared_ptr<::Data> data, std::string token,
                                                       std::string deviceId)
    : AccountCommandBase(time, std::move(data)), _token(std::move(token)), _deviceId(std::move(deviceId)) {}

nlohmann::ordered_json SetPushNotificationCommand::RequestData() const {
    return MakeRequest({{"token", _token}, {"device_id", _deviceId}});
}
