/*
 * Drives a pooled skill label through one showing. Init sets its text, place, colour and icon; it
 * has to run on every reuse, since it also overwrites the alpha that an earlier fade left behind.
 * Two event handlers then end the showing: one starts a routine that copies the icon's alpha to
 * the text frame by frame, the other hands the node back to the pool.
 */
#include "battle/board/PawnSkillName.h"

#include <algorithm>
#include <limits>

#include "battle/board/GateView.h"
#include "battle/model/board/PawnElement.h"
#include "battle/model/commands/EliminateInfo.h"
#include "foundation/I18N.h"
#include "foundation/game/GetSpriteUtil.h"
#include "foundation/ui/ColorUtil.h"
#include "gamedata/skills/GdsSkill.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/pool/ObjectPool.h"
#include "platform/engine/ui/Mesh.h"

std::optional<engine::Color> PawnSkillName::TextColor(ElementEnum element) {
    switch (element) {
        case ElementEnum::Yellow:
            return ColorUtil::ParseHexToColor("#ffdf4aff");
        case ElementEnum::Purple:
            return ColorUtil::ParseHexToColor("#c957ffff");
        case ElementEnum::Red:
            return ColorUtil::ParseHexToColor("#ff3044ff");
        case ElementEnum::Blue:
            return ColorUtil::ParseHexToColor("#28acffff");
        case ElementEnum::Green:
            return ColorUtil::ParseHexToColor("#7cff3bff");
        default:
            return std::nullopt;
    }
}

// Lays the text out without drawing it and takes the largest vertex x, the box starting at x 0. A
// text that yields no vertices has width 0.
float PawnSkillName::PreferredWidth(const std::string& text, int fontSize) {
    engine::TextGenerationSettings settings;
    settings.fontSize = fontSize;
    settings.richText = true;
    settings.rect = engine::Rect{0, 0, LayoutWidth, std::numeric_limits<float>::max()};
    engine::VertexHelper vh;
    engine::TextGenerator::Populate(text, settings, vh);
    float right = 0;
    for (const engine::UIVertex& vertex : vh.Vertices()) right = std::max(right, vertex.position.x);
    return right;
}

void PawnSkillName::Init(const PawnEliminateInfo& info) {
    engine::TextMesh* text = Text.Get();
    engine::SpriteRenderer* icon = Icon.Get();
    const GdsSkill* skill = info.Skill;
    const std::string name = skill ? I18N::GetString(skill->DisplayName) : std::string();
    if (text) text->text = name;
    const float width = PreferredWidth(name, text ? text->fontSize : 0);

    // Within the board: the icon's left end against the left edge first, else the name's right end against
    // the right edge.
    if (GateView* gate = GateView::Instance()) {
        // With the centre at 0, a range of 3.3, the label at -3.2 and the icon at offset 0, the
        // left end is -3.2 - 0.25 = -3.45. That is 0.15 past the edge, so the label moves to
        // -3.05. Only one side is corrected: a name too wide for the board may still pass the
        // right edge after a shift to the right.
        const float centre = gate->GetNode()->Rect().Position().x;
        engine::Vector3 position = GetNode()->Rect().LocalPosition();
        const float iconX = icon ? icon->GetNode()->Rect().LocalPosition().x : 0;
        const float textX = text ? text->GetNode()->Rect().LocalPosition().x : 0;
        const float left = position.x + iconX - IconHalfW;
        const float right = position.x + textX + TextWidthFactor * width;
        if (centre - PawnBoardRange > left)
            position.x += centre - PawnBoardRange - left;
        else if (centre + PawnBoardRange < right)
            position.x -= right - (centre + PawnBoardRange);
        GetNode()->Rect().SetLocalPosition(position);
    }

    // A pawn without colour is not expected in a battle; its name stays white.
    color = TextColor(info.PawnElement ? info.PawnElement->ElementEnum : ElementEnum::None)
                .value_or(engine::Color{1, 1, 1, 1});
    if (text) text->color = color;

    // Only the icon needs the skill record, so text, place and colour are already set by this
    // point.
    if (!skill || !icon) return;
    engine::Ref<engine::SpriteRenderer> target(icon);
    GetSpriteUtil::GetSpriteAsync(
        skill->Icon,
        [target](const engine::AssetRef& sprite, engine::Object* owner) {
            // Dropped when the label has gone before the sprite arrived.
            if (engine::SpriteRenderer* live = target.Get(); owner && live) live->sprite = sprite;
        },
        this);
}

void PawnSkillName::OnFadeOutEvent(const std::string& /*text*/) { StartRoutine(PerformFadeOut()); }

engine::Routine PawnSkillName::PerformFadeOut() {
    while (true) {
        engine::TextMesh* text = Text.Get();
        // Checked before each write, so the routine ends one frame after it has written an alpha
        // of 0, or as soon as the text is gone. Both references are read again each round because
        // the objects can vanish during the wait.
        if (!text || text->color.a <= 0) co_return;
        // The text follows the icon, which the animation fades.
        if (const engine::SpriteRenderer* icon = Icon.Get()) color.a = icon->color.a;
        text->color = color;
        co_await engine::NextFrame();
    }
}

void PawnSkillName::OnPlayEnd(const std::string& /*text*/) { GetEngine()->Pool().Return(GetNode()); }
