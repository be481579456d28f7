#include "gamedata/units/GdsSpTrainHero.h"

namespace {
std::shared_ptr<Cost> RequiredCost(const GdsJsonRow& row, std::string_view key) {
    return std::make_shared<Cost>(GdsAbstractBase::Require(row, key));
}
}  // namespace

GdsSpTrainHero::GdsSpTrainHero(const GdsJsonRow& row)
    : GdsAbstractBase(row),
      GdsSpTrainHeroId(GetText(row, "id")),
      BannerPath(GetText(row, "banner_path")),
      IconPath(GetText(row, "icon_path")),
      DisplayName(GetText(row, "display_name")),
      Description(GetText(row, "description")),
      TrainCondition(RequiredCost(row, "train_condition")),
      TrainCost(RequiredCost(row, "train_cost")),
      NormalHero(GetText(row, "normal_hero")),
      SpHero(GetText(row, "sp_hero")),
      UnlockCost(RequiredCost(row, "unlock_cost")),
      IconPathBlack(GetText(row, "icon_path_black")) {}
