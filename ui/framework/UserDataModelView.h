#pragma once
// Base of the model views that show the player data: while active it announces a change when the game is
// entered and on the data-change kinds it listens to, and rebuilds its data only once there is a player.

#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <unordered_set>

#include "net/CommandChangeInfo.h"
#include "ui/framework/ModelViewBase.h"
#include "ui/respond/UserDataChangeTypeEnum.h"

class UserData;

class UserDataModelView : public ModelViewBase {
public:
    ~UserDataModelView() override;

    // The player data of the running game; null before the first login.
    std::shared_ptr<::UserData> UserData() const;

    void Activate() override;
    void Deactivate() override;
    void UpdateInternalData() override;
    virtual void UpdateInternalDataIfUserDataReady() = 0;

    // Replaces the listen set by exactly these kinds; an empty list keeps the set given earlier.
    void SetListenToUserDataCommandTypeEnumHashSet(std::span<const UserDataChangeTypeEnum> kinds);
    void SetListenToUserDataCommandTypeEnumHashSet(std::initializer_list<UserDataChangeTypeEnum> kinds) {
        SetListenToUserDataCommandTypeEnumHashSet(std::span<const UserDataChangeTypeEnum>(kinds.begin(), kinds.size()));
    }

    void LoadingCompleteEvent();
    void UserDataChange(UserDataChangeTypeEnum kind, const CommandChangeInfo& info);

protected:
    // None until first set.
    std::optional<std::unordered_set<UserDataChangeTypeEnum>> _listenToUserDataCommandTypeEnumHashSet;

private:
    void Unsubscribe();
    EventToken enterGameToken_ = 0;
    EventToken dataChangeToken_ = 0;
};
