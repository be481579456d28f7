#pragma once
// The model of one building in the city scene: whether it is the selected building (one for the whole city,
// and one about to be selected while the camera moves to it), what it has produced and whether it offers a
// collection, and the amount of its last food or iron collection.

#include <cstdint>
#include <optional>
#include <string>

#include "base/Event.h"
#include "features/buildings/model/BuildingModelViewBase.h"
#include "gamedata/settings/BuildingEnum.h"
#include "net/CommandChangeInfo.h"
#include "ui/respond/UserDataChangeTypeEnum.h"

class BuildingModelView : public BuildingModelViewBase {
public:
    // Raised when either static position changes; every enabled building model view announces a change.
    static inline Event<> SelectedOrWillSelectedChanged;
    // Food and iron are offered for collection once a tenth of the building's capacity is made.
    static constexpr float MinShowCollectRate = 0.1f;

    // The amount of this building's last food or iron collection.
    int32_t CollectNumber = 0;

    bool Selected() const;
    bool HighLight() const;
    // The kind of the building; None without one.
    ::BuildingEnum BuildingEnum() const;

    static const std::optional<std::string>& SelectedPosition() { return _selectedPosition; }
    static void SetSelectedPosition(std::optional<std::string> position);
    static const std::optional<std::string>& WillSelectedPosition() { return _willSelectedPosition; }
    static void SetWillSelectedPosition(std::optional<std::string> position);
    void WillSelect();
    // Selects this building and clears the about-to-be-selected mark.
    void Select();
    static void UnSelectAll();

    // What the building holds at Time, uncapped: accumulated + the hourly rate over the time since its last
    // collection, truncated; 0 while Time is 0.
    int64_t GetProduction(bool isIron) const;
    int64_t GetCapacity(bool isIron) const;
    // Farm, mine and watch tower: production has reached capacity (both resources for the tower); false for
    // every other kind.
    bool IsCollectFull() const;
    bool CanCollect() const;

    // Read once: answers the flag and clears it.
    bool AfterBuild();
    void SetAfterBuild(bool afterBuild) { _afterBuild = afterBuild; }

    void Activate() override;
    void Deactivate() override;

    static void ResetStaticFields();

private:
    void CollectChange(UserDataChangeTypeEnum kind, const CommandChangeInfo& info);

    static inline std::optional<std::string> _selectedPosition;
    static inline std::optional<std::string> _willSelectedPosition;
    bool _afterBuild = false;
    Event<>::Subscription selection_;
    Event<UserDataChangeTypeEnum, const CommandChangeInfo&>::Subscription collect_;
};
