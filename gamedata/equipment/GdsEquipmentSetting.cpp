/*
 * Turns the formula texts of the settings row into levels, costs, power and success rates. The
 * constructor stores the texts unevaluated; each getter later hands one of them to Evaluate with
 * its named variables, then rounds the double to an int32, some by truncation and others by
 * ceiling. One static evaluator, made on first use, serves them all. Enchant power and values come
 * from the enchant table held by GdsManager.
 */
#include "gamedata/equipment/GdsEquipmentSetting.h"

#include <algorithm>
#include <cmath>

#include "base/Conversions.h"
#include "base/NumberParse.h"
#include "base/Wrapping.h"
#include "gamedata/equipment/GdsEquipmentBuff.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/JsonRows.h"
#include "gamedata/units/UnitRecordHelpers.h"

std::unique_ptr<platform::FormulaEvaluator> GdsEquipmentSetting::mathParser_;

EnhanceRateDisplay::EnhanceRateDisplay(const GdsJsonRow& row) {
    RateMin = GdsAbstractBase::Require(row, "rate_min").get<float>();
    RateMax = GdsAbstractBase::Require(row, "rate_max").get<float>();
    DisplayName = GdsAbstractBase::GetText(row, "key");
}

GdsEquipmentSetting::GdsEquipmentSetting(const GdsJsonRow& row) : GdsAbstractBase(row) {
    PowerFormula = GetText(row, "power");
    ApplyHeroPowerFormula = GetText(row, "hero_power_calculation");
    MaxLevelFormula = GetText(row, "max_level");
    DisintegrationFormula = GetText(row, "disintegration_yield");
    SuccessRateFormula = GetText(row, "success_rate");
    for (const auto& [key, cost] : GetDataFromObject<GdsJsonRow>(row, "refresh_equipment_effect_cost"))
        RefreshEnchantTypeCost.emplace(key, std::make_shared<Cost>(cost));
    // Stars become integer keys here, as the take-off lookup goes by star. The refresh costs above
    // keep text keys because each joins two numbers, as in "5_2".
    for (const auto& [star, cost] : GetIntKeyDataFromObject<GdsJsonRow>(row, "equipment_take_off_consume"))
        TakeOffEquipmentCost.emplace(star, std::make_shared<Cost>(cost));
    LvUpCostFormula = GetText(row, "lv_up_cost");
    LvUpCostItemId = GetText(row, "lv_up_cost_item");
    UnlockEquipmentSystem = json_rows::Record<Cost>(row, "unlock_cost");
    for (const auto& band : GetListFromData<GdsJsonRow>(Require(row, "lv_up_rate_display")))
        EnhanceRateDisplayInfo.push_back(std::make_shared<EnhanceRateDisplay>(band));
    RareEquipmentStar = Require(row, "rare_equipment").get<int32_t>();
    SuccessGoldCost = GetText(row, "success_gold_cost");
}

// The reference stays valid only until ResetStaticFields destroys the evaluator, so fetch it again
// after a reset.
platform::FormulaEvaluator& GdsEquipmentSetting::MathParser() {
    if (!mathParser_) mathParser_ = std::make_unique<platform::FormulaEvaluator>();
    return *mathParser_;
}

void GdsEquipmentSetting::ResetStaticFields() { mathParser_.reset(); }

// Variables stay set in the shared evaluator after the call, so a formula should name only those
// its getter passes; others would depend on earlier calls.
double GdsEquipmentSetting::Evaluate(const std::string& formula,
                                     std::initializer_list<std::pair<std::string_view, double>> vars) {
    auto& parser = MathParser();
    for (const auto& [name, value] : vars) parser.SetVariable(name, value);
    return parser.Evaluate(formula);
}

namespace {
int32_t Truncated(double value) { return base::SaturateToInt32(value); }
int32_t Raised(double value) { return base::SaturateToInt32(std::ceil(value)); }
double D(int32_t value) { return static_cast<double>(value); }
}  // namespace

int32_t GdsEquipmentSetting::GetEquipmentMaxLevel(int32_t star) const {
    return Truncated(Evaluate(MaxLevelFormula, {{"Star", D(star)}}));
}

int32_t GdsEquipmentSetting::GetEnhanceNeedNumber(int32_t star, int32_t level) const {
    return Truncated(Evaluate(LvUpCostFormula, {{"Star", D(star)}, {"Level", D(level)}}));
}

// Uses the same formula as GetEnhanceNeedNumber, so the two differ by one when the result is
// fractional: 7.5 gives 7 there and 8 here. GetEnhanceCost and the break-down sum use the
// truncated count.
int32_t GdsEquipmentSetting::GetCostNeedNumber(int32_t star, int32_t level) const {
    return Raised(Evaluate(LvUpCostFormula, {{"Star", D(star)}, {"Level", D(level)}}));
}

std::shared_ptr<Cost> GdsEquipmentSetting::GetEnhanceCost(int32_t star, int32_t level) const {
    return std::make_shared<Cost>(LvUpCostItemId, GetEnhanceNeedNumber(star, level));
}

std::shared_ptr<Yield> GdsEquipmentSetting::GetDecomposeYield(int32_t star, int32_t level) const {
    int32_t sumCost = 0;
    // Level 4 adds the costs at levels 1, 2 and 3; level 1 or below adds nothing. Each cost is
    // truncated before it is added, so 4.5, 6 and 7.5 sum to 17, not 18.
    for (int32_t i = 1; i < level; ++i) sumCost = base::WrapAdd(sumCost, GetEnhanceNeedNumber(star, i));
    int32_t count = Truncated(Evaluate(DisintegrationFormula, {{"Star", D(star)}, {"SumCost", D(sumCost)}}));
    return std::make_shared<Yield>(LvUpCostItemId, count);
}

int32_t GdsEquipmentSetting::AddEnchantPower(int32_t evolve, std::string_view buffId, int32_t percentage) {
    const GdsEquipmentBuff* buff = nullptr;
    // An unloaded table or an unknown id leaves the sum as it was, so one stale enchant does not
    // stop the power of the whole piece.
    if (!GdsManager::IdEquipmentBuffDictionary || !GdsManager::IdEquipmentBuffDictionary->TryGetValue(buffId, buff) ||
        !buff)
        return evolve;
    return base::WrapAdd(evolve, buff->PowerOfRoll(percentage));
}

int32_t GdsEquipmentSetting::EquipmentPower(int32_t level, int32_t evolve, int32_t star) const {
    return Raised(Evaluate(PowerFormula, {{"Level", D(level)}, {"Evolve", D(evolve)}, {"Star", D(star)}}));
}

int32_t GdsEquipmentSetting::GetEquipmentPower(int32_t level, int32_t enchantCount, int32_t star) const {
    return EquipmentPower(level, base::WrapMul(EvolvePerEnchant, enchantCount), star);
}

int32_t GdsEquipmentSetting::GetApplyHeroEquipmentPower(int32_t sumEquipmentPower, int32_t sumSuitStar) const {
    return Raised(Evaluate(ApplyHeroPowerFormula,
                           {{"SumEquipmentPower", D(sumEquipmentPower)}, {"SumSuitStar", D(sumSuitStar)}}));
}

int32_t GdsEquipmentSetting::GetEquipmentBuffValue(std::string_view buffId, int32_t percentage) {
    // Unlike the power sum, this throws on an unknown id.
    const auto& buff = RequiredRecord(GdsManager::IdEquipmentBuffDictionary, buffId);
    // The roll becomes a fraction in single precision first: 33 gives 0.33f, widened.
    float fraction = static_cast<float>(percentage) / 100.0f;
    // The widened 0.33f lies slightly above 0.33, so the formula "percentage * 100" gives just
    // over 33 and the ceiling returns 34.
    return Raised(Evaluate(buff.VariableFormula, {{"percentage", static_cast<double>(fraction)}}));
}

int32_t GdsEquipmentSetting::GetEquipmentBuffMaxValue(std::string_view buffId) {
    return GetEquipmentBuffValue(buffId, 100);
}

int32_t GdsEquipmentSetting::GetEnhanceSuccessNum(int32_t level) const {
    return std::min(FullSuccess, Raised(Evaluate(SuccessRateFormula, {{"Level", D(level)}})));
}

float GdsEquipmentSetting::GetEnhanceSuccessRateNum(int32_t level, int32_t extraRate) const {
    // Both rates are per ten thousand and the cap applies only to their sum: 8501 with an extra
    // 2000 gives 85.01 + 20 = 105.01, returned as 100.
    int32_t rate = Raised(Evaluate(SuccessRateFormula, {{"Level", D(level)}}));
    float sum = static_cast<float>(extraRate) / 100.0f + static_cast<float>(rate) / 100.0f;
    return std::min(100.0f, sum);
}

// Each limit belongs to the band above it: 40 already takes the second colour and 90 the last.
std::string_view GdsEquipmentSetting::GetTipColor(double rate) {
    if (rate < 40) return "#D3C4A9";
    if (rate < 60) return "#FDAB3D";
    if (rate < 90) return "#FFE400";
    return "#3FFF68";
}

int32_t GdsEquipmentSetting::GetSuccessGoldCost(int32_t successRate, int32_t cost) const {
    return Raised(Evaluate(SuccessGoldCost, {{"SuccessRate", D(successRate)}, {"Cost", D(cost)}}));
}

std::shared_ptr<Cost> GdsEquipmentSetting::GetEquipmentUnWearCost(int32_t star) const {
    const auto* cost = TakeOffEquipmentCost.get(star);
    // The caller shares the Cost object held by the settings, so changing it would change the
    // price for later calls.
    return cost ? *cost : nullptr;
}
