#pragma once
// The forced pop-up kinds of the alliance and the alliance war, registered into the pop-up kind catalogue.

#include <memory>
#include <string>

#include "player/records/ForcePopRecords.h"
#include "ui/forcepopup/ScreenPopInfo.h"

class AllianceMissionPopInfo : public ScreenPopInfo {
public:
    static constexpr const char* ViewName = "AllianceMissionPopUp";
    // The mission setting the pop-up shows.
    static constexpr const char* MissionSettingId = "1";
    AllianceMissionPopInfo();

protected:
    std::any ScreenParam() const override { return std::string(MissionSettingId); }
};

// The player's application was accepted: a common dialogue whose button opens the alliance's members page.
class AlliancePopupInfo : public ScreenPopInfo {
public:
    static constexpr const char* ViewName = "CommonDialogue";
    explicit AlliancePopupInfo(std::string allianceName);
    void DoPop(PopCallback callback) override;

private:
    std::string _allianceName;
};

class AllianceUnlockPopupInfo : public ScreenPopInfo {
public:
    static constexpr const char* ViewName = "AllianceUnlockPopup";
    AllianceUnlockPopupInfo();
};

// The alliance war's application is open.
class AllianceWarPopInfo : public ScreenPopInfo {
public:
    static constexpr const char* ViewName = "GVGStartPopup";
    AllianceWarPopInfo();
};

// A pushed alliance-war settlement; the screen gets the record.
class AllianceWarSettlementPopInfo : public ScreenPopInfo {
public:
    static constexpr const char* ViewName = "AllianceWarSettlementView";
    explicit AllianceWarSettlementPopInfo(ForcePop forcePop);

protected:
    std::any ScreenParam() const override { return _forcePop; }

private:
    std::shared_ptr<ForcePop> _forcePop;
};

// Adds the kinds above to ForcePopupKinds under their class names.
void RegisterAlliancePopupKinds();
