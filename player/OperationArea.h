#pragma once
// The operation-area test of the event and pop-up rules.

#include <string>
#include <vector>

class UserData;

// True for an empty area list, or one holding the operation area of the player's kingdom.
bool InOperationArea(const UserData& user, const std::vector<std::string>& areas);
