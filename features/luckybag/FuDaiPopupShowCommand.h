#pragma once
// "pop_lucky_bag": tells the server that the lucky bag's pop-up was shown. No rule check, no local change, not
// stashed; the reply's "last_popup_time" becomes the bag's LastShowPopupTime (a bag not held is left alone).

#include <memory>
#include <string>
#include <string_view>

#include "net/AbstractUserCommand.h"

class FuDaiPopupShowCommand : public AbstractUserCommand {
public:
    static constexpr std::string_view WireName = "pop_lucky_bag";

    FuDaiPopupShowCommand(int64_t time, std::shared_ptr<::Data> data, std::string luckyBagId);

    std::optional<std::string> Name() const override { return std::string(WireName); }
    bool NeedStash() const override { return false; }
    int32_t GetResultCode() override { return 0; }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override { changeInfo.Reset(); }
    // [wire name, {common parameters, "id": the bag id}].
    nlohmann::ordered_json RequestData() const override;
    void ResponseProcess(const nlohmann::ordered_json* reply) override;

private:
    std::string _luckyBagId;
};
