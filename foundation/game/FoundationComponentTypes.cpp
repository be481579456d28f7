/*
 * Fills the engine's component registry with one record for each foundation component: its class,
 * its lookup name, its update phase and the members that can be reached by name. Each Register
 * call returns the record it made, and the AddField calls after it attach string names to member
 * pointers on that record. Members shared through a base class come from a helper, AddSpinFields
 * here or ShowChangingUiBase::AddFields. No component is created here and no field value is read
 * or set; the records only describe the classes.
 */
#include "foundation/game/FoundationComponentTypes.h"

#include "foundation/EventsPoster.h"
#include "foundation/I18NErrorKeyRecorder.h"
#include "foundation/MainThreadDelegateAction.h"
#include "foundation/MillisecondsStopWatch.h"
#include "foundation/devtools/ProtocolSimulatorManager.h"
#include "foundation/devtools/ReplayTolvan.h"
#include "foundation/devtools/WebGLFontReplacer.h"
#include "foundation/game/AwardItem.h"
#include "foundation/ui/Clickable.h"
#include "foundation/ui/Delay.h"
#include "foundation/ui/DishpanSimulation.h"
#include "foundation/ui/DragItem.h"
#include "foundation/ui/EmptyStar.h"
#include "foundation/ui/GradientText.h"
#include "foundation/ui/HyperText.h"
#include "foundation/ui/ImageText.h"
#include "foundation/ui/LatticeSimulation.h"
#include "foundation/ui/PagedScrollRect.h"
#include "foundation/ui/PrUvLr.h"
#include "foundation/ui/QelToggleButton.h"
#include "foundation/ui/RedPointButton.h"
#include "foundation/ui/RepeatButton.h"
#include "foundation/ui/SafeAreaUiAdjuster.h"
#include "foundation/ui/ScreenFitting.h"
#include "foundation/ui/ShowChangingProgress.h"
#include "foundation/ui/TemplatesLoader.h"
#include "foundation/ui/Walker.h"
#include "platform/engine/ComponentFields.h"

namespace {

// The settings both lottery animations share.
void AddSpinFields(engine::ComponentType& type) {
    // The member pointers go through SpinSimulation, so the same five lines serve both wheels. The
    // parameter is a plain component record, so the compiler cannot tell whether the component
    // behind it has these members: pass only the record of a type derived from SpinSimulation. A
    // setting added to that base needs a line here before copies of either wheel keep it.
    engine::AddField(type, "StartRotate", &SpinSimulation::StartRotate);
    engine::AddField(type, "MinCylinderNumber", &SpinSimulation::MinCylinderNumber);
    engine::AddField(type, "SpeedUpAcceleratedSpeed", &SpinSimulation::SpeedUpAcceleratedSpeed);
    engine::AddField(type, "SpeedDownAcceleratedSpeed", &SpinSimulation::SpeedDownAcceleratedSpeed);
    engine::AddField(type, "MaxSpeed", &SpinSimulation::MaxSpeed);
}

}  // namespace

// Each component is registered under exactly its class name, and each field string equals its
// member's name, with OrderInLayer as the one exception. The names are plain strings: renaming a
// class or member in C++ leaves them as they were, while editing a string changes what scenes and
// templates have to say. To add a component, register it with its phase and add its fields before
// the next Register call. Every reference below is used up before another record is requested, so
// nothing depends on it staying valid while the registry grows.
void RegisterFoundationComponentTypes() {
    auto& registry = engine::ComponentRegistry::Instance();
    // Both delegate actions take the late phase, as SpecialScrollRect does further down; the other
    // components with a phase take the ordinary update. Neither names a field, so the returned
    // record is dropped.
    registry.Register<MainThreadDelegateAction>("MainThreadDelegateAction", engine::PhaseLateUpdate);
    registry.Register<CanSuspendMainThreadDelegateAction>("CanSuspendMainThreadDelegateAction",
                                                          engine::PhaseLateUpdate);
    auto& poster = registry.Register<EventsPoster>("EventsPoster", engine::PhaseUpdate);
    // EventInfos goes through the same AddField as the plain numbers and switches below. A member
    // of a new type can be named here only if AddField accepts that type.
    engine::AddField(poster, "EventInfos", &EventsPoster::EventInfos);
    auto& stopWatch = registry.Register<MillisecondsStopWatch>("MillisecondsStopWatch", engine::PhaseUpdate);
    engine::AddField(stopWatch, "TimeCount", &MillisecondsStopWatch::TimeCount);

    auto& repeat = registry.Register<RepeatButton>("RepeatButton", engine::PhaseUpdate);
    // The switches and the timing values are named together so that a copied button keeps one
    // consistent setup. If a line were left out, the copy would combine that member's default with
    // the copied values of the others.
    engine::AddField(repeat, "Interactive", &RepeatButton::Interactive);
    engine::AddField(repeat, "InvokeOnce", &RepeatButton::InvokeOnce);
    engine::AddField(repeat, "Interval", &RepeatButton::Interval);
    engine::AddField(repeat, "IsAcceleration", &RepeatButton::IsAcceleration);
    engine::AddField(repeat, "SlowValue", &RepeatButton::SlowValue);
    engine::AddField(repeat, "FastValue", &RepeatButton::FastValue);
    engine::AddField(repeat, "AccelerationValue", &RepeatButton::AccelerationValue);
    // Registered for its name alone, with neither a phase nor named fields. DragItem,
    // ScreenNeverSleep, I18NErrorKeyRecorder and WebGLFontReplacer take the same form.
    registry.Register<SafeAreaUiAdjuster>("SafeAreaUiAdjuster", engine::PhaseNone);
    auto& clickable = registry.Register<Clickable>("Clickable", engine::PhaseUpdate);
    engine::AddField(clickable, "EnableLongPress", &Clickable::EnableLongPress);
    engine::AddField(clickable, "LongPressTime", &Clickable::LongPressTime);
    registry.Register<DragItem>("DragItem", engine::PhaseNone);
    auto& lattice = registry.Register<LatticeSimulation>("LatticeSimulation", engine::PhaseUpdate);
    // The shared settings come first, then whatever is named through the wheel's own class.
    // HandleTransform is listed once for each wheel because the helper covers only members named
    // through SpinSimulation.
    AddSpinFields(lattice);
    engine::AddField(lattice, "HandleTransform", &LatticeSimulation::HandleTransform);
    auto& dishpan = registry.Register<DishpanSimulation>("DishpanSimulation", engine::PhaseUpdate);
    AddSpinFields(dishpan);
    // TestStop and DishpanNum are named for this wheel only: its record ends with eight fields,
    // five shared and three here, while the lattice record has six.
    engine::AddField(dishpan, "TestStop", &DishpanSimulation::TestStop);
    engine::AddField(dishpan, "HandleTransform", &DishpanSimulation::HandleTransform);
    engine::AddField(dishpan, "DishpanNum", &DishpanSimulation::DishpanNum);

    // Field names belong to their record. RedPoint, Btn and Bg appear here and again under
    // RedPointButton without clashing, just as DestroySelf appears under both DelayActiveNodes and
    // TemplatesLoader.
    auto& toggle = registry.Register<QelToggleButton>("QelToggleButton", engine::PhaseNone);
    engine::AddField(toggle, "Btn", &QelToggleButton::Btn);
    engine::AddField(toggle, "Bg", &QelToggleButton::Bg);
    engine::AddField(toggle, "UnselectImg", &QelToggleButton::UnselectImg);
    engine::AddField(toggle, "SelectImg", &QelToggleButton::SelectImg);
    engine::AddField(toggle, "RedPoint", &QelToggleButton::RedPoint);
    engine::AddField(toggle, "RedPointNumber", &QelToggleButton::RedPointNumber);
    engine::AddField(toggle, "ButtonText", &QelToggleButton::ButtonText);
    engine::AddField(toggle, "SelectTextColor", &QelToggleButton::SelectTextColor);
    engine::AddField(toggle, "UnselectTextColor", &QelToggleButton::UnselectTextColor);
    engine::AddField(toggle, "Flag", &QelToggleButton::Flag);
    auto& redPoint = registry.Register<RedPointButton>("RedPointButton", engine::PhaseNone);
    engine::AddField(redPoint, "RedPoint", &RedPointButton::RedPoint);
    engine::AddField(redPoint, "Num", &RedPointButton::Num);
    engine::AddField(redPoint, "Btn", &RedPointButton::Btn);
    engine::AddField(redPoint, "Bg", &RedPointButton::Bg);
    engine::AddField(redPoint, "Name", &RedPointButton::Name);
    engine::AddField(redPoint, "SpecialRedPoint", &RedPointButton::SpecialRedPoint);
    auto& star = registry.Register<EmptyStar>("EmptyStar", engine::PhaseNone);
    engine::AddField(star, "EffectContent", &EmptyStar::EffectContent);
    auto& progress = registry.Register<ShowChangingProgress>("ShowChangingProgress", engine::PhaseNone);
    // The base class adds its own fields to the record, so that list is kept with the base, and a
    // field added there reaches this component with no change here. Only the two sliders are
    // listed by hand.
    ShowChangingUiBase::AddFields(progress);
    engine::AddField(progress, "Slider0", &ShowChangingProgress::Slider0);
    engine::AddField(progress, "Slider1", &ShowChangingProgress::Slider1);
    auto& pages = registry.Register<SpecialScrollRect>("SpecialScrollRect", engine::PhaseLateUpdate);
    // These four are members of engine::ScrollRect, so the pointers name the base while the record
    // belongs to SpecialScrollRect. They are listed one by one because they have to be in this
    // record for a copy to keep its content and viewport links and its axis switches. DontDrag is
    // named through the derived class.
    engine::AddField(pages, "content", &engine::ScrollRect::content);
    engine::AddField(pages, "viewport", &engine::ScrollRect::viewport);
    engine::AddField(pages, "horizontal", &engine::ScrollRect::horizontal);
    engine::AddField(pages, "vertical", &engine::ScrollRect::vertical);
    engine::AddField(pages, "DontDrag", &SpecialScrollRect::DontDrag);

    auto& canvasAdjuster = registry.Register<CanvasAdjuster>("CanvasAdjuster", engine::PhaseNone);
    engine::AddField(canvasAdjuster, "CanvasScaler", &CanvasAdjuster::CanvasScaler);
    engine::AddField(canvasAdjuster, "StandardWidth", &CanvasAdjuster::StandardWidth);
    engine::AddField(canvasAdjuster, "StandardHeight", &CanvasAdjuster::StandardHeight);
    auto& rate = registry.Register<MinWidthHeightRateUiContainer>("MinWidthHeightRateUiContainer", engine::PhaseNone);
    engine::AddField(rate, "MinWidthHeightRate", &MinWidthHeightRateUiContainer::MinWidthHeightRate);
    engine::AddField(rate, "MaxWidthHeightRate", &MinWidthHeightRateUiContainer::MaxWidthHeightRate);
    auto& cameraSize = registry.Register<SetMinCameraSize>("SetMinCameraSize", engine::PhaseNone);
    engine::AddField(cameraSize, "MinHeightSize", &SetMinCameraSize::MinHeightSize);
    engine::AddField(cameraSize, "MinWidthSize", &SetMinCameraSize::MinWidthSize);
    engine::AddField(cameraSize, "Camera", &SetMinCameraSize::Camera);
    engine::AddField(cameraSize, "UsedForSkillEffectCamera", &SetMinCameraSize::UsedForSkillEffectCamera);
    registry.Register<ScreenNeverSleep>("ScreenNeverSleep", engine::PhaseNone);
    auto& range = registry.Register<RangeRectGetter>("RangeRectGetter", engine::PhaseNone);
    engine::AddField(range, "BottomLeftTransform", &RangeRectGetter::BottomLeftTransform);
    engine::AddField(range, "TopRightTransform", &RangeRectGetter::TopRightTransform);
    auto& delay = registry.Register<DelayActiveNodes>("DelayActiveNodes", engine::PhaseNone);
    engine::AddField(delay, "Nodes", &DelayActiveNodes::Nodes);
    engine::AddField(delay, "DestroySelf", &DelayActiveNodes::DestroySelf);

    auto& pathNode = registry.Register<WalkerPathNode>("WalkerPathNode", engine::PhaseNone);
    // A route is spread over two records: the walker holds FirstPathNode, and the nodes hold
    // NextPathNodes. Both have to stay registered for a copied route to keep its links.
    engine::AddField(pathNode, "NextPathNodes", &WalkerPathNode::NextPathNodes);
    auto& walker = registry.Register<Walker>("Walker", engine::PhaseNone);
    engine::AddField(walker, "FirstPathNode", &Walker::FirstPathNode);
    engine::AddField(walker, "Speed", &Walker::Speed);
    engine::AddField(walker, "Animator", &Walker::Animator);
    engine::AddField(walker, "AnimatorStateUpFlagName", &Walker::AnimatorStateUpFlagName);
    auto& delayShow = registry.Register<Delay>("Delay", engine::PhaseNone);
    engine::AddField(delayShow, "delayTime", &Delay::delayTime);
    // The one entry that registers a method instead of a field. The string has to match the
    // spelling used by whatever looks DelayFunc up by name.
    engine::AddMethod(delayShow, "DelayFunc", &Delay::DelayFunc);
    auto& award = registry.Register<AwardItem>("AwardItem", engine::PhaseNone);
    // The lower-case n follows the member's own spelling. Tidying the string alone would part it
    // from any scene or template that stores the field under this name.
    engine::AddField(award, "AwardItemname", &AwardItem::AwardItemname);
    engine::AddField(award, "AwardItemImage", &AwardItem::AwardItemImage);
    engine::AddField(award, "AwardItemNum", &AwardItem::AwardItemNum);
    auto& scrollSideways = registry.Register<PrUvLr>("PrUvLr", engine::PhaseUpdate);
    // The two scrollers each name their own scrollSpeed; no helper is shared between them, so a
    // setting meant for both needs a line in each record.
    engine::AddField(scrollSideways, "scrollSpeed", &PrUvLr::scrollSpeed);
    auto& scrollUpDown = registry.Register<PrUvUd>("PrUvUd", engine::PhaseUpdate);
    engine::AddField(scrollUpDown, "scrollSpeed", &PrUvUd::scrollSpeed);
    // The one field whose registered name differs from its member: data says OrderInLayer, the
    // class says orderInLayer_. Keep the string when touching the member, or stored values no
    // longer find it.
    engine::AddField(scrollUpDown, "OrderInLayer", &PrUvUd::orderInLayer_);

    auto& templates = registry.Register<TemplatesLoader>("TemplatesLoader", engine::PhaseNone);
    engine::AddField(templates, "TemplateInfos", &TemplatesLoader::TemplateInfos);
    engine::AddField(templates, "Parent", &TemplatesLoader::Parent);
    engine::AddField(templates, "DestroySelf", &TemplatesLoader::DestroySelf);
    engine::AddField(templates, "UseResourcesLoad", &TemplatesLoader::UseResourcesLoad);

    auto& hyperText = registry.Register<HyperText>("HyperText", engine::PhaseNone);
    // Lower case is the members' own spelling, so these strings are not to be brought into line
    // with the capitalised names of GradientText and ImageText.
    engine::AddField(hyperText, "color", &HyperText::color);
    engine::AddField(hyperText, "raycastTarget", &HyperText::raycastTarget);
    engine::AddField(hyperText, "text", &HyperText::text);
    engine::AddField(hyperText, "fontSize", &HyperText::fontSize);
    engine::AddField(hyperText, "richText", &HyperText::richText);
    engine::AddField(hyperText, "alignment", &HyperText::alignment);
    auto& gradient = registry.Register<GradientText>("GradientText", engine::PhaseNone);
    engine::AddField(gradient, "GradientType", &GradientText::GradientType);
    engine::AddField(gradient, "BlendMode", &GradientText::BlendMode);
    engine::AddField(gradient, "Offset", &GradientText::Offset);
    engine::AddField(gradient, "EffectGradient", &GradientText::EffectGradient);
    auto& imageText = registry.Register<ImageText>("ImageText", engine::PhaseNone);
    engine::AddField(imageText, "RootTransform", &ImageText::RootTransform);
    engine::AddField(imageText, "BuffIcon", &ImageText::BuffIcon);

    // The developer tools: nothing in the client creates them; a scene or template may carry them.
    registry.Register<I18NErrorKeyRecorder>("I18NErrorKeyRecorder", engine::PhaseNone);
    auto& simulator = registry.Register<ProtocolSimulatorManager>("ProtocolSimulatorManager", engine::PhaseNone);
    // The label, the button and the four input fields are all named, so a scene or template that
    // carries the tool can supply them.
    engine::AddField(simulator, "ButtonText", &ProtocolSimulatorManager::ButtonText);
    engine::AddField(simulator, "Button", &ProtocolSimulatorManager::Button);
    engine::AddField(simulator, "ProtocolNameInputField", &ProtocolSimulatorManager::ProtocolNameInputField);
    engine::AddField(simulator, "ProtocolDataInputField", &ProtocolSimulatorManager::ProtocolDataInputField);
    engine::AddField(simulator, "IntervalInputField", &ProtocolSimulatorManager::IntervalInputField);
    engine::AddField(simulator, "TimesInputField", &ProtocolSimulatorManager::TimesInputField);
    // The one developer tool here with an update phase; the other three are registered with
    // PhaseNone.
    auto& tolvan = registry.Register<ReplayTolvan>("ReplayTolvan", engine::PhaseUpdate);
    engine::AddField(tolvan, "playSpeed", &ReplayTolvan::playSpeed);
    registry.Register<WebGLFontReplacer>("WebGLFontReplacer", engine::PhaseNone);
}
