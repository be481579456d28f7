#pragma once
// One step of a tutorial script: the step event it waits for and what the overlay and the step executor show
// or do once it is dispatched. Built from the step's JSON object; every key is optional and a value of the
// wrong JSON kind reads as the key's default. Also the vocabulary that scripts and screens share: the field
// enumerations, the trigger names and the two message names.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "battle/flow/TutorialStepEventEnum.h"
#include "gamedata/records/tutorial/GdsTutorial.h"

// Which text bar the overlay shows.
enum class BarStateEnum : int32_t { None = 0, Up = 1, DownWithoutButton = 2, Down = 3, AutoArrange = 4 };
// The kind of the step's target; None frames the target without letting it be touched.
enum class TargetObjectEnum : int32_t {
    None = -1,
    Clickable = 0,
    Button = 1,
    InputField = 2,
    Toggle = 3,
    Pawn = 4,
    ScrollItem = 5,
    TableGridViewItem = 6,
};
// The swap a pawn target asks for.
enum class PawnDirEnum : int32_t { None = 0, Right = 1, Down = 2 };
// The pointer shown at the target.
enum class AnimStateEnum : int32_t { None = 0, Finger = 1, Arrow = 2 };
enum class ArrowRotationEnum : int32_t { Down = 0, Right = 1, Up = 2, Left = 3 };
// The scene a step switches to.
enum class GameSceneEnum : int32_t { None = 0, City = 1, Map = 2, Battle = 3 };
// A step's own forcing: None keeps the tutorial's, Force and UnForce set it when the step is dispatched.
enum class IsGuideForcedEnum : int32_t { None = 0, Force = 1, UnForce = 2 };

// The trigger names that may start a tutorial.
struct TutorialEvent {
    static constexpr const char* LoadingEnd = "loadingEnd";
    static constexpr const char* OpenCityScene = "openCityScene";
    static constexpr const char* BattleEnd = "battleEnd";
    static constexpr const char* OpenMapScene = "openMapScene";
    static constexpr const char* gvgPageOpen = "gvgPageOpen";
};

// The two message names the client posts tutorial triggers and step events on.
struct TutorialEventString {
    static constexpr const char* GuideEvent = TutorialGuideEvent;
    static constexpr const char* StepEvent = TutorialStepEventName;
};

class TutorialInstruction {
public:
    TutorialInstruction() = default;
    // A step object; anything that is not an object reads as an empty one.
    explicit TutorialInstruction(const nlohmann::json& step);

    // The step event of a script name: exact and case-sensitive; None for an unknown name.
    static TutorialStepEventEnum GetEventEnum(std::string_view name);

    // "Field: value" of the fields from Id to CloseLayerViews, joined by ", "; for debugging.
    std::string ToString() const;

    const std::string& Id() const { return _id; }
    BarStateEnum BarState() const { return _barState; }
    const std::string& Word() const { return _word; }
    TutorialStepEventEnum StepEventEnum() const { return _stepEventEnum; }
    const std::string& PosNodePath() const { return _posNodePath; }
    TargetObjectEnum TargetObjectType() const { return _targetObjectType; }
    PawnDirEnum PawnDir() const { return _pawnDir; }
    int32_t AnimState() const { return _animState; }
    ArrowRotationEnum ArrowRotation() const { return _arrowRotation; }
    AnimStateEnum AnimType() const { return _animType; }
    const std::string& DramaId() const { return _dramaId; }
    bool EnterName() const { return _enterName; }
    bool OpenNotification() const { return _openNotification; }
    bool DispatchTouch() const { return _dispatchTouch; }
    const std::optional<std::string>& CameraCenteredPlain() const { return _cameraCenteredPlain; }
    bool IsDelayed() const { return _isDelayed; }
    float DelayTime() const { return _delayTime; }
    const std::string& NextGuide() const { return _nextGuide; }
    const std::string& LoadBattle() const { return _loadBattle; }
    GameSceneEnum LoadScene() const { return _loadScene; }
    bool IsTransparent() const { return _isTransparent; }
    IsGuideForcedEnum IsForced() const { return _isForced; }
    int32_t ScrollItemIndex() const { return _scrollItemIndex; }
    int32_t TableGridViewItemRow() const { return _tableGridViewItemRow; }
    int32_t TableGridViewItemCol() const { return _tableGridViewItemCol; }
    const std::string& SubNodeName() const { return _subNodeName; }
    const std::string& DefaultBoard() const { return _defaultBoard; }
    const std::string& ListKey() const { return _listKey; }
    TutorialStepEventEnum JumpStepEventEnum() const { return _jumpStepEventEnum; }
    int32_t JumpDelta() const { return _jumpDelta; }
    const std::optional<std::string>& Music() const { return _music; }
    bool MoveToIndex() const { return _moveToIndex; }
    const std::optional<std::string>& CloseLayerViews() const { return _closeLayerViews; }
    void SetCloseLayerViews(std::optional<std::string> value) { _closeLayerViews = std::move(value); }
    int32_t TouchDelayTime() const { return _touchDelayTime; }
    void SetTouchDelayTime(int32_t value) { _touchDelayTime = value; }
    const std::optional<std::string>& NpcImagePath() const { return _npcImagePath; }
    void SetNpcImagePath(std::optional<std::string> value) { _npcImagePath = std::move(value); }

private:
    std::string _id;
    BarStateEnum _barState = BarStateEnum::None;
    std::string _word;
    TutorialStepEventEnum _stepEventEnum = TutorialStepEventEnum::None;
    std::string _posNodePath;
    TargetObjectEnum _targetObjectType = TargetObjectEnum::None;
    PawnDirEnum _pawnDir = PawnDirEnum::None;
    int32_t _animState = -1;
    ArrowRotationEnum _arrowRotation = ArrowRotationEnum::Down;
    AnimStateEnum _animType = AnimStateEnum::None;
    std::string _dramaId;
    bool _enterName = false;
    bool _openNotification = false;
    bool _dispatchTouch = false;
    std::optional<std::string> _cameraCenteredPlain;
    bool _isDelayed = false;
    float _delayTime = 0.0f;
    std::string _nextGuide;
    std::string _loadBattle;
    GameSceneEnum _loadScene = GameSceneEnum::None;
    bool _isTransparent = false;
    IsGuideForcedEnum _isForced = IsGuideForcedEnum::None;
    int32_t _scrollItemIndex = -1;
    int32_t _tableGridViewItemRow = -1;
    int32_t _tableGridViewItemCol = -1;
    std::string _subNodeName;
    std::string _defaultBoard;
    std::string _listKey;
    TutorialStepEventEnum _jumpStepEventEnum = TutorialStepEventEnum::None;
    int32_t _jumpDelta = 0;
    std::optional<std::string> _music;
    bool _moveToIndex = false;
    std::optional<std::string> _closeLayerViews;
    int32_t _touchDelayTime = -1;
    std::optional<std::string> _npcImagePath;
};
