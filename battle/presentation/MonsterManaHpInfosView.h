#pragma once
// A monster's row of buff icons: on every buff change of its unit it applies the change to the unit mirror
// and shows one icon per buff of the mirror, hiding the buffs whose record is hidden. Disabling empties it.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

class BattleBuffItemRenderer;
class BattleUnitModelViewObject;
class BuffChangeData;
namespace engine {
class Template;
}

class MonsterManaHpInfosView : public engine::Component {
public:
    // Parent of the icons.
    engine::NodeRef BuffContent;

    // Binds the unit whose buffs the row shows.
    void SetData(std::shared_ptr<BattleUnitModelViewObject> unit) { _battleUnitMVO = std::move(unit); }
    const std::vector<engine::Ref<BattleBuffItemRenderer>>& BuffIcons() const { return _buffIconList; }

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnBuffed(const std::string& guid, const std::shared_ptr<BuffChangeData>& change);
    // One icon per buff of the mirror, copied from the icon template.
    void RefreshIcons(const engine::Template* source);

    std::vector<engine::Ref<BattleBuffItemRenderer>> _buffIconList;
    std::shared_ptr<BattleUnitModelViewObject> _battleUnitMVO;
    std::shared_ptr<void> _buffedSubscription;
};
