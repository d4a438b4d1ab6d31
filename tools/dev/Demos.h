#pragma once
// Components of the demo scenes: the texture compositing demo (layers drawn on
// the graphics card, an orbit camera, a clickable model and its editor
// window), the road demos (a route request on the generated city and a mover
// along road control points) and a handful of small test components.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/animation/Animator.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Texture.h"
#include "engine/runtime/Time.h"
#include "engine/spline/Spline.h"
#include "roads/TrafficNavigation.h"

struct CompositeMapLayer {
  KELVOR_STRUCT(CompositeMapLayer)
 public:
  enum class eMaskChannel : int { Red = 0, Green = 1, Blue = 2, Alpha = 3, RGBA = 4 };
  enum class eLayerOperation : int { Normal = 0, Multiply = 1, Add = 2, Subtract = 3, InvSubtract = 4 };
  CompositeMapLayer() = default;
  explicit CompositeMapLayer(std::string mask) : Mask(std::move(mask)) {}
  bool Enabled = true;
  std::string Mask;  // texture path below assets/textures, "" for none
  eMaskChannel MaskChannel = eMaskChannel::Red;
  bool InverseMask = false;
  glm::vec4 Mul{1.0f};
  std::string Map;
  eLayerOperation LayerOperation = eLayerOperation::Normal;
  glm::vec4 WriteMask{1.0f};
  glm::ivec2 GetDimensions() const;
  // The size of a texture path's PNG (1 x 1 when there is none).
  static glm::ivec2 TextureSize(const std::string& path);
};

struct CompositeMap {
  KELVOR_STRUCT(CompositeMap)
 public:
  std::vector<CompositeMapLayer> Layers;
  std::shared_ptr<engine::ImageTexture> OutputTexture;
  std::string OutputPath;
  bool AutoSaveOnClose = true;
  bool Changed = false;
  glm::ivec2 GetOutputFileDimensions() const;
  void MarkAsChanged() { Changed = true; }
  // False (logged) without a renderer; the output keeps its last pixels.
  bool Render();
};

class CameraRotation : public engine::Behaviour {
  KELVOR_TYPE(CameraRotation, engine::Behaviour)
 public:
  float X = 0.0f, Y = 0.0f, Speed = 0.2f, MaxY = 60.0f, MinY = -10.0f;
  void Start() override { Apply(); }
  void Update() override;  // mouse drags and the wheel, as the GUI pass would see them
  void Drag(const glm::vec2& delta);
  void Scroll(float amount);
  void Apply();

 private:
  glm::vec3 lastMouse_{0.0f};
};

class InGameUsageExample : public engine::Behaviour {
  KELVOR_TYPE(InGameUsageExample, engine::Behaviour)
 public:
  std::string Logo;
  CompositeMap DiffuseCompositeMap, ReflectionCompositeMap, Layout;
  int SelectedLayoutLayer = -1, SelectedDiffuseLayer = -1, SelectedReflectionLayer = -1;
  int NeedSelect = 0;
  engine::Rect EditorRect{5, 5, 180, 180};
  engine::Ref<engine::GameObject> model;  // the object whose renderer shows the diffuse output
  void Start() override;
  void Update() override;
  // The GUI pass's pointer events outside the editor window (y down).
  void PointerDown() { NeedSelect = 1; }
  void PointerDrag(float pixels) {
    if (pixels > 1.0f) NeedSelect = 0;
  }
  void PointerUp() { NeedSelect += 1; }
  // Selects the layers of the layout colour at a texture coordinate.
  void SelectAt(const glm::vec2& uv);
  void SetDiffuseColor(const glm::vec3& rgb);
  void SetReflection(float metallic, float smoothness);

 private:
  void show();
};

class Wireframe : public engine::Behaviour {
  KELVOR_TYPE(Wireframe, engine::Behaviour)
 public:
  void Start() override;
  void SetShown(bool on);
  bool shown() const;
};

class TrafficNavigationDemo : public engine::Behaviour {
  KELVOR_TYPE(TrafficNavigationDemo, engine::Behaviour)
 public:
  bool autoAddNavigation = true;
  engine::Ref<engine::Transform> source, target;
  engine::Ref<TrafficNavigation> trafficNavigation;
  NavigationOption option = NavigationOption::Both;
  TrafficNavigationPath* navigationPath = nullptr;  // owned by the route finder
  void Start() override;
  void AddNavigation();
};

class SimpleMoveDemo : public engine::Behaviour {
  KELVOR_TYPE(SimpleMoveDemo, engine::Behaviour)
 public:
  engine::Ref<engine::SplineControlPoint> targetPoint;
  float speed = 3.0f;
  float thresholdDistance = 0.5f;
  void Update() override { MoveStep(); }
  void MoveStep() { MoveStep(speed * engine::Time::deltaTime(), false); }
  void MoveStep(float step, bool unused);
  void SetNextPoint();
  void FixPosition() { MoveStep(1000000.0f, false); }
  void SetTargetPoint(engine::SplineControlPoint* point) { targetPoint = point; }
  void SetNearstPointToTarget();
  engine::SplineControlPoint* FindNearstPoint(const glm::vec3& position) const;
};

// For demo scenes that stand on the generated city: loads the sub-scene
// (default "scene1") additively at start, and once it is in, sends
// `afterLoad` (a method name) to every object of the demo's own scene.
class DemoSubScene : public engine::Behaviour {
  KELVOR_TYPE(DemoSubScene, engine::Behaviour)
 public:
  std::string sceneName = "scene1";
  std::string afterLoad = "SetNearstPointToTarget";
  void Start() override;
  void Update() override;

 private:
  bool waiting_ = false;
};

class TrafficNavigationRoadAdapterTest : public engine::Behaviour {
  KELVOR_TYPE(TrafficNavigationRoadAdapterTest, engine::Behaviour)
 public:
  engine::Ref<engine::Transform> targetPoint;
  engine::Ref<engine::Spline> path;
  int segmentCount = 8;
  glm::vec3 nearstPoint{0.0f};
  float nearstTf = 0.0f;
  engine::Ref<engine::SplineControlPoint> segmentPoint;
};

// The walking character with a ground carry and punches (the character demo).
class HeroPlayer : public engine::Behaviour {
  KELVOR_TYPE(HeroPlayer, engine::Behaviour)
 public:
  enum class PlayerState : int { stand = 0, walk = 1 };
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::CharacterController> controller;
  engine::Ref<engine::Rigidbody> rigibody;
  engine::Ref<engine::Transform> body;
  float speed = 6.0f, backSpeed = 1.0f, gravity = 20.0f;
  PlayerState state = PlayerState::stand;
  float forwardVelocity = 0.0f;
  glm::vec3 moveDirection{0.0f};
  bool autoMove = false;
  float automoveSpeed = 5.0f;
  float nowSpeed = 0.0f;
  bool ishiter = true;
  engine::Ref<engine::Transform> groundTransform;
  bool isGround = false;
  glm::vec3 groundSpeed{0.0f}, oldGroundPositionSave{0.0f};
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void GroundDeal();
  void Punch(const std::string& type);
  void Punched(const std::string& type);
  void AutoMove(float moveSpeed, float keepTime);
  void AutoMoveOver() { autoMove = false; }
  void ChangeState() {}
};

class Player : public engine::Behaviour {
  KELVOR_TYPE(Player, engine::Behaviour)
 public:
  enum class PlayerState : int { stand = 0, walk = 1 };
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::CharacterController> controller;
  engine::Ref<engine::Transform> body;
  float speed = 6.0f, gravity = 20.0f;
  PlayerState state = PlayerState::stand;
  float forwardVelocity = 0.0f;
  glm::vec3 moveDirection{0.0f};
  void Start() override;
  void Update() override;
  void ChangeState(PlayerState newState);
};

class DemoScript1 : public engine::Behaviour {
  KELVOR_TYPE(DemoScript1, engine::Behaviour)
 public:
  bool includeInactive = false;
  std::string targetTypeName;
  std::vector<engine::Ref<engine::Component>> list;
  engine::Ref<engine::Component> current;
  void Start() override { GetComponentList(); }
  void GetComponentList();
};
class DemoScript2 : public engine::Behaviour {
  KELVOR_TYPE(DemoScript2, engine::Behaviour)
};
class CameraRotate : public engine::Behaviour {
  KELVOR_TYPE(CameraRotate, engine::Behaviour)
 public:
  float speed = 10.0f;
  void Update() override;
};
class MoveCube : public engine::Behaviour {
  KELVOR_TYPE(MoveCube, engine::Behaviour)
 public:
  float speed = 0.1f;
  void FixedUpdate() override;
};
class Ctrl : public engine::Behaviour {
  KELVOR_TYPE(Ctrl, engine::Behaviour)
 public:
  glm::vec3 speed{0.0f}, target{0.0f};
  void Start() override;
};
