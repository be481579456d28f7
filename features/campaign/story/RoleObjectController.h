#pragma once
// Holds a character picture at one opacity: every frame the first skeleton graphic and the first image in
// its node or below keep their colour but take Alpha as their opacity (an animation may move Alpha).

#include "platform/engine/Component.h"

class RoleObjectController : public engine::Component {
public:
    static constexpr const char* TypeName = "RoleObjectController";

    float Alpha = 1;

    static void Register();

protected:
    void OnEnable() override { Apply(); }
    void OnUpdate() override { Apply(); }

private:
    void Apply();
};
