/*
 * Runs several separate demos: texture compositing with a model whose layers are picked by
 * clicking, an orbit camera, followers of road splines and two characters moved by a controller.
 * For compositing, CompositeMap renders its layers into one texture, and InGameUsageExample
 * renders three such maps, reads the clicked pixel of Layout to find a layer and uses that layer's
 * mask path to find its partners in the other two. Start has to render the maps before a click can
 * select anything. The registrations at the end bind members to names, some of which Invoke also
 * uses.
 */
#include "tools/dev/Demos.h"

#include <algorithm>
#include <cmath>

#include "core/MorlanMethodLibrary.h"
#include "core/SceneFlow/MultiSceneManage.h"
#include "core/Sound/SoundSetting.h"
#include "engine/core/Maths.h"
#include "engine/tween/TransformTweens.h"
#include "engine/runtime/Scene.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/mesh/PrimitiveMesh.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Resources.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Sprite.h"
#include "roads/TrafficCrossPointInfo.h"

// ------------------------------------------------------------ compositing
glm::ivec2 CompositeMapLayer::TextureSize(const std::string& path) {
  // Size 1 by 1 stands for "no texture". It cannot enlarge the result in GetDimensions, so an
  // empty path, one containing "..", or a file whose size cannot be read simply has no say.
  if (path.empty() || path.find("..") != std::string::npos) return {1, 1};
  auto size = engine::ui::Sprite::ReadPngSize(engine::Assets::Root() / "textures" / (path + ".png"));
  return size ? *size : glm::ivec2(1, 1);
}

glm::ivec2 CompositeMapLayer::GetDimensions() const {
  if (!Enabled) return {1, 1};
  glm::ivec2 d = Mask.empty() ? glm::ivec2(1, 1) : TextureSize(Mask);
  // The larger value is taken per axis, so the result may match neither input: a 512 by 256 mask
  // with a 256 by 1024 map gives 512 by 1024.
  if (!Map.empty()) d = glm::max(d, TextureSize(Map));
  return d;
}

// Starts from 1 by 1, so a map without layers or with all of them disabled still has a valid size.
glm::ivec2 CompositeMap::GetOutputFileDimensions() const {
  glm::ivec2 d(1, 1);
  for (auto& l : Layers) d = glm::max(d, l.GetDimensions());
  return d;
}

// Composites the enabled layers in list order at the size of the largest input. On failure it
// returns false before touching OutputTexture, so an earlier result stays in place.
bool CompositeMap::Render() {
  const glm::ivec2 size = GetOutputFileDimensions();
  std::vector<engine::CompositeLayerPass> passes;
  for (auto& l : Layers) {
    if (!l.Enabled) continue;
    passes.push_back({l.Mask, l.Map, static_cast<int>(l.MaskChannel), l.InverseMask, l.Mul,
                      static_cast<int>(l.LayerOperation), l.WriteMask});
  }
  auto pixels = engine::Graphics::RenderComposite(size.x, size.y, passes);
  if (!pixels) return false;
  // The texture object is created once and refilled afterwards. The material holds a plain pointer
  // to it, set in show, and a new object on each render would leave that pointer dangling.
  if (!OutputTexture) OutputTexture = std::make_shared<engine::ImageTexture>();
  OutputTexture->editPixels() = std::move(*pixels);
  OutputTexture->Apply();
  return true;
}

// ------------------------------------------------------------ orbit camera
void CameraRotation::Apply() {
  // The pitch Y is applied first and the yaw X then turns the result about the vertical axis. This
  // order keeps the view free of roll; swapped, the yaw would turn about a tilted axis.
  transform()->rotation(glm::angleAxis(glm::radians(X), glm::vec3(0, 1, 0)) *
                        glm::angleAxis(glm::radians(Y), glm::vec3(1, 0, 0)));
}
void CameraRotation::Drag(const glm::vec2& d) {
  // Yaw wraps around while pitch stops at its limits. From 350, a turn of 20 gives 730 and wraps
  // to 10; from 5, a turn of -20 gives 345. std::clamp requires MinY to be no greater than MaxY.
  X = std::fmod(X + Speed * d.x + 360.0f, 360.0f);
  Y = std::clamp(Y + Speed * d.y, MinY, MaxY);
  Apply();
}
void CameraRotation::Scroll(float amount) {
  // Scaling by a power makes equal scrolls up and down cancel out: 1 multiplies by about 1.0101
  // and -1 by 0.99. The scale can shrink but does not change sign.
  transform()->localScale(transform()->localScale() * std::pow(0.99f, -amount));
  Apply();
}
void CameraRotation::Update() {
  const glm::vec3 m = engine::Input::mousePosition();
  // GUI drags count down the screen: the mouse's y grows upwards.
  if (engine::Input::GetMouseButton(0) && !engine::Input::GetMouseButtonDown(0))
    if (m != lastMouse_) Drag({m.x - lastMouse_.x, lastMouse_.y - m.y});
  // Stored on every update, button or not, so a drag starts from the pointer's latest place and
  // not from where the previous drag ended.
  lastMouse_ = m;
}

// ------------------------------------------------- the clickable model
void InGameUsageExample::Start() {
  // Copies, so that the assets stay as they are: the maps here are scene data.
  SelectedLayoutLayer = SelectedDiffuseLayer = -1;
  // The results are not checked. A map that fails to render has no OutputTexture, and both show
  // and SelectAt test for that.
  for (CompositeMap* m : {&DiffuseCompositeMap, &ReflectionCompositeMap, &Layout}) m->Render();
  show();
}

// Puts the diffuse result on the model's material. The material gets a plain pointer, so
// DiffuseCompositeMap has to keep owning the texture for as long as the material uses it.
void InGameUsageExample::show() {
  if (!model) return;
  if (auto* r = model->GetComponent<engine::MeshRenderer>())
    if (r->material && DiffuseCompositeMap.OutputTexture) r->material->texture = DiffuseCompositeMap.OutputTexture.get();
}

void InGameUsageExample::Update() {
  const glm::vec3 m = engine::Input::mousePosition();
  // EditorRect counts y from the top and the mouse from the bottom. On a screen 1080 high, a mouse
  // y of 1000 becomes 80.
  const float top = static_cast<float>(engine::Screen::height()) - m.y;  // GUI y
  const bool outside = !EditorRect.Contains({m.x, top});
  // Keeps the place of the press between updates, so that PointerDrag receives the distance from
  // there and not the movement since the last frame.
  static glm::vec3 down{0.0f};
  if (outside && engine::Input::GetMouseButtonDown(0)) {
    PointerDown();
    down = m;
  } else if (outside && engine::Input::GetMouseButton(0)) {
    PointerDrag(glm::length(glm::vec2(m - down)));
  } else if (outside && engine::Input::GetMouseButtonUp(0)) {
    PointerUp();
  }
  // The value 2 requests one pick. Selection and request are both cleared before the ray is cast,
  // so a click that misses the model deselects and is not tried again on the next update.
  if (NeedSelect != 2) return;
  SelectedLayoutLayer = SelectedDiffuseLayer = SelectedReflectionLayer = -1;
  NeedSelect = 0;
  engine::Camera* cam = engine::Camera::main();
  if (!cam || !model) return;
  engine::RaycastHit hit;
  // Hitting some other object counts as a miss, even if the model lies behind it.
  if (!engine::Physics::Raycast(cam->ScreenPointToRay({m.x, m.y}), hit) || hit.gameObject() != model.get()) return;
  // The demo's model is a flat panel (a plane primitive): the texture
  // coordinate is the hit's place on it.
  const glm::vec3 local = model->transform()->InverseTransformPoint(hit.point);
  glm::vec2 size(1.0f);
  if (auto* p = model->GetComponent<engine::PrimitiveMesh>()) size = {p->size.x, p->size.z};
  // The panel's origin is its centre, so adding 0.5 moves the range from -0.5..0.5 to 0..1. On a
  // panel 10 wide, a hit at local x 2.5 gives 0.75.
  SelectAt({local.x / size.x + 0.5f, local.z / size.y + 0.5f});
}

// Looks up the layer in two steps: the pixel colour in Layout gives the layer there, and its mask
// path gives the layers in the other two maps. Each index stays -1 where nothing matches.
void InGameUsageExample::SelectAt(const glm::vec2& uv) {
  SelectedLayoutLayer = SelectedDiffuseLayer = SelectedReflectionLayer = -1;
  if (!Layout.OutputTexture) return;
  const engine::Texture2D& px = Layout.OutputTexture->pixels();
  // A coordinate of exactly 1 would fall one past the last pixel: with width 256, 0.75 gives 192,
  // and 1.0 gives 256, which is clamped to 255.
  const int x = std::clamp(static_cast<int>(uv.x * px.width()), 0, px.width() - 1);
  const int y = std::clamp(static_cast<int>(uv.y * px.height()), 0, px.height() - 1);
  const glm::vec4 c = px.GetPixel(x, y);
  // The first matching layer wins, so layers need distinct Mul colours to be told apart. All four
  // channels are compared, alpha included. A Mul of 0.25 stored as 64 of 255 reads 0.25098, which
  // is within the tolerance.
  for (size_t i = 0; i < Layout.Layers.size(); ++i) {
    const glm::vec4 d = Layout.Layers[i].Mul - c;
    // The output is 8 bits a channel: a layer's colour matches within one step.
    if (glm::dot(d, d) < 9.99999944e-11f || glm::all(glm::lessThan(glm::abs(d), glm::vec4(0.5f / 255.0f)))) {
      SelectedLayoutLayer = static_cast<int>(i);
      break;
    }
  }
  if (SelectedLayoutLayer < 0) return;
  // The mask path is the link between the maps: layers that belong to the same part have to use
  // exactly the same Mask string.
  const std::string& mask = Layout.Layers[static_cast<size_t>(SelectedLayoutLayer)].Mask;
  for (size_t i = 0; i < DiffuseCompositeMap.Layers.size() && SelectedDiffuseLayer < 0; ++i)
    if (DiffuseCompositeMap.Layers[i].Mask == mask) SelectedDiffuseLayer = static_cast<int>(i);
  for (size_t i = 0; i < ReflectionCompositeMap.Layers.size() && SelectedReflectionLayer < 0; ++i)
    if (ReflectionCompositeMap.Layers[i].Mask == mask) SelectedReflectionLayer = static_cast<int>(i);
}

// Replaces the red, green and blue of the selected layer and keeps its alpha. Without a selected
// layer nothing happens.
void InGameUsageExample::SetDiffuseColor(const glm::vec3& rgb) {
  if (SelectedDiffuseLayer < 0) return;
  glm::vec4& mul = DiffuseCompositeMap.Layers[static_cast<size_t>(SelectedDiffuseLayer)].Mul;
  const glm::vec4 now(rgb, mul.a);
  const glm::vec4 d = now - mul;
  // A practically unchanged colour returns here, so repeated calls with the same value do not
  // render the map again.
  if (glm::dot(d, d) < 9.99999944e-11f) return;
  mul = now;
  DiffuseCompositeMap.Render();
  show();
}

void InGameUsageExample::SetReflection(float metallic, float smoothness) {
  if (SelectedReflectionLayer < 0) return;
  glm::vec4& mul = ReflectionCompositeMap.Layers[static_cast<size_t>(SelectedReflectionLayer)].Mul;
  // The metallic value fills all three colour channels and smoothness goes into alpha. No call to
  // show follows the render, because show uses the diffuse texture alone.
  const glm::vec4 now(metallic, metallic, metallic, smoothness);
  if (now == mul) return;
  mul = now;
  ReflectionCompositeMap.Render();
}

// ------------------------------------------------------------ wireframe
void Wireframe::Start() {
  // Every graphics card this engine draws on runs shader level 40 and above.
}
// Reports the state of the renderer on this object, while SetShown switches those found among the
// children too. Without a renderer here the answer is false.
bool Wireframe::shown() const {
  auto* r = GetComponent<engine::MeshRenderer>();
  return r && r->enabled();
}
void Wireframe::SetShown(bool on) {
  for (auto* r : gameObject()->GetComponentsInChildren<engine::MeshRenderer>(true)) r->enabled(on);
}

// ------------------------------------------------------------ road demos
void TrafficNavigationDemo::Start() {
  // The name passed to Invoke is the string registered for AddNavigation below; the two have to
  // change together.
  if (autoAddNavigation) Invoke("AddNavigation", 5.0f);
}

void TrafficNavigationDemo::AddNavigation() {
  // An assigned route finder takes precedence, and the shared instance is looked up if there is
  // none. If that fails too, an error is logged and navigationPath keeps its old value.
  if (!trafficNavigation) trafficNavigation = TrafficNavigation::GetInstance();
  if (!trafficNavigation) {
    engine::Debug::LogError("TrafficNavigationDemo " + gameObject()->name() + ": no route finder in the loaded scenes", gameObject());
    return;
  }
  navigationPath = trafficNavigation->AddNavigation(source.get(), target.get(), option);
}

void SimpleMoveDemo::MoveStep(float step, bool) {
  if (!targetPoint) return;
  const glm::vec3 goal = targetPoint->position();
  const glm::vec3 p = transform()->position();
  const glm::vec3 d = goal - p;
  const float len = glm::length(d);
  // Landing on the goal when it is within reach prevents overshooting, and also avoids dividing by
  // a zero length when already there. With 0.3 left and a step of 0.5 the object stops exactly on
  // the goal.
  transform()->position(len <= step ? goal : p + d / len * step);
  // The comparison is strict, so thresholdDistance has to be above 0 for the next point to be
  // chosen. What remains of the step is not carried on towards the new target.
  if (glm::length(goal - transform()->position()) < thresholdDistance) SetNextPoint();
}

void SimpleMoveDemo::SetNextPoint() {
  if (!targetPoint) return;
  engine::Spline* s = targetPoint->spline();
  // A point without a spline counts as an end, just like the last index, such as 4 of 5 points.
  const bool last = !s || targetPoint->ControlPointIndex() == static_cast<int>(s->ControlPoints().size()) - 1;
  if (last) {
    // A road's end: the crossing's marker names where a vehicle may go on.
    auto* info = targetPoint->gameObject()->GetComponent<TrafficCrossPointInfo>();
    if (info && !info->nextPoints.empty())
      if (auto* next = info->GetNextTarget()) targetPoint = next;
    // With no onward point the target stays as it is, and the object rests at the road's end.
    return;
  }
  if (auto* next = targetPoint->NextControlPoint()) targetPoint = next;
}

engine::SplineControlPoint* SimpleMoveDemo::FindNearstPoint(const glm::vec3& position) const {
  engine::SplineControlPoint* best = nullptr;
  float bestD = 0.0f;
  for (auto* cp : engine::FindObjectsOfType<engine::SplineControlPoint>()) {
    const glm::vec3 q = cp->position();
    // Height is ignored, so a point far above or below can still be the nearest. On a tie the
    // first one found is kept, and without any points the result is null.
    const float d = glm::length(glm::vec2(q.x - position.x, q.z - position.z));
    if (!best || d < bestD) best = cp, bestD = d;
  }
  return best;
}

void SimpleMoveDemo::SetNearstPointToTarget() {
  if (auto* p = FindNearstPoint(transform()->position())) {
    // Assigned before FixPosition is called, and left unchanged when no point exists.
    targetPoint = p;
    FixPosition();
  }
}

void DemoSubScene::Start() { waiting_ = MultiSceneManage::LoadSceneWithoutAsync(sceneName) || MultiSceneManage::nowScene(); }

// Polls until the scene can be found by name, then sends afterLoad to the objects that share this
// object's scene. The flag is cleared before sending, so the message goes out once.
void DemoSubScene::Update() {
  if (!waiting_ || !engine::SceneManager::GetSceneByName(sceneName)) return;
  waiting_ = false;
  for (engine::GameObject* g : engine::GameObject::AllObjects(false))
    if (g->scene() == gameObject()->scene()) g->SendMessage(afterLoad);
}

// ------------------------------------------------------ character demos
void HeroPlayer::Start() {
  animator = GetComponent<engine::Animator>();
  controller = GetComponent<engine::CharacterController>();
}

void HeroPlayer::Update() {
  // isGround comes from the last fixed step. The upward speed set here survives FixedUpdate, which
  // resets x and z but carries y over.
  if (engine::Input::GetButtonDown("Jump") && isGround) {
    moveDirection.y = 5.0f;
    if (animator) animator->SetTrigger("Jump");
    engine::Debug::Log("Jump");
  }
  if (engine::Input::GetKeyDown(engine::KeyCode::Q) && ishiter) {
    if (animator) animator->SetTrigger("Punch");
    if (engine::GameObject* other = engine::GameObject::Find("Hero 1")) {
      const glm::vec3 at = other->transform()->position();
      const glm::vec3 me = transform()->position();
      // Aims for a spot 0.8 short of the other character, on the line between the two. When both
      // stand in practically the same place that line has no direction and normalize would divide
      // by zero, so the position itself is used.
      const glm::vec3 to = glm::length(me - at) > 1e-5f ? at + glm::normalize(me - at) * 0.8f : at;
      engine::TweenLookAt(transform(), at, 0.5f).SetUpdate(engine::UpdateType::Fixed);
      engine::TweenPosition(transform(), to, 0.5f).SetUpdate(engine::UpdateType::Fixed);
    }
  }
}

void HeroPlayer::FixedUpdate() {
  if (!controller) return;
  const float dt = engine::Time::fixedDeltaTime();
  const float v = engine::Input::GetAxis("Vertical"), h = engine::Input::GetAxis("Horizontal");
  // The horizontal part is rebuilt from the input in every step, while y is kept so that gravity
  // and jumps build up over time.
  moveDirection.x = moveDirection.z = 0.0f;
  nowSpeed = v > 0.0f ? v * speed : v * backSpeed;
  // Steering is mirrored when walking backwards. At full input the turn is 100 degrees a second,
  // or 2 degrees in a step of 0.02 seconds.
  transform()->Rotate(glm::vec3(0, 1, 0), (v < 0.0f ? -h : h) * 100.0f * dt, engine::Space::Self);
  moveDirection += transform()->forward() * (autoMove ? automoveSpeed : nowSpeed);
  // Limits the downward speed while standing, as gravity would otherwise add up and make the
  // character drop fast on leaving an edge. isGround still holds the previous step's state here,
  // since GroundDeal updates it afterwards.
  if (isGround && moveDirection.y <= -1.0f) moveDirection.y = -1.0f;
  GroundDeal();
  moveDirection.y -= gravity * dt;
  // groundSpeed is the distance the ground moved in one step, not a speed per second, so it is
  // added without multiplying by dt.
  controller->Move(moveDirection * dt + groundSpeed);
  if (animator) {
    animator->SetFloat("Speed", nowSpeed);
    animator->SetFloat("HSpeed", moveDirection.y);
  }
}

// Tracks what the character stands on, so that a moving platform carries it along. Landing looks
// up the ground with a short ray that starts slightly above the object's position; leaving the
// ground forgets it.
void HeroPlayer::GroundDeal() {
  const bool grounded = controller && controller->isGrounded();
  if (grounded) {
    if (!isGround) {
      engine::Debug::Log("DetectGournd");
      if (animator) animator->SetBool("IsGround", true);
      engine::RaycastHit hit;
      if (engine::Physics::Raycast(transform()->position() + glm::vec3(0, 0.05f, 0), -transform()->up(), hit, 0.3f)) {
        groundTransform = hit.collider()->transform();
        oldGroundPositionSave = groundTransform->position();
      }
    }
    if (groundTransform) {
      // In the landing step the old position has just been saved, so the difference is 0. Later a
      // platform going from x 2.0 to 2.1 gives 0.1. If the ray found nothing, groundSpeed stays 0.
      groundSpeed = groundTransform->position() - oldGroundPositionSave;
      oldGroundPositionSave = groundTransform->position();
    }
  } else {
    if (isGround && animator) animator->SetBool("IsGround", false);
    groundSpeed = glm::vec3(0.0f);
    groundTransform = nullptr;
  }
  // Set last, because the branches above compare it with the new state to detect landing and
  // leaving.
  isGround = grounded;
}

void HeroPlayer::Punch(const std::string&) { SoundSetting::PlaySound("Punch"); }

// Both known types start an animation and push the character backwards at 0.5 a second, for 0.2 or
// 1.0 seconds. Other types just play the sound.
void HeroPlayer::Punched(const std::string& type) {
  if (type == "Small") {
    if (animator) animator->SetTrigger("Hited");
    AutoMove(-0.5f, 0.2f);
  } else if (type == "Big") {
    if (animator) animator->SetTrigger("360SpinDeath");
    AutoMove(-0.5f, 1.0f);
  }
  SoundSetting::PlaySound("Hurted_Man");
}

void HeroPlayer::AutoMove(float moveSpeed, float keepTime) {
  autoMove = true;
  automoveSpeed = moveSpeed;
  // Cancels the end still pending from an earlier hit. Otherwise a big hit 0.1 seconds after a
  // small one would have its one-second push cut short by the small hit's timer.
  CancelInvoke("AutoMoveOver");
  Invoke("AutoMoveOver", keepTime);
}

void Player::Start() {
  animator = GetComponent<engine::Animator>();
  controller = GetComponent<engine::CharacterController>();
}

void Player::Update() {
  const float dt = engine::Time::deltaTime();
  const float v = engine::Input::GetAxis("Vertical"), h = engine::Input::GetAxis("Horizontal");
  const glm::vec3 f = transform()->forward();
  moveDirection.x = speed * v * f.x;
  moveDirection.z = speed * v * f.z;
  moveDirection.y += speed * v * f.y;
  moveDirection.y -= gravity * dt;
  if (body && v != 0.0f) {
    const float target = v > 0.0f ? 0.0f : 180.0f;
    glm::vec3 e = body->localEulerAngles();
    // Eases the body towards the walking direction instead of snapping. With dt 0.02 the factor is
    // 0.1, so a turn from 0 to 180 begins with 18 degrees and slows as the rest shrinks.
    e.y = engine::Maths::LerpAngle(e.y, target, 5.0f * dt);
    body->localEulerAngles(e);
  }
  transform()->Rotate(glm::vec3(0, 1, 0), (v < 0.0f ? -h : h) * 100.0f * dt, engine::Space::Self);
  ChangeState(v != 0.0f || h != 0.0f ? PlayerState::walk : PlayerState::stand);
  if (controller) {
    controller->Move(moveDirection * dt);
    // Standing on the ground ends the fall (the controller stops the foot there).
    if (controller->isGrounded() && moveDirection.y < 0.0f) moveDirection.y = 0.0f;
  }
}

void Player::ChangeState(PlayerState newState) {
  // Called on every update, so the trigger fires on a change of state and not on each frame of
  // walking.
  if (newState == state) return;
  state = newState;
  if (animator) animator->SetTrigger(state == PlayerState::walk ? "Walk" : "Stand");
}

// ------------------------------------------------------ small test parts
void DemoScript1::GetComponentList() {
  current = MorlanMethod::GetComponentInChildren(gameObject(), targetTypeName, includeInactive);
  // Emptied first, so a repeated call replaces the earlier result instead of adding to it.
  list.clear();
  for (auto* c : MorlanMethod::GetComponentsInChildren(gameObject(), targetTypeName, includeInactive)) list.emplace_back(c);
}
// Multiplying by the frame time makes speed a rate in degrees per second, whatever the frame rate;
// MoveCube below does the same with the fixed step.
void CameraRotate::Update() { transform()->Rotate(glm::vec3(0, 1, 0), speed * engine::Time::deltaTime(), engine::Space::Self); }
void MoveCube::FixedUpdate() { transform()->Translate(glm::vec3(0, 0, speed * engine::Time::fixedDeltaTime()), engine::Space::Self); }
void Ctrl::Start() {
  if (auto* rb = GetComponent<engine::Rigidbody>()) rb->velocity({10, 0, 0});
}

// ----------------------------------------------------------- registration
KELVOR_REGISTER_STRUCT(CompositeMapLayer) {
  using L = CompositeMapLayer;
  engine::RegisterEnum<L::eMaskChannel>("CompositeMapLayer.eMaskChannel",
                                        {{"Red", L::eMaskChannel::Red}, {"Green", L::eMaskChannel::Green},
                                         {"Blue", L::eMaskChannel::Blue}, {"Alpha", L::eMaskChannel::Alpha},
                                         {"RGBA", L::eMaskChannel::RGBA}});
  engine::RegisterEnum<L::eLayerOperation>(
      "CompositeMapLayer.eLayerOperation",
      {{"Normal", L::eLayerOperation::Normal}, {"Multiply", L::eLayerOperation::Multiply}, {"Add", L::eLayerOperation::Add},
       {"Subtract", L::eLayerOperation::Subtract}, {"InvSubtract", L::eLayerOperation::InvSubtract}});
  r.Field("Enabled", &L::Enabled)
      .Field("Mask", &L::Mask)
      .Field("MaskChannel", &L::MaskChannel)
      .Field("InverseMask", &L::InverseMask)
      .Field("Mul", &L::Mul)
      .Field("Map", &L::Map)
      .Field("LayerOperation", &L::LayerOperation)
      .Field("WriteMask", &L::WriteMask);
}
KELVOR_REGISTER_STRUCT(CompositeMap) {
  // OutputTexture is not listed, since it is a result that Render produces from the layers.
  r.Field("Layers", &CompositeMap::Layers)
      .Field("OutputPath", &CompositeMap::OutputPath)
      .Field("AutoSaveOnClose", &CompositeMap::AutoSaveOnClose)
      .Field("Changed", &CompositeMap::Changed);
}
KELVOR_REGISTER(CameraRotation) {
  r.Field("X", &CameraRotation::X).Field("Y", &CameraRotation::Y).Field("Speed", &CameraRotation::Speed)
      .Field("MaxY", &CameraRotation::MaxY).Field("MinY", &CameraRotation::MinY);
}
KELVOR_REGISTER(InGameUsageExample) {
  r.Field("Logo", &InGameUsageExample::Logo)
      .Field("DiffuseCompositeMap", &InGameUsageExample::DiffuseCompositeMap)
      .Field("ReflectionCompositeMap", &InGameUsageExample::ReflectionCompositeMap)
      .Field("Layout", &InGameUsageExample::Layout)
      .Field("model", &InGameUsageExample::model);
}
KELVOR_REGISTER(Wireframe) {}
KELVOR_REGISTER(TrafficNavigationDemo) {
  r.Field("autoAddNavigation", &TrafficNavigationDemo::autoAddNavigation)
      .Field("source", &TrafficNavigationDemo::source)
      .Field("target", &TrafficNavigationDemo::target)
      .Field("trafficNavigation", &TrafficNavigationDemo::trafficNavigation)
      .Field("option", &TrafficNavigationDemo::option);
  r.Method("AddNavigation", &TrafficNavigationDemo::AddNavigation);
}
KELVOR_REGISTER(SimpleMoveDemo) {
  r.Field("targetPoint", &SimpleMoveDemo::targetPoint)
      .Field("speed", &SimpleMoveDemo::speed)
      .Field("thresholdDistance", &SimpleMoveDemo::thresholdDistance);
  r.Method("SetNextPoint", &SimpleMoveDemo::SetNextPoint)
      .Method("FixPosition", &SimpleMoveDemo::FixPosition)
      .Method("SetNearstPointToTarget", &SimpleMoveDemo::SetNearstPointToTarget);
}
KELVOR_REGISTER(DemoSubScene) {
  r.Field("sceneName", &DemoSubScene::sceneName).Field("afterLoad", &DemoSubScene::afterLoad);
}
KELVOR_REGISTER(TrafficNavigationRoadAdapterTest) {
  r.Field("targetPoint", &TrafficNavigationRoadAdapterTest::targetPoint)
      .Field("path", &TrafficNavigationRoadAdapterTest::path)
      .Field("segmentCount", &TrafficNavigationRoadAdapterTest::segmentCount);
}
KELVOR_REGISTER(HeroPlayer) {
  engine::RegisterEnum<HeroPlayer::PlayerState>("HeroPlayer.PlayerState",
                                                {{"stand", HeroPlayer::PlayerState::stand}, {"walk", HeroPlayer::PlayerState::walk}});
  r.Field("speed", &HeroPlayer::speed).Field("backSpeed", &HeroPlayer::backSpeed).Field("gravity", &HeroPlayer::gravity)
      .Field("body", &HeroPlayer::body).Field("automoveSpeed", &HeroPlayer::automoveSpeed).Field("ishiter", &HeroPlayer::ishiter);
  // AutoMove passes the name AutoMoveOver to Invoke and CancelInvoke, so this string has to match
  // both.
  r.Method("AutoMoveOver", &HeroPlayer::AutoMoveOver).Method("ChangeState", &HeroPlayer::ChangeState);
}
KELVOR_REGISTER(Player) {
  engine::RegisterEnum<Player::PlayerState>("Player.PlayerState",
                                            {{"stand", Player::PlayerState::stand}, {"walk", Player::PlayerState::walk}});
  r.Field("speed", &Player::speed).Field("gravity", &Player::gravity).Field("body", &Player::body);
}
KELVOR_REGISTER(DemoScript1) {
  r.Field("includeInactive", &DemoScript1::includeInactive).Field("targetTypeName", &DemoScript1::targetTypeName);
  r.Method("GetComponentList", &DemoScript1::GetComponentList);
}
KELVOR_REGISTER(DemoScript2) {}
KELVOR_REGISTER(CameraRotate) { r.Field("speed", &CameraRotate::speed); }
KELVOR_REGISTER(MoveCube) { r.Field("speed", &MoveCube::speed); }
KELVOR_REGISTER(Ctrl) { r.Field("speed", &Ctrl::speed).Field("target", &Ctrl::target); }
