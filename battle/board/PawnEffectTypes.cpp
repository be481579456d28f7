/*
 * Ties each pawn component class to the names by which it and its fields are known to the engine.
 * Every Register call yields the record that the AddField calls after it fill, so a field belongs
 * under the record of its own class.
 */
#include "battle/board/PawnEffectTypes.h"

#include "battle/board/PawnSkillName.h"
#include "battle/board/PawnTrailEffect.h"
#include "battle/board/PawnRulesItem.h"
#include "platform/engine/ComponentFields.h"

void RegisterPawnEffectTypes() {
    auto& registry = engine::ComponentRegistry::Instance();
    // The strings are names in their own right: renaming a member leaves them unchanged, while
    // changing a string breaks whatever refers to it.
    auto& trail = registry.Register<PawnTrailEffect>("PawnTrailEffect", engine::PhaseNone);
    engine::AddField(trail, "Template", &PawnTrailEffect::Template);
    engine::AddField(trail, "Root", &PawnTrailEffect::Root);
    engine::AddField(trail, "Rate", &PawnTrailEffect::Rate);
    engine::AddField(trail, "Colors", &PawnTrailEffect::Colors);
    auto& name = registry.Register<PawnSkillName>("PawnSkillName", engine::PhaseNone);
    engine::AddField(name, "Icon", &PawnSkillName::Icon);
    engine::AddField(name, "Text", &PawnSkillName::Text);
    engine::AddField(name, "PawnBoardRange", &PawnSkillName::PawnBoardRange);
    engine::AddField(name, "color", &PawnSkillName::color);
    auto& item = registry.Register<SpecialPawnItem>("SpecialPawnItem", engine::PhaseNone);
    engine::AddField(item, "PawnIcon", &SpecialPawnItem::PawnIcon);
    engine::AddField(item, "PawnDesc", &SpecialPawnItem::PawnDesc);
}
