#pragma once
// A plain row of star nodes, used by reward cells and other cards, and the star slot of the hero card of a team
// slot (an empty star with its filled star over it).

#include <cstdint>
#include <vector>

#include "platform/engine/ComponentFields.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

class CommonStar : public engine::Component {
public:
    std::vector<engine::NodeRef> Stars;

    // Shows the first `number` nodes and hides the rest; 0 or less hides all, more than there are shows all.
    void ShowStars(int32_t number);
};

namespace Common {

struct Stars {
    engine::NodeRef Star;       // the empty star
    engine::NodeRef StarImage;  // the filled star

    static void Describe(engine::RecordDescription<Stars>& d) {
        d.Field("Star", &Stars::Star).Field("StarImage", &Stars::StarImage);
    }
};

}  // namespace Common
