#pragma once
// One buff row of the unit information float: the buff's icon and its description with the turns left, the
// undispellable mark and the count of active helpful buffs where the buff's record asks for them.

#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"

class BattleBuffModelViewObject;

class StatusEffectItem : public engine::Component {
public:
    engine::Ref<engine::Image> BuffIcon;
    engine::Ref<engine::Text> Desc;

    void SetData(const std::shared_ptr<BattleBuffModelViewObject>& buff);

    // The row's text; a buff mirror without a record has none.
    static std::string Description(const BattleBuffModelViewObject& buff);

    static void RegisterType();
};
