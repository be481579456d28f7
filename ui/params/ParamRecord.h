#pragma once
// Base of the screen parameter records that carry no text for the view-open analytics entry. A record travels
// to UiManager::ShowUi as a std::shared_ptr so that the screen reads it with UiViewParam::ParamAs.

#include <string>

#include "ui/framework/IView.h"

struct ParamRecord : UiViewParam {
    std::string ToViewDataLog() override { return {}; }
};
