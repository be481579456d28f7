#pragma once
// The name and icon of a pawn skill, shown beside the eliminated pawn that released it: a pooled label that
// the presentation takes from the pool and places on the pawn's cell, kept inside the board's width, tinted by
// the pawn's colour, and faded and returned to the pool by its own animation.

#include <optional>
#include <string>

#include "gamedata/store/GdsSharedEnums.h"
#include "platform/engine/Component.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/render/Renderers.h"

class PawnEliminateInfo;

class PawnSkillName : public engine::Component {
public:
    // Half the icon's width in world units.
    static constexpr float IconHalfW = 0.25f;
    // The name is laid out in a box this wide (and of unlimited height) to find its width.
    static constexpr float LayoutWidth = 800;
    // The name's right end lies this many laid-out widths right of the text's position.
    static constexpr float TextWidthFactor = 1.7f;

    engine::Ref<engine::SpriteRenderer> Icon;
    engine::Ref<engine::TextMesh> Text;
    // Horizontal reach, in world units, on each side of the gate view's world x within which the label stays.
    float PawnBoardRange = 3.3f;
    // The text colour in use.
    engine::Color color{1, 1, 1, 1};

    // Fills the label with the info's skill (localised name, icon) and pawn colour, and moves it sideways so
    // that it stays within the board: right when its icon would pass the left edge, else left when its name
    // would pass the right edge; its y and z never change. Without a skill the label shows no name.
    void Init(const PawnEliminateInfo& info);
    // The animation's fade-out point: from now on the text follows the icon's alpha down to 0.
    void OnFadeOutEvent(const std::string& text);
    // The animation's end: the label goes back to its pool.
    void OnPlayEnd(const std::string& text);

    // The text colour of a pawn colour; none for a colour outside Yellow to Green.
    static std::optional<engine::Color> TextColor(ElementEnum element);
    // The width of a text laid out by the text metrics in a box LayoutWidth wide.
    static float PreferredWidth(const std::string& text, int fontSize);

private:
    engine::Routine PerformFadeOut();
};
