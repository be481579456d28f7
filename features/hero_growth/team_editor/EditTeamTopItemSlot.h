#pragma once
// One of the item slots at the top of the item panel: the item at its position of a team in the editor's
// working copy with its icon, stars, name and the count it takes into a battle against its battle count. A
// slot whose item the player no longer holds asks for its removal itself.

#include <string>
#include <vector>

#include "base/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"

class EditTeamTopItemSlot : public engine::Component {
public:
    // Raised with the slot's position by its remove button, or by a slot whose item is no longer held.
    static inline Event<const std::string&> ItemSlotRemoveAction;

    engine::NodeRef CardContent;
    engine::Ref<engine::Image> ItemImage;
    std::vector<engine::NodeRef> ItemStars;
    engine::Ref<engine::Text> ItemName;
    engine::Ref<engine::Button> RemoveBtn;
    engine::Ref<engine::Text> EquippedNum;

    void SetData(const std::string& teamId, const std::string& pos);
    const std::string& GetPos() const { return _pos; }

    static void ResetStaticFields() { ItemSlotRemoveAction.Clear(); }
    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string _teamId;
    std::string _pos;
    EventToken _removeToken = 0;
};
