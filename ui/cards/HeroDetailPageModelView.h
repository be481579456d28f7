#pragma once
// The model view of the hero detail page: the hero's display model and the flags the page derives from it
// (the maxima reached, whether star growth and the talent tab are open, the signature talent card).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/Event.h"
#include "net/CommandChangeInfo.h"
#include "player/HeroData.h"
#include "ui/cards/HeroMVOBase.h"
#include "ui/framework/ModelViewBase.h"
#include "ui/respond/UserDataChangeTypeEnum.h"

class EquipmentData;
class GdsTalentPoint;
class GdsTalentTree;
class UserData;

// The page's tabs: the attributes and the talent card.
enum class TabType : int32_t { HeroAttr = 1, HeroTalent = 2 };

class HeroDetailPageModelView : public ModelViewBase {
public:
    ~HeroDetailPageModelView() override;

    std::string Id;  // the instance id; empty when the hero is given by its design id
    std::string BaseId;
    std::shared_ptr<HeroMVOBase> HeroMVO;  // made on the first update and reused
    bool IsGetMaxLevel = false;
    bool IsGetMaxAscend = false;
    bool IsGetMaxSkillLevel = false;
    bool IsGetMaxLevelAttainable = false;
    bool IsGetMaxGrowStar = false;
    // Star growth is open: an ordinary hero above two stars and a player at the grow-star unlock level.
    bool IsCanLevelUp = false;
    bool IsExpHero = false;
    bool IsSkillBook = false;
    int32_t GrowStar = 0;
    bool ShowTab = false;
    bool HasTalent = false;
    std::string TalentIconAddress;
    std::string TalentName;
    int32_t TalentLevel = 0;
    std::string TalentDescription;

    TabType CurrentTabType() const { return _currentTabType; }
    // Announces a change only when the tab differs.
    void SetCurrentTabType(TabType value) { SetValue(_currentTabType, value); }

    // An own hero by instance id, or a hero by design id (empty id).
    void SetData(const std::string& id, const std::string& baseId);
    // Another player's hero with the pieces it may wear.
    void SetData(std::shared_ptr<::HeroData> heroData, const std::vector<std::shared_ptr<EquipmentData>>& equipments);

    bool DataReady() const override { return !Id.empty() || !BaseId.empty(); }
    void UpdateInternalData() override;
    void Activate() override;
    void Deactivate() override;
    void ClearData() override;

    // Redraws on hero and equipment changes of the player.
    void HeroChangeEvent(UserDataChangeTypeEnum kind, const CommandChangeInfo& info);

    static std::shared_ptr<::UserData> UserData();
    // The player level from which heroes grow stars: the first unlock cost of the grow-star record. Without
    // that record or cost (a design-data fault, logged) star growth never opens.
    static int32_t GrowStarUnlockLevel();

    // The deepest learned point of the tree's signature line: walking the levels in order, the first point of
    // each level whose icon is the icon of `point` and whose layer the talent text has set; null when there
    // is none. A layer beyond the end of the text counts as not set. Unknown point ids fail the lookup.
    static const ::GdsTalentPoint* GdsTalentPoint(std::string_view talent, const GdsTalentTree& tree,
                                                  const ::GdsTalentPoint& point);

private:
    void UpdateTalentCard(const ::GdsHero& design);
    void Unsubscribe();

    TabType _currentTabType = TabType::HeroAttr;
    std::shared_ptr<::HeroData> _otherPlayerHeroData;
    WornEquipments _equipmentInfos;
    bool _isOtherHero = false;
    EventToken dataChangeToken_ = 0;
};
