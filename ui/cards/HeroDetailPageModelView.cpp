#include "ui/cards/HeroDetailPageModelView.h"

#include "gamedata/store/GdsManager.h"
#include "gamedata/store/RequiredRecord.h"
#include "gamedata/units/GdsTalent.h"
#include "player/HeroData.h"

const GdsTalentPoint* HeroDetailPageModelView::GdsTalentPoint(std::string_view talent, const GdsTalentTree& tree,
                                                              const ::GdsTalentPoint& point) {
    const ::GdsTalentPoint* learned = nullptr;
    for (size_t layer = 0; layer < tree.Tree.size(); ++layer) {
        const auto& level = tree.Tree[layer];
        if (!level || level->TalentPoints.empty()) continue;
        const ::GdsTalentPoint& first = RequiredRecord(GdsManager::IdTalentPointDictionary, level->TalentPoints[0]);
        if (first.Icon != point.Icon) continue;
        // A text shorter than its tree (a malformed server value) leaves the deeper layers unset.
        if (layer >= talent.size()) continue;
        if (HeroData::GetTalent(talent, static_cast<int32_t>(layer)) != HeroTalentItemSettingEnum::NotSet)
            learned = &first;
    }
    return learned;
}
