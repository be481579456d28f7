#pragma once
// A running tutorial as the rest of the client sees it: its id and whether it is forced. While a forced
// tutorial guides, scene objects take only the tap that the tutorial's overlay forwards to its target.

#include <string>
#include <utility>

class Tutorial {
public:
    Tutorial() = default;
    Tutorial(std::string id, bool isForced) : _id(std::move(id)), _isForced(isForced) {}

    const std::string& Id() const { return _id; }
    bool IsForced() const { return _isForced; }
    void SetIsForced(bool isForced) { _isForced = isForced; }
    // While this tutorial runs, level-up pop-ups after battles are held back.
    bool IsHideUpgrade() const { return _isHideUpgrade; }
    void SetIsHideUpgrade(bool hide) { _isHideUpgrade = hide; }

private:
    std::string _id;
    bool _isForced = false;
    bool _isHideUpgrade = false;
};
