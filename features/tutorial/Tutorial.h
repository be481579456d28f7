#pragma once
// A running tutorial as the rest of the client sees it: its id, whether it is forced and its steps. While a
// forced tutorial guides, scene objects take only the tap that the tutorial's overlay forwards to its target.

#include <concepts>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

class TutorialInstruction;

class Tutorial {
public:
    Tutorial() = default;
    // Exactly a bool, so that a script with an id never reads as an id with a flag.
    template <std::same_as<bool> Flag>
    Tutorial(std::string id, Flag isForced) : _id(std::move(id)), _isForced(isForced) {}
    // A script object: "isForced", "isTutorialBattle" and "isHideUpgrade" default to false; "steps", an array
    // of step objects, is required. A script that is no object, has no "steps" or whose steps are no array of
    // objects is an ArgumentException naming the id.
    Tutorial(const nlohmann::json& script, std::string id);

    const std::string& Id() const { return _id; }
    bool IsForced() const { return _isForced; }
    void SetIsForced(bool isForced) { _isForced = isForced; }
    // Kept with the script; the tutorial-battle decisions read the global list of tutorial battles.
    bool IsTutorialBattle() const { return _isTutorialBattle; }
    // While this tutorial runs, level-up pop-ups after battles are held back.
    bool IsHideUpgrade() const { return _isHideUpgrade; }
    void SetIsHideUpgrade(bool hide) { _isHideUpgrade = hide; }
    const std::vector<std::shared_ptr<TutorialInstruction>>& Steps() const { return _steps; }

private:
    std::string _id;
    bool _isForced = false;
    bool _isTutorialBattle = false;
    bool _isHideUpgrade = false;
    std::vector<std::shared_ptr<TutorialInstruction>> _steps;
};
