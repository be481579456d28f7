#pragma once
// A story line (table "StoryLine"): a short illustrated dialogue played over the game, a tree of screens
// (each with its background), scenes (one speaker each) and the speaker's lines, all in playing order.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "gamedata/readers/RecordLayout.h"
#include "gamedata/store/GdsAbstractBase.h"

enum class SpeakerPositionEnum : int32_t { Left = 0, Right = 1 };
enum class SpeakerStateEnum : int32_t { Thinking = 1, Speaking = 2 };
enum class RoleStateEnum : int32_t { Normal = 1, Shadow = 2, Hide = 3 };

class StoryLineDialogue {
public:
    StoryLineDialogue() = default;
    // "id", "word", "transition"; a null object gives an empty line.
    explicit StoryLineDialogue(const nlohmann::ordered_json& object);

    int32_t Id = 0;          // 0: reported when the line is skipped
    std::string Word;        // 1: text key
    int32_t Transition = 0;  // 2: animation state played with the line
};

class StoryLineScene {
public:
    StoryLineScene() = default;
    // "dialogues" is required; a missing "speaking_state" gives Speaking, a missing or null "character_state"
    // Normal, and "speaker_position" is "left" or "right" exactly (anything else stays Left). A null object
    // gives an empty scene.
    explicit StoryLineScene(const nlohmann::ordered_json& object);

    int32_t Id = 0;                                                 // 0
    std::string Character;                                          // 1: the speaker whose portrait is shown
    std::vector<std::shared_ptr<StoryLineDialogue>> DialoguesList;  // 2
    std::string SpeakerName;                                        // 3: text key
    SpeakerPositionEnum SpeakerPosition{};                          // 4: side of the name box
    SpeakerStateEnum SpeakerState{};                                // 5: speech or thought box
    RoleStateEnum RoleState{};                                      // 6: Hide shows no portrait
    int32_t Transition = 0;                                         // 7
    bool IsAutoNext = false;                                        // 8: advances by itself
    int32_t AutoNextDelayTime = 0;                                  // 9: seconds before it does
};

class StoryLineScreen {
public:
    StoryLineScreen() = default;
    // "background", "transition" and the optional "scenes" object, whose property values are the scenes in
    // property order. A null object gives an empty screen.
    explicit StoryLineScreen(const nlohmann::ordered_json& object);

    std::string Background;                                  // 0: image address
    int32_t Transition = 0;                                  // 1
    std::vector<std::shared_ptr<StoryLineScene>> SceneList;  // 2
};

class GdsStoryLine : public GdsAbstractBase {
public:
    GdsStoryLine() = default;
    // "screens" is required: an object whose property values are the screens in property order (the names
    // are not used).
    explicit GdsStoryLine(const nlohmann::ordered_json& row);

    std::string Place;                                         // 3: the place whose first visit plays the story
    bool CanSkip = false;                                      // 4
    std::vector<std::shared_ptr<StoryLineScreen>> ScreenList;  // 5
};

template <>
struct RecordLayout<StoryLineDialogue> {
    using R = StoryLineDialogue;
    using Fields = FieldList<Field<0, &R::Id>, Field<1, &R::Word>, Field<2, &R::Transition>>;
};
template <>
struct RecordLayout<StoryLineScene> {
    using R = StoryLineScene;
    using Fields =
        FieldList<Field<0, &R::Id>, Field<1, &R::Character>, Field<2, &R::DialoguesList>, Field<3, &R::SpeakerName>,
                  Field<4, &R::SpeakerPosition>, Field<5, &R::SpeakerState>, Field<6, &R::RoleState>,
                  Field<7, &R::Transition>, Field<8, &R::IsAutoNext>, Field<9, &R::AutoNextDelayTime>>;
};
template <>
struct RecordLayout<StoryLineScreen> {
    using R = StoryLineScreen;
    using Fields = FieldList<Field<0, &R::Background>, Field<1, &R::Transition>, Field<2, &R::SceneList>>;
};
template <>
struct RecordLayout<GdsStoryLine> {
    using R = GdsStoryLine;
    using Base = GdsAbstractBase;
    using Fields = FieldList<Field<3, &R::Place>, Field<4, &R::CanSkip>, Field<5, &R::ScreenList>>;
};
