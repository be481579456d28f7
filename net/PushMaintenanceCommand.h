#pragma once
// "push_maintenance": the server announces a maintenance window. Automatic and never stashed; its local change
// changes nothing and hands the push object on as the change information, from which the response routing
// reads "start_time" and "end_time".

#include <memory>
#include <string_view>

#include <nlohmann/json.hpp>

#include "net/AbstractCommand.h"

class PushMaintenanceCommand : public AbstractCommand {
public:
    static constexpr std::string_view WireName = "push_maintenance";
    std::optional<std::string> Name() const override { return std::string(WireName); }

    PushMaintenanceCommand(int64_t time, std::shared_ptr<::Data> data, nlohmann::ordered_json pushObject);

    bool Auto() const override { return true; }
    bool NeedStash() const override { return false; }
    void ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) override;

    const nlohmann::ordered_json& PushObject() const { return *_pushObject; }

private:
    std::shared_ptr<nlohmann::ordered_json> _pushObject;
};
