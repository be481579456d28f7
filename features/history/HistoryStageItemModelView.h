#pragma once
// The history stage the player picked last in the history book: its romance, province, stage and season
// (none and -1 until a pick). The stage detail, the team editor's romance fight and the result pages read it.

#include <cstdint>
#include <string>

class HistoryStageItemModelView {
public:
    static inline std::string SelectRomanceId;
    static inline int32_t SelectProvinceIndex = -1;
    static inline int32_t SelectStageIndex = -1;
    static inline int32_t SelectSeason = -1;

    static void ResetStaticFields() {
        SelectRomanceId.clear();
        SelectProvinceIndex = -1;
        SelectStageIndex = -1;
        SelectSeason = -1;
    }
};
