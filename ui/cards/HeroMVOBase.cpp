/*
 * Fills the display model of one hero and previews experience gains and losses on it. Both
 * UpdateFrom overloads settle on a record and its design and hand over to Fill, which derives the
 * shown values from the two. RefreshWithExp starts from the level and experience Fill left behind,
 * so a fill has to come first. The preview changes this model alone and leaves the hero record as
 * it was.
 */
#include "ui/cards/HeroMVOBase.h"

#include <cmath>
#include <vector>

#include "base/Conversions.h"
#include "base/Exceptions.h"
#include "base/Wrapping.h"
#include "foundation/I18N.h"
#include "foundation/game/CommonUtils.h"
#include "gamedata/settings/ProgressionSettings.h"
#include "gamedata/skills/GdsSkill.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/RequiredRecord.h"
#include "gamedata/units/GdsHero.h"
#include "net/UserDataUpdateManager.h"
#include "player/HeroHelper.h"
#include "player/UserData.h"
#include "ui/cards/ExpPreview.h"
#include "ui/cards/HeroUtil.h"

namespace {

// ceil(base x (boost + 10000) / 10000 + bonus): the product wraps in 32 bits, the rest is single precision.
int32_t Boosted(int32_t base, int32_t boost, int32_t bonus) {
    // The boost is in ten-thousandths: base 101, boost 250 and bonus 5 give 101 x 10250 = 1035250,
    // then 103.525 + 5 = 108.525, rounded up to 109.
    const int32_t product = base::WrapMul(base, base::WrapAdd(boost, int32_t{10000}));
    const float value = static_cast<float>(product) / 10000.0f + static_cast<float>(bonus);
    return base::ToInt32(std::ceil(value));
}

}  // namespace

std::shared_ptr<UserData> HeroMVOBase::UserData() { return UserDataUpdateManager::UserDataInstance; }

void HeroMVOBase::UpdateFrom(const std::string& id, bool needRefreshSkillDesc) {
    Id = id;
    const std::shared_ptr<::UserData> userData = UserData();
    // The id is tried as an instance of the player first. Failing that, it is taken as a design id
    // and a temporary record is built for it; an id that is neither ends the call.
    std::shared_ptr<::HeroData> record = userData ? userData->GetSharedHeroDataByGuid(id) : nullptr;
    if (!record) {
        if (!GdsManager::IdHeroDictionary || !GdsManager::IdHeroDictionary->ContainsKey(id)) return;
        record = std::make_shared<::HeroData>(id);
        // Marks the temporary record as not owned, which keeps the break-through check below from
        // asking about a hero the player does not have.
        record->Id = FakeHeroId;
    }
    HeroData = record;
    GrowStar = record->GrowStar;
    const ::GdsHero& design = RequiredRecord(GdsManager::IdHeroDictionary, record->BaseId);
    CanBreakThrough = userData && record->Id != FakeHeroId && HeroHelper::HeroCanBreakThrough(*userData, record->Id);
    Fill(design, true, needRefreshSkillDesc);
}

void HeroMVOBase::UpdateFrom(const std::shared_ptr<::HeroData>& heroData, const WornEquipments* equipmentInfos) {
    if (!heroData) throw ArgumentException("a hero model is filled from a hero record", "heroData");
    Id = heroData->Id;
    HeroData = heroData;
    // Called with the worn pieces before Fill reads the record's stats and equipment.
    heroData->RefreshPower(equipmentInfos);
    CanBreakThrough = false;
    const ::GdsHero* design = nullptr;
    // A design the table lacks ends the call quietly here, whereas the overload by id looks it up
    // with RequiredRecord.
    if (!GdsManager::IdHeroDictionary || !GdsManager::IdHeroDictionary->TryGetValue(heroData->BaseId, design) ||
        !design)
        return;
    Fill(*design, false, true);
}

void HeroMVOBase::Fill(const ::GdsHero& design, bool fromId, bool refreshSkillDesc) {
    const ::HeroData& record = *HeroData;
    const Gds::Hero& settings = ::GdsHero::Hero();
    GdsHero = &design;
    // Set early because the skill level, name and descriptions below all read it.
    GdsSkill = &RequiredRecord(GdsManager::IdSkillDictionary, design.ActiveSkill);
    HeroNature = design.Element;
    HeroRealm = design.Realm;
    HeroDisplayName = I18N::GetString(design.DisplayName);
    HeroNickName = I18N::GetString(design.Nickname.value_or(""));
    HeroStatus = I18N::GetString(design.Status.value_or(""));
    HeroTale = I18N::GetString(design.Tale.value_or(""));
    Star = design.Star;

    // Experience heroes and skill books are always shown fully grown.
    if (design.HeroType != "0") {
        // Each value feeds the next: the level cap depends on the ascension, and the experience
        // cap on both.
        Ascend = design.GetMaxAscend();
        CurrentLevel = settings.GetMaxLevel(Star, Ascend);
        CurrentExp = settings.GetMaxXp(Star, Ascend, CurrentLevel);
        SkillLevel = GdsSkill->MaxLevel;
    } else {
        CurrentLevel = record.Level;
        CurrentExp = record.Exp;
        Ascend = record.AscensionLevel;
        SkillLevel = record.SkillLevel;
    }
    // Raises values below 1 to 1 before they serve as arguments to the experience, level and cost
    // lookups further down.
    for (int32_t* value : {&Star, &CurrentLevel, &Ascend, &SkillLevel})
        if (*value < 1) *value = 1;

    _baseAttack = record.Attack;
    _baseDefence = record.Defence;
    _baseHealth = record.Health;
    _attack = Boosted(_baseAttack, record.AttackBoost, record.AttackBonus);
    _defence = Boosted(_baseDefence, record.DefenceBoost, record.DefenceBonus);
    _health = Boosted(_baseHealth, record.HealthBoost, record.HealthBonus);

    // Power counts the stats before boosts, with the formula of the design's own star.
    std::vector<PowerEquipment> pieces;
    // Empty equipment slots are skipped, so the power formula receives only real pieces.
    for (const auto& piece : record.EquipmentInfos)
        if (piece) pieces.push_back(piece->ToPowerEquipment());
    // Adds stat, equipment and talent power, with sums that wrap in 32 bits. The stats passed are
    // the base ones, not the boosted _attack, _defence and _health.
    Power = base::WrapAdd(base::WrapAdd(design.GetStatPower(_baseAttack, _baseDefence, _baseHealth, SkillLevel),
                                        CommonUtils::GetEquipmentPower(Id, pieces)),
                          record.TalentPower);

    MaxAscend = design.GetMaxAscend();
    MaxExp = settings.GetMaxXp(Star, Ascend, CurrentLevel);
    TeamCost = design.GetTeamCost(Ascend, std::to_string(record.GrowStar));
    HeroId = design.Id;
    SkillName = I18N::GetString(GdsSkill->DisplayName);
    MaxSkillLevel = GdsSkill->MaxLevel;
    ManaSpeed = design.GdsEnumManaObtainSpeed;
    MaxLevel = settings.GetMaxLevel(Star, Ascend);
    MaxLevelAttainable = settings.GetMaxLevel(Star, MaxAscend);
    MaxAttack = record.MaxAttack;
    MaxDefence = record.MaxDefence;
    MaxHealth = record.MaxHealth;
    // Covers the stats and the skill alone; the equipment and talent parts of Power are not
    // included.
    MaxPower = design.GetStatPower(MaxAttack, MaxDefence, MaxHealth, MaxSkillLevel);
    // The texts need the attack, the maxima and the skill levels set above, so this cannot move
    // further up. A hero filled from a record gets them without asking, one filled by id only on
    // request.
    if (!fromId) RefreshSkillDesc();
    FoodCost = settings.GetFoodCost(Star, Ascend, CurrentLevel);
    // The recorded point is the floor for ReduceExp: a preview that is taken back stops at this
    // level and experience. Filling again moves the floor.
    _originalLevel = CurrentLevel;
    _originalExp = CurrentExp;
    if (fromId && refreshSkillDesc) RefreshSkillDesc();
}

void HeroMVOBase::RefreshSkillDesc() {
    // Both texts take the highest health as the caster's.
    SkillDetail = HeroUtil::GetSkillDescription(*GdsSkill, SkillLevel, _attack, MaxHealth);
    MaxSkillDetail = HeroUtil::GetSkillDescription(*GdsSkill, MaxSkillLevel, MaxAttack, MaxHealth);
}

// The sign picks the direction, and a loss is passed on still negative, as the reducing loop
// expects. Zero goes to AddExp, whose loop then does not run.
void HeroMVOBase::RefreshWithExp(int32_t exp) {
    if (exp < 0)
        ReduceExp(exp);
    else
        AddExp(exp);
}

void HeroMVOBase::AddExp(int32_t exp) {
    // MaxExp is passed by reference, so the loop sees the new level's cap after each callback. At
    // level 3 with 80 of 100, a gain of 50 uses 20 to reach level 4 and leaves 30 there if that
    // level needs more. Whatever is left over at MaxLevel is dropped.
    exp_preview::Add(CurrentLevel, CurrentExp, MaxExp, MaxLevel, exp, [this] { RefreshExpAndLevelRelateProperty(); });
}

void HeroMVOBase::ReduceExp(int32_t exp) {
    // Undoes such a gain: from level 4 with 30, a loss of 50 uses up the 30, steps down to level 3
    // at its cap of 100 and takes the other 20, ending at 80. If level 3 with 80 is the recorded
    // point, a larger loss stops there too.
    exp_preview::Reduce(CurrentLevel, CurrentExp, MaxExp, _originalLevel, _originalExp, exp,
                        [this] { RefreshExpAndLevelRelateProperty(); });
}

void HeroMVOBase::RefreshExpAndLevelRelateProperty() {
    // The preview needs the design, which is null until a fill has found one.
    if (!GdsHero) throw InvalidOperationException("the hero model has not been filled");
    // Runs after the level has moved and before the preview loop sets the experience, since
    // stepping down sets it to this new cap.
    MaxExp = ::GdsHero::Hero().GetMaxXp(Star, Ascend, CurrentLevel);
    int32_t attack = 0, defence = 0, health = 0;
    // The three stats are output arguments of the power call, so the fields below can be written
    // only after it.
    Power = GdsHero->GetAttackDefenseHealthPower(Ascend, CurrentLevel, SkillLevel, attack, defence, health, GrowStar);
    _attack = _baseAttack = attack;
    _defence = _baseDefence = defence;
    _health = _baseHealth = health;
}
