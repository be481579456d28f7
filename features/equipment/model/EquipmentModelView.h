#pragma once
// The display model of one equipment piece, behind every equipment card, pop-up and screen. It shows another
// player's piece (a given EquipmentData), one of the player's own pieces (by instance id) or a design preview
// (by design id, at its maximum level with every evolution done), in that priority, and keeps the refining
// screen's choice of locked enchant lines.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/OrderedMap.h"
#include "ui/framework/ModelViewBase.h"

class Cost;
class EquipmentData;
class GdsEquipment;
class GdsEquipmentSetting;
class GdsEquipmentSuit;
class UserData;

// One base attribute of a piece: the enchant kind that names it, its value now and at the next level.
class EquipmentBaseAttrInfo {
public:
    std::string EquipmentBuffId;
    int32_t CurrentValue = 0;
    int32_t NextValue = 0;  // 0 past the last level
};

struct HeroWearSuitInfo {
    std::string EquipmentName;  // display name key of a suit member
    bool IsWear = false;
};

struct SuitEntryAttrData {
    std::string SuitId;  // left empty
    int32_t UnLockWearNumber = 0;
    std::string EquipmentBuffId;
    bool IsApply = false;
};

struct RefiningEntryAttrData {
    int32_t EntryIndex = 0;   // slot number
    int32_t UnLockLevel = 0;  // level condition of the step that opens the slot
    std::string EquipmentBuffId;
    int32_t Percentage = 0;
    int32_t CurrentValue = 0;  // left 0
    bool IsApply = false;      // the slot holds a line
    bool IsLock = false;
    bool IsShowLock = false;  // the lock toggle is offered
};

class EquipmentModelView : public ModelViewBase {
public:
    std::string _id;
    std::shared_ptr<::EquipmentData> MyselfEquipmentData;
    std::shared_ptr<::EquipmentData> _otherPlayerEquipmentData;
    std::string _baseId;
    int32_t LockNumber = 0;
    // Slot -> locked, filled from the own piece's lines on first use.
    OrderedMap<int32_t, bool> _enchantingAttrDict;
    const ::GdsEquipment* GdsEquipment = nullptr;
    // Keeps the mode and piece when the view is disabled.
    bool DontClearDataWhenClosed = false;

    // Setting any of the three announces a change whenever the model view is ready, even with the same value.
    const std::string& Id() const { return _id; }
    void SetId(std::string id);
    const std::shared_ptr<::EquipmentData>& EquipmentData() const { return _otherPlayerEquipmentData; }
    void SetEquipmentData(std::shared_ptr<::EquipmentData> data);
    const std::string& BaseId() const { return _baseId; }
    void SetBaseId(std::string baseId);

    bool DataReady() const override;
    // The mode in the priority another player's piece, own piece, preview; an own piece no longer held shows
    // as nothing set.
    void UpdateInternalData() override;
    // Forgets the lock choice and, unless DontClearDataWhenClosed, the mode and piece.
    void Deactivate() override;

    std::shared_ptr<::UserData> UserData() const;
    int64_t Time() const;
    const ::GdsEquipmentSetting* GdsEquipmentSetting() const;

    // Identity.
    bool IsLock() const;
    std::string HeroId() const;
    bool IsNew() const;
    bool IsSuit() const;
    std::string SuitName() const;
    // "equipment_part_" and the part number.
    std::string GetPartInfo() const;
    bool IsBeUsed() const;
    std::string BeUsedByHeroName() const;

    // Numbers by mode; 0 with nothing set.
    int32_t Power() const;
    int32_t Level() const;
    int32_t EvolveNumber() const;
    int32_t NextPower() const;
    // The design's maximum evolve number; 0 without a design.
    int32_t MaxEvolveNumber() const;

    std::vector<EquipmentBaseAttrInfo> EquipmentBaseAttrList() const;
    std::vector<HeroWearSuitInfo> HeroWearSuitInfoList() const;
    // One entry per enchant of each worn-count threshold of the suit, by threshold ascending.
    std::vector<SuitEntryAttrData> GetSuitEntryAttrData() const;
    // The lines, then placeholders for the lines later steps will add, by slot ascending.
    std::vector<RefiningEntryAttrData> GetRefiningEntryAttrData();

    // Improvement, own piece only.
    bool CanEnhance() const;
    bool CanEvolve() const;
    bool CanRefining() const;
    std::shared_ptr<Cost> GetEnhanceCost() const;
    // Null without a step left.
    std::shared_ptr<Cost> GetEvolveCost() const;
    // The refining cost under star + "_" + LockNumber; null when the settings hold none.
    std::shared_ptr<Cost> GetRefiningTypeCost() const;
    void LockEnchantingAttr(int32_t slot, bool locked);
    std::vector<int32_t> GetNotLockAttr();

private:
    void FillEnchantingAttr();
    // The piece whose numbers are shown: another player's or the own one; null for a preview.
    ::EquipmentData* ShownPiece() const;
    // The suit record of the design shown; null for a piece of no suit.
    const GdsEquipmentSuit* Suit() const;
};
