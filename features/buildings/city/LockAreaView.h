#pragma once
// The signs of the locked areas: the sign of the area after the highest unlocked one shows at which
// stronghold level that area opens.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/Event.h"
#include "net/CommandChangeInfo.h"
#include "platform/engine/Object.h"
#include "ui/framework/UserDataModelView.h"
#include "ui/framework/ViewBase.h"

class LockAreaModelView : public UserDataModelView {
public:
    int32_t MaxUnlockedAreaIndex = 0;
    std::optional<std::string> UnlockedAreaText;

    void Activate() override;
    void Deactivate() override;
    void UpdateInternalDataIfUserDataReady() override;
    bool Concerns(UserDataChangeTypeEnum kind, const CommandChangeInfo& info) const;

private:
    Event<UserDataChangeTypeEnum, const CommandChangeInfo&>::Subscription notices_;
};

class LockAreaView : public ViewBase<LockAreaModelView> {
public:
    // Sign nodes by area index; each has a 3D text below it.
    std::vector<engine::NodeRef> LockAreaNodes;

protected:
    void Refresh() override;
};
