/*
 * Fills localised descriptions with computed numbers, sums experience for the level-up page and
 * searches a team's slots. For the texts, a public method lists the named variables,
 * FormulaArguments evaluates the record's formulas with them, and a small writer passed in decides
 * how each number looks before I18N joins the results to the description. The formula evaluator is
 * shared state, so variables are set right before each evaluation. The experience and team methods
 * only read the models they are given.
 */
#include "ui/cards/HeroUtil.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "base/CompositeFormat.h"
#include "base/Conversions.h"
#include "base/Exceptions.h"
#include "base/NumberFormat.h"
#include "base/Wrapping.h"
#include "foundation/I18N.h"
#include "gamedata/settings/ProgressionSettings.h"
#include "gamedata/skills/GdsBattleBuff.h"
#include "gamedata/skills/GdsSkill.h"
#include "gamedata/store/GdsAbstractFighter.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/RequiredRecord.h"
#include "gamedata/units/GdsHero.h"
#include "gamedata/units/GdsTroop.h"
#include "net/records/TeamData.h"
#include "platform/engine/Log.h"
#include "player/HeroHelper.h"
#include "player/TroopData.h"
#include "ui/cards/BuffDescParams.h"
#include "ui/cards/HeroMVOBase.h"

namespace {

// One decimal, rounded half away from zero on the shortest decimal text of x: the design writes 0.15, so
// 1003 x 0.15 (binary 150.4499...) reads 150.5, as 150.45 does on paper.
std::string OneDecimal(double x) {
    const std::string text = base::FormatDouble(x, "R");
    const size_t point = text.find('.');
    // Infinity, NaN and exponent notation have no plain digit string to cut, so they must leave
    // before the digit work below.
    if (!std::isfinite(x) || text.find_first_of("Ee") != std::string::npos) return base::FormatDouble(x, "F1");
    if (point == std::string::npos) return text + ".0";
    if (point + 2 >= text.size()) return text;  // already one decimal
    std::string digits = text.substr(0, point + 2);
    // Only the first dropped digit matters when halves go away from zero. 150.45 keeps "150.4" and
    // the 5 lifts it to "150.5"; 99.96 keeps "99.9", and the 6 turns each 9 into 0.
    if (text[point + 2] >= '5') {
        // Carry through the kept digits, skipping the point; a carry out of the first digit adds a "1".
        size_t i = digits.size();
        bool carry = true;
        while (carry && i > 0) {
            char& c = digits[--i];
            if (c == '.') continue;
            if (c == '-') break;
            carry = c == '9';
            c = carry ? '0' : static_cast<char>(c + 1);
        }
        // The carry is still set when each kept digit was a 9: "00.0" becomes "100.0". A minus
        // sign stays in front, so -9.97 gives "-10.0".
        if (carry) digits.insert(digits[0] == '-' ? 1 : 0, "1");
    }
    return digits;
}

// Placeholders past the formula list stay empty, and only those up to the text's highest placeholder
// matter: a malformed count beyond this bound is not allocated.
constexpr size_t kMaxEmptyArguments = 100;

// A negative count gives 0. With 3 formulas, a count of 5000 is cut to 103, while a count of 2
// leaves the third formula unused.
size_t ArgumentCount(int32_t variableCount, size_t formulaCount) {
    const size_t count = variableCount > 0 ? static_cast<size_t>(variableCount) : 0;
    return std::min(count, formulaCount + kMaxEmptyArguments);
}

std::span<const base::FormatArg> Span(const std::vector<base::FormatArg>& args) {
    return std::span<const base::FormatArg>(args.data(), args.size());
}

using FormulaVariable = std::pair<std::string_view, double>;

// The record's arguments, each from its formula through write(x) with the variables set again before each
// formula (the evaluator is shared by every formula user); a placeholder without a formula stays empty.
template <class Write>
std::vector<base::FormatArg> FormulaArguments(int32_t variableCount, const std::vector<std::string>& formulas,
                                              std::span<const FormulaVariable> variables, Write&& write) {
    platform::FormulaEvaluator& parser = GdsAbstractFighter::MathParser();
    const size_t count = ArgumentCount(variableCount, formulas.size());
    // Prefilled so that the position in the list stays the placeholder's number: a count of 3 with
    // 2 formulas gives two values and one empty text.
    std::vector<base::FormatArg> args(count, base::FormatArg(std::string()));
    for (size_t index = 0; index < count && index < formulas.size(); ++index) {
        for (const auto& [name, value] : variables) parser.SetVariable(name, value);
        args[index] = write(parser.Evaluate(formulas[index]));
    }
    return args;
}

// The skill's arguments from the skill level and the caster's attack and health.
template <class Write>
std::vector<base::FormatArg> SkillArguments(const GdsSkill& gdsSkill, int32_t skillLevel, int32_t casterBaseAtk,
                                            int32_t maxHealth, Write&& write) {
    // The cap lies above the number of formulas, so it cannot hide a count that is too high. The
    // error is only logged and the description is still built.
    if (ArgumentCount(gdsSkill.VariableCount, gdsSkill.VariableFormula.size()) > gdsSkill.VariableFormula.size())
        engine::Log::Error("HeroUtil: the skill " + gdsSkill.Id + " fills " + std::to_string(gdsSkill.VariableCount) +
                           " placeholders from " + std::to_string(gdsSkill.VariableFormula.size()) + " formulas");
    const FormulaVariable variables[] = {
        {"SkillLevel", static_cast<double>(skillLevel)},
        {"CasterBaseAtk", static_cast<double>(casterBaseAtk)},
        {"CasterMaxHP", static_cast<double>(maxHealth)},
    };
    return FormulaArguments(gdsSkill.VariableCount, gdsSkill.VariableFormula, variables, std::forward<Write>(write));
}

}  // namespace

std::string HeroUtil::GetSkillDescription(const GdsSkill& gdsSkill, int32_t skillLevel, int32_t casterBaseAtk,
                                          int32_t MaxHealth) {
    // Whole values go in as numbers, others as finished text from OneDecimal.
    const auto args = SkillArguments(gdsSkill, skillLevel, casterBaseAtk, MaxHealth, [](double x) {
        return x == std::ceil(x) ? base::FormatArg(x) : base::FormatArg(OneDecimal(x));
    });
    return I18N::GetString(gdsSkill.Description, Span(args));
}

std::string HeroUtil::GetSkillDescriptionWithColor(const GdsSkill& gdsSkill, int32_t skillLevel, int32_t casterBaseAtk,
                                                   int32_t MaxHealth, const std::string& color) {
    const auto args = SkillArguments(gdsSkill, skillLevel, casterBaseAtk, MaxHealth, [&color](double x) {
        // The conversion to an integer drops the decimals that std::to_string would write for a
        // double, such as 45.000000. With the color "red" the argument reads
        // <color=red>45</color>.
        const std::string value = x == std::ceil(x) ? std::to_string(base::ToInt32(x)) : OneDecimal(x);
        return base::FormatArg("<color=" + color + ">" + value + "</color>");
    });
    return I18N::GetString(gdsSkill.Description, Span(args));
}

std::string HeroUtil::GetBuffDescription(const BuffDescParams& buffParams) {
    if (!buffParams.GdsBattleBuff) throw ArgumentException("the buff parameters name no buff", "buffParams");
    const GdsBattleBuff& buff = *buffParams.GdsBattleBuff;
    // These names are the vocabulary buff formulas can use, so renaming one breaks the formulas
    // that mention it. The buff's level is passed as SkillLevel, and Multiply is raised by one, so
    // a stored 0 reaches the formula as 1.
    const FormulaVariable variables[] = {
        {"SkillLevel", static_cast<double>(buffParams.BuffLevel)},
        {"CasterBaseAtk", static_cast<double>(buffParams.CasterBaseAtk)},
        {"CasterMaxHP", static_cast<double>(buffParams.CasterMaxHP)},
        {"TargetMaxHP", static_cast<double>(buffParams.TargetMaxHP)},
        {"Multiply", static_cast<double>(buffParams.Multiply) + 1.0},
        {"HelpfulBuffCount", static_cast<double>(buffParams.HelpfulBuffCount)},
        {"YellowPawnNum", static_cast<double>(buffParams.YellowPawnNum)},
        {"PurplePawnNum", static_cast<double>(buffParams.PurplePawnNum)},
        {"RedPawnNum", static_cast<double>(buffParams.RedPawnNum)},
        {"BluePawnNum", static_cast<double>(buffParams.BluePawnNum)},
        {"GreenPawnNum", static_cast<double>(buffParams.GreenPawnNum)},
        {"LeftTurn", static_cast<double>(buffParams.LeftTurns)},
        {"StackableValue", static_cast<double>(buffParams.StackableValue)},
        {"BuffTurn", static_cast<double>(buffParams.BuffTurn)},
    };
    // The ceiling goes towards positive infinity: 12.1 reads 13, and -2.5 reads -2.
    const auto args = FormulaArguments(buff.VariableCount, buff.VariableFormula, variables,
                                       [](double x) { return base::FormatArg(std::ceil(x)); });
    return I18N::GetString(buff.Description, Span(args));
}

int32_t HeroUtil::CalculateTotalExp(const HeroMVOBase& targetHero,
                                    const std::vector<std::shared_ptr<HeroMVOBase>>& selectedList) {
    const auto missing = [] { return ArgumentException("a hero model without a hero record", "targetHero"); };
    if (!targetHero.HeroData) throw missing();
    std::vector<std::shared_ptr<HeroData>> list;
    list.reserve(selectedList.size());
    // The whole selection is checked before anything is summed, so one bad entry stops the call
    // without a partial result.
    for (const auto& selected : selectedList) {
        if (!selected || !selected->HeroData) throw missing();
        list.push_back(selected->HeroData);
    }
    return HeroHelper::GetTotalExp(*targetHero.HeroData, list);
}

// With 40 of 100 experience at level 3, a cap of 5 and figures of 120 and 150 for levels 4 and 5,
// the result is 60 + 120 + 150 = 330. Star and ascension stay fixed throughout, so gains behind a
// further ascension are not counted.
int32_t HeroUtil::GetMaxCanGainExp(const HeroMVOBase& hero) {
    const Gds::Hero& settings = GdsHero::Hero();
    // At the level cap the loop does not run and this remainder is the whole result. The wrapping
    // helpers avoid signed overflow, which is undefined in C++.
    int32_t result = base::WrapSub(hero.MaxExp, hero.CurrentExp);
    for (int32_t level = hero.CurrentLevel + 1; level <= hero.MaxLevel; ++level)
        result = base::WrapAdd(result, settings.GetMaxXp(hero.Star, hero.Ascend, level));
    return result;
}

std::vector<std::string> HeroUtil::GetTroopListByElement(ElementEnum elementEnum,
                                                         const std::vector<std::shared_ptr<TroopData>>& list,
                                                         const TeamData* teamData) {
    std::vector<std::string> ids;
    for (const auto& troop : list) {
        // The null test must come first, since the record lookup reads the troop's BaseId.
        if (!troop || RequiredRecord(GdsManager::IdTroopDictionary, troop->BaseId).Element != elementEnum) continue;
        bool inTeam = false;
        // Troops are matched by instance id and not by design, so a second troop of the same
        // design stays in the list.
        if (teamData)
            for (const auto& [slot, troopId] : teamData->Troops)
                if (troopId == troop->Id) inTeam = true;
        if (!inTeam) ids.push_back(troop->Id);
    }
    return ids;
}

std::optional<std::string> HeroUtil::GetTroopEquippedHeroId(const std::string& troopId, const TeamData* teamData) {
    if (!teamData) return std::nullopt;
    for (const auto& [slot, id] : teamData->Troops) {
        // The first match decides: if its slot has no hero, later slots holding the same troop are
        // not tried. Troops and Heroes share their slot keys, which is what links a troop to its
        // hero.
        if (id != troopId) continue;
        // A slot with a troop and no hero holds nobody, rather than failing the lookup.
        auto hero = teamData->Heroes.find(slot);
        if (hero == teamData->Heroes.end()) return std::nullopt;
        return hero->second;
    }
    return std::nullopt;
}
