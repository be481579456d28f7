#pragma once
// The double-mana label that pops up over the board when pawns grant a hero double mana. Requests of a burst
// of about three frames are gathered per board column; neighbouring columns share one label at the centre of
// their run, and no label is shown over a column while another one covering it is still loading or on
// screen. A scene singleton in the interface object "DoubleManaEffect"; labels come from the object pool.

#include <array>
#include <cstdint>
#include <deque>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "battle/model/board/PawnsData.h"
#include "foundation/SceneSingleton.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/tween/Ease.h"

namespace engine {
class CanvasGroup;
class Node;
class Template;
}  // namespace engine

class DoubleManaNumberEffect : public SceneSingleton<DoubleManaNumberEffect> {
public:
    // No second column: the label stands over one column.
    static constexpr int32_t NoKey = -1;
    // End-of-frame waits that gather one burst of requests.
    static constexpr int32_t BurstFrames = 3;

    // ---- Scene settings.
    // Parent of the labels and owner of their template load.
    engine::NodeRef doubleManaTransform;
    // Address of the label template; {0} and {1} both take the language number.
    std::string doubleManaFormatString;
    float doubleManaScaleInTime = 0.15f;
    float doubleManaScaleOutTime = 0.15f;
    float doubleManaScaler = 2.0f;
    float doubleManaFadeTime = 0.5f;
    engine::Ease doubleManaFadeEase = engine::Ease::Linear;

    // The columns requested in the running burst and their world positions (the later request of a column
    // wins). Made once; the soft reload leaves them.
    static inline std::array<bool, PawnsData::Width> ToShowX{};
    static inline std::array<engine::Vector3, PawnsData::Width> ToShowPos{};

    // Requests a label over the board column (0 to 6) at the world position; nothing without an instance, for
    // a column off the board or while the effect is inactive.
    static void Show(int32_t x, engine::Vector3 pos);

    // ---- The steps of a burst.
    void ShowAsync(int32_t x, engine::Vector3 pos);
    engine::Routine ToShowAsync();
    // One label at the world position covering column key1 (and key2 unless NoKey).
    void ShowEffect(engine::Vector3 pos, int32_t key1, int32_t key2);
    bool CannotShow(int32_t key1, int32_t key2) const;
    void ShowAddKey(int32_t key1, int32_t key2);
    void ShowRemoveKey(int32_t key1, int32_t key2);
    // A run list from the pool (its storage kept), or a new one with room for seven columns.
    std::vector<int32_t> GetList();
    // Clears the list and keeps it for the next burst.
    void ReturnList(std::vector<int32_t>&& list);

    // The language number of the label: the client's for the languages that have their own label, else 10.
    static int32_t LabelLanguage(int32_t systemLanguage);

    // Tests and callers: the gathering routine runs; the columns covered by a label still loading or shown.
    bool IsEnumeratorOn() const { return _isEnumeratorOn; }
    const std::set<int32_t>& ShownX() const { return _shownX; }

protected:
    void OnDisable() override;

private:
    // The label's pop and fade; when the sequence ends, completed or killed, the label goes back to the pool
    // and frees its columns.
    void PlayLabel(engine::Node& label, engine::CanvasGroup* group, int32_t key1, int32_t key2);

    bool _isEnumeratorOn = false;
    std::vector<std::vector<int32_t>> _listGroups;
    std::set<int32_t> _shownX;
    std::deque<std::vector<int32_t>> _listPool;
};
