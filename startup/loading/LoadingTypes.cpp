/*
 * Binds the names used in the loading template to the C++ types and member pointers behind them,
 * so the engine can create the screen, the sequencer and the steps from data.
 */
#include "startup/loading/LoadingTypes.h"

#include "platform/engine/ComponentFields.h"
#include "startup/loading/AssetCatalogueInitLoadingItem.h"
#include "startup/loading/AudioGroupCreateLoadingItem.h"
#include "startup/loading/AudioManagerLoadingItem.h"
#include "startup/loading/ChinaSurveyLoadingItem.h"
#include "startup/loading/ConnectLoadingItem.h"
#include "startup/loading/GdsLoadingItem.h"
#include "startup/loading/I18NLoadingItem.h"
#include "startup/loading/IdentityVerifyLoadingItem.h"
#include "startup/loading/LoadingItemBase.h"
#include "startup/loading/LoadingProgressView.h"
#include "startup/loading/LoadingStepSequencer.h"
#include "startup/loading/LoginLoadingItem.h"
#include "startup/loading/OtpTablesLoadingItem.h"
#include "startup/loading/ManagerInitLoadingItem.h"
#include "startup/loading/PrepareEnterGameBaseAssetsLoadingItem.h"
#include "startup/loading/SceneLoadingItem.h"
#include "startup/loading/SdkInitLoadingItem.h"
#include "startup/loading/TosLoadingItem.h"
#include "startup/loading/VersionCheckLoadingItem.h"
#include "startup/reload/ReloadForLongTimeNotOperatePromptLoadingItem.h"

void RegisterLoadingTypes() {
    auto& registry = engine::ComponentRegistry::Instance();

    // The screen asks for no update phase, as it works from events and a timed routine. Steps
    // registered through RegisterStep use PhaseUpdate, because they advance their simulated
    // progress in OnUpdate.
    auto& view = registry.Register<LoadingProgressView>("LoadingProgressView", engine::PhaseNone);
    // The quoted names are the ones template data refers to: a member can be renamed freely as
    // long as its string stays the same.
    engine::AddField(view, "LoadingInfoPanel", &LoadingProgressView::LoadingInfoPanel);
    engine::AddField(view, "ProgressBar", &LoadingProgressView::ProgressBar);
    engine::AddField(view, "ProgressBar2", &LoadingProgressView::ProgressBar2);
    engine::AddField(view, "AccountText", &LoadingProgressView::AccountText);
    engine::AddField(view, "VersionText", &LoadingProgressView::VersionText);
    engine::AddField(view, "UText", &LoadingProgressView::UText);
    engine::AddField(view, "ProgressInfoText", &LoadingProgressView::ProgressInfoText);
    engine::AddField(view, "ShowKeyWordInterval", &LoadingProgressView::ShowKeyWordInterval);
    engine::AddField(view, "StartGamePanel", &LoadingProgressView::StartGamePanel);
    engine::AddField(view, "StartButton", &LoadingProgressView::StartButton);
    engine::AddField(view, "DownloadSizeInfoText", &LoadingProgressView::DownloadSizeInfoText);

    // No update phase here either, since the sequencer does its work in a routine begun on start.
    // Its Steps field is a list of records, and LoadingSequenceEntry::Describe names the fields
    // inside each one.
    auto& sequencer = registry.Register<LoadingStepSequencer>("LoadingStepSequencer", engine::PhaseNone);
    engine::AddField(sequencer, "Steps", &LoadingStepSequencer::Steps);

    // A new step kind needs its own line here before the template can name it. The order of these
    // calls does not decide the order in which steps run; that comes from the sequencer's Steps.
    ConnectLoadingItem::Register();
    AssetCatalogueInitLoadingItem::Register();
    I18NLoadingItem::Register();
    GdsLoadingItem::Register();
    ReloadForLongTimeNotOperatePromptLoadingItem::Register();
    OtpTablesLoadingItem::Register();
    LoginLoadingItem::Register();
    AudioManagerLoadingItem::Register();
    AudioGroupCreateLoadingItem::Register();
    VersionCheckLoadingItem::Register();
    TosLoadingItem::Register();
    IdentityVerifyLoadingItem::Register();
    ManagerInitLoadingItem::Register();
    SceneLoadingItem::Register();
    PrepareEnterGameBaseAssetsLoadingItem::Register();
    SdkInitLoadingItem::Register();
    ChinaSurveyLoadingItem::Register();
}
