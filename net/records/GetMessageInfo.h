#pragma once
// What a "read_chat" reply hands over: the page of messages it added to one channel.

#include <memory>
#include <vector>

#include "gamedata/settings/SettingSections.h"
#include "net/ChatInfo.h"

struct GetMessageInfo {
    bool IsInit = false;  // the request asked for the first page ("init")
    GdsEnumChatChannel ChatChannel = GdsEnumChatChannel::Null;
    std::vector<std::shared_ptr<ChatInfo>> ChatInfos;
};
