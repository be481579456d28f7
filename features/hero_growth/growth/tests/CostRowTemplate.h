#pragma once
// A cost-row template built in code: the row's icon, owned text, item and hero blocks and five stars, for
// the pages that lay out cost rows from the plain or the breakthrough template.

#include <string>

#include "features/hero_growth/growth/tests/GrowthScreenFixture.h"

namespace growth_tests {

inline std::string CostRowTemplate() {
    using F = GrowthScreenFixture;
    Json stars = Json::array();
    Json starRefs = Json::array();
    for (int i = 0; i < 5; ++i) {
        stars.push_back(F::Node("Star" + std::to_string(i)));
        starRefs.push_back(F::RefTo("Stars/Star" + std::to_string(i)));
    }
    return F::TemplateOf(Json{
        {"name", "CostItemBox"},
        {"rect", {{"sizeDelta", {100, 40}}}},
        {"components", Json::array({{{"type", "CostItemBox"},
                                     {"fields",
                                      {{"ItemIcon", F::RefTo("Items/Icon#engine::Image")},
                                       {"OwnText", F::RefTo("Own#engine::Text")},
                                       {"ItemContent", F::RefTo("Items")},
                                       {"HeroContent", F::RefTo("Hero")},
                                       {"HeroIcon", F::RefTo("Hero#engine::Image")},
                                       {"Star", starRefs},
                                       {"StarContent", F::RefTo("Stars")}}}}})},
        {"children",
         Json::array({F::Node("Items", Json::array(), Json::array({F::Node("Icon", F::Components({"engine::Image"}))})),
                      F::Node("Hero", F::Components({"engine::Image"})), F::Node("Stars", Json::array(), stars),
                      F::Node("Own", F::Components({"engine::Text"}))})}});
}

}  // namespace growth_tests
