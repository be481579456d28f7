#pragma once
// The talent banner of a unit: the talent's icon and name, on the UI pair over a hero portrait or the world
// pair over a monster, shown by the animator's "Show" trigger for 2 seconds. Starting it again restarts the
// timing.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/NameHash.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Widgets.h"

namespace engine {
class Animator;
class SpriteRenderer;
}  // namespace engine

class BattleTalentEffect : public engine::Component {
public:
    static constexpr int32_t Default = engine::NameHash("Default");
    static constexpr int32_t Show = engine::NameHash("Show");
    static constexpr const char* IconRoot = "Talent/Sprites/Icons/";
    // Seconds the banner stays shown.
    static constexpr double ShowSeconds = 2.0;

    engine::Ref<engine::Image> TalentIconImg;
    engine::Ref<engine::SpriteRenderer> TalentIconSprite;
    engine::Ref<engine::AdvancedTextUi> TalentNameUI;
    engine::Ref<engine::AdvancedText> TalentName;
    // The UI pair serves hero portraits, the world pair monsters.
    bool UseForHero = false;
    engine::Ref<engine::Animator> Animator;

    // Back to "Default", then the icon and localised name of the talent point (a record the table lacks
    // raises the store's not-found error).
    void SetData(const std::string& talentPointId);
    // Fires "Show" in the next frame and "Default" 2 seconds later; a running show is stopped first.
    void StartShow();

    static void RegisterType();

private:
    engine::Routine ShowRoutine();
    void Fire(int32_t trigger, const char* name);

    engine::RoutineHandle _showCor;
};
