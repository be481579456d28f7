#pragma once
// A team page: a paged, horizontal selector over a table of teams, one page per team in the order of their
// integer ids, with the selected team's power, its position ("2/3") and a mark per page. Scrolling selects a
// team, writes it to the team editors' selection and reports its id to the owning screen.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/Event.h"
#include "foundation/ui/PagedScrollRect.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/cards/CommonTeamPageModelView.h"
#include "ui/framework/ViewBase.h"

class CommonTeamItem;

class CommonTeamPage : public ViewBase<CommonTeamPageModelView> {
public:
    // A page still enabled when its engine shuts down gets no disable call: its scroll handler goes with it.
    ~CommonTeamPage() override;
    using TeamIdChangeEvent = std::function<void(const std::string& teamId)>;

    engine::Ref<SpecialScrollRect> ScrollRect;  // may be missing
    engine::NodeRef ScrollRectContent;          // parent of the pages
    engine::Ref<engine::Text> TeamPowerText;
    engine::Ref<engine::Text> TeamIndex;
    std::vector<engine::NodeRef> TeamMark;               // one per team position
    engine::Ref<CommonTeamItem> CommonTeamItemTemplate;  // optional; else the shared page template
    std::vector<std::string> KeyList;                    // the team ids in display order

    // Keeps the callback (may be null) and shows the table with teamId selected.
    void SetData(GdsEnumTeamType teamType, Dict<TeamData> teams, std::optional<std::string> teamId,
                 TeamIdChangeEvent teamIdChangeEvent, GdsEnumArenaType arenaType);
    void ClearData();

    // The handler of the paged lists' shared index event.
    void OnScrollItem(SpecialScrollRect* scrollRect, int32_t index, bool flag);

    // The team ids of a table in display order: ascending by integer value. An id that is not a decimal
    // integer is logged and left out.
    static std::vector<std::string> SortedKeys(const Dict<TeamData>& teams);

protected:
    void Refresh() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void CommonTeamItemRefresh(const std::function<CommonTeamItem*()>& instantiate);
    // The power of the selected team in `teams`; empty when it is not there.
    void ShowPower(const Dict<TeamData>* teams);
    void ShowIndex();

    TeamIdChangeEvent _teamIdChangeEvent;
    std::vector<engine::Ref<CommonTeamItem>> _commonTeamItems;
    EventToken scrollToken_ = 0;
    // Tells a page template that arrives after a later refresh to build nothing.
    uint64_t refreshGeneration_ = 0;
};
