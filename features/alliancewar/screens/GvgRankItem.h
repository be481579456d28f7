#pragma once
// A row of the war ranking in the war message pop-up: rank badge or number, avatar, level, name and war score,
// coloured and marked by the player's side; a tap opens the player card.

#include <cstdint>
#include <string>

#include "base/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"

class PlayerAvatarUi;

struct GvgRankInfo {
    std::string PlayerId;
    int32_t PlayerLevel = 0;
    std::string PlayerAvatar;
    std::string PlayerName;
    int32_t Rank = 0;  // from 1
    int32_t Score = 0;
};

class GvgRankItem : public engine::Component {
public:
    static constexpr const char* RankIconPath = "Alliance/Sprites/AllianceRanking";

    engine::Color MyTeamNameColor;
    engine::Color EnemyNameColor;
    engine::NodeRef MyTeam;
    engine::NodeRef EnemyTeam;
    engine::Ref<engine::Button> TouchButton;
    engine::Ref<engine::Text> RankText;
    engine::Ref<engine::Text> PlayerLevelText;
    engine::Ref<engine::Text> PlayerNameText;
    // The graphic that draws the name's outline.
    engine::Ref<engine::Graphic> PlayerNameOutline;
    engine::Ref<engine::Text> PlayerContributionText;
    engine::Ref<::PlayerAvatarUi> PlayerAvatarUi;
    engine::Ref<engine::Image> RankTopImage;
    engine::Ref<engine::Image> RankNormalImage;

    // The fill operation of the ranking list.
    static void Init(GvgRankItem* item, const GvgRankInfo& info) {
        if (item) item->SetData(info);
    }
    void SetData(const GvgRankInfo& info);
    const GvgRankInfo& Info() const { return _info; }
    void TouchButtonClick();

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    GvgRankInfo _info;
    EventToken touchToken_ = 0;
};
