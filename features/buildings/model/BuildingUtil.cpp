/*
 * Maps a building kind to the I18N key of its level text and looks the text up at each call; a
 * kind without a key gets an empty string and no lookup.
 */
#include "features/buildings/model/BuildingUtil.h"

#include "foundation/I18N.h"
#include "gamedata/settings/BuildingEnum.h"

std::string BuildingUtil::GetLevelDetailByBuilding(BuildingEnum kind) {
    switch (kind) {
        case BuildingEnum::Stronghold:
            return I18N::GetString("building_upgrade_desc_stronghold");
        case BuildingEnum::TrainingCamp:
            return I18N::GetString("building_upgrade_desc_train_camp");
        case BuildingEnum::Forge:
            return I18N::GetString("building_upgrade_desc_forge");
        case BuildingEnum::Barrack:
            return I18N::GetString("building_upgrade_desc_barrack");
        default:
            return {};
    }
}
