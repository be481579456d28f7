/*
 * Binds the members of the battle records to numbered keys, so that a decoder can fill them from
 * the tables with no reading code per record. A RecordLayout lists key and member pairs, and its
 * Base alias names the parent class whose keys come before the record's own. A UnionLayout maps a
 * kind number to a concrete record instead. The specialisations keep no state, but they must be
 * visible before the first use that would instantiate the template for the same type.
 */
#pragma once
// Binary layouts of the battle settings, the presentation timings and the battle views with their enemy and
// formation entries.

#include "gamedata/readers/BoardRecordLayouts.h"
#include "gamedata/readers/RecordLayout.h"
#include "gamedata/rules/StageEnemy.h"
#include "gamedata/rules/StageFormation.h"
#include "gamedata/rules/WeightRandomObject.h"
#include "gamedata/settings/BattlePaceSetting.h"
#include "gamedata/settings/BattleSetting.h"
#include "gamedata/settings/GdsBattleView.h"

// Keys run from 0 to 28 without a gap. The number alone ties a stored value to a member here, so
// renaming a member leaves the key as it was, while renumbering sends the stored value to another
// member. Related settings need not be neighbours: PowerRatio has key 14 and PowerRatioConfig key
// 28.
template <>
struct RecordLayout<BattleSetting> {
    using T = BattleSetting;
    using Fields =
        FieldList<Field<0, &T::BattleNormalAttack>, Field<1, &T::BattlePawn>, Field<2, &T::BattleSkill>,
                  Field<3, &T::MonsterSkill>, Field<4, &T::DefenderSkill>, Field<5, &T::ColorCounter>,
                  Field<6, &T::ComboMax>, Field<7, &T::EnemyWidths>, Field<8, &T::RandomLimit>, Field<9, &T::HitByPawn>,
                  Field<10, &T::HitByNormalAttack>, Field<11, &T::HeroManaFull>, Field<12, &T::NoneBossDying>,
                  Field<13, &T::BossDying>, Field<14, &T::PowerRatio>, Field<15, &T::HeroAccuracyMinimum>,
                  Field<16, &T::SpeedUpConfig>, Field<17, &T::SpeedUpRate>, Field<18, &T::PveReviveGemCosts>,
                  Field<19, &T::ManaSpeedMaximum>, Field<20, &T::BuffCoverTypeOrders>, Field<21, &T::HeroMaxMana>,
                  Field<22, &T::HealthExtraMaximum>, Field<23, &T::HealthMinimum>, Field<24, &T::NormalAttackMax>,
                  Field<25, &T::PawnAttackMax>, Field<26, &T::BoardStrategyConfig>, Field<27, &T::BoardStrategy>,
                  Field<28, &T::PowerRatioConfig>>;
};

// Keys run from 0 to 34, and the members of one group can be apart: EnemyBackwardsDistance is 13,
// but EnemyBackwardsTime is 16, after the attack delay and interval. Check the number, not the
// neighbouring name, when changing an entry.
template <>
struct RecordLayout<BattlePaceSetting> {
    using T = BattlePaceSetting;
    using Fields = FieldList<
        Field<0, &T::BoardDarkenDuration>, Field<1, &T::BoardDarkenPercent>, Field<2, &T::FirstBgScrollDistance>,
        Field<3, &T::FirstBgScrollDuration>, Field<4, &T::FirstBgScrollType>, Field<5, &T::OtherBgScrollDistance>,
        Field<6, &T::OtherBgScrollDuration>, Field<7, &T::OtherBgScrollType>, Field<8, &T::BoardShowDelay>,
        Field<9, &T::BoardShowDuration>, Field<10, &T::BossBackwardsDistance>, Field<11, &T::BossBackwardsTime>,
        Field<12, &T::BombReact>, Field<13, &T::EnemyBackwardsDistance>, Field<14, &T::EnemyAttackDelay>,
        Field<15, &T::EnemyAttackInterval>, Field<16, &T::EnemyBackwardsTime>, Field<17, &T::EnemyShowDelay>,
        Field<18, &T::PawnColDelay>, Field<19, &T::PawnExchange>, Field<20, &T::SpeedA>, Field<21, &T::SpeedMax>,
        Field<22, &T::TroopAppearDelay>, Field<23, &T::TroopColumnAcc>, Field<24, &T::TroopComboAcc>,
        Field<25, &T::TroopMoveDelay>, Field<26, &T::TroopNumberAcc>, Field<27, &T::TroopSpeed0>,
        Field<28, &T::WaveSignShowDelay>, Field<29, &T::WaveSignShowDuration>, Field<30, &T::WaveSignStay>,
        Field<31, &T::SpecialPawnBornDelay>, Field<32, &T::PawnFillDuration>, Field<33, &T::EliminateInterval>,
        Field<34, &T::PawnSkillDuration>>;
};

template <>
struct RecordLayout<StageEnemy> {
    using Fields = FieldList<Field<0, &StageEnemy::Monster>, Field<1, &StageEnemy::Odds>>;
};
template <>
struct RecordLayout<WeightRandomObject> {
    using Fields = FieldList<Field<0, &WeightRandomObject::Weight>>;
};
// Kind 0 is the sole kind, so a polymorphic value of this type is a StageFormation. The
// RecordLayout above covers just the shared Weight and also serves as that record's Base.
template <>
struct UnionLayout<WeightRandomObject> {
    static constexpr std::string_view FullName = UnionTypeNames::WeightRandomObject;
    using Kinds = UnionKinds<UnionKind<0, StageFormation>>;
};
// Own keys start at 1 because the base layout holds key 0: Weight is 0, Formation 1 and EnemyId 2.
template <>
struct RecordLayout<StageFormation> {
    using Base = WeightRandomObject;
    using Fields = FieldList<Field<1, &StageFormation::Formation>, Field<2, &StageFormation::EnemyId>>;
};

// Own keys start at 3, leaving 0 to 2 to GdsAbstractBase. Formation and BossWaveFormation are
// separate values under keys 5 and 6.
template <>
struct RecordLayout<GdsBattleView> {
    using T = GdsBattleView;
    using Base = GdsAbstractBase;
    using Fields =
        FieldList<Field<3, &T::MaxWave>, Field<4, &T::Enemies>, Field<5, &T::Formation>,
                  Field<6, &T::BossWaveFormation>, Field<7, &T::BossId>, Field<8, &T::BgTop>, Field<9, &T::BgBottom>,
                  Field<10, &T::BgTint>, Field<11, &T::BattleTopImg>, Field<12, &T::TopEffect>>;
};
