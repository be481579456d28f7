#pragma once
// The history stage the player picked last in the history book: its romance, 0-based province and stage
// indices and the season of its chapter. The stage preview, the team editor's history mode, the result pages
// and the end-of-stage story read it.

#include <cstdint>
#include <string>

class HistoryStageItemModelView {
public:
    static inline std::string SelectRomanceId;
    static inline int32_t SelectProvinceIndex = -1;
    static inline int32_t SelectStageIndex = -1;
    static inline int32_t SelectSeason = -1;

    // Nothing picked.
    static void ResetStaticFields() {
        SelectRomanceId.clear();
        SelectProvinceIndex = -1;
        SelectStageIndex = -1;
        SelectSeason = -1;
    }
};
