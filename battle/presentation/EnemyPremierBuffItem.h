#pragma once
// One premier buff row of the unit information float: the buff's name, its description and its icon.

#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"

class BattleBuff;

class EnemyPremierBuffItem : public engine::Component {
public:
    engine::Ref<engine::Text> Name;
    engine::Ref<engine::Text> Desc;
    engine::Ref<engine::Image> Icon;

    // A buff without a record shows nothing.
    void SetData(const std::shared_ptr<BattleBuff>& buff);

    static void RegisterType();
};
