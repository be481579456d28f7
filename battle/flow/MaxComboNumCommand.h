#pragma once
// "record_highest_combo": reports a new highest combo. The caller has already stored it in UserData::Combo, so
// the command changes nothing locally. Stashed until answered.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "net/AbstractUserCommand.h"

class MaxComboNumCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "record_highest_combo";

    MaxComboNumCommand(int64_t time, std::shared_ptr<::Data> data, int32_t highestNum);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    nlohmann::ordered_json RequestData() const override;
    int32_t GetResultCode() override { return 0; }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override { changeInfo.Reset(); }

private:
    int32_t _highestNum;
};
