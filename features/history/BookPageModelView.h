#pragma once
// One page of the history book: a chapter of the romance (a province of its season) with its texts and stages,
// whether a later page exists, and whether the page turns on to the newest one by itself. That mark is set
// only on the page just before the newest, while the newest page's first stage is not cleared, and only until
// the player has reached the newest page once (the highest page reached is stored per romance and player).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "gamedata/records/campaign/SeasonProvinceStageInfo.h"
#include "ui/framework/ModelViewBase.h"

class GdsSeason;

class BookPageModelView : public ModelViewBase {
public:
    static constexpr std::string_view _redPointKey = "_next_page_red_point";

    std::string RomanceId;
    int32_t ChapterIndex = 0;
    int32_t ChapterCount = 0;
    bool HasNextPage = false;
    bool ShowRedPoint = false;
    std::string ChapterTitle, ChapterName, ChapterContent;
    std::vector<std::string> Stages;

    void SetRomanceId(std::string id) { SetValue(RomanceId, std::move(id)); }
    bool DataReady() const override { return !RomanceId.empty(); }
    void UpdateInternalData() override;
    // Whether the newest page at `next` was opened by reaching its first stage, which is not cleared yet.
    bool CanShowRedPoint(const SeasonProvinceStageInfo& next, const GdsSeason& season) const;
    // Remembers the highest page of the romance the player has reached.
    static void SaveReadNewestPageFlag(std::string_view romanceId, int32_t pageIndex);
};
