#pragma once
// The chat command family; so far only its server.

#include "net/CommandFamilyServer.h"

class AbstractChatCommand : public CommandFamilyServer<AbstractChatCommand> {};
