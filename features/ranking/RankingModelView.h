#pragma once
// The rankings overview's model: the page (kingdom or world) and sub-page (players or alliances), the
// leaderboard ids of the design table sorted into the page and sub-page lists by their kind, and the
// red-point count of every list.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/framework/ModelViewBase.h"
#include "ui/params/LeaderBoardParams.h"

class UserData;

class RankingModelView : public ModelViewBase {
public:
    enum class PageType : int32_t { Local = 0, Global = 1 };
    enum class SubPageType : int32_t { Players = 0, Alliance = 1 };

    PageType CurrentPageType() const { return _currentPageType; }
    SubPageType CurrentSubPageType() const { return _currentSubPageType; }
    // Announce a change only when the value changes, unless forced.
    void SetCurrentPageType(PageType page, bool force = false) { SetValue(_currentPageType, page, force); }
    void SetCurrentSubPageType(SubPageType subPage, bool force = false) {
        SetValue(_currentSubPageType, subPage, force);
    }

    ::RankType RankType = ::RankType::PlayerRanking;
    std::vector<std::string> KingDomIdList;
    std::vector<std::string> GlobalIdList;
    std::vector<std::string> KingDomPlayerIdList;
    std::vector<std::string> KingDomAllianceIdList;
    std::vector<std::string> GlobalPlayerIdList;
    std::vector<std::string> GlobalAllianceIdList;
    int32_t KingdomRed = 0;
    int32_t GlobalRed = 0;
    int32_t KingDomPlayerRed = 0;
    int32_t KingDomAllianceRed = 0;
    int32_t GlobalPlayerRed = 0;
    int32_t GlobalAllianceRed = 0;

    // The running player state.
    static std::shared_ptr<::UserData> UserData();
    void UpdateInternalData() override;

private:
    PageType _currentPageType = PageType::Local;
    SubPageType _currentSubPageType = SubPageType::Players;
};
