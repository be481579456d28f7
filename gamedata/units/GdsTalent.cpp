/*
 * Loads the talent points, trees and settings, and computes the talent power of a hero and the
 * amounts of a gem reset. A talent text selects one point id per tree level, and the id is looked
 * up in the global talent point table, which must therefore be loaded before GetTalentPower is
 * called. Both reset amounts round up through CeilDiv.
 */
#include "gamedata/units/GdsTalent.h"

#include "base/Conversions.h"
#include "base/Exceptions.h"
#include "base/Wrapping.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/JsonRows.h"
#include "gamedata/store/RequiredRecord.h"
#include "gamedata/units/TalentText.h"

namespace {
// Builds one T from each element of the array at key, keeping the array's order; tree levels
// depend on this, as their position is the level.
template <class T>
std::vector<std::shared_ptr<T>> Objects(const GdsJsonRow& row, std::string_view key) {
    std::vector<std::shared_ptr<T>> list;
    for (const auto& element : GdsAbstractBase::GetDataFromArray<GdsJsonRow>(row, key))
        list.push_back(std::make_shared<T>(element));
    return list;
}

// The smallest integer not below numerator / denominator, for a positive denominator.
int32_t CeilDiv(int64_t numerator, int64_t denominator) {
    int64_t quotient = numerator / denominator;
    // Integer division drops the fraction towards zero, so only a positive inexact result needs
    // one more: 7 / 2 gives 3 and becomes 4, while -7 / 2 gives -3, already the ceiling.
    if (numerator % denominator != 0 && (numerator > 0) == (denominator > 0)) ++quotient;
    // The detour through double loses nothing, as it holds every int32 value exactly and larger
    // quotients are clamped.
    return base::SaturateToInt32(static_cast<double>(quotient));
}
}  // namespace

GdsTalentPoint::GdsTalentPoint(const GdsJsonRow& row)
    : GdsAbstractBase(row),
      DisplayName(GetText(row, "display_name")),
      Description(GetText(row, "description")),
      Icon(GetText(row, "icon")),
      ExtraAttr(Objects<TalentPointAttr>(row, "extra_attr")),
      ExtraSkill(GetText(row, "extra_skill")),
      ExtraPower(json_rows::RequiredInt32(row, "extra_power")),
      VariableTag(json_rows::TextEntries(row, "variable_tag")) {}

GdsTalentTree::GdsTalentTree(const GdsJsonRow& row)
    : GdsAbstractBase(row), Tree(Objects<TalentTreeLevel>(row, "tree")) {}

int32_t GdsTalentTree::GetTalentPower(std::string_view talent, int32_t talentLevel) const {
    int32_t power = 0;
    // A text shorter than talentLevel ends the sum early. With "012" and level 3, the first point
    // of level 0 and the second of level 1 count, and the 2 stops the loop.
    for (int32_t layer = 0; layer < talentLevel && static_cast<size_t>(layer) < talent.size(); ++layer) {
        int32_t digit = talent_text::Digit(talent, layer);
        if (digit == static_cast<int32_t>(HeroTalentItemSettingEnum::NotSet)) break;
        // Tested after the unset digit, so a text padded with unset digits past the last tree
        // level ends quietly instead of throwing.
        if (static_cast<size_t>(layer) >= Tree.size() || !Tree[static_cast<size_t>(layer)])
            throw IndexOutOfRangeException();
        const auto& points = Tree[static_cast<size_t>(layer)]->TalentPoints;
        size_t choice = digit == static_cast<int32_t>(HeroTalentItemSettingEnum::LeftSet) ? 0 : 1;
        if (choice >= points.size()) throw IndexOutOfRangeException();
        power = base::WrapAdd(power, RequiredRecord(GdsManager::IdTalentPointDictionary, points[choice]).ExtraPower);
    }
    return power;
}

GdsTalentSetting::GdsTalentSetting(const GdsJsonRow& row)
    : GdsAbstractBase(row),
      ResetItem(GetText(row, "reset_item")),
      ResetRate(json_rows::RequiredInt32(row, "reset_rate")),
      SkillToTalent(GetDataFromObject<GdsTalentSkillType, std::string>(
          row, "skill_to_talent", [](const std::string& name) { return GetEnum<GdsTalentSkillType>(name); })),
      ResetCostGemRate(json_rows::RequiredInt32(row, "reset_cost_gem_rate")) {}

int32_t GdsTalentSetting::GetGemResetReturnNum(int32_t baseNum) const {
    // Widened before multiplying, since 1000000 x 8000 would overflow int32. With rate 8000, 7
    // pieces give 56000 / 10000, returned as 6.
    return CeilDiv(static_cast<int64_t>(baseNum) * ResetRate, 10000);
}

int32_t GdsTalentSetting::GetResetGemCost(int32_t baseNum) const {
    if (ResetCostGemRate <= 0) return 0;
    // With rate 10, 25 materials cost 3 gems.
    return CeilDiv(baseNum, ResetCostGemRate);
}
