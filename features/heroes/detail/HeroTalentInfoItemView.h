#pragma once
// One line of the talent panel of the hero detail page: the sum of the first extra attribute of every learned
// talent point whose icon is one of IconNames, walking the tree's layers until the first unset one.

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"

class HeroData;

class HeroTalentInfoItemView : public engine::Component {
public:
    static constexpr const char* IconRoot = "Talent/Sprites/Icons/";

    engine::Ref<engine::Image> IconImage;
    engine::Ref<engine::Text> NameText;
    engine::Ref<engine::Text> ValueText;
    // Template values: the icons this line sums, its label's text key, and whether the sum is in hundredths of
    // a per cent.
    std::vector<std::string> IconNames;
    std::string NameKey;
    bool Percentage = false;

    void SetData(HeroData& heroData);
    // "-" for nothing, else "+<sum>" (whole per cent and "%" with Percentage).
    static std::string ValueTextOf(int32_t sum, bool percentage);

    static void RegisterType();

protected:
    void OnEnable() override;
};
