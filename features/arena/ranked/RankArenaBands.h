#pragma once
// The ranked score bands as the ranked screens show them: a band's icon and localised name, the progress of a
// score through its band, and the comparison of band ids (decimal integers, the better band the smaller).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Widgets.h"

class GdsArenaRank;

namespace rank_arena_bands {

// The gain and loss colours of the ranked texts.
inline constexpr std::string_view GainColor = "#98FD79";
inline constexpr std::string_view LossColor = "#FF7D55";

// The band of an id; null for an id the table lacks.
const GdsArenaRank* Band(std::string_view id);
// The band's icon address and localised name; empty for a missing band.
std::string IconPath(const GdsArenaRank* band);
std::string DisplayName(const GdsArenaRank* band);
// Loads the sprite at the address into the image when it arrives; nothing for no image or an empty address.
void LoadSprite(const engine::Ref<engine::Image>& image, const std::string& address);

// The score's progress through its band.
struct Progress {
    std::string Range;  // "{0}/{1}": the score and the band's end (its start for the open top band)
    float Rate = 0;     // (score - min) / (max - min); 1 for the open top band and for a band of zero width
};
// The top of the band as the range shows it: RankScoreMax + 1, or RankScoreMin for the open top band.
int32_t RangeEnd(const GdsArenaRank& band);
// capped: the rate is at most 1 (no lower bound either way).
Progress BandProgress(const GdsArenaRank* band, int32_t score, bool capped);

// A band id as its integer; none (logged) for an id that does not read as one.
std::optional<int64_t> BandNumber(std::string_view id);

}  // namespace rank_arena_bands
