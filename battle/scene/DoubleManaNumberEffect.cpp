/*
 * Shows double-mana labels over board columns and merges neighbouring requests into one label.
 * Requests mark their column and position in shared arrays while a single routine waits out the
 * burst; it then cuts the marks into runs of adjacent columns and places one label at the centre
 * of each run. A label's key columns stay reserved in a set from before its asset loads until its
 * animation ends or the load fails, which keeps a second label off the same spot. Run lists and
 * label nodes are pooled.
 */
#include "battle/scene/DoubleManaNumberEffect.h"

#include "base/CompositeFormat.h"
#include "foundation/PlinthUtils.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Template.h"
#include "platform/engine/pool/ObjectPool.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/engine/ui/Canvas.h"
#include "startup/assets/AssetBundleManager.h"
#include "startup/loading/I18NLoadingItem.h"
#include "ui/facade/ViewHelper.h"

namespace {

// Language numbers with a label of their own: English, Indonesian, Japanese, Korean, Russian, Chinese
// simplified and traditional.
constexpr int32_t English = 10;
constexpr int32_t LabelLanguages[] = {English, 20, 22, 23, 30, 40, 41};

}  // namespace

void DoubleManaNumberEffect::Show(int32_t x, engine::Vector3 pos) {
    // The column later indexes the gathering arrays, so anything outside 0 to Width - 1 is dropped
    // here.
    if (x < 0 || x >= PawnsData::Width) return;
    if (DoubleManaNumberEffect* effect = Instance()) effect->ShowAsync(x, pos);
}

void DoubleManaNumberEffect::ShowAsync(int32_t x, engine::Vector3 pos) {
    // An inactive effect gathers nothing: a request kept now would show later at a stale position.
    if (!GetNode()->ActiveInHierarchy()) return;
    if (!_isEnumeratorOn) {
        _isEnumeratorOn = true;
        // A routine that is not running after its start would leave the flag set, and later
        // requests would join a burst that never ends. The flag is taken back and this request is
        // dropped.
        if (!StartRoutine(ToShowAsync()).IsRunning()) {
            _isEnumeratorOn = false;
            return;
        }
    }
    ToShowX[x] = true;
    // A second request for the same column in one burst overwrites the position, so the last one
    // counts.
    ToShowPos[x] = pos;
}

engine::Routine DoubleManaNumberEffect::ToShowAsync() {
    for (int32_t i = 0; i < BurstFrames; ++i) co_await engine::WaitForEndOfFrame{};

    std::vector<int32_t> run = GetList();
    // Marks on columns 1, 2 and 4 give two runs, {1, 2} and {4}: the unmarked column 3 closes the
    // first. Each mark is cleared as it is read, while the positions stay for the placing below.
    for (int32_t x = 0; x < PawnsData::Width; ++x) {
        if (ToShowX[x]) {
            run.push_back(x);
        } else if (!run.empty()) {
            _listGroups.push_back(std::move(run));
            run = GetList();
        }
        ToShowX[x] = false;
    }
    // A run that reaches the last column has no unmarked column after it to close it, so it is
    // added here.
    if (!run.empty())
        _listGroups.push_back(std::move(run));
    else
        ReturnList(std::move(run));

    for (std::vector<int32_t>& group : _listGroups) {
        int32_t sum = 0;
        for (int32_t x : group) sum += x;
        // The centre in tenths of a column, truncated: a run of two lands between its columns.
        const int32_t centre10 = sum * 10 / static_cast<int32_t>(group.size());
        ReturnList(std::move(group));
        const int32_t k = centre10 / 10;
        if (centre10 % 10 == 0) {
            ShowEffect(ToShowPos[k], k, NoKey);
        } else {
            const engine::Vector3 a = ToShowPos[k];
            // A remainder arises only for runs of even length, whose centre lies between two of
            // their own columns, so k + 1 is in range and has a position from this burst.
            const engine::Vector3 b = ToShowPos[k + 1];
            ShowEffect({(a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2}, k, k + 1);
        }
    }
    _listGroups.clear();
    _isEnumeratorOn = false;
}

bool DoubleManaNumberEffect::CannotShow(int32_t key1, int32_t key2) const {
    // Only the centre columns are compared. A label for the run 1 to 3 holds column 2 alone, so a
    // later request for column 1 can still show.
    return _shownX.contains(key1) || (key2 != NoKey && _shownX.contains(key2));
}

void DoubleManaNumberEffect::ShowAddKey(int32_t key1, int32_t key2) {
    _shownX.insert(key1);
    if (key2 != NoKey) _shownX.insert(key2);
}

void DoubleManaNumberEffect::ShowRemoveKey(int32_t key1, int32_t key2) {
    _shownX.erase(key1);
    if (key2 != NoKey) _shownX.erase(key2);
}

std::vector<int32_t> DoubleManaNumberEffect::GetList() {
    if (_listPool.empty()) {
        std::vector<int32_t> list;
        list.reserve(PawnsData::Width);
        return list;
    }
    // A reused list arrives empty, since ReturnList clears it before storing it.
    std::vector<int32_t> list = std::move(_listPool.front());
    _listPool.pop_front();
    return list;
}

void DoubleManaNumberEffect::ReturnList(std::vector<int32_t>&& list) {
    list.clear();
    _listPool.push_back(std::move(list));
}

// A language outside the table gets the English label: 22 stays 22, while 99 gives 10.
int32_t DoubleManaNumberEffect::LabelLanguage(int32_t systemLanguage) {
    for (int32_t language : LabelLanguages)
        if (language == systemLanguage) return language;
    return English;
}

void DoubleManaNumberEffect::ShowEffect(engine::Vector3 pos, int32_t key1, int32_t key2) {
    if (CannotShow(key1, key2)) return;
    // Reserved before the load starts, so a request that comes while the asset is still loading is
    // refused too.
    ShowAddKey(key1, key2);
    engine::Node* parent = doubleManaTransform.Get();
    const int32_t language = LabelLanguage(I18NLoadingItem::SystemLanguage());
    const std::string address = base::Format(doubleManaFormatString, language, language);
    engine::Ref<DoubleManaNumberEffect> self = this;
    AssetBundleManager::LoadAsync<engine::Template>(
        address,
        AssetBundleManager::LoadComplete<engine::Template>(
            [self, pos, key1, key2](const std::string&, const engine::Template* source) {
                DoubleManaNumberEffect* effect = self.Get();
                if (!effect) return;
                // Looked up again because the parent may have gone while the asset was loading.
                engine::Node* parent = effect->doubleManaTransform.Get();
                engine::Engine* engine = engine::Engine::Current();
                if (!source || !parent || !engine) {
                    // Without this the columns would stay reserved and refuse later labels, as no
                    // animation follows to free them.
                    effect->ShowRemoveKey(key1, key2);
                    return;
                }
                engine::Node* label = engine->Pool().Take(*source, parent);
                engine::Vector2 local{};
                if (engine::Camera* camera = ViewHelper::GetBattleSceneCamera())
                    local = PlinthUtils::Utility::World2Ui(*camera, ViewHelper::UiCamera2(), pos, *parent);
                engine::RectTransform& rect = label->Rect();
                rect.SetLocalPosition({local.x, local.y, 0});
                // A label from the pool may have been used before, and its last animation left it
                // faded out, so scale and alpha are set anew.
                rect.localScale = {1, 1, 1};
                engine::CanvasGroup* group = label->GetComponent<engine::CanvasGroup>();
                if (group) group->alpha = 1;
                effect->PlayLabel(*label, group, key1, key2);
            }),
        parent, AssetBundleManager::UnloadEnum::WithDelegator);
}

void DoubleManaNumberEffect::PlayLabel(engine::Node& label, engine::CanvasGroup* group, int32_t key1, int32_t key2) {
    engine::SequencePtr sequence = engine::Tweens::NewSequence();
    sequence->Append(engine::TweenScale(label, doubleManaScaler, doubleManaScaleInTime));
    sequence->Append(engine::TweenScale(label, 1.0f, doubleManaScaleOutTime));
    if (group) {
        engine::TweenPtr fade = engine::TweenFade(*group, 0, doubleManaFadeTime);
        fade->SetEase(doubleManaFadeEase);
        sequence->Append(fade);
    } else {
        // Without a canvas group there is nothing to fade, but the label still stays for the same
        // time before it returns to the pool.
        sequence->AppendInterval(doubleManaFadeTime);
    }
    engine::Ref<DoubleManaNumberEffect> self = this;
    engine::NodeRef labelRef = &label;
    // OnKill runs once at the end of every sequence, after a completion as after a kill. A label destroyed
    // meanwhile is not returned (the pool ignores it); its columns are freed all the same.
    sequence->OnKill([self, labelRef, key1, key2] {
        if (engine::Engine* engine = engine::Engine::Current()) engine->Pool().Return(labelRef.Get());
        if (DoubleManaNumberEffect* effect = self.Get()) effect->ShowRemoveKey(key1, key2);
    });
}

void DoubleManaNumberEffect::OnDisable() {
    // Disabling stops the gathering routine: the next request starts a new burst.
    _isEnumeratorOn = false;
    // The reserved columns are not touched here: labels already loading or playing free their own
    // when they finish.
    _listGroups.clear();
    // Marks left over from the stopped burst would otherwise show in the next one at old
    // positions.
    ToShowX.fill(false);
}
