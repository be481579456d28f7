#include "player/PassData.h"

#include <algorithm>

#include "base/Wrapping.h"
#include "gamedata/records/shop/GdsSku.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/RequiredRecord.h"

int64_t PassData::RemainTime(int64_t now) const { return std::max<int64_t>(0, EndTime - now); }

void PassData::Init(BaseModelObject* owner) {
    _userData = owner;
    GdsData = &RequiredRecord(GdsManager::IdPassDictionary, Id);
}

void PassData::Active(bool isActive) {
    if (!isActive && GdsData) BuffEffect::ApplyBuffEffects(&GdsData->Bonus, _userData, 0, nullptr);
    IsActive = true;
}

void PassData::AddTime(int32_t duration, int64_t now) {
    if (RemainTime(now) < 1) {
        BeginTime = now;
        EndTime = base::WrapAdd(now, static_cast<int64_t>(duration));
        Active(false);
    } else {
        EndTime = base::WrapAdd(EndTime, static_cast<int64_t>(duration));
    }
    ExpiredHint = false;
}
