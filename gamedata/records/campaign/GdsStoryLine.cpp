/*
 * Builds a story line from a JSON row, top down. The row's constructor passes "screens" to
 * PropertyParts, which constructs one screen per property, and each screen does the same for its
 * scenes, which then read their dialogue entries. Playing order rests on ordered_json keeping
 * properties in stored order.
 */
#include "gamedata/records/campaign/GdsStoryLine.h"

#include "gamedata/store/GdsRow.h"
#include "gamedata/store/JsonRows.h"

using Json = nlohmann::ordered_json;
using GdsRow::Int32;

namespace {

// The parts held by an object's property values, in property order.
template <class T>
std::vector<std::shared_ptr<T>> PropertyParts(const Json& object) {
    // A property with a null value still gets a part, built empty, so {"a": {...}, "b": null}
    // gives two non-null pointers.
    std::vector<std::shared_ptr<T>> parts;
    parts.reserve(object.size());
    for (const auto& [name, value] : object.items()) parts.push_back(std::make_shared<T>(value));
    return parts;
}

}  // namespace

StoryLineDialogue::StoryLineDialogue(const Json& object) {
    if (object.is_null()) return;
    Id = Int32(object, "id");
    Word = GdsRow::Text(object, "word");
    Transition = Int32(object, "transition");
}

StoryLineScene::StoryLineScene(const Json& object) {
    // A null object leaves RoleState and SpeakerState at 0, which is none of their enumerators;
    // the fallbacks Normal and Speaking below apply to non-null objects only.
    if (object.is_null()) return;
    Id = Int32(object, "id");
    Character = GdsRow::Text(object, "character");
    SpeakerName = GdsRow::Text(object, "speaker_name");
    Transition = Int32(object, "transition");
    IsAutoNext = GdsRow::Bool(object, "auto_next");
    AutoNextDelayTime = Int32(object, "auto_delay");
    // The row stores the enumerator's own number, so 2 gives Shadow.
    RoleState =
        static_cast<RoleStateEnum>(Int32(object, "character_state", static_cast<int32_t>(RoleStateEnum::Normal)));
    SpeakerState = static_cast<SpeakerStateEnum>(
        Int32(object, "speaking_state", static_cast<int32_t>(SpeakerStateEnum::Speaking)));
    // Exactly "right" moves the name box; any other text leaves it on the left.
    SpeakerPosition =
        GdsRow::Text(object, "speaker_position") == "right" ? SpeakerPositionEnum::Right : SpeakerPositionEnum::Left;
    DialoguesList = json_rows::Entries<StoryLineDialogue>(object, "dialogues");
}

StoryLineScreen::StoryLineScreen(const Json& object) {
    if (object.is_null()) return;
    Background = GdsRow::Text(object, "background");
    Transition = Int32(object, "transition");
    // Scenes are optional, so their presence is tested before Object, the call through which
    // GdsStoryLine reads its required "screens".
    if (GdsRow::Find(object, "scenes")) SceneList = PropertyParts<StoryLineScene>(GdsRow::Object(object, "scenes"));
}

GdsStoryLine::GdsStoryLine(const Json& row) : GdsAbstractBase(row) {
    Place = GdsRow::Text(row, "place");
    CanSkip = GdsRow::Bool(row, "skip");
    ScreenList = PropertyParts<StoryLineScreen>(GdsRow::Object(row, "screens"));
}
