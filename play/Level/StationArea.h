/*
 * Declares components that mostly react to events: notifications, trigger entries and the frame
 * update. The station trigger keeps the truck, its walker and the chosen path between
 * notifications, so each handler relies on what earlier ones stored. References are held as Ref
 * and tested before use, because the objects behind them can disappear during a level.
 */
#pragma once
// The Level-mode garbage station area and small level objects: the station's
// trigger (truck inside, station renderers, door tweens, the backing drive
// along the path nearest to the unloading zone), the blocking colliders that
// switch off while the truck unloads, a door that opens once for a vehicle,
// and the animated arrows.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/NotificationCenter.h"
#include "engine/spline/Spline.h"
#include "engine/tween/Ease.h"

namespace engine {
class Collider;
class Material;
class MeshRenderer;
}  // namespace engine
class KelvorBehaviourControl;
class PathWalker;
class ParkArea;
class UITween;

class TrashFactoryAreaTrigger : public engine::Behaviour {
  KELVOR_TYPE(TrashFactoryAreaTrigger, engine::Behaviour)

 public:
  // Empty until "RecivedKelvor" arrives; before that the trigger handlers ignore every collider.
  engine::Ref<KelvorBehaviourControl> kelvorTarget;
  engine::Ref<PathWalker> aiPathControl;
  std::vector<engine::Ref<engine::MeshRenderer>> factoryRendererList;
  // The last state given to the renderers; the overload without arguments flips it.
  bool nowFlag = false;
  std::vector<std::string> initDoorTweens;
  // Written by GetTargetPath and read by the drive and the pivot lookup. It is null when the last
  // search found nothing.
  engine::Ref<engine::Spline> nowPath;
  std::vector<engine::Ref<engine::Spline>> backwardPathList;

  void RecivedKelvor(const engine::Notification& n);
  void SetBackwardParkArea(const engine::Notification& n);
  void BackwardClearTrash(const engine::Notification& n);
  // Changes more than it returns: nowPath is replaced and the given transform is moved to the
  // start of the path.
  engine::Spline* GetTargetPath(engine::Transform* parkArea);
  engine::Transform* GetTargetPivot(bool startPoint) const;
  void BackwardClearTrashPath(engine::Spline* path);
  void FinishBackwardClearTrash();
  void ToggleFactoryRenderers(bool flag);
  void ToggleFactoryRenderers() { ToggleFactoryRenderers(!nowFlag); }

  void Awake() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
};

class TrashFactoryAirCollider : public engine::Behaviour {
  KELVOR_TYPE(TrashFactoryAirCollider, engine::Behaviour)

 public:
  std::vector<engine::Ref<engine::Collider>> trashFactoryAirColliers;
  void HideCollider(const engine::Notification& n);
  void ShowCollier(const engine::Notification& n);
  void Start() override;
};

class CarStationOpenDoor : public engine::Behaviour {
  KELVOR_TYPE(CarStationOpenDoor, engine::Behaviour)

 public:
  uint32_t triggerLayer = 0xffffffffu;
  engine::Ref<UITween> openanim;
  float closetime = 0.0f;
  bool isOpen = false;
  // Holds each object at most once, although CurrentOBJ is written on every opening.
  std::vector<engine::Ref<engine::GameObject>> enterobj;
  engine::Ref<engine::GameObject> CurrentOBJ;
  void OnTriggerEnter(engine::Collider& other) override;
};

class ArrowControl : public engine::Behaviour {
  KELVOR_TYPE(ArrowControl, engine::Behaviour)

 public:
  engine::Ref<engine::Material> arrow;
  float offsetSpeed = 0.0f;
  glm::vec2 materialOffset{0.0f};
  // The offset the material had when this arrow claimed it, written back in OnDisable.
  glm::vec2 saveOffset{0.0f};
  // Marks the arrow that owns the claim on its material; Update and OnDisable do nothing without
  // it.
  bool moveMaterial = false;
  static std::vector<engine::Ref<engine::Material>> arrowMaterialList;

  void Awake() override;
  void Update() override;
  void OnDisable() override;
};

class ConnectArrow : public engine::Behaviour {
  KELVOR_TYPE(ConnectArrow, engine::Behaviour)

 public:
  engine::Ref<engine::Transform> root;
  float tweenTime = 0.0f;
  glm::vec3 tweenOffset{0.0f};
  glm::vec3 initOffset{0.0f};
  engine::Ease easeType = engine::Ease::OutBack;
  engine::Ease oldEaseType = engine::Ease::OutBack;

  void EndTweenConnectArrow();
  void TweenConnectArrow();
  void SetInitLocalPosition();
  void GetInitLocalPosition();
  void GetTargetLocalPositon();
  void SetTargetLocalPositon();

  void OnEnable() override;
  void Update() override;

 private:
  // Not among the registered fields, unlike the rest of the state: it tells only whether the
  // bounce has begun since the last enable.
  bool started_ = false;
};
