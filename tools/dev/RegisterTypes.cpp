// The types of kelvor_tools_dev registered by name (engine/core/Registration.h): add a
// line here for every class with a KELVOR_REGISTER block in this library.
#include "engine/core/Registration.h"

#include "tools/dev/BatchTools.h"
#include "tools/dev/ColorSlot.h"
#include "tools/dev/Demos.h"
#include "tools/dev/DevOverlays.h"
#include "tools/dev/GameObjectSelector.h"
#include "tools/dev/LayoutHelpers.h"
#include "tools/dev/LevelAids.h"
#include "tools/dev/Prototypes.h"
#include "tools/dev/SaveMesh.h"
#include "tools/dev/TerrainHelpers.h"
#include "tools/dev/UnlockAll.h"

// Each Add takes a complete class, so the header that declares it has to be included above. The
// list follows those headers rather than one hierarchy: plain components, selector conditions,
// demo scripts and prototype vehicles stand side by side. A new class needs both its
// KELVOR_REGISTER block, which describes its fields and methods, and its line here.
KELVOR_LIBRARY_TYPES(kelvor_tools_dev) {
  r.Add<SaveMesh>();
  r.Add<ColorSlot>();
  r.Add<ColorShow>();
  r.Add<ColorTexturePicker>();
  r.Add<GameObjectSelector>();
  r.Add<SelectorCondition>();
  r.Add<SelectorComponentCondition>();
  r.Add<SelectorNameCondition>();
  r.Add<SelectorTagAndLayerCondition>();
  r.Add<SelectorMeshFilterCondition>();
  r.Add<SelectorRendererCondition>();
  r.Add<SelectorImageCondition>();
  r.Add<SelectorTextCondition>();
  r.Add<SelectorEditorFlagCondition>();
  r.Add<SelectorTransformCondition>();
  r.Add<MaterialReplace>();
  r.Add<MultipleRename>();
  r.Add<SceneObjectPrefabList>();
  r.Add<SceneObjectPrefabReplace>();
  r.Add<ChangePrefab>();
  r.Add<Replace>();
  r.Add<CopyMaterial>();
  r.Add<ComponentSearch>();
  r.Add<AnchorLocalPosition>();
  r.Add<AnchorPositionToParent>();
  r.Add<GridSetPosition>();
  r.Add<PivotBottomOffset>();
  r.Add<SnapTransformValue>();
  r.Add<RectTransformInfoViewer>();
  r.Add<ModNumbers>();
  r.Add<ShowFPS>();
  r.Add<ShowTestInfo>();
  r.Add<TriangleCounter>();
  r.Add<WheelColliderInfos>();
  r.Add<SoundSettingAudioInfoViewer>();
  r.Add<AnimatorStatePreview>();
  r.Add<GetColorData>();
  r.Add<AngleTest>();
  r.Add<UnlockAll>();
  r.Add<LevelCreator>();
  r.Add<AutoCreatePosition>();
  r.Add<CreateCarParkPosition>();
  r.Add<RoadPoint>();
  r.Add<DailyBonusExample>();
  r.Add<MultiplePrefabsManager>();
  r.Add<ParseProjectSetting>();
  r.Add<BatchScene>();
  r.Add<TerrainDataViewer>();
  r.Add<TerrainHeightMap>();
  r.Add<TerrainPlaneSetter>();
  r.Add<MatrixMakerFactory>();
  r.Add<VUNOPaint>();
  r.Add<VunoPaintItem>();
  // GizmoNameLabel has an empty KELVOR_REGISTER block, with no fields or methods, and still takes
  // its line here like the others.
  r.Add<GizmoNameLabel>();
  r.Add<CompositeMapLayer>();
  r.Add<CompositeMap>();
  r.Add<CameraRotation>();
  r.Add<InGameUsageExample>();
  r.Add<Wireframe>();
  r.Add<TrafficNavigationDemo>();
  r.Add<SimpleMoveDemo>();
  r.Add<DemoSubScene>();
  r.Add<TrafficNavigationRoadAdapterTest>();
  r.Add<HeroPlayer>();
  r.Add<Player>();
  r.Add<DemoScript1>();
  r.Add<DemoScript2>();
  r.Add<CameraRotate>();
  r.Add<MoveCube>();
  r.Add<Ctrl>();
  // These classes live in the namespace Prototype, so the names must be qualified. WheelControl is
  // a plain struct rather than a Behaviour; it is listed because it carries KELVOR_STRUCT and is
  // the element type of VehicleController::Wheels. AxleInfo has no such macro and is not listed.
  r.Add<Prototype::WheelControl>();
  r.Add<Prototype::VehicleController>();
  r.Add<Prototype::AudioCtrl>();
  r.Add<Prototype::BackLight>();
  r.Add<Prototype::RideTriger>();
  // GoUpTriger adds no members to RideTriger, but it is a type of its own, so the line for its
  // base does not cover it.
  r.Add<Prototype::GoUpTriger>();
  r.Add<Prototype::Helicopter>();
  r.Add<Prototype::Airscrew>();
  r.Add<Prototype::HelicopterAudioCtrl>();
}
