/*
 * Builds a special training record entirely in the constructor's initialiser list, from texts and
 * three required costs.
 */
#include "gamedata/units/GdsSpTrainHero.h"

#include "gamedata/store/JsonRowKinds.h"

// The base part is read first, then the members in the order the class declares them, so keep this
// list in that order.
GdsSpTrainHero::GdsSpTrainHero(const GdsJsonRow& row)
    : GdsAbstractBase(row),
      GdsSpTrainHeroId(GetText(row, "id")),
      BannerPath(GetText(row, "banner_path")),
      IconPath(GetText(row, "icon_path")),
      DisplayName(GetText(row, "display_name")),
      Description(GetText(row, "description")),
      TrainCondition(json_rows::RequiredRecord<Cost>(row, "train_condition")),
      TrainCost(json_rows::RequiredRecord<Cost>(row, "train_cost")),
      NormalHero(GetText(row, "normal_hero")),
      SpHero(GetText(row, "sp_hero")),
      UnlockCost(json_rows::RequiredRecord<Cost>(row, "unlock_cost")),
      IconPathBlack(GetText(row, "icon_path_black")) {}
