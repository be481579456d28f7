/*
 * Turns a ranked band id into what the screens show. Band looks the record up, and the helpers
 * taking a pointer accept its null result and fall back to empty texts or a rate of 0. BandNumber
 * works on the id alone, without the table.
 */
#include "features/arena/ranked/RankArenaBands.h"

#include <algorithm>
#include <charconv>

#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/game/GetSpriteUtil.h"
#include "gamedata/records/arena/GdsArenaRank.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "platform/engine/Log.h"

namespace rank_arena_bands {

const GdsArenaRank* Band(std::string_view id) { return OptionalRecord(GdsManager::IdArenaRankDictionary, id); }

std::string IconPath(const GdsArenaRank* band) { return band ? band->RankIcon : std::string(); }

std::string DisplayName(const GdsArenaRank* band) {
    return band ? I18N::GetString(band->DisplayName) : std::string();
}

void LoadSprite(const engine::Ref<engine::Image>& image, const std::string& address) {
    if (!image || address.empty()) return;
    GetSpriteUtil::GetSpriteAsync(
        address,
        [image](const engine::AssetRef& sprite, engine::Object*) { PlinthUtils::Utility::SetImageSprite(image, sprite); },
        image.Get());
}

int32_t RangeEnd(const GdsArenaRank& band) {
    return band.IsOpenTopRank() ? band.RankScoreMin : band.RankScoreMax + 1;
}

// For a band from 100 to 199, a score of 150 gives "150/200" and 50/99, about 0.51. At 199 the
// rate is already 1 while the text reads "199/200".
Progress BandProgress(const GdsArenaRank* band, int32_t score, bool capped) {
    if (!band) return {std::to_string(score) + "/0", 0};
    Progress progress{std::to_string(score) + "/" + std::to_string(RangeEnd(*band)), 1};
    // Widened to 64 bits before subtracting, so extreme limits cannot overflow.
    const int64_t width = int64_t{band->RankScoreMax} - band->RankScoreMin;
    // A band of zero width is full rather than a division by zero.
    if (!band->IsOpenTopRank() && width != 0)
        progress.Rate = static_cast<float>(static_cast<double>(int64_t{score} - band->RankScoreMin) /
                                           static_cast<double>(width));
    if (capped) progress.Rate = std::min(progress.Rate, 1.0f);
    return progress;
}

std::optional<int64_t> BandNumber(std::string_view id) {
    int64_t value = 0;
    const auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), value);
    // The end check refuses trailing characters: "12a" parses as 12 but stops early and is logged.
    if (error == std::errc() && end == id.data() + id.size() && !id.empty()) return value;
    engine::Log::Error("The ranked band id \"" + std::string(id) + "\" is no integer; it is neither a rise nor a fall");
    return std::nullopt;
}

}  // namespace rank_arena_bands
