#pragma once
// The equipment screens' parameters: the detail pop-up by show type, the swap, take-off and rare-wear
// confirmations, and the equipment float that lists pieces' attributes.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gamedata/rules/EquipmentPartType.h"
#include "net/records/EquipmentInfo.h"
#include "ui/params/ParamRecord.h"

class EquipmentData;
class Yield;

enum class EquipmentDetailPopupViewShowType : int32_t { NormalMode = 0, ObserveMode = 1, DisplayMode = 2 };

// The show type is fixed by the constructor; each Show* fills the field of its own type and refuses a record
// of another type with "Mode choose error".
struct EquipmentDetailPopupViewIps : ParamRecord {
    EquipmentDetailPopupViewShowType ShowType = EquipmentDetailPopupViewShowType::NormalMode;
    std::string LastPopupName;
    // The player's own piece (NormalMode).
    std::string EquipmentId;
    // A design record without an instance (DisplayMode).
    std::string BaseId;
    // Someone else's piece (ObserveMode).
    std::shared_ptr<::EquipmentData> EquipmentData;

    EquipmentDetailPopupViewIps(EquipmentDetailPopupViewShowType showType, std::string lastPopupName);

    EquipmentDetailPopupViewIps& ShowByNormalMode(std::string equipmentId);
    EquipmentDetailPopupViewIps& ShowByDisplayMode(std::string baseId);
    EquipmentDetailPopupViewIps& ShowByObserveMode(std::shared_ptr<::EquipmentData> equipmentData);
    // "<mode>-<EquipmentId>-<BaseId>".
    std::string ToViewDataLog() override;
};

// The enhance screen's parameter: the piece and the screen that opened the detail pop-up before it.
struct EquipmentEnhanceInfo : ParamRecord {
    std::string id;
    std::string grandFatherView;
};

struct SwapEquipmentIps : ParamRecord {
    std::string EquipmentBeforeId;
    std::string EquipmentAfterId;
    std::string HeroId;
};

struct TakeOffViewIps : ParamRecord {
    std::vector<std::string> EquipmentIds;
    std::string HeroId;
};

struct WearRareEquipmentIps : ParamRecord {
    std::vector<std::string> EquipmentIds;
    std::string HeroId;
};

// The wear pop-up's parameter: the part whose candidates it lists, the hero who will wear the piece and the piece
// worn there now (empty for an empty part).
struct EquipmentPartWearInfo {
    ::EquipmentPartType EquipmentPartType = ::EquipmentPartType::Null;
    std::string HeroId;
    std::string EquipmentId;
};

enum class EquipmentFloatShowType : int32_t { AttributeSummary = 0, AttributeNormal = 1, AttributeMax = 2 };

// The equipment float: the pieces whose attributes it lists, the way it lists them and the hero wearing them.
struct HeroEquipmentFloatViewIps : ParamRecord {
    EquipmentFloatShowType ShowType = EquipmentFloatShowType::AttributeSummary;
    std::vector<std::shared_ptr<::EquipmentData>> EquipmentInfos;
    std::string HeroId;
};

// The enchant pop-up ("EnchantReceive&ReturnPopupView"): the reward of unlocking enchant lines and the enchantment
// received.
struct CommonReceiveEnchantReceiveReturnParam : ParamRecord {
    std::shared_ptr<::Yield> Yield;
    std::optional<EquipmentBuffData> Enchant;  // none when the reply named no line
};
