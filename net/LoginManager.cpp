#include "net/LoginManager.h"

#include <algorithm>
#include <limits>

#include "foundation/Utility.h"
#include "net/UserDataUpdateManager.h"

void LoginManager::TimeInit(int64_t serverTime) {
    // The offset is kept in 32 bits; a server time beyond that distance from the device clock is cut to it.
    const int64_t device = Foundation::Utility::GetTimeStamp();
    const int64_t delta = serverTime < 0 ? std::numeric_limits<int32_t>::max()
                                         : std::clamp<int64_t>(device - serverTime, std::numeric_limits<int32_t>::min(),
                                                               std::numeric_limits<int32_t>::max());
    Foundation::Utility::SetLocalServerDeltaTime(static_cast<int32_t>(delta));
    UserDataUpdateManager::UpdateTime();
}
