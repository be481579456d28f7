#pragma once
// The model of the talent screen: the hero shown, the heroes it steps through, the hero's design values, its
// tree record and the talent item (the material of layer 0). Beside it the tree model: what each point of a
// tree shows for a hero's talent text, and the layer a learn has just filled.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/Event.h"
#include "features/hero_growth/talents/TalentItemData.h"
#include "ui/framework/ModelViewBase.h"

class CommandChangeInfo;
class GdsTalentTree;
class HeroData;
enum class RealmEnum : int32_t;
enum class UserDataChangeTypeEnum : int32_t;

class TalentModelView : public ModelViewBase {
public:
    using TreeModel = std::vector<std::vector<TalentItemData>>;

    ~TalentModelView() override;

    // The heroes the screen steps through, in the opener's order; rebuilt by every SetData.
    static inline std::vector<std::string> TalentAvailableHeroIdList;

    std::string HeroId;
    bool HasLast = false;
    bool HasNext = false;
    // Null while no hero is shown or its tree record is missing.
    const ::GdsTalentTree* GdsTalentTree = nullptr;
    std::string ItemId;
    ::RealmEnum HeroRealm{};
    std::string HeroType;
    bool HeroIsSpHero = false;
    int32_t Star = 0;

    // Keeps the heroes of heroIds whose talents are available, in order, then shows heroId.
    void SetData(const std::string& heroId, const std::vector<std::string>& heroIds);
    int32_t Index() const { return _index; }
    // Shows the hero at that position of the list; a position outside it is ignored.
    void SetIndex(int32_t index);
    // The player's hero of HeroId, looked up on each read; null when not held.
    ::HeroData* HeroData() const;

    bool DataReady() const override { return !HeroId.empty(); }
    void UpdateInternalData() override;
    void Activate() override;
    void Deactivate() override;
    void ClearData() override;

    // One list per layer of the tree with its shown points (one for a Switch layer, at most two for a Select
    // layer), their states read from the hero's talent text.
    static TreeModel BuildTree(const ::GdsTalentTree& tree, ::HeroData& hero);
    // The layer a learn has just filled: the first unset layer minus 1, or the last layer when none is unset.
    static int32_t JustLearnedLayer(std::string_view talent);
    static void ResetStaticFields();

private:
    void Unsubscribe();
    int32_t _index = -1;
    EventToken dataChangeToken_ = 0;
};
