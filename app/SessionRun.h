#pragma once
// The played session: the start-up to the City (tapping the terms and account pop-ups on a first run), then
// the road a player takes, every step a tap by path on the engine's input where the control is drawn: the
// campaign map, the first stage without stars, its preview, the team editor and the fight, the battle fought to
// its end on the client's own auto-fight through the battle scene, the win page back to the map (closing the
// level-up pop-up when the fight raised the level) and the city; then the summon screen, one single pull on the
// sample pool and back. One line a step ("tap <path>", "scene <name>", "screen <name>", "sent <wire name>", the
// battle's report, the hero summoned), then the player's state and "session complete".

#include <optional>
#include <ostream>
#include <string>

#include "app/StartupRun.h"

namespace engine {
class Engine;
class Node;
}  // namespace engine

namespace app {

// The close control of a pop-up as a person finds it: the first shown, usable button named "CloseButton" or
// "Close" under the node, looked for depth first (a pop-up that places a page of its own has it on the page).
const engine::Node* CloseControl(const engine::Node& node);
// The way out of a prompt without a close control, as a person answers it: the first shown, usable button of
// these names under the node, in this order: "Collect" (a pop-up mail's gift), "LikeAndClose" and then
// "LikeUsButton" (the feedback prompt: pleased, then closed without rating).
const engine::Node* PromptControl(const engine::Node& node);
// The tutorial overlay's touches as a person makes them: on its hole where the finger points (a tap) or
// along its arrow (a drag to the right past the overlay's drag threshold), and on its shade away from a
// message step's empty hole at the middle. False while the place cannot be touched.
bool TouchTutorialHole(engine::Engine& engine, bool drag);
bool TapTutorialShade(engine::Engine& engine);

// Plays a forced tutorial as its screens ask, one touch a call: the dialogue tapped on; each drawn step done
// once (its shade tapped for a message, its hole tapped where the finger points or dragged along the arrow);
// on the name choice the second portrait, then the confirmation.
class TutorialPlayer {
public:
    // The touch made, as its line ("tap <path>", "drag <path>"); none while the tutorial prepares its next step.
    std::optional<std::string> Act(engine::Engine& engine);

private:
    const void* done_ = nullptr;  // the last step touched
    bool chosen_ = false, confirmed_ = false;
};

// Plays one move of the running battle by hand when the board takes one: the move the client's own search
// chooses, a swap as a drag from one pawn onto its neighbour, a gem or bomb as a tap. Returns the move's line
// ("drag pawn 3 to 4", "tap pawn 12"); none while the board is busy or the battle decided, or when the pawn
// cannot be touched (then `untouchable`, when given, says which).
std::optional<std::string> PlayBoardMove(engine::Engine& engine, std::string* untouchable = nullptr);

// Returns 0 when every step of the road is done; 1 when the start-up fails or a step cannot go on (its line
// names the step, what it waited for and why). The road after the city has at most `frames` frames (by default
// 20 minutes of them, at 60 a second).
int RunSession(StartupRunOptions options, std::ostream& out, std::ostream& err, int frames = 60 * 60 * 20);

}  // namespace app
