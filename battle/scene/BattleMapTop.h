#pragma once
// The component on the instantiated map top of a battle view: it shows the view's top image on its sprite
// renderer and its top effect under the effect node, and takes both away again when it is disabled.

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace engine {
class SpriteRenderer;
}
class GdsBattleView;

class BattleMapTop : public engine::Component {
public:
    // The name of the instantiated top effect.
    static constexpr const char* TopEffectName = "TopEffect";

    // ---- Scene settings.
    engine::Ref<engine::SpriteRenderer> SpriteRenderer;
    engine::NodeRef BattleEffectTransform;

    // Keeps the view and loads its top image (when set) and top effect (when set).
    void SetData(const GdsBattleView* gdsBattleView);
    const GdsBattleView* BattleView() const { return _gdsBattleView; }

protected:
    void OnDisable() override;

private:
    // The view shown, only compared with (a late load checks it still belongs here); never read through, as
    // the design table behind it may be gone by the time the top is disabled.
    const GdsBattleView* _gdsBattleView = nullptr;
    // What SetData put up, so that the disable takes exactly that away.
    bool _hasTopImg = false;
    bool _hasTopEffect = false;
};
