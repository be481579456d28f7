#pragma once
// "upload_select_romance" {"romance_id"}: the romance the history book shows. The rule check always passes;
// the local change stores the choice, and the change information is the romance id. Stashed until answered.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "net/AbstractUserCommand.h"

class UploadSelectRomanceCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "upload_select_romance";

    UploadSelectRomanceCommand(int64_t time, std::shared_ptr<::Data> data, std::string romanceId);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    nlohmann::ordered_json RequestData() const override;
    int32_t GetResultCode() override { return 0; }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;

    const std::string RomanceId;
};
