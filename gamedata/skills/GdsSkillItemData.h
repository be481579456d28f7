#pragma once
// The effect data of a skill effect: what the effect does. 34 kinds, built from their JSON array
// [type, [parameters]] by Create or filled by the binary reader (the union key there is not the Type).
// UniqueKey is the identity that resist and reflect effects and bleed stacking compare.

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "gamedata/board/PawnEnums.h"
#include "gamedata/board/ValueOrPercent.h"
#include "gamedata/rules/UnifiedAttr.h"
#include "gamedata/skills/SkillEnums.h"
#include "gamedata/store/GdsAbstractBase.h"
#include "gamedata/store/GdsSharedEnums.h"

// The identities an effect resists or reflects; the none entry stands for every effect data without a key.
using SkillUniqueKeySet = std::set<std::optional<std::string>>;

class GdsSkillItemData {
public:
    virtual ~GdsSkillItemData() = default;

    SkillEffectItemType Type{};            // key 0
    std::optional<std::string> UniqueKey;  // key 1

    // The kind that element 0 names; none for SkillAttack. A number without a data kind fails with
    // NotImplementedException ("not implement type=" name-or-number "," JSON text).
    static std::shared_ptr<GdsSkillItemData> Create(const GdsJsonRow& array);

protected:
    GdsSkillItemData() = default;
    // Type from element 0; with typeKey the UniqueKey is the Type in decimal.
    GdsSkillItemData(const GdsJsonRow& array, bool typeKey);
};

// Kinds that read nothing but the Type.
class GdsSkillItemDataNone : public GdsSkillItemData {
public:
    GdsSkillItemDataNone() = default;
    explicit GdsSkillItemDataNone(const GdsJsonRow& array) : GdsSkillItemData(array, false) {}
};
class GdsSkillItemDataShareAttack : public GdsSkillItemData {
public:
    GdsSkillItemDataShareAttack() = default;
    explicit GdsSkillItemDataShareAttack(const GdsJsonRow& array) : GdsSkillItemData(array, true) {}
};
class GdsSkillItemDataResetBoard : public GdsSkillItemData {
public:
    GdsSkillItemDataResetBoard() = default;
    explicit GdsSkillItemDataResetBoard(const GdsJsonRow& array) : GdsSkillItemData(array, false) {}
};
class GdsSkillItemTaunt : public GdsSkillItemData {
public:
    GdsSkillItemTaunt() = default;
    explicit GdsSkillItemTaunt(const GdsJsonRow& array) : GdsSkillItemData(array, false) {}
};
class GdsClearMinions : public GdsSkillItemData {
public:
    GdsClearMinions() = default;
    explicit GdsClearMinions(const GdsJsonRow& array) : GdsSkillItemData(array, false) {}
};
class GdsSkillItemGhost : public GdsSkillItemData {
public:
    GdsSkillItemGhost() = default;
    explicit GdsSkillItemGhost(const GdsJsonRow& array) : GdsSkillItemData(array, false) {}
};

class GdsSkillItemDataChangeUnifiedAttr : public GdsSkillItemData {
public:
    GdsSkillItemDataChangeUnifiedAttr() = default;
    explicit GdsSkillItemDataChangeUnifiedAttr(const GdsJsonRow& array);
    SkillEffectOperator Operator{};     // key 2
    std::shared_ptr<UnifiedAttr> Attr;  // key 3
    std::string ValueFormula;           // key 4
    std::string StackFormula;           // key 5; empty for none
    std::string MaxValueFormula;        // key 6; empty for none
    bool IsResetLastEffect = false;     // key 7
};

class GdsSkillItemDataAbsorbHp : public GdsSkillItemData {
public:
    GdsSkillItemDataAbsorbHp() = default;
    explicit GdsSkillItemDataAbsorbHp(const GdsJsonRow& array);
    std::string DamageFormula;  // key 2
    std::string HealFormula;    // key 3
};

class GdsSkillItemDataAbsorbMana : public GdsSkillItemData {
public:
    GdsSkillItemDataAbsorbMana() = default;
    explicit GdsSkillItemDataAbsorbMana(const GdsJsonRow& array);
    std::string DamageFormula;  // key 2: the mana drained
    std::string HealFormula;    // key 3: the mana gained
};

class GdsSkillItemDataNormalAttackAbsorbHp : public GdsSkillItemData {
public:
    GdsSkillItemDataNormalAttackAbsorbHp() = default;
    explicit GdsSkillItemDataNormalAttackAbsorbHp(const GdsJsonRow& array);
    std::string HealFormula;  // key 2
};

class GdsSkillItemDataSkillAttackAbsorbHp : public GdsSkillItemData {
public:
    GdsSkillItemDataSkillAttackAbsorbHp() = default;
    explicit GdsSkillItemDataSkillAttackAbsorbHp(const GdsJsonRow& array);
    std::string HealFormula;  // key 2
};

class GdsSkillItemDataHealHp : public GdsSkillItemData {
public:
    GdsSkillItemDataHealHp() = default;
    explicit GdsSkillItemDataHealHp(const GdsJsonRow& array);
    std::string ValueFormula;  // key 2
};

class GdsSkillItemDataReflectAttack : public GdsSkillItemData {
public:
    GdsSkillItemDataReflectAttack() = default;
    explicit GdsSkillItemDataReflectAttack(const GdsJsonRow& array);
    std::string ValueFormula;  // key 2
};

class GdsSkillItemDataCounterAttack : public GdsSkillItemData {
public:
    GdsSkillItemDataCounterAttack() = default;
    explicit GdsSkillItemDataCounterAttack(const GdsJsonRow& array);
    std::string ValueFormula;  // key 2
};

class GdsSkillItemDataChangeHpDelta : public GdsSkillItemData {
public:
    GdsSkillItemDataChangeHpDelta() = default;
    explicit GdsSkillItemDataChangeHpDelta(const GdsJsonRow& array);
    std::string ValueFormula;  // key 2
};

class GdsSkillItemDataAddBuff : public GdsSkillItemData {
public:
    GdsSkillItemDataAddBuff() = default;
    explicit GdsSkillItemDataAddBuff(const GdsJsonRow& array);
    std::vector<std::string> BuffIds;  // key 2, in order
};

class GdsSkillItemDataResistSkill : public GdsSkillItemData {
public:
    GdsSkillItemDataResistSkill() = default;
    explicit GdsSkillItemDataResistSkill(const GdsJsonRow& array);
    SkillUniqueKeySet ResistUniqueKeys;  // key 2
};

class GdsSkillItemDataReflectSkill : public GdsSkillItemData {
public:
    GdsSkillItemDataReflectSkill() = default;
    explicit GdsSkillItemDataReflectSkill(const GdsJsonRow& array);
    SkillUniqueKeySet ReflectUniqueKeys;  // key 2
};

class GdsSkillItemDataClearBuff : public GdsSkillItemData {
public:
    GdsSkillItemDataClearBuff() = default;
    explicit GdsSkillItemDataClearBuff(const GdsJsonRow& array);
    BuffDispelType DispelType{};   // key 2
    bool IsUnDispellable = false;  // key 3: also removes buffs marked not dispellable
};

class GdsSkillItemDataNormalAttack : public GdsSkillItemData {
public:
    GdsSkillItemDataNormalAttack() = default;
    explicit GdsSkillItemDataNormalAttack(const GdsJsonRow& array);
    std::string ValueFormula;        // key 2
    bool IsElementRestrain = false;  // key 3
};

class GdsSkillItemDataSummon : public GdsSkillItemData {
public:
    GdsSkillItemDataSummon() = default;
    explicit GdsSkillItemDataSummon(const GdsJsonRow& array);
    int32_t Count = 0;     // key 2
    std::string MinionId;  // key 3; looked up when the battle summons
};

class GdsSkillItemDataRevive : public GdsSkillItemData {
public:
    GdsSkillItemDataRevive() = default;
    explicit GdsSkillItemDataRevive(const GdsJsonRow& array);
    std::string HpFormula;  // key 2
};

class GdsSkillItemWillRevive : public GdsSkillItemData {
public:
    GdsSkillItemWillRevive() = default;
    explicit GdsSkillItemWillRevive(const GdsJsonRow& array);
    std::string HpFormula;  // key 2
};

class GdsSkillItemDataChangeManaDelta : public GdsSkillItemData {
public:
    GdsSkillItemDataChangeManaDelta() = default;
    explicit GdsSkillItemDataChangeManaDelta(const GdsJsonRow& array);
    std::string ValueFormula;           // key 2
    bool IsStopManaGeneration = false;  // key 3
};

class GdsSkillItemStealManaChange : public GdsSkillItemData {
public:
    GdsSkillItemStealManaChange() = default;
    explicit GdsSkillItemStealManaChange(const GdsJsonRow& array);
    std::string formulaValue;  // key 2
};

class GdsSkillItemStealHpChange : public GdsSkillItemData {
public:
    GdsSkillItemStealHpChange() = default;
    explicit GdsSkillItemStealHpChange(const GdsJsonRow& array);
    std::string formulaValue;  // key 2
};

class GdsSkillItemCheckoutBuff : public GdsSkillItemData {
public:
    GdsSkillItemCheckoutBuff() = default;
    explicit GdsSkillItemCheckoutBuff(const GdsJsonRow& array);
    std::vector<int32_t> DispelTypes;     // key 2
    std::vector<std::string> CoverTypes;  // key 3
};

class GdsSkillItemChange : public GdsSkillItemData {
public:
    GdsSkillItemChange() = default;
    explicit GdsSkillItemChange(const GdsJsonRow& array);
    std::string AttackFormula;   // key 2
    int32_t manaReduceRate = 0;  // key 3
};

class GdsChangeMaxHealthLimit : public GdsSkillItemData {
public:
    GdsChangeMaxHealthLimit() = default;
    explicit GdsChangeMaxHealthLimit(const GdsJsonRow& array);
    std::shared_ptr<UnifiedAttr> Attr;  // key 2; none for an unknown attribute text
    std::string ValueFormula;           // key 3
};

class GdsSkillItemChangePawnStatus : public GdsSkillItemData {
public:
    GdsSkillItemChangePawnStatus() = default;
    explicit GdsSkillItemChangePawnStatus(const GdsJsonRow& array);
    std::vector<ElementEnum> RequireElements;   // key 2; empty admits all
    std::vector<GdsEnumPawnType> RequireTypes;  // key 3
    std::vector<GdsEnumPawnStatus> FromState;   // key 4
    GdsEnumPawnStatus ToState{};                // key 5
    std::shared_ptr<::ValueOrPercent> Count;    // key 6
};

class GdsSkillItemJinx : public GdsSkillItemData {
public:
    GdsSkillItemJinx() = default;
    explicit GdsSkillItemJinx(const GdsJsonRow& array);
    std::string Formula;      // key 2
    int32_t TriggerRate = 0;  // key 3
};

class GdsSkillItemTriggerTalent : public GdsSkillItemData {
public:
    GdsSkillItemTriggerTalent() = default;
    explicit GdsSkillItemTriggerTalent(const GdsJsonRow& array);
    GdsTalentSkillType TalentSkillType{};  // key 2
};

class GdsSkillItemPierce : public GdsSkillItemData {
public:
    GdsSkillItemPierce() = default;
    explicit GdsSkillItemPierce(const GdsJsonRow& array);
    int32_t TriggerRate = 0;                  // key 2
    std::vector<std::string> PierceBuffType;  // key 3
};

class GdsSkillItemWound : public GdsSkillItemData {
public:
    GdsSkillItemWound() = default;
    explicit GdsSkillItemWound(const GdsJsonRow& array);
    int32_t TriggerRate = 0;           // key 2
    std::vector<std::string> BuffIds;  // key 3
};
