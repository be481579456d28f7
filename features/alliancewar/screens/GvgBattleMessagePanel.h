#pragma once
// The war HUD's list of the newest fight records, one card each (attacker, defender, score); a tap opens the
// full message pop-up.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "features/alliancewar/model/AllianceWarSceneData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"

class GvgSimpleMessageItemCard : public engine::Component {
public:
    engine::Ref<engine::Text> AttackPlayerText;
    engine::Ref<engine::Text> DefensePlayerText;
    engine::Ref<engine::Text> ScoreText;
    engine::Color MyTeamNameColor{1, 1, 1, 1};
    engine::Color EnemyNameColor{1, 1, 1, 1};
    engine::Color MyTeamScoreColor{1, 1, 1, 1};
    engine::Color EnemyScoreColor{1, 1, 1, 1};

    // Names of the two war teams (empty for a player without a team on the map), the score, and the colours
    // by the attacker's side.
    void SetData(const GvgBattleMessage& message);

    static void RegisterType();
};

class GvgBattleMessagePanel : public engine::Component {
public:
    static constexpr const char* MessageViewName = "GVGMessagePopupView";

    int32_t ShowNumber = 5;
    engine::Ref<engine::Button> Button;
    engine::NodeRef Content;
    engine::Ref<GvgSimpleMessageItemCard> Templates;

    // Sorts the war map's records newest first and shows at most ShowNumber of them.
    void RefreshView();
    void ButtonClick();

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<GvgBattleMessage> _dataList;
    std::vector<engine::Ref<GvgSimpleMessageItemCard>> _list;
    std::shared_ptr<void> _click;
};
