#pragma once
// The model of the troop level-up page: the target troop's display model, refilled from its instance id. A
// successful level-up reply names the troop again, so the page redraws with the reply's values. The id outlives
// a hide (the result screen covers the page and hands back to it) and is dropped when the page closes.

#include <memory>
#include <string>

#include "ui/cards/TroopMVOBase.h"
#include "ui/framework/ModelViewBase.h"

class CommandChangeInfo;

class TroopLevelUpPageModelView : public ModelViewBase {
public:
    bool Init = false;  // the target has been read; the page draws nothing before
    std::shared_ptr<TroopMVOBase> TroopMVO;

    const std::string& Id() const { return _id; }
    // Announces a change when the value differs.
    void SetId(const std::string& id) { SetValue(_id, id); }
    // A reply's change record: a TroopLevelUpParam names the troop; every call announces a change.
    void TroopLevelUpEvent(const CommandChangeInfo& data);

    // Nothing while the id is empty; a troop the player does not hold leaves Init false.
    void UpdateInternalData() override;
    void Deactivate() override;
    void ClearData() override;

private:
    std::string _id;
};
