// The types of kelvor_core registered by name (engine/core/Registration.h): add a
// line here for every class with a KELVOR_REGISTER block in this library.
#include "engine/core/Registration.h"

#include "services/ServicesTime.h"

#include "core/Startup/ExitGame.h"
#include "core/Startup/SceneLoading.h"
#include "core/Startup/SplashScreen.h"
#include "core/GDEDataExtensions.h"
#include "core/Helpers/RigHelpers.h"
#include "core/Helpers/SkyHelpers.h"
#include "core/Helpers/VisualHelpers.h"
#include "core/Main.h"
#include "core/ModeInfo.h"
#include "core/SceneFlow/ChangeScene.h"
#include "core/SceneFlow/FadeEffect.h"
#include "core/SceneFlow/Loading.h"
#include "core/SceneFlow/MultiSceneManage.h"
#include "core/Sound/SoundSetting.h"
#include "core/Sound/SoundSettingComponents.h"
#include "core/TimeFreezer.h"
#include "core/TimeManager.h"

// ServicesTime takes its four entry points by position: freeze, unfreeze, read the scale, set the
// scale. Keep that order when editing the list. The two lambdas each settle on one overload of
// TimeManager::scale, the one without an argument as the reader and the one taking a float as the
// writer.
KELVOR_LIBRARY_TYPES(kelvor_core) {
  // The services layer's freeze locks are the time manager's.
  ServicesTime::Install({&TimeManager::FreezeTime, &TimeManager::UnFreezeTime,
                         [] { return TimeManager::scale(); }, [](float v) { TimeManager::scale(v); }});
  r.Add<FadeEffect>();
  r.Add<ChangeScene>();
  r.Add<Loading>();
  // Entries go by class, not by source file: Loading.cpp holds two KELVOR_REGISTER blocks and so
  // gives two lines, MultiSceneManage.cpp holds four and gives four.
  r.Add<LoadingPos>();
  r.Add<MultiSceneManage>();
  r.Add<SceneItem>();
  r.Add<LoadLevel>();
  // A class without fields to expose is listed too: the registration block of DontDestroy is
  // empty.
  r.Add<DontDestroy>();
  r.Add<TimeFreezer>();
  r.Add<TimeManager>();
  r.Add<SoundSetting>();
  r.Add<SoundSetting_AudioSource>();
  r.Add<SoundVolumeCheck>();
  r.Add<BGMStayCtrl>();
  r.Add<SoundOpenClose>();
  r.Add<SonmixPlaySound>();
  r.Add<Main>();
  r.Add<GDEDataExtensions>();
  r.Add<IKConfigure>();
  r.Add<IKHintConfigure>();
  r.Add<AnimatorIKControl>();
  r.Add<AxisForward>();
  r.Add<TransformAdjust>();
  r.Add<TransformAdjustRandom>();
  r.Add<SetGroundPosition>();
  r.Add<SetGameObjectLayer>();
  r.Add<SetParentTransform>();
  r.Add<TransformCenterPositionTrack>();
  r.Add<TransformTrack>();
  r.Add<SpriteAnimationData>();
  r.Add<SpriteAnimation>();
  r.Add<ColliderTrigger>();
  r.Add<ModeInfo>();
  r.Add<RenderSkyboxCubemap>();
  r.Add<SkyBoxRotationControl>();
  // SplashImage is nested in SplashScreen, so it is added under its qualified name, on a line
  // apart from the outer class.
  r.Add<SplashScreen::SplashImage>();
  r.Add<SplashScreen>();
  r.Add<ScreenSleepManager>();
  r.Add<CheckExitGame>();
  r.Add<ExitGame>();
  r.Add<OpenApp>();
  r.Add<FillInfo>();
  r.Add<SceneLoadingList>();
  r.Add<SceneLoading>();
  r.Add<SetScreen>();
}
