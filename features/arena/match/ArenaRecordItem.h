#pragma once
// The record row of the arenas' fight histories: the age of the fight, the other player, who attacked, the
// laurels or score won or lost, and by the arena's kind the lose tip or, in the junior arena, the button that
// strikes back at an attacker who won or fights an opponent again (RevengeAction).

#include <functional>
#include <memory>
#include <string>

#include "base/Event.h"
#include "net/records/ArenaRecord.h"
#include "platform/engine/Component.h"
#include "platform/engine/Template.h"
#include "platform/engine/Widgets.h"
#include "player/PlayerEnums.h"

class PlayerAvatarUi;

class ArenaRecordItem : public engine::Component {
public:
    static constexpr const char* Path = "Arena/Castings/ArenaRecordItem";

    engine::Ref<engine::Text> TimeText;
    engine::Ref<::PlayerAvatarUi> Avatar;
    engine::Ref<engine::Text> Name;
    engine::Ref<engine::Button> RevengeButton;
    engine::Ref<engine::Text> RevengeButtonText;
    engine::NodeRef WinTip;
    engine::NodeRef LoseTip;
    engine::Ref<engine::Button> PlayerDetailBtn;
    engine::Ref<engine::Text> LaurelChangeKeyText;
    engine::Ref<engine::Text> LaurelChangeText;
    engine::Color WinColor{0.2f, 1.0f, 0.2f, 1.0f};
    engine::Color LoseColor{1.0f, 0.2f, 0.2f, 1.0f};
    engine::NodeRef AttackerFlag;
    engine::NodeRef DefenderFlag;
    engine::Ref<engine::Text> AttackerFlagText;
    engine::Ref<engine::Text> DefenderFlagText;
    engine::Ref<engine::Text> FightBackTimesText;

    // Raised by the revenge button: the opponent's id, whether it is a revenge (the opponent attacked), the
    // record's id.
    static inline Event<const std::string&, bool, const std::string&> RevengeAction;

    // Fills the row for the junior arena, the ranked arena or the tournament.
    void SetData(const std::shared_ptr<ArenaRecord>& record, GdsEnumArenaType arenaType);
    const std::shared_ptr<ArenaRecord>& Record() const { return _record; }

    // Hands the row template to the callback, loading it on first use into the static cache (null when it does
    // not load).
    static void ArenaRecordItemTemplateAsync(std::function<void(const engine::Template*)> callback);
    static const engine::Template* CachedTemplate() { return _template; }

    static void ResetStaticFields();
    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void RevengeClick();
    void DetailClick();
    // The player's own id; empty without a player.
    static std::string OwnId();

    std::shared_ptr<ArenaRecord> _record;
    EventToken _revengeToken = 0;
    EventToken _detailToken = 0;
    static inline const engine::Template* _template = nullptr;
};
