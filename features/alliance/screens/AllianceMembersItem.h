#pragma once
// One member row of the alliance member list: position name, avatar with level, trophies, the rank medal or
// number, the odd or even background, the last-seen time (own alliance only) and the button to the player card.

#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Template.h"
#include "platform/engine/Widgets.h"

class MemberData;
class PlayerAvatarUi;

class AllianceMembersItem : public engine::Component {
public:
    static constexpr const char* Path = "Alliance/Templates/AllianceMembersItem";
    static constexpr const char* RankingSprite = "Alliance/Sprites/AllianceRanking";
    // Up to this many seconds since the logout the member counts as seen now.
    static constexpr int64_t NowSeconds = 60;

    engine::Ref<engine::Text> PositionText;
    engine::Ref<engine::Text> NameText;
    engine::Ref<PlayerAvatarUi> Avatar;
    engine::Ref<engine::Text> LaurelText;
    engine::Ref<engine::Image> RankMedal;
    engine::Ref<engine::Text> RankText;
    engine::Ref<engine::Image> Background;
    engine::Color OddColor{1, 1, 1, 1};
    engine::Color EvenColor{1, 1, 1, 1};
    engine::NodeRef TimePanel;
    engine::NodeRef OnlineMark;
    engine::Ref<engine::Text> TimeText;
    engine::Ref<engine::Button> InfoButton;

    // The row template, loaded once; the soft reload drops it.
    static inline const engine::Template* TemplateField = nullptr;

    void SetData(const std::shared_ptr<MemberData>& member);
    const std::shared_ptr<MemberData>& Member() const { return _member; }

    static void ResetStaticFields() { TemplateField = nullptr; }
    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<MemberData> _member;
    EventToken _infoToken = 0;
};
