/*
 * Passes the notice's fixed pop-up settings to the base class.
 */
#include "features/challengebattle/ChallengeBattlePopInfo.h"

ChallengeBattlePopInfo::ChallengeBattlePopInfo()
    : ScreenPopInfo(GdsEnumForcedPopupType::EventPreview, SceneEnum::City, 1, ViewName) {}
