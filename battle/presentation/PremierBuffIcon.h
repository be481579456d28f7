#pragma once
// A premier buff's icon on a monster's bar; the sprite is bound to this component and released with it.

#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"

class BattleBuff;

class PremierBuffIcon : public engine::Component {
public:
    engine::Ref<engine::Image> Icon;

    // A buff without a record leaves the icon as it is.
    void SetData(const std::shared_ptr<BattleBuff>& buff);

    static void RegisterType();
};
