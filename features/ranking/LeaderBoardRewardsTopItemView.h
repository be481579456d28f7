#pragma once
// One first achiever of a milestone: name, avatar or flag and icon, and the date and time it reached the
// milestone; an empty slot shows the nobody mark. The entry template is loaded once and kept until the soft
// reload.

#include <functional>
#include <optional>

#include "net/records/LeaderBoardAllianceBriefInfo.h"
#include "net/records/LeaderBoardPlayerBriefInfo.h"
#include "platform/engine/Object.h"
#include "platform/engine/Template.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/ModelViewBase.h"
#include "ui/framework/ViewBase.h"

class PlayerAvatarUi;

class LeaderBoardRewardsTopItemView : public ViewBase<ModelViewBase> {
public:
    static constexpr const char* Path = "Ranking/Castings/LeaderboardRewardsTopItem";
    static constexpr const char* DateTimeFormat = "yyyy-MM-dd HH:mm";

    engine::Ref<::PlayerAvatarUi> PlayerAvatarUi;
    engine::Ref<engine::Text> NameText;
    engine::Ref<engine::Text> DateTimeText;
    engine::NodeRef AvatarNode;
    engine::NodeRef AllianceNode;
    engine::Ref<engine::Image> Flag;
    engine::Ref<engine::Image> Icon;
    engine::NodeRef NoOne;

    static void TemplateAsync(std::function<void(const engine::Template*)> callback);
    void SetPlayerData(const std::optional<LeaderBoardPlayerBriefInfo>& entry);
    void SetAllianceData(const std::optional<LeaderBoardAllianceBriefInfo>& entry);

    static void ResetStaticFields() { _template = nullptr; }
    static void RegisterType();

protected:
    void Refresh() override {}

private:
    // The name and time lines of a reached slot, or the nobody mark.
    void ShowEntry(bool present, const std::string& name, int64_t time);

    static inline const engine::Template* _template = nullptr;
};
