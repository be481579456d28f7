#pragma once
// The battle pass season's task pages inside its container: the running season's tasks and the page shown once
// the active phase has ended. So far they take their season; the task lists come with the task screens.

#include <string>

#include "ui/framework/ModelViewBase.h"
#include "ui/framework/ViewBase.h"

class BattlePassMissionModelView : public ModelViewBase {
public:
    std::string BattlePassId;

    void SetBattlePassId(const std::string& id) { SetValue(BattlePassId, id); }
    bool DataReady() const override { return !BattlePassId.empty(); }
};

class BattlePassMissionView : public ViewBase<BattlePassMissionModelView> {
public:
    static constexpr const char* TypeName = "BattlePassMissionView";

    // Asks the server for the season's tasks and shows them; an empty id does nothing.
    void SetData(const std::string& battlePassId);

    static void RegisterType();

protected:
    void Refresh() override {}
};

class BattlePassMissionEndedView : public ViewBase<BattlePassMissionModelView> {
public:
    static constexpr const char* TypeName = "BattlePassMissionEndedView";

    void SetData(const std::string& battlePassId);

    static void RegisterType();

protected:
    void Refresh() override {}
};
