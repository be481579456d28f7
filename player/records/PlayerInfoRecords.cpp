#include "player/records/PlayerInfoRecords.h"

#include <string_view>
#include <vector>

#include "base/TextSplit.h"
#include "gamedata/store/GdsManager.h"

void PlayerInfoUserData::ApplyAvatar() {
    std::vector<std::string_view> parts = base::SplitText(Avatar, '-');
    parts.resize(3);
    _backgroundPath = GdsManager::GetAvatarPath(parts[0], 0);
    _headPortraitPath = GdsManager::GetAvatarPath(parts[1], 1);
    _ornamentPath = GdsManager::GetAvatarPath(parts[2], 2);
}

std::tuple<std::string, std::string, std::string> PlayerInfoUserData::GetAvatar() {
    if (_backgroundPath.empty() || _headPortraitPath.empty() || _ornamentPath.empty()) ApplyAvatar();
    return {_backgroundPath, _headPortraitPath, _ornamentPath};
}
