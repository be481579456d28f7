#pragma once
// An item's icon and how many of it the player owns. While active it follows the player's item changes, and
// on activation it shows the count again, so a change made while it was hidden is not missed.

#include <string>

#include "base/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/respond/UserDataChangeTypeEnum.h"

class CommandChangeInfo;

class ItemIconNumberView : public engine::Component {
public:
    engine::Ref<engine::Image> IconImage;
    engine::Ref<engine::Text> HasNumberText;

    void SetData(const std::string& id);
    // Refreshes on ItemChange; other kinds are ignored.
    void AnyDataChangeEvent(UserDataChangeTypeEnum kind, const CommandChangeInfo& data);

    const std::string& ItemId() const { return _id; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Refresh();

    std::string _id;
    uint32_t generation_ = 0;
    EventToken changeToken_ = 0;
};
