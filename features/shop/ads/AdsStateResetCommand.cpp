/*
 * Refills the view counters of two advertisement kinds directly in the player's records, taking
 * the amount and the cycle length from each kind's first settings row, and then reports the player
 * data as what changed.
 */
#include "features/shop/ads/AdsStateResetCommand.h"

#include <utility>

#include "base/Wrapping.h"
#include "features/shop/ads/AdViewSettings.h"
#include "player/UserData.h"

namespace {

int64_t CycleSeconds(CycleType cycle) {
    switch (cycle) {
        case CycleType::Week: return 604800;
        case CycleType::Month: return 2592000;
        case CycleType::Day: break;
    }
    // Day and any value outside the listed cases end here, so the result is never 0.
    return 86400;
}

}  // namespace

AdsStateResetCommand::AdsStateResetCommand(int64_t time, std::shared_ptr<::Data> data)
    : AbstractUserCommand(time, std::move(data)) {}

void AdsStateResetCommand::ServerClientCommonUpdateData(CommandChangeInfo& changeInfo) {
    changeInfo.Reset();
    const std::shared_ptr<::UserData> user = UserData();
    if (!user) return;
    if (user->AdViewDic)
        for (AdViewTypeEnum kind : {AdViewTypeEnum::Ad_Tower, AdViewTypeEnum::World_Energy}) {
            AdView* view = user->AdViewDic->get(AdKindKey(kind));
            const GdsAdViewSetting* setting = FirstAdViewSetting(kind);
            if (!view || !setting) continue;
            view->AdRemainTimes = setting->AdWatchTimesPurDay;
            // Counting on from the stored time, not from the command's time, keeps the cycle's
            // boundary from drifting: 1000000 with a daily cycle becomes 1086400.
            view->AdResetTime = base::WrapAdd(view->AdResetTime, CycleSeconds(setting->CycleType));
        }
    changeInfo.Set(user);
}
