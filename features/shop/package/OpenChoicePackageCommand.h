#pragma once
// "check_show_choice_package": asks the server whether a choice package may open for the player, sent as
// {"package_id"}.

#include "features/shop/package/OpenPackageCommand.h"

class OpenChoicePackageCommand : public OpenPackageCommand {
public:
    static constexpr std::string_view WireName = "check_show_choice_package";

    using OpenPackageCommand::OpenPackageCommand;
    std::optional<std::string> Name() const override { return std::string(WireName); }

protected:
    std::string_view RequestKey() const override { return "package_id"; }
    void Open(::UserData& user) override;
};
