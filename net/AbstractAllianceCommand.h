#pragma once
// The alliance command family; so far only its server.

#include "net/CommandFamilyServer.h"

class AbstractAllianceCommand : public CommandFamilyServer<AbstractAllianceCommand> {};
