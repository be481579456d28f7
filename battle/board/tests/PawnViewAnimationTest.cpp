// The pawn views' looks and animations over the installed fixture battle: the looks of a binding, the handlers'
// conditions, swaps, the entry of a new board, eliminations by pawn type with their soldiers, falls,
// rearrangement, colour, blur and the hint pulse, on the manual clock.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/Exceptions.h"
#include "battle/board/GateView.h"
#include "battle/board/PawnView.h"
#include "battle/flow/BattleFeatureHooks.h"
#include "battle/model/board/FallFillInfos.h"
#include "battle/model/board/PawnElement.h"
#include "battle/model/board/PawnsData.h"
#include "battle/model/commands/AbstractBattleCommand.h"
#include "battle/model/commands/BattleEventResponseEnum.h"
#include "battle/model/commands/EliminateInfo.h"
#include "battle/model/commands/PawnCommands.h"
#include "battle/model/units/Enemy.h"
#include "battle/model/units/NewAttackResult.h"
#include "battle/presentation/AbstractBattleViewEvent.h"
#include "battle/presentation/BattleUiView.h"
#include "battle/presentation/BattleUnitModelViewObject.h"
#include "battle/presentation/MonsterView.h"
#include "battle/presentation/tests/PresentationTestSupport.h"
#include "gamedata/store/GdsAbstractFighter.h"
#include "platform/engine/Application.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Node.h"
#include "platform/engine/Template.h"
#include "platform/engine/render/Renderers.h"
#include "platform/engine/ui/Raycaster.h"
#include "startup/assets/AssetBundleManager.h"
#include "startup/boot/StartupHooks.h"
#include "testsupport/BattleFixture.h"
#include "testsupport/LogCapture.h"
#include "ui/facade/ViewHelper.h"

namespace {

using presentationtest::ViewEventRecorder;
using T = GdsEnumPawnType;
using S = GdsEnumPawnStatus;

constexpr double kDt = 0.01;

// The pawn template: the picture on a child, the elimination looks, the selection frame, the four special
// roots with their five colour variants each, and the blur overlay.
std::string PawnTemplateJson() {
    // Five nodes, prefix1 to prefix5, joined by commas with no brackets of their own, so the
    // result fits between the brackets of a children array.
    auto five = [](const std::string& prefix) {
        std::string children;
        for (int i = 1; i <= 5; ++i) {
            children += std::string(i > 1 ? ", " : "") + R"({"name": ")" + prefix + std::to_string(i) + R"("})";
        }
        return children;
    };
    // The same five nodes as references, with brackets this time. root and prefix must match a
    // child below and the prefix given to five(): refs("Delete", "D") yields "Delete/D1" to
    // "Delete/D5".
    auto refs = [](const std::string& root, const std::string& prefix) {
        std::string out = "[";
        for (int i = 1; i <= 5; ++i)
            out += std::string(i > 1 ? ", " : "") + R"({"ref": ")" + root + "/" + prefix + std::to_string(i) + R"("})";
        return out + "]";
    };
    // Paths are relative to the template's root, and "Picture#engine::SpriteRenderer" names the
    // component on the node instead of the node itself. The collider sits on the root, so a touch
    // hits the pawn's own node whichever of its looks is on.
    return R"({"format": "template/1", "root": {"name": "Pawn",
        "components": [{"type": "PawnView", "fields": {
            "SpriteRenderer": {"ref": "Picture#engine::SpriteRenderer"},
            "DeleteEffects": )" +
           refs("Delete", "D") + R"(,
            "SelectedFrameNode": {"ref": "Selected"},
            "BombsRoot": {"ref": "Bombs"}, "GemsRoot": {"ref": "Gems"},
            "CakeRoot": {"ref": "Cake"}, "DumplingRoot": {"ref": "Dumpling"},
            "GemObjects": )" +
           refs("Gems", "G") + R"(, "BombObjects": )" + refs("Bombs", "B") + R"(,
            "CakeObjects": )" +
           refs("Cake", "C") + R"(, "DumplingObjects": )" + refs("Dumpling", "U") + R"(,
            "BlurEffectRoot": {"ref": "Blur"}}},
            {"type": "engine::BoxCollider2D", "fields": {"size": {"x": 1, "y": 1}}}],
        "children": [
            {"name": "Picture", "components": [{"type": "engine::SpriteRenderer"}]},
            {"name": "Delete", "children": [)" +
           five("D") + R"(]},
            {"name": "Selected"},
            {"name": "Bombs", "children": [)" +
           five("B") + R"(]},
            {"name": "Gems", "children": [)" +
           five("G") + R"(]},
            {"name": "Cake", "children": [)" +
           five("C") + R"(]},
            {"name": "Dumpling", "children": [)" +
           five("U") + R"(]},
            {"name": "Blur"}]}})";
}

// Each test starts with 35 views on a 7 by 5 board. It raises the static view events, moves the
// manual clock and reads the nodes. Busy set, selected index, board state and hooks are static, so
// SetUp and TearDown reset or clear what would otherwise reach the next test.
class PawnViewAnimationTest : public presentationtest::PresentationFixture {
protected:
    // The PawnView type is registered before the pawn template naming it is parsed, and the board
    // is spawned last because that needs the gate's root, template and pictures.
    void SetUp() override {
        AddHeroSkillEffects();
        PresentationFixture::SetUp();
        PawnView::RegisterType();
        BattleUiView::ResetStaticFields();
        // The tests' times are sums of these values and the gate's intervals below: a swap takes
        // 0.3 s, each column away from the centre enters 0.2 s later, a fall takes 0.25 s, and a
        // view goes back to the pool 0.2 s after its soldier was due.
        BattlePaceSetting& pace = *setting.BattlePaceSetting;
        pace.PawnExchange = 0.3f;
        pace.PawnColDelay = 0.2f;
        pace.PawnFillDuration = 0.25f;
        pace.EliminateInterval = 0.2f;
        pace.TroopSpeed0 = 2;
        pace.SpeedA = 10;
        pace.SpeedMax = 12;
        gate = AddGateView();
        // The parent of the spawned views. DragBy and TapOn find pawns by the path
        // "GateView/Pawns/Pawn<index>", so this name and the one SpawnBoard gives have to agree
        // with them.
        gate->RootTransform = gate->GetNode()->CreateChild("Pawns");
        // These are the pause between the two legs of a refused swap, the length of the entry
        // move, the length of a rearrangement, and the wait between a gem's own delay and its
        // skill.
        gate->ReExchangeDelayIntervalField = 0.4f;
        gate->EnterIntervalField = 1;
        gate->RearrangeIntervalField = 0.5f;
        gate->GemTriggerIntervalField = 0.6f;
        gate->PawnNodeResource = Loaded("Battle/Templates/Pawn", PawnTemplateJson());
        // Loaded pictures of the red pawns.
        for (auto* slot :
             {&GateView::PawnNormalRed, &GateView::PawnBombRed, &GateView::PawnGemRed, &GateView::PawnNormalBlue}) {
            // The unit keeps a plain pointer to the sprite and the sprites vector owns it. The
            // slots are filled in the order of the list, which fixes the indices 0 to 3 used
            // below.
            sprites.push_back(std::make_unique<engine::Sprite>());
            *slot = std::make_shared<GateView::SpriteUnit>("p", nullptr, AssetBundleManager::UnloadEnum::NotAuto);
            (*slot)->Resource = sprites.back().get();
            (*slot)->Loaded = true;
        }
        sprites[0]->sheet = "Pawns/NormalRed";
        sprites[1]->sheet = "Pawns/BombRed";
        sprites[2]->sheet = "Pawns/GemRed";
        // A sprite with a sheet and a name has the address "sheet[name]", here
        // "Pawns/Atlas[NormalBlue]". The three above have no name set, and their address is the
        // sheet alone.
        sprites[3]->sheet = "Pawns/Atlas";
        sprites[3]->name = "NormalBlue";
        // The hook captures this fixture, so TearDown has to clear it before the fixture is
        // destroyed.
        StartupHooks::SoundManagerPlayBaseSound = [this](const std::string& key) { sounds.push_back(key); };
        // 1080 pixels wide: a drag of 77 pixels asks for a swap. The camera that touches reach the pawns
        // through sees the board's centre at the screen's.
        h.Engine().GetApplication().SetScreenSize(1080, 1920);
        engine::Node* camera = scene->CreateRoot("Camera");
        camera->Rect().SetLocalPosition({0, 0, -10});
        camera->AddComponent<engine::Camera>()->orthographicSize = 10;
        camera->AddComponent<engine::Physics2DRaycaster>();
        SpawnBoard(true);
    }
    // Clearing the tutorial hook here and not in the hint test that sets it means it goes even if
    // that test stops early on a failed ASSERT.
    void TearDown() override {
        StartupHooks::SoundManagerPlayBaseSound = nullptr;
        BattleFeatureHooks::CurTutorialIsForced = nullptr;
        ViewHelper::ResetStaticFields();
        BattleUiView::ResetStaticFields();
        PresentationFixture::TearDown();
        AssetBundleManager::ResetStaticFields();
    }

    // Makes a handle that already counts as loaded, so no load has to run. The handle's Resource
    // points into the templates vector, which therefore has to outlive any use of the handle.
    GateView::TemplateHandle Loaded(const std::string& address, const std::string& json) {
        templates.push_back(engine::Template::Parse(json, address));
        auto handle =
            std::make_shared<GateView::TemplateUnit>(address, nullptr, AssetBundleManager::UnloadEnum::NotAuto);
        handle->Resource = templates.back().get();
        handle->Loaded = true;
        return handle;
    }
    static std::shared_ptr<PawnElement> Pawn(T type = T::Normal, ElementEnum colour = ElementEnum::Red,
                                             S status = S::Normal) {
        return std::make_shared<PawnElement>(type, colour, status);
    }
    // The view registered at the cell, bound to the pawn there.
    PawnView* Spawn(int32_t x, int32_t y, std::shared_ptr<PawnElement> pawn = Pawn()) {
        // No view is taken from the pool here: the one SpawnBoard registered at the cell is bound
        // again. The index runs along the rows, so (2, 1) is 2 + 7 * 1 = 9. The model's cell is
        // not written, and a test that needs both to agree sets the model as well.
        PawnView* view = gate->GetPawnViewFromIndex(x + 7 * y);
        view->SetData(x, y, std::move(pawn), true);
        return view;
    }
    // The 35 views of the model's board from the pool, registered in index order, each bound to its cell.
    void SpawnBoard(bool refresh) {
        for (int32_t y = 0; y < 5; ++y)
            for (int32_t x = 0; x < 7; ++x) {
                // The pawn passed here is replaced two lines on, where SetData without a pawn
                // binds the view to the model's pawn at the cell.
                PawnView* view = gate->SpawnPawnView(x, y, Pawn(), refresh);
                // A fatal failure returns from this function and not from the test that called it,
                // so the test goes on with a partly spawned board.
                ASSERT_NE(view, nullptr);
                view->SetData(x, y, refresh);
                // The name records the cell at spawn time and does not follow a view that later
                // moves, so DragBy and TapOn find a view by where it was spawned.
                view->GetNode()->SetName("Pawn" + std::to_string(x + 7 * y));
            }
    }
    // Every view back in the pool, and a new board taken from it.
    void RespawnBoard() {
        // Animations cut short by the end of a case may have left views in the busy set, and these
        // would otherwise count as busy on the next board.
        GateView::BusyPawnViews.clear();
        for (int32_t i = 0; i < 35; ++i) ViewHelper::Despawn(gate->GetPawnViewFromIndex(i));
        // The first loop finds views through their registered index. This one catches what still
        // hangs under the root, such as a view whose cell was taken over when another view was
        // bound there.
        for (engine::Node* child : gate->RootTransform.Get()->Children()) ViewHelper::Despawn(child);
        SpawnBoard(true);
    }
    void Advance(double seconds) { h.StepSeconds(seconds, kDt); }
    // A person's drag of the pawn at the index by (dx, dy) screen pixels, y upwards.
    void DragBy(int32_t index, float dx, float dy) {
        const std::string path = "GateView/Pawns/Pawn" + std::to_string(index);
        const engine::Vector2 from = h.ScreenCentre(path);
        h.Drag(path, from, {from.x + dx, from.y + dy});
        h.Step();
    }
    void TapOn(int32_t index) {
        h.Tap("GateView/Pawns/Pawn" + std::to_string(index));
        h.Step();
    }
    // What the Red hero's skill (no visual effect) shows when played whole with its mana spent.
    static std::vector<std::string> WholeSkill() {
        // The tests compare this list as a whole, so a missing, extra or reordered event fails
        // them. The mana loss is read from the hero, while the 40 lost by each of the three
        // enemies is fixed.
        return {"Mana hero0 " + std::to_string(-HeroAt(0)->MaxMana()),
                "ManaFull hero0",
                "Hp enemy0 -40",
                "Harm enemy0 -40 None HealthChange",
                "Hp enemy1 -40",
                "Harm enemy1 -40 None HealthChange",
                "Hp enemy2 -40",
                "Harm enemy2 -40 None HealthChange"};
    }
    // Shown dereferences the result, so a path has to name a node of the pawn template.
    static engine::Node* Child(PawnView* view, const std::string& path) { return view->GetNode()->Find(path); }
    static bool Shown(PawnView* view, const std::string& path) { return Child(view, path)->ActiveSelf(); }
    static engine::SpriteRenderer* Picture(PawnView* view) { return view->SpriteRenderer.Get(); }
    // Compares x and y and leaves z out. The row may lie outside the board: tests pass rows such
    // as 8 or 18 to name the places below it where views wait or start.
    static bool At(PawnView* view, int32_t x, int32_t y) {
        const engine::Vector3 p = view->GetNode()->Rect().LocalPosition();
        const engine::Vector3 cell = PawnView::GetLocalPosition(x, y);
        return std::abs(p.x - cell.x) < 1e-4f && std::abs(p.y - cell.y) < 1e-4f;
    }
    static std::shared_ptr<PawnEliminateInfo> Info(int32_t x, int32_t y, std::shared_ptr<PawnElement> pawn,
                                                   std::optional<std::vector<Coordinate>> affected = std::nullopt) {
        auto info =
            std::make_shared<PawnEliminateInfo>(x, y, std::move(pawn), std::nullopt, std::move(affected), nullptr);
        // An attack result without entries, so the soldier carries no hits. Tests that need hits
        // or a skill fill them in on the returned info before raising the event.
        info->AttackResult = std::make_shared<NewAttackResult>();
        return info;
    }
    // A soldier template, as the gate view loads it, so that launched soldiers fly figures.
    void LoadSoldierTemplate() {
        // The atlas and the pictures of the two avatars are put in place before Load runs, which
        // is then given two frames to finish.
        h.Content().Put(AssetBundleManager::kSpriteAtlasAsset, "{}");
        for (const char* avatar : {"a/troop_red", "a/troop_blue"}) h.Content().Put(avatar, "sprite");
        const std::string address = "Battle/Templates/Soldier";
        h.Content().Put(address, R"({"format": "template/1", "root": {"name": "Soldier",
            "components": [{"type": "engine::SpriteRenderer"}]}})");
        soldierTemplate =
            std::make_shared<ResourceUnit<engine::Template>>(address, nullptr, AssetBundleManager::UnloadEnum::NotAuto);
        soldierTemplate->Load();
        h.StepFrames(2);
        // The static takes a plain pointer, so the soldierTemplate member has to keep the unit
        // alive for as long as soldiers may launch.
        ViewHelper::GateViewTemplates.SoldierResource = soldierTemplate.get();
    }

    // A monster view for the unit, its bottom anchor at world height y, with its weak point in the column.
    MonsterView* AddMonsterView(const std::shared_ptr<BattleUnit>& unit, float y, int32_t weakPointColumn) {
        engine::Node* node = scene->CreateRoot("Monster" + unit->Guid);
        auto* view = node->AddComponent<MonsterView>();
        engine::Node* bottom = node->CreateChild("Bottom");
        bottom->Rect().SetPosition({0, y, 0});
        view->NormalMonsterBottom = bottom;
        view->ModelView().BattleUnitMVO = std::make_shared<BattleUnitModelViewObject>(*unit);
        // The weak point is set on the view's own object, which was built from the unit just
        // above. The model's unit is not written.
        view->ModelView().BattleUnitMVO->WeakPointIndex = weakPointColumn;
        // Registered under the unit's Guid, the same key the hit counter uses.
        MonsterView::MonsterViewDictionary[unit->Guid] = view;
        return view;
    }
    // An elimination whose soldier hits the first enemy for 10 and carries the stun refresh of a third hit.
    static std::shared_ptr<PawnEliminateInfo> Hitting(int32_t x, int32_t y, std::shared_ptr<PawnElement> pawn) {
        // The health change is marked Blue while the tests launch Red pawns and expect "Attacked
        // enemy0 normal Red". A soldier that took its colour from the result and not from its pawn
        // would therefore be noticed.
        auto info = Info(x, y, std::move(pawn));
        auto unit = EnemyAt(0);
        info->AttackResult->NormalAttackResults = ActionResultList{
            std::make_shared<ActionResult>(unit, HealthChange{AttackResultEnum::Hit, 100, 90, -10, ElementEnum::Blue},
                                           ActionResultType::Health, true)};
        // Every info made here carries the stun refresh, whichever hit it turns out to be. Whether
        // it plays is decided on arrival from the counted hits, so three such soldiers still give
        // one "Stunned" line.
        info->AttackResult->RefreshStunnedStateResult =
            ActionResultList{std::make_shared<ActionResult>(unit, true, ActionResultType::StunnedRefresh, false)};
        return info;
    }

    // The node belongs to the scene, so this is a plain pointer.
    GateView* gate = nullptr;
    // Owns the templates that the handles made by Loaded point to.
    std::vector<std::unique_ptr<engine::Template>> templates;
    std::vector<std::unique_ptr<engine::Sprite>> sprites;
    std::shared_ptr<ResourceUnit<engine::Template>> soldierTemplate;
    // The keys of the sounds played, in order. Tests that run several phases or cases clear it
    // between them.
    std::vector<std::string> sounds;
};

TEST_F(PawnViewAnimationTest, ABindingShowsThePawnsLookAndPlacesTheViewOnItsCellOrFiveRowsBelow) {
    struct Case {
        const char* name;
        T type;
        ElementEnum colour;
        S status;
        bool picture;
        const char* shownRoot;  // null: no special root
        const char* variant;
        const char* address;
    };
    // A plain pawn shows the picture. A bomb or gem hides it and shows one special root with a
    // single variant, chosen by colour: Yellow 1, Purple 2, Red 3, Green 5. The Food status sends
    // a bomb to the Dumpling root and a gem to the Cake root.
    const Case cases[] = {
        {"normal red", T::Normal, ElementEnum::Red, S::Normal, true, nullptr, nullptr, "Pawns/NormalRed"},
        {"normal blue from a sheet", T::Normal, ElementEnum::Blue, S::Normal, true, nullptr, nullptr,
         "Pawns/Atlas[NormalBlue]"},
        {"bomb", T::Bomb, ElementEnum::Red, S::Normal, false, "Bombs", "Bombs/B3", nullptr},
        {"gem", T::Gem, ElementEnum::Green, S::Normal, false, "Gems", "Gems/G5", nullptr},
        {"food bomb", T::Bomb, ElementEnum::Yellow, S::Food, false, "Dumpling", "Dumpling/U1", nullptr},
        {"food gem", T::Gem, ElementEnum::Purple, S::Food, false, "Cake", "Cake/C2", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A reused view that showed a blurred, darkened gem before.
        PawnView* view = Spawn(2, 1, Pawn(T::Gem, ElementEnum::Blue, S::Blur));
        // Binding alone does not blur, so the refresh is needed to leave blur and half alpha
        // behind for the next binding to clear. The colour event does the same for the tint.
        AbstractBattleViewEvent::RefreshPawnEvent.Invoke(view->Index());
        GateView::PawnChangeColorEvent.Invoke(engine::Color{0.5f, 0.5f, 0.5f, 1});
        // Binding to another cell also registers the view there: (4, 3) is 4 + 7 * 3 = 25.
        view->SetData(4, 3, Pawn(c.type, c.colour, c.status), true);
        EXPECT_TRUE(At(view, 4, 3));
        EXPECT_EQ(gate->GetPawnViewFromIndex(25), view);
        EXPECT_FLOAT_EQ(view->Alpha(), 1) << "the blur comes with a refresh only";
        EXPECT_FALSE(Shown(view, "Blur"));
        EXPECT_EQ(Picture(view)->color, (engine::Color{1, 1, 1, 1}));
        EXPECT_EQ(Picture(view)->Enabled(), c.picture);
        if (c.address) {
            EXPECT_EQ(Picture(view)->sprite.address, c.address);
        }
        for (const char* root : {"Bombs", "Gems", "Dumpling", "Cake"}) {
            const bool shown = c.shownRoot && std::string(root) == c.shownRoot;
            EXPECT_EQ(Shown(view, root), shown) << root;
            if (!shown) continue;
            // Goes through all five variants, so one left on from the earlier gem fails as surely
            // as a missing one.
            for (engine::Node* variant : Child(view, root)->Children())
                EXPECT_EQ(variant->ActiveSelf(), variant == Child(view, c.variant)) << variant->Name();
        }
        // With refresh off, the view waits below the board for its entry: row 3 + 5 = 8.
        view->SetData(4, 3, Pawn(c.type, c.colour, c.status), false);
        EXPECT_TRUE(At(view, 4, 8)) << "five rows below";
        // The view has taken over cell 25 and left another view unregistered, so the next case
        // needs a whole board again.
        RespawnBoard();
    }
}

TEST_F(PawnViewAnimationTest, BindingToACellTakesTheModelsPawnAndAnEmptyOrOffBoardCellChangesNothing) {
    PawnView* view = Spawn(0, 0);
    const auto& model = AbstractBattleCommand::PawnsData().GetBattleElement(5, 2);
    view->SetData(5, 2, true);
    EXPECT_EQ(view->PawnElement(), model);
    // 5 + 7 * 2 = 19.
    EXPECT_EQ(view->Index(), 19);

    // Index 34 is the cell (6, 4), which gives the loop below its empty cell.
    AbstractBattleCommand::PawnsData().SetBattleElement(34, nullptr);
    // Column 7 of row 0 would come out as index 7, a valid cell that belongs to (0, 1). The bounds
    // therefore have to be checked on x and y, since the index alone would let it pass.
    for (auto [x, y] : {std::pair{6, 4}, std::pair{7, 0}, std::pair{0, -1}}) {
        view->SetData(x, y, true);
        EXPECT_EQ(view->Index(), 19) << x << "," << y;
        EXPECT_EQ(view->PawnElement(), model);
    }
}

// Each handler acts only for the view its condition names: at the event's cell, and active (the blur refresh
// asks for the index alone, the hint withdrawal for nothing).
TEST_F(PawnViewAnimationTest, EachHandlerActsOnlyUnderItsCondition) {
    using E = AbstractBattleViewEvent;
    struct Case {
        const char* name;
        // Raises the event aimed at cell (x, y).
        std::function<void(int32_t x, int32_t y)> raise;
        // The event's effect on the view, looked at right after raising it and one second later.
        std::function<bool(PawnView*)> acted;
        // An event aimed at another cell must leave the view alone when this is set. When it is
        // not, the event carries no cell or ignores it, and the view acts in that run too.
        bool needsCell;
        // An inactive view must ignore the event when this is set. The blur refresh is the one
        // case without it, so there an inactive view still has to change.
        bool needsActive;
    };
    auto busy = [](PawnView* v) { return v->IsBusy(); };
    // Cases that need a neighbour take the cell to the right, or the one to the left in column 6,
    // so the second cell stays on the board.
    const Case cases[] = {
        {"swap", [](int32_t x, int32_t y) { E::PawnsExchangeEvent.Invoke(x, y, x == 6 ? x - 1 : x + 1, y); }, busy,
         true, true},
        {"elimination",
         [](int32_t x, int32_t y) { E::PawnEliminateEvent.Invoke(Info(x, y, Pawn()), 0.5f, 0.5f, 3, 1); }, busy, true,
         true},
        {"fall",
         [](int32_t x, int32_t y) {
             // The values are column, old row and new row. For the view at (3, 2) the fall ends in
             // row 1, which acted reads back. Aimed at (1, 4), it moves another view to row 3 and
             // this one stays in row 2.
             E::PawnFallEvent.Invoke(FallInfo{x, y, y - 1});
         },
         [](PawnView* v) { return v->Y() == 1; }, true, true},
        {"rearrangement", [](int32_t x, int32_t y) { E::PawnRearrangeEvent.Invoke(x, y, 0, 0); }, busy, true, true},
        {"generation", [](int32_t x, int32_t y) { E::PawnGenerateEvent.Invoke(x, y, Pawn(T::Bomb)); },
         [](PawnView* v) { return v->PawnElement()->GdsEnumPawnType == T::Bomb; }, true, true},
        {"entry", [](int32_t, int32_t) { E::PawnsEnterEvent.Invoke(); }, busy, false, true},
        {"blur refresh", [](int32_t x, int32_t y) { E::RefreshPawnEvent.Invoke(x + 7 * y); },
         [](PawnView* v) { return v->Alpha() == PawnView::BlurAlpha; }, true, false},
        {"despawn", [](int32_t, int32_t) { GateView::DespawnPawnsOrMonsterEvent.Invoke(); },
         [](PawnView* v) {
             // A despawned view is recognised by its new parent, the pool's node.
             return v->GetNode()->Parent() != nullptr && v->GetNode()->Parent()->Name() == "ObjectPool";
         },
         false, true},
        {"colour",
         [](int32_t, int32_t) {
             GateView::PawnChangeColorEvent.Invoke(engine::Color{0.2f, 0.3f, 0.4f, 1});
         },
         [](PawnView* v) { return v->SpriteRenderer.Get()->color.r == 0.2f; }, false, true},
        {"hint", [](int32_t x, int32_t y) { BattleUiView::StartHintEvent.Invoke(x, y); },
         [](PawnView* v) { return v->HintSequence() != nullptr; }, true, true},
        {"refused swap",
         [](int32_t x, int32_t y) { PawnView::_exchangeFailEvent.Invoke(x == 6 ? x - 1 : x + 1, y, x, y); }, busy, true,
         true},
        {"selection", [](int32_t x, int32_t y) { PawnView::SetSelectedIndex(x + 7 * y); },
         [](PawnView* v) { return Shown(v, "Selected"); }, true, true},
    };
    for (const Case& c : cases) {
        for (const char* where : {"own cell", "other cell", "inactive"}) {
            SCOPED_TRACE(std::string(c.name) + ", " + where);
            // The pawn has the Blur status in every run, because a refresh changes the alpha only
            // of a pawn that has it.
            PawnView* view = Spawn(3, 2, Pawn(T::Normal, ElementEnum::Red, S::Blur));
            const bool inactive = std::string(where) == "inactive";
            const bool other = std::string(where) == "other cell";
            if (inactive) view->GetNode()->SetActive(false);
            // The view stands at (3, 2), index 17. The other cell is (1, 4), index 29, which
            // shares neither row nor column with it. The inactive run aims at the view's own cell,
            // so that activity is the one condition not met.
            c.raise(other ? 1 : 3, other ? 4 : 2);
            // For example, the colour event aimed elsewhere is still expected to act, since it
            // needs no cell, while a hint aimed elsewhere is not.
            const bool expected = !(other && c.needsCell) && !(inactive && c.needsActive);
            EXPECT_EQ(c.acted(view), expected);
            Advance(1.5);
            // Looked at again only where nothing should happen, to catch a late effect. Where the
            // event did act, a short move such as the 0.3 s swap is over by now and the view is no
            // longer busy.
            if (!expected) {
                EXPECT_FALSE(c.acted(view)) << "later";
            }
            // A hint repeats until it is stopped and the selected index is static, so both are
            // ended before the next run.
            BattleUiView::StopHintEvent.Invoke();
            PawnView::SetSelectedIndex(-1);
            RespawnBoard();
        }
    }
}

// The two views trade index and registration as soon as the event is raised, before either node
// has moved. Only the positions take time: 0.25 s is short of PawnExchange's 0.3 and 0.33 s is
// past it.
TEST_F(PawnViewAnimationTest, ASwapMovesBothViewsToEachOthersCellsAndTheMovedOneSetsTheBoardState) {
    PawnView* moved = Spawn(2, 2);
    PawnView* neighbour = Spawn(2, 1);
    GateView::PawnBoardStateEnum = PawnBoardStateEnum::Idle;
    AbstractBattleViewEvent::PawnsExchangeEvent.Invoke(2, 2, 2, 1);
    EXPECT_EQ(GateView::PawnBoardStateEnum, PawnBoardStateEnum::Exchange);
    EXPECT_EQ(moved->Index(), 9);
    EXPECT_EQ(neighbour->Index(), 16);
    EXPECT_EQ(gate->GetPawnViewFromIndex(9), moved);
    EXPECT_EQ(gate->GetPawnViewFromIndex(16), neighbour);
    EXPECT_TRUE(moved->IsBusy());
    EXPECT_TRUE(neighbour->IsBusy());

    Advance(0.25);
    EXPECT_FALSE(At(moved, 2, 1));
    Advance(0.08);
    EXPECT_TRUE(At(moved, 2, 1));
    EXPECT_TRUE(At(neighbour, 2, 2));
    EXPECT_FALSE(moved->IsBusy());
    EXPECT_FALSE(neighbour->IsBusy());
}

// A person drags a pawn towards a neighbour with which it forms no line: the model refuses, and both pawns
// move to each other's cells and back while the board waits for them.
TEST_F(PawnViewAnimationTest, ARefusedSwapMovesBothPawnsThereAndBackAndHoldsTheBoardUntilBothAreHome) {
    // The index of a pawn whose swap with its right neighbour is refused, negative if there is
    // none. The neighbour is then from + 1 in the same row.
    const int32_t from = testsupport::BattleFixture::FirstRefusedRightSwap();
    ASSERT_GE(from, 0) << "the fixture board has a refused swap";
    const int32_t x = from % 7, y = from / 7;
    PawnView* moved = gate->GetPawnViewFromIndex(from);
    PawnView* neighbour = gate->GetPawnViewFromIndex(from + 1);
    // Holds the shared pointers themselves, so the checks at the end compare identity: an equal
    // pawn put in its place would not pass.
    const auto movedPawn = AbstractBattleCommand::PawnsData().GetBattleElement(x, y);
    const auto neighbourPawn = AbstractBattleCommand::PawnsData().GetBattleElement(x + 1, y);
    GateView::PawnBoardStateEnum = PawnBoardStateEnum::Idle;
    std::vector<std::vector<int32_t>> refused;
    auto heard = PawnView::_exchangeFailEvent.Subscribe([&](int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
        refused.push_back({x0, y0, x1, y1});
    });

    // 100 pixels is past the 77 that ask for a swap on this screen width.
    DragBy(from, 100, 0);
    // The whole list is compared, so a drag that raised the refusal twice would fail.
    EXPECT_EQ(refused, (std::vector<std::vector<int32_t>>{{x, y, x + 1, y}}));
    EXPECT_EQ(sounds, std::vector<std::string>{"MoveError"});
    EXPECT_EQ(GateView::PawnBoardStateEnum, PawnBoardStateEnum::Exchange);
    EXPECT_TRUE(moved->IsBusy());
    EXPECT_TRUE(neighbour->IsBusy());

    // PawnExchange 0.3 there, ReExchangeDelayInterval 0.4 in place, 0.3 back.
    Advance(0.31);
    EXPECT_TRUE(At(moved, x + 1, y));
    EXPECT_TRUE(At(neighbour, x, y));
    Advance(0.35);
    EXPECT_TRUE(At(moved, x + 1, y)) << "waits before it moves back";
    EXPECT_TRUE(At(neighbour, x, y));
    // 0.96 s of the 1.0 s that the three stages take together, so both views are between the
    // cells.
    Advance(0.3);
    EXPECT_FALSE(At(moved, x, y));
    EXPECT_NE(GateView::PawnBoardStateEnum, PawnBoardStateEnum::Idle) << "both are still on their way home";
    Advance(0.06);
    EXPECT_TRUE(At(moved, x, y));
    EXPECT_TRUE(At(neighbour, x + 1, y));
    EXPECT_TRUE(GateView::BusyPawnViews.empty());
    // The busy set is empty already, and the board's wait gets one more frame to notice this and
    // set the state.
    h.Step();
    EXPECT_EQ(GateView::PawnBoardStateEnum, PawnBoardStateEnum::Idle);
    // Nothing moved in the bookkeeping or in the model.
    EXPECT_EQ(moved->Index(), from);
    EXPECT_EQ(gate->GetPawnViewFromIndex(from + 1), neighbour);
    EXPECT_EQ(AbstractBattleCommand::PawnsData().GetBattleElement(x, y), movedPawn);
    EXPECT_EQ(AbstractBattleCommand::PawnsData().GetBattleElement(x + 1, y), neighbourPawn);
}

// Taps move the selection frame: only the selected cell's view shows it, and a swap request takes it off.
TEST_F(PawnViewAnimationTest, TheSelectionFrameFollowsTheTappedPawnAndASwapRequestTakesItOff) {
    // Index 8 is (1, 1), far from the other two, while 24 and 25 are (3, 3) and (4, 3), side by
    // side. Model and view get the same pawn, so both agree about what a tap touches.
    for (int32_t i : {8, 24, 25}) {
        auto pawn = Pawn(T::Normal, i == 24 ? ElementEnum::Blue : ElementEnum::Red);
        AbstractBattleCommand::PawnsData().SetBattleElement(i, pawn);
        Spawn(i % 7, i / 7, pawn);
    }
    GateView::PawnBoardStateEnum = PawnBoardStateEnum::Idle;
    // Looks at all 35 views, so a frame left on the previously selected pawn shows up as a second
    // index.
    auto framed = [&] {
        std::vector<int32_t> shown;
        for (int32_t i = 0; i < 35; ++i)
            if (Shown(gate->GetPawnViewFromIndex(i), "Selected")) shown.push_back(i);
        return shown;
    };
    EXPECT_TRUE(framed().empty());
    TapOn(8);
    EXPECT_EQ(framed(), std::vector<int32_t>{8});
    TapOn(24);
    EXPECT_EQ(framed(), std::vector<int32_t>{24}) << "a pawn far from the selected one takes the frame";
    // A tap beside the selected pawn asks for a swap of 24 and 25. The frame goes and the
    // selection is cleared without 25 becoming selected.
    TapOn(25);
    EXPECT_TRUE(framed().empty());
    EXPECT_EQ(PawnView::SelectedIndex(), -1);
}

TEST_F(PawnViewAnimationTest, TheInitialBoardEntersFromTheCentreColumnOutwardsFromTenRowsBelowEachRow) {
    std::vector<PawnView*> views;
    for (int32_t i = 0; i < 35; ++i) views.push_back(gate->GetPawnViewFromIndex(i));
    // Puts the board in the state of a new one, with each view waiting five rows below its cell.
    for (PawnView* view : views) view->SetData(view->X(), view->Y(), false);
    for (PawnView* view : views) EXPECT_TRUE(At(view, view->X(), view->Y() + 5)) << view->Index();

    AbstractBattleViewEvent::PawnsEnterEvent.Invoke();
    std::vector<float> start;
    for (PawnView* view : views) {
        // The start is y + 10 rows below the view's own cell: row 0 starts at row 10 and row 4 at
        // row 18. Lower rows thus travel further in the same one second.
        EXPECT_TRUE(At(view, view->X(), 2 * view->Y() + 10)) << view->Index();
        start.push_back(view->GetNode()->Rect().LocalPosition().y);
    }
    EXPECT_EQ(GateView::BusyPawnViews.size(), 35u);

    // The moment each view first leaves its start, and reaches its cell.
    std::map<int32_t, double> left, arrived;
    // 200 frames make 2 s, past the outermost columns' end at 0.6 + 1 = 1.6 s.
    for (int frame = 1; frame <= 200; ++frame) {
        Advance(kDt);
        const double elapsed = frame * kDt;
        for (PawnView* view : views) {
            const int32_t i = view->Index();
            // An exact comparison, so the first change of any size counts as leaving. start can be
            // read by index because the views were gathered in index order and an entry does not
            // change it.
            if (!left.contains(i) && view->GetNode()->Rect().LocalPosition().y != start[i]) left[i] = elapsed;
            if (!arrived.contains(i) && At(view, view->X(), view->Y())) arrived[i] = elapsed;
        }
    }
    for (PawnView* view : views) {
        SCOPED_TRACE(view->Index());
        // Column 3 starts at once, columns 2 and 4 after 0.2 s, and columns 0 and 6 after 0.6 s.
        const double columnStart = 0.2 * std::abs(view->X() - 3);
        ASSERT_TRUE(left.contains(view->Index()));
        // A move is first visible one frame after it starts, which is the added kDt. The tolerance
        // of one and a half frames covers the rounding of the timers to frames.
        EXPECT_NEAR(left[view->Index()], columnStart + kDt, kDt * 1.5);
        ASSERT_TRUE(arrived.contains(view->Index()));
        EXPECT_NEAR(arrived[view->Index()], columnStart + 1, kDt * 1.5);
    }
    EXPECT_TRUE(GateView::BusyPawnViews.empty());
}

TEST_F(PawnViewAnimationTest, TheBoardStaysBusyUntilTheOuterColumnsHaveEntered) {
    // The wait for the busy views leads from Generate to Idle.
    GateView::PawnBoardStateEnum = PawnBoardStateEnum::Generate;
    AbstractBattleViewEvent::PawnsEnterEvent.Invoke();
    GateView::StartWaitToCompleteRoutine();
    // The outer columns arrive at 0.6 + 1 = 1.6 s, so 1.55 s is just before it and 1.65 s just
    // after. The centre column has been home since 1.0 s.
    Advance(1.55);
    EXPECT_EQ(GateView::PawnBoardStateEnum, PawnBoardStateEnum::Generate);
    EXPECT_FALSE(gate->GetPawnViewFromIndex(3)->IsBusy()) << "the centre column is home";
    EXPECT_TRUE(gate->GetPawnViewFromIndex(0)->IsBusy());
    Advance(0.1);
    EXPECT_EQ(GateView::PawnBoardStateEnum, PawnBoardStateEnum::Idle);
}

TEST_F(PawnViewAnimationTest, ABombBlastsAfterItsDelayLosesItsPictureFor092sAndPlaysItsSkillAfterBombReact) {
    // Fire and crosses from templates of the gate view.
    auto fire = Loaded("Battle/Fire", R"({"format": "template/1", "root": {"name": "Fire"}})");
    auto cross = Loaded("Battle/Cross", R"({"format": "template/1", "root": {"name": "Cross"}})");
    ViewHelper::GateViewTemplates.BombFireResource = fire.get();
    ViewHelper::GateViewTemplates.PawnRedCrossResource = cross.get();
    ViewEventRecorder recorder(UnitNames());

    auto bomb = Pawn(T::Bomb);
    PawnView* view = Spawn(0, 2, bomb);
    // The bomb's sprite as the blast finds it.
    Picture(view)->sprite = {"Pawns/BombRed"};
    auto info = Info(0, 2, bomb);
    info->SkillResult = Cast(0);
    // BombReact 0.4: the skill 0.5 s after the event.
    AbstractBattleViewEvent::PawnEliminateEvent.Invoke(info, 0.1f, 2.0f, 1, 1);
    // Drops what was recorded up to now, so the later checks see only what the timers bring.
    recorder.Take();
    EXPECT_TRUE(view->IsBusy());
    // The elimination opens the counter of hits per enemy, which soldiers add to when they arrive.
    ASSERT_TRUE(AbstractBattleViewEvent::BeAttackedBattleUnitDictionary.has_value());

    // Counts active children only, so a fire that has gone back to the pool no longer shows up
    // here.
    auto fires = [&] {
        std::vector<std::string> names;
        for (engine::Node* child : view->GetNode()->Children())
            if ((child->Name() == "Fire" || child->Name() == "Cross") && child->ActiveSelf())
                names.push_back(child->Name());
        return names;
    };
    Advance(0.08);
    EXPECT_TRUE(sounds.empty());
    EXPECT_TRUE(fires().empty());
    Advance(0.04);
    EXPECT_EQ(sounds, (std::vector<std::string>{"BlitzBallAppear"}));
    // Column 0, row 2: the cross and the fires to the right, up and down.
    EXPECT_EQ(fires(), (std::vector<std::string>{"Cross", "Fire", "Fire", "Fire"}));
    EXPECT_TRUE(Shown(view, "Bombs"));

    Advance(0.23);  // 0.35: 0.25 after the fire
    EXPECT_TRUE(Shown(view, "Bombs"));
    EXPECT_EQ(Picture(view)->sprite.address, "Pawns/BombRed");
    EXPECT_TRUE(recorder.lines.empty());
    Advance(0.04);  // 0.39
    // The bomb's special root and the picture's sprite go together, although the picture itself is
    // switched off for a bomb.
    EXPECT_FALSE(Shown(view, "Bombs"));
    EXPECT_EQ(Picture(view)->sprite.address, "");
    Advance(0.13);  // 0.52: the skill
    EXPECT_EQ(recorder.Take(), WholeSkill());

    Advance(0.75);  // 1.27
    EXPECT_EQ(fires().size(), 4u);
    EXPECT_EQ(Picture(view)->sprite.address, "");
    Advance(0.04);  // 1.31: 0.92 after the picture went
    EXPECT_TRUE(fires().empty()) << "the fire is back in the pool";
    EXPECT_EQ(Picture(view)->sprite.address, "Pawns/BombRed");
    EXPECT_TRUE(view->IsBusy()) << "until the batch's largest delay and the elimination interval";
}

TEST_F(PawnViewAnimationTest, AGemsLightningGoesToTheAffectedCellsAndItsSkillWaitsForTheTriggerInterval) {
    // No lightning effect in the scene: the lightning is shown by its sound only.
    ViewEventRecorder recorder(UnitNames());
    auto gem = Pawn(T::Gem);
    Spawn(3, 2, gem);
    // The two cells the gem hit. With none, as in the second half of this test, there is no
    // lightning and no sound.
    auto info = Info(3, 2, gem, std::vector<Coordinate>{{3, 1}, {4, 2}});
    info->SkillResult = Cast(0);
    // Everything counts from the gem's own delay of 0.2: the sound comes between 0.18 and 0.22 s,
    // and the skill at 0.2 + 0.6 = 0.8 s, between the looks at 0.77 and 0.82.
    AbstractBattleViewEvent::PawnEliminateEvent.Invoke(info, 0.2f, 0.2f, 3, 1);
    recorder.Take();
    Advance(0.18);
    EXPECT_TRUE(sounds.empty());
    Advance(0.04);
    EXPECT_EQ(sounds, (std::vector<std::string>{"TriggerBlitzBall"}));
    Advance(0.55);  // 0.77: GemTriggerInterval 0.6 + 0.2 not yet
    EXPECT_TRUE(recorder.Take().empty());
    Advance(0.05);
    EXPECT_EQ(recorder.Take(), WholeSkill());

    // A gem that affected nothing plays no lightning.
    sounds.clear();
    // An empty list of affected cells is passed explicitly, with no delay, so 0.3 s would be ample
    // for the sound to come.
    Spawn(5, 2, gem);
    AbstractBattleViewEvent::PawnEliminateEvent.Invoke(Info(5, 2, gem, std::vector<Coordinate>{}), 0, 0, 1, 1);
    Advance(0.3);
    EXPECT_TRUE(sounds.empty());
}

// A reset of the gate view (a replay started over, a new battle) within an elimination's timers drops them:
// neither the sounds, the fire nor the skill of the old battle come after it, and a fire already shown still
// goes back to the pool.
TEST_F(PawnViewAnimationTest, AResetWithinAnEliminationsTimersDropsThemAndReturnsTheFireShown) {
    auto fire = Loaded("Battle/Fire", R"({"format": "template/1", "root": {"name": "Fire"}})");
    ViewHelper::GateViewTemplates.BombFireResource = fire.get();
    struct Case {
        const char* name;
        T type;
        double resetAfter;
        std::vector<std::string> sounds;
    };
    // The bomb's fire comes at 0.1 and its skill at 0.5; the gem's lightning at 0.1 and its skill at 0.7.
    const Case cases[] = {
        {"a bomb before its fire", T::Bomb, 0.05, {}},
        {"a bomb after its fire", T::Bomb, 0.2, {"BlitzBallAppear"}},
        {"a gem before its lightning", T::Gem, 0.05, {}},
        {"a gem after its lightning", T::Gem, 0.2, {"TriggerBlitzBall"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sounds.clear();
        auto pawn = Pawn(c.type);
        PawnView* view = Spawn(3, 2, pawn);
        // The gem needs an affected cell for its lightning; without one, the silence in its early
        // case would prove nothing.
        auto info = Info(3, 2, pawn, std::vector<Coordinate>{{3, 1}});
        info->SkillResult = Cast(0);
        ViewEventRecorder recorder(UnitNames());
        AbstractBattleViewEvent::PawnEliminateEvent.Invoke(info, 0.1f, 2.0f, 1, 1);
        recorder.Take();
        Advance(c.resetAfter);
        gate->ResetStates();
        auto fires = [&] {
            size_t shown = 0;
            for (engine::Node* child : view->GetNode()->Children())
                if (child->Name() == "Fire" && child->ActiveSelf()) ++shown;
            return shown;
        };
        const bool fireShown = fires() > 0;
        // Makes sure the case is what its name says: a fire is on show when the reset comes only
        // for the bomb that was given 0.2 s.
        EXPECT_EQ(fireShown, c.type == T::Bomb && c.resetAfter > 0.1);
        // Runs on to at least 1.55 s after the event, past the skills due at 0.5 and 0.7 and past
        // the moment, about 1.3, when a bomb's fire goes back.
        Advance(1.5);
        EXPECT_EQ(sounds, c.sounds);
        EXPECT_TRUE(recorder.Take().empty()) << "no skill of the old battle";
        EXPECT_EQ(fires(), 0u) << "the fire shown is back in the pool";
        SpawnBoard(true);
    }
}

TEST_F(PawnViewAnimationTest, AnEliminatedPawnSendsItsSoldierAfterTheLargestDelayUnlessBlurredThenGoesBackToThePool) {
    LoadSoldierTemplate();
    struct Case {
        const char* name;
        S status;
        bool soldier;
    };
    const Case cases[] = {{"normal", S::Normal, true}, {"food", S::Food, true}, {"blurred", S::Blur, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The lists are static, and a soldier of the previous case would spoil the count.
        PawnView::SoldierTransformList.clear();
        PawnView::SoldierTweenList.clear();
        auto pawn = Pawn(T::Normal, ElementEnum::Red, c.status);
        PawnView* view = Spawn(1, 3, pawn);
        auto info = Info(1, 3, pawn);
        // The soldier waits for the batch's largest delay, 0.5, and not for the pawn's own 0.1, so
        // soldiers of one batch leave together. It is not there at 0.48 s and is at 0.52 s.
        AbstractBattleViewEvent::PawnEliminateEvent.Invoke(info, 0.1f, 0.5f, 3, 2);
        Advance(0.48);
        EXPECT_TRUE(PawnView::SoldierTransformList.empty());
        EXPECT_TRUE(Shown(view, "Picture"));
        Advance(0.04);
        EXPECT_EQ(PawnView::SoldierTransformList.size(), c.soldier ? 1u : 0u);
        EXPECT_FALSE(Shown(view, "Picture"));
        // Red has the third variant here as well, as in the special roots.
        EXPECT_TRUE(Shown(view, "Delete/D3")) << "the red elimination look";
        EXPECT_FALSE(Shown(view, "Delete/D1"));
        EXPECT_TRUE(view->IsBusy());
        Advance(0.18);
        EXPECT_TRUE(view->GetNode()->ActiveSelf());
        // 0.74 s, just past 0.5 + 0.2. A blurred pawn sends no soldier but keeps to the same
        // times.
        Advance(0.04);  // EliminateInterval 0.2 after the soldier
        EXPECT_FALSE(view->GetNode()->ActiveSelf()) << "back in the pool";
        EXPECT_FALSE(view->IsBusy());
        Advance(2);
        RespawnBoard();
    }
}

TEST_F(PawnViewAnimationTest, AnEliminatedPawnOfAnUnknownTypeIsAnErrorAndLeavesTheBoardFree) {
    PawnView* view = Spawn(1, 1, Pawn(static_cast<T>(7)));
    // The exception reaches the caller of Invoke, so the type is checked as the event is handled
    // and not in a later timer. A view left in the busy set at this point would keep the board
    // waiting for it.
    EXPECT_THROW(AbstractBattleViewEvent::PawnEliminateEvent.Invoke(Info(1, 1, view->PawnElement()), 0, 0, 1, 1),
                 ArgumentOutOfRangeException);
    EXPECT_TRUE(GateView::BusyPawnViews.empty());
}

// A soldier whose launch fails (its target enemy of an unknown monster type, or without a fighter record)
// is logged; its view still goes back to the pool and the board returns to Idle.
TEST_F(PawnViewAnimationTest, ASoldierThatCannotLaunchIsLoggedAndItsViewStillGoesBackAndFreesTheBoard) {
    LoadSoldierTemplate();
    // Writes to the enemy's game data record, which outlives the case, so the type is remembered
    // here and put back at the end of each round.
    auto* record = const_cast<GdsAbstractFighter*>(EnemyAt(0)->GdsAbstractFighter());
    const GdsEnumMonsterType kept = record->Type;
    struct Case {
        const char* name;
        bool knownRecord;
    };
    const Case cases[] = {{"a monster type outside the known ones", true}, {"no fighter record", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<BattleUnit> target = EnemyAt(0);
        if (c.knownRecord) {
            record->Type = static_cast<GdsEnumMonsterType>(9);
        } else {
            // A copy of the enemy with an id that no record has. The enemy of the fixture battle
            // keeps its own id.
            auto unknown = std::make_shared<Enemy>(static_cast<const Enemy&>(*target));
            unknown->Id = "no such monster";
            target = unknown;
        }
        auto pawn = Pawn();
        PawnView* view = Spawn(2, 2, pawn);
        auto info = Info(2, 2, pawn);
        info->AttackResult->NormalAttackResults = ActionResultList{
            std::make_shared<ActionResult>(target, HealthChange{AttackResultEnum::Hit, 100, 90, -10, ElementEnum::Red},
                                           ActionResultType::Health, true)};
        testsupport::LogCapture log;
        GateView::PawnBoardStateEnum = PawnBoardStateEnum::EliminateOrTrigger;
        AbstractBattleViewEvent::PawnEliminateEvent.Invoke(info, 0, 0.1f, 1, 1);
        GateView::StartWaitToCompleteRoutine();
        // Past the largest delay of 0.1, when the soldier should have left.
        Advance(0.15);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "the soldier was not sent"));
        EXPECT_TRUE(PawnView::SoldierTransformList.empty());
        EXPECT_FALSE(Shown(view, "Picture")) << "the elimination look plays all the same";
        // 0.35 s, past 0.1 + 0.2: the way back to the pool keeps its time although the launch
        // failed.
        Advance(0.2);
        EXPECT_FALSE(view->GetNode()->ActiveSelf()) << "back in the pool";
        EXPECT_TRUE(GateView::BusyPawnViews.empty());
        // From EliminateOrTrigger the wait leads to Fill, whereas from Generate it leads to Idle.
        EXPECT_EQ(GateView::PawnBoardStateEnum, PawnBoardStateEnum::Fill);
        record->Type = kept;
        RespawnBoard();
    }
}

TEST_F(PawnViewAnimationTest, AFallMovesTheBookkeepingAtOnceWithoutBusyAndARearrangementAtItsEnd) {
    PawnView* falling = Spawn(4, 1);
    // Column 4 from row 1 to row 3, so index 11 becomes 4 + 7 * 3 = 25 at once, while the node
    // needs 0.25 s to get there. The view is not busy meanwhile, so a fall does not hold the board
    // by itself.
    AbstractBattleViewEvent::PawnFallEvent.Invoke(FallInfo{4, 1, 3});
    EXPECT_EQ(falling->Index(), 25);
    EXPECT_EQ(gate->GetPawnViewFromIndex(25), falling);
    EXPECT_FALSE(falling->IsBusy());
    Advance(0.22);
    EXPECT_FALSE(At(falling, 4, 3));
    Advance(0.05);
    EXPECT_TRUE(At(falling, 4, 3));

    PawnView* moving = Spawn(0, 0);
    // Here the order is the reverse: the view is busy for the 0.5 s of the move and keeps index 0
    // until it ends, when it takes over 6 + 7 * 4 = 34.
    AbstractBattleViewEvent::PawnRearrangeEvent.Invoke(0, 0, 6, 4);
    EXPECT_TRUE(moving->IsBusy());
    EXPECT_EQ(moving->Index(), 0);
    Advance(0.48);
    EXPECT_EQ(moving->Index(), 0);
    Advance(0.04);
    EXPECT_TRUE(At(moving, 6, 4));
    EXPECT_EQ(moving->Index(), 34);
    EXPECT_EQ(gate->GetPawnViewFromIndex(34), moving);
    EXPECT_FALSE(moving->IsBusy());
}

// A reset returns the views while a rearrangement still moves one: in the pool it stops, so it neither
// takes the cell of the view bound there next nor ends that view's busy state.
TEST_F(PawnViewAnimationTest, AViewReturnedToThePoolMidMoveLeavesTheNextBoardAlone) {
    // Both kinds of move are cut short at 0.1 s: the rearrangement, which would register its view
    // at 34 on ending, and the swap, which would end the busy state of its views.
    PawnView* moving = Spawn(0, 0);
    AbstractBattleViewEvent::PawnRearrangeEvent.Invoke(0, 0, 6, 4);
    AbstractBattleViewEvent::PawnsExchangeEvent.Invoke(1, 0, 2, 0);
    Advance(0.1);
    GateView::DespawnPawnsOrMonsterEvent.Invoke();
    EXPECT_TRUE(GateView::BusyPawnViews.empty());
    SpawnBoard(true);
    AbstractBattleViewEvent::PawnsEnterEvent.Invoke();
    std::vector<PawnView*> board;
    for (int32_t i = 0; i < 35; ++i) board.push_back(gate->GetPawnViewFromIndex(i));
    // Long enough for the old moves to have ended, 0.2 s and 0.4 s from the reset, and too short
    // for the new entry, whose first column is home after 1 s. A changed cell or a count below 35
    // can thus only come from the old moves.
    Advance(0.6);
    for (int32_t i = 0; i < 35; ++i) EXPECT_EQ(gate->GetPawnViewFromIndex(i), board[i]) << i;
    EXPECT_EQ(GateView::BusyPawnViews.size(), 35u) << "every view of the new board is still entering";
    EXPECT_NE(moving->GetNode()->Parent(), nullptr);
}

TEST_F(PawnViewAnimationTest, ABlurredPawnKeepsHalfAlphaThroughColourChangesUntilItsBlurIsRefreshedAway) {
    auto pawn = Pawn(T::Normal, ElementEnum::Red, S::Blur);
    PawnView* view = Spawn(2, 3, pawn);
    GateView::PawnChangeColorEvent.Invoke(engine::Color{0.6f, 0.6f, 0.6f, 1});
    // A blurred pawn's binding shows it plainly; the blur comes with a refresh.
    EXPECT_FALSE(Shown(view, "Blur"));
    EXPECT_EQ(Picture(view)->color, (engine::Color{0.6f, 0.6f, 0.6f, 1})) << "not blurred before a refresh";

    AbstractBattleViewEvent::RefreshPawnEvent.Invoke(view->Index());
    EXPECT_TRUE(Shown(view, "Blur"));
    // Only the alpha comes from the blur; the tint set before it stays.
    EXPECT_EQ(Picture(view)->color, (engine::Color{0.6f, 0.6f, 0.6f, 0.5f}));
    // The event's alpha of 1 is not taken over while the pawn is blurred, or the next tint would
    // undo the blur.
    GateView::PawnChangeColorEvent.Invoke(engine::Color{1, 1, 1, 1});
    EXPECT_EQ(Picture(view)->color, (engine::Color{1, 1, 1, 0.5f}));

    // The view shares the pawn object, but the changed status is not visible until the refresh.
    pawn->SetPawnStatus(S::Normal);
    AbstractBattleViewEvent::RefreshPawnEvent.Invoke(view->Index());
    EXPECT_FALSE(Shown(view, "Blur"));
    EXPECT_EQ(Picture(view)->color, (engine::Color{1, 1, 1, 1}));
}

TEST_F(PawnViewAnimationTest, TheHintPulsesThePictureUntilStoppedAndAForcedTutorialShowsNone) {
    PawnView* view = Spawn(5, 0);
    engine::Node* picture = Child(view, "Picture");
    // A stop without a running hint is allowed and leaves the view as it is.
    BattleUiView::StopHintEvent.Invoke();
    EXPECT_EQ(view->HintSequence(), nullptr) << "nothing to stop";

    BattleUiView::StartHintEvent.Invoke(5, 0);
    ASSERT_NE(view->HintSequence(), nullptr);
    // One pulse grows to 1.2 in 0.25 s and is back at 1 after 0.5 s. A rest follows, still going
    // on at 1.25 s, and by 2.1 s the picture is growing again.
    Advance(0.25);
    EXPECT_NEAR(picture->Rect().localScale.x, 1.2f, 1e-4);
    Advance(0.25);
    EXPECT_NEAR(picture->Rect().localScale.x, 1.0f, 1e-4);
    Advance(0.75);  // 1.25: into the pause
    EXPECT_NEAR(picture->Rect().localScale.x, 1.0f, 1e-4);
    Advance(0.85);  // 2.1: the second pulse
    EXPECT_GT(picture->Rect().localScale.x, 1.05f);

    // The last check found the picture enlarged, so the stop has to set the scale back and not
    // merely end the pulse.
    BattleUiView::StopHintEvent.Invoke();
    EXPECT_EQ(view->HintSequence(), nullptr);
    EXPECT_FLOAT_EQ(picture->Rect().localScale.x, 1);
    Advance(0.3);
    EXPECT_FLOAT_EQ(picture->Rect().localScale.x, 1);

    BattleFeatureHooks::CurTutorialIsForced = [] { return true; };
    BattleUiView::StartHintEvent.Invoke(5, 0);
    EXPECT_EQ(view->HintSequence(), nullptr);
}

TEST_F(PawnViewAnimationTest, ADestroyedViewHearsNoMoreEventsAndLeavesTheBusySet) {
    PawnView* view = Spawn(3, 3);
    // Makes the view busy first, since a destroyed view left in the busy set would hold the board.
    AbstractBattleViewEvent::PawnRearrangeEvent.Invoke(3, 3, 3, 4);
    ASSERT_TRUE(view->IsBusy());
    h.Engine().Destroy(view->GetNode());
    h.Step();
    EXPECT_TRUE(GateView::BusyPawnViews.empty());
    // The 34 views left hear the entry; the destroyed one does not.
    EXPECT_EQ(AbstractBattleViewEvent::PawnsEnterEvent.Count(), 34u);
}

// Three pawns of the weak-point column go in one batch: the counter the elimination opens counts their
// soldiers' hits, and only the third soldier's arrival plays the stun, before its hit.
TEST_F(PawnViewAnimationTest, TheThirdSoldierOfOneBatchInTheWeakPointColumnStunsAtOnce) {
    LoadSoldierTemplate();
    AddMonsterView(EnemyAt(0), 6, 2);
    // The counter must not exist yet, so that the hits counted at the end start from zero in this
    // batch.
    ASSERT_FALSE(AbstractBattleViewEvent::BeAttackedBattleUnitDictionary.has_value());
    ViewEventRecorder recorder(UnitNames());
    PawnEliminateInfoList batch;
    // Three pawns in column 2, the column of the weak point set above.
    for (int32_t y : {2, 3, 4}) {
        auto pawn = Pawn();
        Spawn(2, y, pawn);
        batch.push_back(Hitting(2, y, pawn));
    }
    // Goes through the batch's own entry point and not the event for a single pawn, so the opening
    // of the counter is part of what is tested.
    AbstractBattleViewEvent::ProcessPawnEliminateEvent(batch, 1);
    Advance(3);
    // Keeps the lines about the first enemy only, so whatever else the batch records does not
    // disturb the order checked here.
    std::vector<std::string> enemyLines;
    for (const std::string& line : recorder.Take())
        if (line.find("enemy0") != std::string::npos) enemyLines.push_back(line);
    EXPECT_EQ(enemyLines, (std::vector<std::string>{
                              "Attacked enemy0 normal Red", "Hp enemy0 -10", "Attacked enemy0 normal Red",
                              "Hp enemy0 -10", "Stunned enemy0 true", "Attacked enemy0 normal Red", "Hp enemy0 -10"}));
    EXPECT_EQ(AbstractBattleViewEvent::BeAttackedBattleUnitDictionary->at(EnemyAt(0)->Guid), 3);
}

// The view of an eliminated Red pawn goes back to the pool and shows a Blue pawn elsewhere while the Red
// soldier is still in flight: that soldier hits with Red, from its own column.
TEST_F(PawnViewAnimationTest, ASoldierArrivingAfterItsViewShowsAnotherPawnHitsWithItsOwnColour) {
    LoadSoldierTemplate();
    AddMonsterView(EnemyAt(0), 6, 0);
    // Two hits in column 0 before this one: the Red soldier's is the third.
    AbstractBattleViewEvent::BeAttackedBattleUnitDictionary.emplace();
    (*AbstractBattleViewEvent::BeAttackedBattleUnitDictionary)[EnemyAt(0)->Guid] = 2;
    ViewEventRecorder recorder(UnitNames());
    auto red = Pawn(T::Normal, ElementEnum::Red);
    PawnView* view = Spawn(0, 4, red);
    // No delays, so the soldier leaves at once and the view is back in the pool after 0.2 s, well
    // before the soldier arrives.
    AbstractBattleViewEvent::PawnEliminateEvent.Invoke(Hitting(0, 4, red), 0, 0, 1, 1);
    recorder.Take();
    Advance(0.25);  // launched, and back in the pool after EliminateInterval 0.2
    // These two checks establish the situation the test is about: the soldier is still listed
    // while the view that sent it is already in the pool.
    ASSERT_EQ(PawnView::SoldierTransformList.size(), 1u);
    ASSERT_FALSE(view->GetNode()->ActiveSelf());
    EXPECT_TRUE(recorder.Take().empty()) << "still in flight";

    // Another colour and another column, 5 and not 0. A soldier that read its view on arrival
    // would report Blue and miss the weak-point column, and so the stun.
    PawnView* again = gate->SpawnPawnView(5, 1, Pawn(T::Normal, ElementEnum::Blue), true);
    ASSERT_EQ(again, view) << "the pool hands the same view out again";
    Advance(3);
    EXPECT_EQ(recorder.Take(),
              (std::vector<std::string>{"Stunned enemy0 true", "Attacked enemy0 normal Red", "Hp enemy0 -10"}));
}

}  // namespace
