#pragma once
// The constraints of a team group's mode: for a challenge event its difficulty, hero rarity, troop stars and
// item stars; for a special rule or any other constraint its hero realm, hero element, hero rarity and troop
// stars, each row shown only when the constraint has an item of its type.

#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"

class Constraint;
class GdsChallengeEvent;
class GdsSpecialRule;
class UiConstraintItem;

class TeamConstraintCard : public engine::Component {
public:
    engine::Ref<engine::Text> DifficultyText;
    engine::Ref<engine::Text> TroopStarText;
    engine::Ref<engine::Text> ItemStarText;
    engine::NodeRef HeroRarityRow;
    // The first (star - 1) are shown for a hero star limit.
    std::vector<engine::NodeRef> RarityImages;
    engine::Ref<UiConstraintItem> RealmRow;
    engine::Ref<UiConstraintItem> ElementRow;
    engine::NodeRef TroopRow;
    engine::Ref<engine::Text> TroopRowText;

    // The challenge event's mode at that index; an index outside its modes leaves the limits empty.
    void SetData(const GdsChallengeEvent& challengeEvent, int32_t modeIndex);
    // The rule's hero constraint with its troop constraint appended.
    void SetData(const GdsSpecialRule& specialRule);
    void SetData(const Constraint& constraint);

    static void RegisterType();
};
