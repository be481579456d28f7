#pragma once
// The war map scene's manager (one live instance): it loads the map template and builds the map, holds the
// settings that time every display and camera move of the map, keeps the changes pushed while the player is
// away in a war battle so that the map shows them on return, refreshes the map at the war's phase boundaries,
// sends the player back when the war is over and opens the settlement when it is pushed.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/Event.h"
#include "features/alliancewar/map/GvgMapSettings.h"
#include "foundation/ResourceUnit.h"
#include "gamedata/rules/PlayerTriggerEvent.h"
#include "platform/engine/Component.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Template.h"

class TeamStatusChange;

class GvgSceneManager : public engine::Component {
public:
    using MapUnit = ::ResourceUnit<engine::Template>;
    static constexpr const char* MapTemplatePath = "GVG/Prefabs/AllianceWarMap";

    // The map template; null while not loaded.
    std::shared_ptr<MapUnit> ResourceUnit;
    ::AllianceWarMarchSetting AllianceWarMarchSetting;
    ::AllianceWarCameraSetting AllianceWarCameraSetting;
    ::AllianceWarKillAnimationSetting AllianceWarKillAnimationSetting;
    ::AllianceWarReviveAnimationSetting AllianceWarReviveAnimationSetting;
    ::AllianceWarHeroCardSetting AllianceWarHeroCardSetting;
    // While set, pushed war-map changes are kept per player.
    bool CachePushAllianceWarPlayerEventData = false;
    engine::NodeRef MapRoot;
    // Changes kept per player id, each list in arrival order. Held by pointer, so that every group refresh hands a
    // city the same kill information and a display under way is not started again.
    std::map<std::string, std::vector<std::shared_ptr<const TeamStatusChange>>, std::less<>>
        PushInfoWhenDeActiveDictionary;

    static GvgSceneManager* Instance() { return _instance.Get(); }

    // Sets the scene the HUD returns to, loads the map template and the HUD's template (released with the
    // owner) and hands the map template to the manager; one frame a step.
    static engine::Routine LoadResourceRoutine(engine::Component* owner, ::SceneEnum sceneEnum);
    // The war page's entry once the map data has arrived: the templates loaded (released with the page), every
    // Normal and Popup screen closed, the HUD with its tip, the war map scene and its map, the mask hidden.
    // Without a map template the page stays.
    static engine::Routine EnterWarMapRoutine(engine::Component* page);
    void PreloadResource(std::shared_ptr<MapUnit> resource);
    // A first entry: the map, and the camera far out at once. Nothing without a loaded template.
    void LoadMap();
    void CreateMap();
    void ClearMap();
    // The map rebuilt on return from a war fight, the camera placed by the fight's outcome.
    void BattleSceneToAllianceWarScene(AllianceWarFightResult result, engine::Vector3 targetPos);
    void PushAllianceWarPlayerEvent(const std::vector<TeamStatusChange>& changes);
    void CheckRefreshGvgGroupView();
    void GetGvgSceneDataSuccess();
    void DetectAllianceWarPopup();

    engine::Node* Map() const { return _gvg.Get(); }

    static void ResetStaticFields() { _instance = nullptr; }
    static void RegisterType();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<GvgSceneManager> _instance;
    engine::NodeRef _gvg;
    EventToken pushToken_ = 0;
    EventToken refreshToken_ = 0;
    EventToken sceneDataToken_ = 0;
    EventToken popupToken_ = 0;
};
