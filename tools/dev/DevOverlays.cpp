/*
 * Samples frame timing, mesh, wheel, audio, animation, colour and transform data for development
 * use and registers the settings and operations of each component. The frame counters and the
 * wheel and audio mirrors refresh in Update, while the rest work only when one of their methods is
 * called. Results stay in the component's own fields, in a text element, in the object's name or
 * in the log, and the overlay panels read those fields. Methods that need an assigned target do
 * nothing while it is unset. The components share no state with one another.
 */
#include "tools/dev/DevOverlays.h"

#include <algorithm>
#include <cmath>

#include "core/MorlanMethodLibrary.h"
#include "core/TimeManager.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/runtime/Time.h"
#include "ui/Widget/UITween.h"

// ---------------------------------------------------------------- ShowFPS
void ShowFPS::Start() {
  // The first window starts here, so time spent before this component existed doesn't lower the
  // first rate.
  f_LastInterval = engine::Time::realtimeSinceStartup();
  i_Frames = 0;
  if (dontDestroy) engine::Object::DontDestroyOnLoad(gameObject());
}

void ShowFPS::Update() {
  ++i_Frames;
  const float now = engine::Time::realtimeSinceStartup();
  // The window closes on the first frame past the interval, so the division uses the time that
  // really passed: 31 frames in 0.52 s give about 59.6, where the nominal 0.5 s would give 62.
  // Until the first window closes the rate reads 0.
  if (now > f_LastInterval + f_UpdateInterval) {
    f_Fps = static_cast<float>(i_Frames) / (now - f_LastInterval);
    i_Frames = 0;
    f_LastInterval = now;
  }
}

std::string ShowFPS::Text() const { return "FPS:" + engine::ToString(f_Fps, "f2"); }

void ShowFPS::OnGUI() {
  // Without a text element the rate is drawn by the developer overlay's
  // label at (0, 100), 200 x 200 (tools/dev/DevPanels.cpp).
  if (frameText) frameText->text(Text());
}

// ----------------------------------------------------------- ShowTestInfo
void ShowTestInfo::Start() { m_FpsNextPeriod = engine::Time::realtimeSinceStartup() + fpsMeasurePeriod; }

void ShowTestInfo::Update() {
  ++m_FpsAccumulator;
  if (engine::Time::realtimeSinceStartup() > m_FpsNextPeriod) {
    // Divides by the fixed period and truncates, so 30 counted frames show as 60 and one frame
    // more or less moves the reading by 2.
    m_CurrentFps = static_cast<int>(static_cast<float>(m_FpsAccumulator) / fpsMeasurePeriod);
    m_FpsAccumulator = 0;
    // Stepping from the old deadline rather than from the current time keeps the windows at the
    // period on average, which the fixed divisor above relies on.
    m_FpsNextPeriod += fpsMeasurePeriod;
    if (info) info->text(engine::Format(display, m_CurrentFps));
  }
  // Outside the period check, so a change of the time scale shows on the next frame instead of at
  // the end of a window.
  if (timescaleInfo) timescaleInfo->text(engine::Format(timeScaleFormatInfo, TimeManager::scale()));
}

// -------------------------------------------------------- TriangleCounter
void TriangleCounter::CountTriangle() {
  // The list is rebuilt on each count and holds the filters of the latest one.
  filterList.clear();
  std::vector<engine::MeshFilter*> filters;
  // includeInactive matters only for the search through the children; otherwise at most this
  // object's own filter is counted.
  if (includeChildrend) {
    filters = gameObject()->GetComponentsInChildren<engine::MeshFilter>(includeInactive);
  } else if (auto* f = GetComponent<engine::MeshFilter>()) {
    filters.push_back(f);
  }
  // The engine has no skinned renderers: a model's parts are mesh filters.
  int total = 0;
  for (auto* f : filters) {
    filterList.emplace_back(f);
    // Three indices make a triangle, so 36 indices add 12. A mesh shared by two filters counts
    // twice, and a filter without a mesh stays in the list but adds nothing.
    if (f->sharedMesh()) total += static_cast<int>(f->sharedMesh()->triangles().size() / 3);
  }
  lastCount = total;
  RenameWithCountNumber(total);
}

// Cuts the name at its first colon before appending, so a repeated count replaces the earlier one:
// "Tree:120" becomes "Tree:96", not "Tree:120:96".
void TriangleCounter::RenameWithCountNumber(int count) {
  std::string name = gameObject()->name();
  const size_t at = name.find(':');
  if (at != std::string::npos) name.resize(at);
  gameObject()->name(name + ":" + std::to_string(count));
}

// --------------------------------------------------------------- mirrors
void WheelColliderInfos::Update() {
  // Without a target the fields keep their last values.
  if (!target) return;
  const engine::WheelCollider& w = *target;
  isGrounded = w.isGrounded();
  steerAngle = w.steerAngle;
  brakeTorque = w.brakeTorque;
  motorTorque = w.motorTorque;
  rpm = w.rpm();
  mass = w.mass;
  suspensionSpring = w.suspensionSpring;
  suspensionDistance = w.suspensionDistance;
  radius = w.radius;
  // This is the position of the wheel's transform relative to its parent.
  center = w.transform()->localPosition();
  // The engine's wheel has no damping rate, force point or sprung mass of
  // its own: these read the body's share and 0.
  wheelDampingRate = 0.0f;
  forceAppPointDistance = 0.0f;
  sprungMass = 0.0f;
}

void SoundSettingAudioInfoViewer::Update() {
  if (!targetAudio) return;
  nowPlaying = targetAudio->isPlaying();
  nowTime = targetAudio->time();
  // A length of -1 marks a source without a clip. The fraction below then stays 0, and a zero
  // length can't cause a division by zero; 3 s into a 12 s clip gives 0.25.
  length = targetAudio->clip ? targetAudio->clipLength() : -1.0f;
  process = targetAudio->clip && length > 0.0f ? nowTime / length : 0.0f;
}
void SoundSettingAudioInfoViewer::Play() {
  if (targetAudio) targetAudio->Play();
}
void SoundSettingAudioInfoViewer::SetTime() {
  if (targetAudio) targetAudio->time(targetSartTime);
}
// Moves to targetSartTime before starting, so playback isn't started at the old position first.
void SoundSettingAudioInfoViewer::PlayBySetStart() {
  SetTime();
  Play();
}
void SoundSettingAudioInfoViewer::Pause() {
  if (targetAudio) targetAudio->Pause();
}
void SoundSettingAudioInfoViewer::UnPause() {
  if (targetAudio) targetAudio->UnPause();
}
void SoundSettingAudioInfoViewer::Stop() {
  if (targetAudio) targetAudio->Stop();
}

// ------------------------------------------------------- animation preview
void AnimatorStatePreview::PlayState(const std::string& stateName) {
  if (targetAnimator) targetAnimator->Play(stateName);
}
void AnimatorStatePreview::CrossState(const std::string& stateName, float transitionDuration) {
  if (targetAnimator) targetAnimator->CrossFade(stateName, transitionDuration);
}
// A backslash is looked for only when there is no forward slash, so "a/b\c" gives "b\c". Text
// without either comes back whole, and a trailing slash gives an empty string.
std::string AnimatorStatePreview::GetFileName(std::string_view source) {
  size_t at = source.rfind('/');
  if (at == std::string_view::npos) at = source.rfind('\\');
  return std::string(at == std::string_view::npos ? source : source.substr(at + 1));
}

// -------------------------------------------------------- colour recorder
void GetColorData::GetColor() {
  const glm::vec4 d = nowColor - oldColor;
  // Compares the squared distance over all four channels, so calling again with an unchanged
  // colour adds no second line. The alpha takes part in this test, though the written line ends in
  // 255 whatever its value.
  if (glm::dot(d, d) < 9.99999944e-11f) return;
  // Truncates rather than rounds: 0.5 becomes 127 and 1.0 becomes 255.
  auto ch = [](float x) { return std::to_string(static_cast<int>(x * 255.0f)) + ","; };
  colordata += ch(nowColor.r) + ch(nowColor.g) + ch(nowColor.b) + "255\n";
  oldColor = nowColor;
}

// ------------------------------------------------------------ angle logger
void AngleTest::GetAngle() {
  if (!gameobject1 || !gaemobject2) return;
  const glm::vec3 a = gameobject1->transform()->forward(), b = gaemobject2->transform()->forward();
  // One square root yields the product of both lengths. The check below keeps a zero vector from
  // dividing by zero, and the clamp keeps rounding from pushing the cosine past 1, where acos
  // returns NaN. The angle has no sign and lies between 0 and 180 degrees.
  const float len = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
  const float angle =
      len < 1e-15f ? 0.0f : glm::degrees(std::acos(std::clamp(glm::dot(a, b) / len, -1.0f, 1.0f)));
  auto v3 = [](const glm::vec3& v) { return engine::Format("({0}, {1}, {2})", v.x, v.y, v.z); };
  engine::Debug::Log(engine::ToString(angle));
  // The second object's rotation is logged before the first one's.
  engine::Debug::Log(v3(gaemobject2->transform()->eulerAngles()));
  engine::Debug::Log(v3(gameobject1->transform()->eulerAngles()));
}
void AngleTest::GetTransform() {
  const glm::vec3 p = transform()->position();
  engine::Debug::Log(engine::Format("({0}, {1}, {2})", p.x, p.y, p.z));
}
void AngleTest::Show() { Tavrin::Widget::UITween::ShowTween(std::string("debug"), true); }
void AngleTest::Hide() { Tavrin::Widget::UITween::HideTween(std::string("debug"), true); }

// ----------------------------------------------------------- registration
KELVOR_REGISTER(ShowFPS) {
  // Only the settings and the text element are registered; the running counters are left out.
  r.Field("f_UpdateInterval", &ShowFPS::f_UpdateInterval)
      .Field("dontDestroy", &ShowFPS::dontDestroy)
      .Field("frameText", &ShowFPS::frameText);
}
KELVOR_REGISTER(ShowTestInfo) {
  r.Field("info", &ShowTestInfo::info)
      .Field("display", &ShowTestInfo::display)
      .Field("timescaleInfo", &ShowTestInfo::timescaleInfo)
      .Field("timeScaleFormatInfo", &ShowTestInfo::timeScaleFormatInfo);
}
KELVOR_REGISTER(TriangleCounter) {
  r.Field("includeChildrend", &TriangleCounter::includeChildrend)
      .Field("includeInactive", &TriangleCounter::includeInactive);
  r.Method("CountTriangle", &TriangleCounter::CountTriangle);
}
KELVOR_REGISTER(WheelColliderInfos) {
  r.Field("target", &WheelColliderInfos::target);
  r.Method("Reset", &WheelColliderInfos::Reset);
}
KELVOR_REGISTER(SoundSettingAudioInfoViewer) {
  r.Field("targetAudio", &SoundSettingAudioInfoViewer::targetAudio)
      .Field("targetSartTime", &SoundSettingAudioInfoViewer::targetSartTime);
  r.Method("Play", &SoundSettingAudioInfoViewer::Play)
      .Method("PlayBySetStart", &SoundSettingAudioInfoViewer::PlayBySetStart)
      .Method("SetTime", &SoundSettingAudioInfoViewer::SetTime)
      .Method("Pause", &SoundSettingAudioInfoViewer::Pause)
      .Method("UnPause", &SoundSettingAudioInfoViewer::UnPause)
      .Method("Stop", &SoundSettingAudioInfoViewer::Stop);
}
KELVOR_REGISTER(AnimatorStatePreview) {
  r.Field("stateList", &AnimatorStatePreview::stateList)
      .Field("animationClips", &AnimatorStatePreview::animationClips)
      .Field("targetAnimator", &AnimatorStatePreview::targetAnimator)
      .Field("crossfadeTime", &AnimatorStatePreview::crossfadeTime);
}
KELVOR_REGISTER(GetColorData) {
  r.Field("nowColor", &GetColorData::nowColor).Field("oldColor", &GetColorData::oldColor).Field("colordata", &GetColorData::colordata);
  r.Method("GetColor", &GetColorData::GetColor);
}
KELVOR_REGISTER(AngleTest) {
  r.Field("gameobject1", &AngleTest::gameobject1).Field("gaemobject2", &AngleTest::gaemobject2);
  r.Method("GetAngle", &AngleTest::GetAngle)
      .Method("GetTransform", &AngleTest::GetTransform)
      .Method("Show", &AngleTest::Show)
      .Method("Hide", &AngleTest::Hide);
}
