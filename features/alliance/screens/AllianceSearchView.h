#pragma once
// Alliance search: the search panel AllianceSearchView (on the create screen's join page and in the search
// pop-up "AllianceSearchView"), its recycled result rows AllianceSearchItem with their model view, and the
// search pop-up AllianceSearchPopupView. Empty keywords ask the server for the recommended list.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "features/alliance/commands/AllianceServerCommands.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ModelViewBase.h"
#include "ui/framework/ViewBase.h"

namespace engine {
class LoopListView;
}

class AllianceSearchItemModel : public ModelViewBase {
public:
    std::optional<SearchData> Alliance;
    std::string AllianceName;
    std::string AllianceLeaderName;
    int32_t CurrentMemberNum = 0;
    int32_t AllianceScore = 0;
    int32_t JoinIndex = 0;
    int32_t FlagIndex = 0;
    int32_t IconIndex = 0;
    bool IsProtectKingdom = false;
    int32_t TitanStar = 0;

    // Announces only a different result.
    void SetAlliance(const SearchData& alliance) { SetValue(Alliance, std::optional<SearchData>(alliance)); }
    bool DataReady() const override { return Alliance.has_value(); }
    void UpdateInternalData() override;
};

class AllianceSearchItem : public ViewBase<AllianceSearchItemModel> {
public:
    engine::Ref<engine::Image> FlagImage;
    engine::Ref<engine::Image> IconImage;
    engine::Ref<engine::Text> NameText;
    engine::Ref<engine::Text> LeaderText;
    engine::Ref<engine::Text> MembersText;
    engine::Ref<engine::Text> ScoreText;
    engine::Ref<engine::Text> JoinTypeText;
    engine::NodeRef ProtectionTip;
    engine::Ref<engine::Text> TitanStarText;
    engine::Ref<engine::Button> ViewButton;

    void SetData(const SearchData& alliance) { ModelView().SetAlliance(alliance); }
    void ViewAlliance();

    static void RegisterType();

protected:
    void Refresh() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<void> _click;
};

class AllianceSearchView : public engine::Component {
public:
    // The name of the row template among the list view's templates.
    static constexpr const char* RowTemplateName = "AllianceInfoItemCard";

    engine::Ref<engine::InputField> KeywordInput;
    engine::Ref<engine::Button> SearchButton;
    engine::NodeRef WaitPanel;
    engine::Ref<engine::LoopListView> ListView;

    // Empties the keywords, sets their limit and hides the wait panel; with `search` asks for the recommended
    // list at once.
    void InitView(bool search);
    void SearchAlliance(const std::string& keyWords);
    const std::vector<std::shared_ptr<SearchData>>& Results() const { return _results; }

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Loaded(const std::vector<std::shared_ptr<SearchData>>& results);
    void HearAnswers();
    void ShowResults();
    engine::Node* RowAt(engine::LoopListView& list, int index);

    std::vector<std::shared_ptr<SearchData>> _results;
    bool _awaiting = false;                       // a search of this panel's is unanswered
    bool _unshown = false;                        // results came while the panel was hidden
    std::vector<std::shared_ptr<void>> _answers;  // for the panel's life
    std::vector<std::shared_ptr<void>> _held;     // while enabled
};

class AllianceSearchPopupView : public AbstractUiViewBase<ModelViewBase> {
public:
    static constexpr const char* Name = "AllianceSearchView";

    engine::Ref<AllianceSearchView> SearchPanel;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }
    // Once shown the panel starts without a search.
    void SetData(const std::any& param) override;

    static void RegisterType();

protected:
    void Refresh() override {}
};
