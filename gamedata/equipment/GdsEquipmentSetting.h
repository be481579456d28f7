#pragma once
// The equipment settings (table "EquipmentSetting", record "0"): the formulas of equipment power, maximum
// level, enhance cost and success, break-down yield and the hero power of a worn set, evaluated by the
// equipment records' own evaluator.

#include <cstdint>
#include <memory>
#include <ranges>
#include <string>
#include <string_view>
#include <vector>

#include "base/OrderedMap.h"
#include "gamedata/readers/RuleValueLayouts.h"
#include "gamedata/rules/Cost.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/store/GdsAbstractBase.h"
#include "platform/formula/FormulaEvaluator.h"

// A band of enhance success rates with the text key that names it.
class EnhanceRateDisplay {
public:
    EnhanceRateDisplay() = default;
    explicit EnhanceRateDisplay(const GdsJsonRow& row);

    float RateMin = 0;        // 0
    float RateMax = 0;        // 1
    std::string DisplayName;  // 2
};

template <>
struct RecordLayout<EnhanceRateDisplay> {
    using E = EnhanceRateDisplay;
    using Fields = FieldList<Field<0, &E::RateMin>, Field<1, &E::RateMax>, Field<2, &E::DisplayName>>;
};

class GdsEquipmentSetting : public GdsAbstractBase {
public:
    static constexpr std::string_view RecordId = "0";
    static constexpr int32_t FullSuccess = 10000;
    static constexpr int32_t EvolvePerEnchant = 5;  // the preview of an unowned piece counts 5 per enchant

    GdsEquipmentSetting() = default;
    explicit GdsEquipmentSetting(const GdsJsonRow& row);

    std::string PowerFormula;                                                 // 3: "Level", "Evolve", "Star"
    std::string ApplyHeroPowerFormula;                                        // 4: "SumEquipmentPower", "SumSuitStar"
    std::string MaxLevelFormula;                                              // 5: "Star"
    std::string DisintegrationFormula;                                        // 6: "Star", "SumCost"
    std::string SuccessRateFormula;                                           // 7: "Level", per ten thousand
    OrderedMap<std::string, std::shared_ptr<Cost>> RefreshEnchantTypeCost;    // 8: "<star>_<re-rolled count>"
    OrderedMap<int32_t, std::shared_ptr<Cost>> TakeOffEquipmentCost;          // 9: by star; none comes off free
    std::string LvUpCostFormula;                                              // 10: "Star", "Level"
    std::string LvUpCostItemId;                                               // 11: the enhance material
    std::shared_ptr<Cost> UnlockEquipmentSystem;                              // 12
    std::vector<std::shared_ptr<EnhanceRateDisplay>> EnhanceRateDisplayInfo;  // 13
    int32_t RareEquipmentStar = 0;                                            // 14: stars above it are rare
    std::string SuccessGoldCost;                                              // 15: "SuccessRate", "Cost"

    int32_t GetEquipmentMaxLevel(int32_t star) const;
    int32_t GetEnhanceNeedNumber(int32_t star, int32_t level) const;  // truncated
    int32_t GetCostNeedNumber(int32_t star, int32_t level) const;     // raised
    std::shared_ptr<Cost> GetEnhanceCost(int32_t star, int32_t level) const;
    std::shared_ptr<Yield> GetDecomposeYield(int32_t star, int32_t level) const;

    // The power of an owned piece: every enchant (a map of slot to an entry with TypeId and Percentage, held
    // by value or by pointer) adds the power of its roll's band to "Evolve".
    template <class Enchants>
    requires std::ranges::range<Enchants> int32_t GetEquipmentPower(int32_t level, const Enchants& enchants,
                                                                    int32_t star)
    const {
        int32_t evolve = 0;
        for (const auto& [slot, enchant] : enchants) {
            const auto& entry = Deref(enchant);
            evolve = AddEnchantPower(evolve, entry.TypeId, entry.Percentage);
        }
        return EquipmentPower(level, evolve, star);
    }
    // The preview of a piece the player does not own, from its number of enchants.
    int32_t GetEquipmentPower(int32_t level, int32_t enchantCount, int32_t star) const;
    int32_t GetApplyHeroEquipmentPower(int32_t sumEquipmentPower, int32_t sumSuitStar) const;
    // ceiling(VariableFormula) with "percentage" = roll / 100 in single precision.
    static int32_t GetEquipmentBuffValue(std::string_view buffId, int32_t percentage);
    static int32_t GetEquipmentBuffMaxValue(std::string_view buffId);
    // min(10000, ceiling(SuccessRateFormula)).
    int32_t GetEnhanceSuccessNum(int32_t level) const;
    // min(100, extra / 100 + ceiling(SuccessRateFormula) / 100) in single precision: a per cent.
    float GetEnhanceSuccessRateNum(int32_t level, int32_t extraRate) const;
    static std::string_view GetTipColor(double rate);
    int32_t GetSuccessGoldCost(int32_t successRate, int32_t cost) const;
    // Null when the star has no take-off cost.
    std::shared_ptr<Cost> GetEquipmentUnWearCost(int32_t star) const;

    // The equipment records' evaluator, created on first use; dropped by the reset.
    static platform::FormulaEvaluator& MathParser();
    static void ResetStaticFields();

private:
    template <class E>
    static const auto& Deref(const E& value) {
        if constexpr (requires { *value; }) {
            return *value;
        } else {
            return value;
        }
    }
    static int32_t AddEnchantPower(int32_t evolve, std::string_view buffId, int32_t percentage);
    int32_t EquipmentPower(int32_t level, int32_t evolve, int32_t star) const;
    static double Evaluate(const std::string& formula, std::initializer_list<std::pair<std::string_view, double>> vars);

    static std::unique_ptr<platform::FormulaEvaluator> mathParser_;
};

template <>
struct RecordLayout<GdsEquipmentSetting> {
    using S = GdsEquipmentSetting;
    using Base = GdsAbstractBase;
    using Fields =
        FieldList<Field<3, &S::PowerFormula>, Field<4, &S::ApplyHeroPowerFormula>, Field<5, &S::MaxLevelFormula>,
                  Field<6, &S::DisintegrationFormula>, Field<7, &S::SuccessRateFormula>,
                  Field<8, &S::RefreshEnchantTypeCost>, Field<9, &S::TakeOffEquipmentCost>,
                  Field<10, &S::LvUpCostFormula>, Field<11, &S::LvUpCostItemId>, Field<12, &S::UnlockEquipmentSystem>,
                  Field<13, &S::EnhanceRateDisplayInfo>, Field<14, &S::RareEquipmentStar>,
                  Field<15, &S::SuccessGoldCost>>;
};
