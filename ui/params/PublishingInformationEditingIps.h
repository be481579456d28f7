#pragma once
// The recruitment post editor's parameter: the channel the post goes to and its language filter.

#include <string>

#include "gamedata/settings/SettingSections.h"
#include "ui/params/ParamRecord.h"

struct PublishingInformationEditingIps : ParamRecord {
    GdsEnumChatChannel ChooseChatChannel = GdsEnumChatChannel::Kingdom;
    // Empty for every language.
    std::string ChooseLanguage;

    PublishingInformationEditingIps() = default;
    PublishingInformationEditingIps(GdsEnumChatChannel chooseChatChannel, std::string chooseLanguage)
        : ChooseChatChannel(chooseChatChannel), ChooseLanguage(std::move(chooseLanguage)) {}
};
