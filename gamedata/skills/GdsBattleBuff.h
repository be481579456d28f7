#pragma once
// The design record of a buff (table "BattleBuff"): duration, dispel and cover rules, presentation texts and
// the skill effects that make up its effect.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gamedata/skills/SkillEnums.h"
#include "gamedata/store/GdsAbstractBase.h"

class GdsSkillEffectItem;

class GdsBattleBuff : public GdsAbstractBase {
public:
    GdsBattleBuff() = default;
    explicit GdsBattleBuff(const GdsJsonRow& row);

    BuffTypeEnum BuffType{};                                      // key 3
    std::string Description;                                      // key 4
    std::string DisplayName;                                      // key 5
    BuffDispelType DispelType{};                                  // key 6
    std::string CoverType;                                        // key 7
    std::string Icon;                                             // key 8
    int32_t VariableCount = 0;                                    // key 9
    std::vector<std::string> VariableFormula;                     // key 10
    bool IsPossibleToDispel = false;                              // key 11
    int32_t Turns = 0;                                            // key 12
    std::optional<std::vector<std::string>> _skillEffectItemIds;  // key 13
    bool IsHide = false;                                          // key 14
    bool IsTrueUnDispellable = false;                             // key 15
    // The resolved effect records, built once by Init; they belong to the table.
    std::optional<std::vector<GdsSkillEffectItem*>> _skillEffectItems;

    // Null before Init.
    const std::optional<std::vector<GdsSkillEffectItem*>>& SkillEffectItems() const { return _skillEffectItems; }

    // Resolves the effect records once, in id order, initialising each; ids without a record are skipped.
    void Init();
    void OnBeforeSerialize() {}
    void OnAfterDeserialize() { Init(); }
};
