/*
 * Reads one step of a tutorial script into typed fields and can print them again as text. The
 * small readers treat a missing key and a value of the wrong type alike, falling back to a
 * default, so a careless script yields a step with fewer effects instead of an exception. Event
 * names pass through a table built once from the enumerator names, with a few script spellings of
 * their own. The name tables further down serve only the text form.
 */
#include "features/tutorial/TutorialInstruction.h"

#include <array>
#include <charconv>
#include <limits>
#include <span>

#include "base/StringHash.h"

namespace {

// The script names that differ from the event's name with a lower-case first letter.
constexpr std::pair<TutorialStepEventEnum, std::string_view> kMisspelledNames[] = {
    {TutorialStepEventEnum::ResCollectOver, "resColloctOver"},
    {TutorialStepEventEnum::ForgeConfirm, "forgeComfirm"},
    {TutorialStepEventEnum::GvgUnlockedPopOpen, "gvgUnlockPopOpen"},
    {TutorialStepEventEnum::GvgUnlockedPopClose, "gvgUnlockPopClose"},
};

// Built on the first call and shared afterwards. An event's number is its index in
// TutorialStepEventNames, so the two must stay in the same order. StoryLineClose is found as
// "storyLineClose", but ResCollectOver only as "resColloctOver", since a listed spelling replaces
// the regular one instead of joining it.
const StringMap<TutorialStepEventEnum>& ScriptNames() {
    static const StringMap<TutorialStepEventEnum> names = [] {
        StringMap<TutorialStepEventEnum> map;
        for (size_t value = 0; value < TutorialStepEventNames.size(); ++value) {
            const auto event = static_cast<TutorialStepEventEnum>(value);
            // No script waits for these two by name.
            if (event == TutorialStepEventEnum::None || event == TutorialStepEventEnum::TroopLevelUp) continue;
            std::string name(TutorialStepEventNames[value]);
            for (const auto& [misspelled, text] : kMisspelledNames)
                if (misspelled == event) name = text;
            // Still equal to the enumerator's name means that no special spelling was put in. The
            // arithmetic expects a capital from A to Z in front: 'S' becomes 's'.
            if (name == TutorialStepEventNames[value]) name[0] = static_cast<char>(name[0] - 'A' + 'a');
            map.emplace(std::move(name), event);
        }
        return map;
    }();
    return names;
}

// The pointer leads into the caller's JSON and is valid only as long as that lives. A key holding
// null gives a pointer to the null value, which the typed readers then reject by its type.
const nlohmann::json* StepMember(const nlohmann::json& object, const char* key) {
    if (!object.is_object()) return nullptr;
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// Keeps an absent text apart from an empty one. The music key depends on this: absent leaves the
// sound as it is, while "" silences it.
std::optional<std::string> StepText(const nlohmann::json& object, const char* key) {
    const nlohmann::json* value = StepMember(object, key);
    if (!value || !value->is_string()) return std::nullopt;
    return value->get<std::string>();
}

// Only JSON integers count, so 2.0 and "2" give the fallback. The range is checked in 64 bits
// before narrowing: 3000000000 also gives the fallback, not a wrapped negative number.
int32_t StepInt(const nlohmann::json& object, const char* key, int32_t fallback) {
    const nlohmann::json* value = StepMember(object, key);
    if (!value || !value->is_number_integer()) return fallback;
    const auto number = value->get<int64_t>();
    if (number < std::numeric_limits<int32_t>::min() || number > std::numeric_limits<int32_t>::max()) return fallback;
    return static_cast<int32_t>(number);
}

bool StepBool(const nlohmann::json& object, const char* key) {
    const nlohmann::json* value = StepMember(object, key);
    return value && value->is_boolean() && value->get<bool>();
}

// Accepts each number that StepInt does, even one without an enumerator, so code that switches on
// the result must cope with unknown values. The text form prints such a value as its number.
template <class E>
E StepEnum(const nlohmann::json& object, const char* key, E fallback) {
    return static_cast<E>(StepInt(object, key, static_cast<int32_t>(fallback)));
}

// A missing key and an unknown name both end as None and cannot be told apart afterwards.
TutorialStepEventEnum StepEvent(const nlohmann::json& object, const char* key) {
    const std::optional<std::string> name = StepText(object, key);
    return name ? TutorialInstruction::GetEventEnum(*name) : TutorialStepEventEnum::None;
}

// The enumerator's name, or its number when it has none.
std::string EnumName(int32_t value, int32_t first, std::span<const std::string_view> names) {
    // Widened before the subtraction, as the largest int32_t minus a first of -1 would overflow.
    // With first -1, the value -1 has index 0 and the value 1 has index 2.
    const int64_t index = int64_t{value} - first;
    if (index >= 0 && index < static_cast<int64_t>(names.size())) return std::string(names[index]);
    return std::to_string(value);
}

// These tables are indexed by the enumerator's number less the first value that ToString passes,
// so a new enumerator needs its name at the matching place. kTargets is the one that starts at -1:
// there 0 is "Clickable".
constexpr std::array<std::string_view, 5> kBarStates = {"None", "Up", "DownWithoutButton", "Down", "AutoArrange"};
constexpr std::array<std::string_view, 8> kTargets = {"None",   "Clickable", "Button",     "InputField",
                                                      "Toggle", "Pawn",      "ScrollItem", "TableGridViewItem"};
constexpr std::array<std::string_view, 3> kPawnDirs = {"None", "Right", "Down"};
constexpr std::array<std::string_view, 3> kAnimTypes = {"None", "Finger", "Arrow"};
constexpr std::array<std::string_view, 4> kRotations = {"Down", "Right", "Up", "Left"};
constexpr std::array<std::string_view, 4> kScenes = {"None", "City", "Map", "Battle"};
constexpr std::array<std::string_view, 3> kForced = {"None", "Force", "UnForce"};

// The cast leads to the plain overload above, which is preferred over a template for an int32_t.
// Without it this function would call itself.
template <class E>
std::string EnumName(E value, int32_t first, std::span<const std::string_view> names) {
    return EnumName(static_cast<int32_t>(value), first, names);
}

std::string EventName(TutorialStepEventEnum event) {
    return EnumName(event, 0, std::span<const std::string_view>(TutorialStepEventNames));
}

std::string BoolText(bool value) { return value ? "true" : "false"; }

// Writes the shortest text that reads back as the same float, such as 0.1, whatever the locale.
// to_chars adds no terminating zero, so the length comes from result.ptr.
std::string FloatText(float value) {
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

}  // namespace

// An index or state that the script leaves out is -1, because 0 is a usable value, while jumpDelta
// starts from 0. Most texts turn an absent key into "", but the camera path, the music, the layers
// to close and the NPC image stay optional.
TutorialInstruction::TutorialInstruction(const nlohmann::json& step)
    : _id(StepText(step, "id").value_or("")),
      _barState(StepEnum(step, "barState", BarStateEnum::None)),
      _word(StepText(step, "word").value_or("")),
      _stepEventEnum(StepEvent(step, "event")),
      _posNodePath(StepText(step, "posNodePath").value_or("")),
      _targetObjectType(StepEnum(step, "posNodeType", TargetObjectEnum::None)),
      _pawnDir(StepEnum(step, "pawnDir", PawnDirEnum::None)),
      _animState(StepInt(step, "animState", -1)),
      _arrowRotation(StepEnum(step, "arrowRotation", ArrowRotationEnum::Down)),
      _animType(StepEnum(step, "animType", AnimStateEnum::None)),
      _dramaId(StepText(step, "drama").value_or("")),
      _enterName(StepBool(step, "enterName")),
      _openNotification(StepBool(step, "openNotification")),
      _dispatchTouch(StepBool(step, "dispatch_touch")),
      _cameraCenteredPlain(StepText(step, "cameraCenteredPlain")),
      _isDelayed(StepBool(step, "isDelayed")),
      _nextGuide(StepText(step, "nextGuide").value_or("")),
      _loadBattle(StepText(step, "loadBattle").value_or("")),
      _loadScene(StepEnum(step, "loadScene", GameSceneEnum::None)),
      _isTransparent(StepBool(step, "isTransparent")),
      _scrollItemIndex(StepInt(step, "scrollItemIndex", -1)),
      _tableGridViewItemRow(StepInt(step, "tableGridViewItemRow", -1)),
      _tableGridViewItemCol(StepInt(step, "tableGridViewItemCol", -1)),
      _subNodeName(StepText(step, "subNodeName").value_or("")),
      _defaultBoard(StepText(step, "defaultBoard").value_or("")),
      _listKey(StepText(step, "listKey").value_or("")),
      _jumpStepEventEnum(StepEvent(step, "jumpEvent")),
      _jumpDelta(StepInt(step, "jumpDelta", 0)),
      _music(StepText(step, "music")),
      _moveToIndex(StepBool(step, "moveToIndex")),
      _closeLayerViews(StepText(step, "closeLayerViews")),
      _touchDelayTime(StepInt(step, "touchDelayTime", -1)),
      _npcImagePath(StepText(step, "npc_image")) {
    // Whole and fractional numbers are both taken, 2 as well as 0.5. Otherwise the member keeps
    // its initial value.
    if (const nlohmann::json* delay = StepMember(step, "delayTime"); delay && delay->is_number())
        _delayTime = delay->get<float>();
    // Three outcomes are needed here: true is Force, false is UnForce, and an absent key leaves
    // the member as it was initialised, so a step that says nothing differs from one that says
    // false.
    if (const nlohmann::json* forced = StepMember(step, "isForced"); forced && forced->is_boolean())
        _isForced = forced->get<bool>() ? IsGuideForcedEnum::Force : IsGuideForcedEnum::UnForce;
}

// Names without an entry give None, among them "troopLevelUp", which the table leaves out on
// purpose.
TutorialStepEventEnum TutorialInstruction::GetEventEnum(std::string_view name) {
    const auto& names = ScriptNames();
    const auto it = names.find(name);
    return it == names.end() ? TutorialStepEventEnum::None : it->second;
}

// Optional texts print as empty when absent, so absent music and silencing music look the same in
// this text.
std::string TutorialInstruction::ToString() const {
    const std::pair<const char*, std::string> fields[] = {
        {"Id", _id},
        {"BarState", EnumName(_barState, 0, kBarStates)},
        {"Word", _word},
        {"StepEventEnum", EventName(_stepEventEnum)},
        {"PosNodePath", _posNodePath},
        {"TargetObjectType", EnumName(_targetObjectType, -1, kTargets)},
        {"PawnDir", EnumName(_pawnDir, 0, kPawnDirs)},
        {"AnimState", std::to_string(_animState)},
        {"AnimType", EnumName(_animType, 0, kAnimTypes)},
        {"ArrowRotation", EnumName(_arrowRotation, 0, kRotations)},
        {"DramaId", _dramaId},
        {"EnterName", BoolText(_enterName)},
        {"OpenNotification", BoolText(_openNotification)},
        {"DispatchTouch", BoolText(_dispatchTouch)},
        {"CameraCenteredPlain", _cameraCenteredPlain.value_or("")},
        {"IsDelayed", BoolText(_isDelayed)},
        {"DelayTime", FloatText(_delayTime)},
        {"NextGuide", _nextGuide},
        {"LoadBattle", _loadBattle},
        {"LoadScene", EnumName(_loadScene, 0, kScenes)},
        {"IsTransparent", BoolText(_isTransparent)},
        {"IsForced", EnumName(_isForced, 0, kForced)},
        {"ScrollItemIndex", std::to_string(_scrollItemIndex)},
        {"TableGridViewItemRow", std::to_string(_tableGridViewItemRow)},
        {"TableGridViewItemCol", std::to_string(_tableGridViewItemCol)},
        {"SubNodeName", _subNodeName},
        {"DefaultBoard", _defaultBoard},
        {"ListKey", _listKey},
        {"JumpStepEventEnum", EventName(_jumpStepEventEnum)},
        {"JumpDelta", std::to_string(_jumpDelta)},
        {"Music", _music.value_or("")},
        {"MoveToIndex", BoolText(_moveToIndex)},
        {"CloseLayerViews", _closeLayerViews.value_or("")},
    };
    std::string text;
    for (const auto& [name, value] : fields) {
        // Each field adds at least its name, so the text is empty only before the first one and no
        // separator leads the line.
        if (!text.empty()) text += ", ";
        text += std::string(name) + ": " + value;
    }
    return text;
}
