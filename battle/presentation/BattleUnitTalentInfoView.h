#pragma once
// The talent box of the unit information float: the icon and name of the first point of the unit's talent
// tree and the extra skill of its deepest learned point on that line.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"

class BattleUnitTalentInfoView : public engine::Component {
public:
    static constexpr const char* TalentBackSprite = "Talent/Sprites/ItemBackSelected";
    static constexpr const char* TalentIconRoot = "Talent/Sprites/Icons/";

    engine::Ref<engine::Image> TalentBack;
    engine::Ref<engine::Image> IconImage;
    engine::Ref<engine::Text> TalentNameText;
    engine::Ref<engine::Text> TalentDescriptionText;

    // heroBaseId names a hero record when hero is set, else a monster record. Nothing for a talent text with
    // no layer set. A missing hero, monster, tree, point or skill record is the store's not-found error; a
    // tree without levels or a first level without points an IndexOutOfRangeException.
    void SetData(const std::string& heroBaseId, const std::string& talent, bool hero);

    static void RegisterType();
};
