/*
 * Splits the avatar text into three ids and keeps the icon paths found for them.
 */
#include "player/records/PlayerInfoRecords.h"

#include <array>
#include <string_view>

#include "gamedata/store/GdsManager.h"

void PlayerInfoUserData::ApplyAvatar() {
    std::array<std::string_view, 3> parts{};
    std::string_view rest = Avatar;
    for (size_t i = 0; i < parts.size() && !rest.empty(); ++i) {
        const size_t dash = rest.find('-');
        parts[i] = rest.substr(0, dash);
        // Without a further dash the rest becomes empty and ends the loop, so "7-12" leaves the
        // third id empty.
        rest = dash == std::string_view::npos ? std::string_view{} : rest.substr(dash + 1);
    }
    _backgroundPath = GdsManager::GetAvatarPath(parts[0], 0);
    _headPortraitPath = GdsManager::GetAvatarPath(parts[1], 1);
    _ornamentPath = GdsManager::GetAvatarPath(parts[2], 2);
}

std::tuple<std::string, std::string, std::string> PlayerInfoUserData::GetAvatar() {
    // Filled paths are reused, so a changed Avatar shows only after ApplyAvatar runs again.
    if (_backgroundPath.empty() || _headPortraitPath.empty() || _ornamentPath.empty()) ApplyAvatar();
    return {_backgroundPath, _headPortraitPath, _ornamentPath};
}
