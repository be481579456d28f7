#pragma once
// Opens a registered screen by name for the bag's screens; without a UI manager the miss is logged.

#include <any>
#include <string>

void OpenBagScreen(const std::string& name, const std::any& param);
