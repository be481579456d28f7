/*
 * Builds the combo report as a two-element array, the wire name followed by the common parameters
 * with the number added to them.
 */
#include "battle/flow/MaxComboNumCommand.h"

MaxComboNumCommand::MaxComboNumCommand(int64_t time, std::shared_ptr<::Data> data, int32_t highestNum)
    : AbstractUserCommand(time, std::move(data)), _highestNum(highestNum) {}

nlohmann::ordered_json MaxComboNumCommand::RequestData() const {
    nlohmann::ordered_json parameters = GetCommonRequestParam();
    parameters["highest_num"] = _highestNum;
    return nlohmann::ordered_json::array({std::string(WireName), std::move(parameters)});
}
