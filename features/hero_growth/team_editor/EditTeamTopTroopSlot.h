#pragma once
// One of the troop slots at the top of the team editor: the card of the troop at its position of a team in
// the editor's working copy, or, at a position without a troop, the add button with its selection frame. The
// slots and the troop panel talk through two static events that carry the slot's position.

#include <string>

#include "base/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "player/PlayerEnums.h"

class TroopCardView;
class TroopMVOBase;

class EditTeamTopTroopSlot : public engine::Component {
public:
    // Shared by all slots.
    static inline Event<const std::string&> AddTroopBtnClickAction;
    static inline Event<const std::string&> TroopSlotClickAction;

    // The node of the slot's troop card, of the top-slot kind. A node reference: the card's Id() hides the
    // engine object's, so no engine::Ref of the card type can be formed.
    engine::NodeRef TroopCard;
    engine::Ref<engine::Button> AddTroopBtn;
    engine::NodeRef SelectImg;  // the selection frame of an empty slot

    // The modes whose cards show no stronger-troop hint: their teams are judged by their own rules.
    static bool HidesStrongerTroopHint(EditTeamPageModeEnum mode);

    // Shows the troop at the position of the team in the working copy; a team the copy lacks shows an empty
    // slot.
    void SetData(const std::string& teamId, const std::string& pos);
    const std::string& GetPos() const { return _pos; }
    ::TroopCardView* Card() const;
    // The display model of the slot's card; null while the slot is empty or before the card's first refresh.
    TroopMVOBase* GetTroopMVO() const;

    static void ResetStaticFields() {
        AddTroopBtnClickAction.Clear();
        TroopSlotClickAction.Clear();
    }
    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowAddButton(bool show);
    void OnAnyAddTroopBtnClick(const std::string& pos);
    void OnTroopCardClick(::TroopCardView* card);

    std::string _teamId;
    std::string _pos;

    EventToken _addToken = 0;
    Event<const std::string&>::Subscription _addSubscription;
    Event<::TroopCardView*>::Subscription _clickSubscription;
};
