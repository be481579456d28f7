#pragma once
// The romance chooser's model: the romances released to the player, in list order. The list only grows, so an
// entry never disappears under the player's finger; a romance announced for later stays out until its time.

#include <optional>
#include <string>
#include <vector>

#include "ui/framework/ModelViewBase.h"

class GdsRomance;

class HistoryChooseHeroModelView : public ModelViewBase {
public:
    std::optional<std::vector<const GdsRomance*>> GdsHistoryRomanceList;
    std::string SelectedRomanceId;

    // Appends the released romances not listed yet; with no romance chosen, the first listed is chosen and sent.
    void UpdateInternalData() override;
    void SelectRomance(const std::string& id);
};
