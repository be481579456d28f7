#pragma once
// The forced pop-up kinds of the co-op stages and the boss raids: a co-op map start, and the pushed titan and
// world-boss results.

#include <memory>
#include <string>

#include "player/records/ForcePopRecords.h"
#include "ui/forcepopup/ScreenPopInfo.h"

class GvePopInfo : public ScreenPopInfo {
public:
    static constexpr const char* ViewName = "GvePopupView";
    GvePopInfo(std::string mapId, std::string seasonId);
    const std::string& MapId() const { return _mapId; }
    const std::string& SeasonId() const { return _seasonId; }

protected:
    // A GvePopupViewIps of the map and its booked season.
    std::any ScreenParam() const override;

private:
    std::string _mapId;
    std::string _seasonId;
};

// A pushed titan result; the screen gets the record.
class TitanPopInfo : public ScreenPopInfo {
public:
    static constexpr const char* ViewName = "TitanFinalView";
    explicit TitanPopInfo(ForcePop forcePop);

protected:
    std::any ScreenParam() const override { return _forcePop; }

private:
    std::shared_ptr<ForcePop> _forcePop;
};

// A pushed world-boss result; the screen gets the record's world-boss part.
class WorldBossPopInfo : public ScreenPopInfo {
public:
    static constexpr const char* ViewName = "WorldBossPopView";
    explicit WorldBossPopInfo(ForcePop forcePop);

protected:
    std::any ScreenParam() const override { return _forcePop.WorldBoss; }

private:
    ForcePop _forcePop;
};

// Adds the kinds above to ForcePopupKinds under their class names.
void RegisterCoopPopupKinds();
