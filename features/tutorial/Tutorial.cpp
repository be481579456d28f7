/*
 * Turns a JSON script into a tutorial. The shape is checked before anything is read from it, and
 * each step object becomes one shared instruction, kept in script order.
 */
#include "features/tutorial/Tutorial.h"

#include <nlohmann/json.hpp>

#include "base/Exceptions.h"
#include "features/tutorial/TutorialInstruction.h"

namespace {

// A missing key, a null or a number such as 1 reads as false. The type is tested before get<bool>,
// which would throw on another type.
bool Flag(const nlohmann::json& script, const char* key) {
    const auto it = script.find(key);
    return it != script.end() && it->is_boolean() && it->get<bool>();
}

}  // namespace

Tutorial::Tutorial(const nlohmann::json& script, std::string id) : _id(std::move(id)) {
    if (!script.is_object()) throw ArgumentException("The script of tutorial " + _id + " is no JSON object.");
    const auto steps = script.find("steps");
    if (steps == script.end()) throw ArgumentException("The script of tutorial " + _id + " has no \"steps\".");
    if (!steps->is_array()) throw ArgumentException("The \"steps\" of tutorial " + _id + " are no array.");
    for (const nlohmann::json& step : *steps) {
        if (!step.is_object())
            throw ArgumentException("A step of tutorial " + _id + " is no JSON object: " + step.dump());
        _steps.push_back(std::make_shared<TutorialInstruction>(step));
    }
    _isForced = Flag(script, "isForced");
    _isTutorialBattle = Flag(script, "isTutorialBattle");
    _isHideUpgrade = Flag(script, "isHideUpgrade");
}
