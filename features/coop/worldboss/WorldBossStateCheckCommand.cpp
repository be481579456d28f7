#include "features/coop/worldboss/WorldBossStateCheckCommand.h"

#include <vector>

#include "player/UserData.h"

bool WorldBossStateCheckCommand::IsProcessing = false;

namespace {

using Window = std::shared_ptr<WorldBossStateData>;

// Windows by view start. The comparison is the 32-bit difference of the two starts, which need not order
// far-apart times consistently, so a plain insertion sort (safe under any comparison) does the work; the lists
// hold a handful of windows. Null entries go last.
void SortByViewStart(std::vector<Window>& windows) {
    auto before = [](const Window& a, const Window& b) {
        if (!a || !b) return a && !b;
        return static_cast<int32_t>(static_cast<uint32_t>(a->ViewStartTime) - static_cast<uint32_t>(b->ViewStartTime)) <
               0;
    };
    for (size_t i = 1; i < windows.size(); ++i)
        for (size_t j = i; j > 0 && before(windows[j], windows[j - 1]); --j) std::swap(windows[j], windows[j - 1]);
}

}  // namespace

WorldBossStateCheckCommand::WorldBossStateCheckCommand(int64_t time, std::shared_ptr<::Data> data)
    : AbstractUserCommand(time, std::move(data)) {}

void WorldBossStateCheckCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    std::shared_ptr<::UserData> user = UserData();
    bool moved = false;
    if (user && user->WorldBossInfo && user->WorldBossStateData && Time == user->WorldBossStateData->ViewEndTime) {
        moved = true;
        if (user->WorldBossInfo->StateDataList) {
            std::vector<Window>& windows = *user->WorldBossInfo->StateDataList;
            SortByViewStart(windows);
            const int64_t currentStart = user->WorldBossStateData->ViewStartTime;
            for (const Window& window : windows)
                if (window && window->ViewStartTime > currentStart) {
                    user->WorldBossStateData = window;
                    break;
                }
        }
    }
    changeInfo = std::make_shared<bool>(moved);
}
