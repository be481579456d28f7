#pragma once
// One minion row of the unit information float: the minion's icon and its health out of its maximum.

#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"

class Minion;

class MinionInfo : public engine::Component {
public:
    engine::Ref<engine::Image> Icon;
    engine::Ref<engine::Text> HpText;

    void Init(const std::shared_ptr<::Minion>& minion);

    static void RegisterType();
};
