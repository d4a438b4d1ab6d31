// The types of kelvor_play registered by name (engine/core/Registration.h): add a
// line here for every class with a KELVOR_REGISTER block in this library.
#include "play/Level/BusStop.h"
#include "play/Level/LevelMap.h"
#include "play/Level/LevelMissionSteps.h"
#include "play/Level/LoaderSteps.h"
#include "play/Level/ImageSlot.h"
#include "play/Level/MissionArrow.h"
#include "play/Level/MissionInfo.h"
#include "play/Level/PlayerSteps.h"
#include "play/Level/TrashcanConnectInfo.h"
#include "play/Level/TruckSteps.h"
#include "play/Level/StationArea.h"
#include "engine/core/Registration.h"

#include "services/test/ServicesTestDemos.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "ui/Kit/Gauges.h"

#include "play/Cover.h"
#include "play/CareerLoop.h"
#include "play/Career/CareerBigMap.h"
#include "play/Career/CareerStops.h"
#include "play/CarParkGameRule.h"
#include "play/CarParkUICtrl.h"
#include "play/InGameTutorial.h"
#include "play/LevelSteps.h"
#include "play/Rateme.h"
#include "play/RewardFeedback.h"
#include "play/RewardServices.h"
#include "play/EasyPrefabNode.h"
#include "play/FreeRun.h"
#include "play/GarbageStation/GarbageStationManager.h"
#include "play/GarbageStation/LandFillManage.h"
#include "play/MissionNode.h"
#include "play/ParkArea.h"
#include "play/TrashcanCreator.h"

// Besides listing the types, this block connects modules: it installs the map hooks and fills the
// demo scene's static `ratePrompt` callback, so the demo scene reaches the rate prompt through a
// stored function. A class that gains a KELVOR_REGISTER block in this library needs an `r.Add`
// line here as well, since the block alone does not put it on this list.
KELVOR_LIBRARY_TYPES(kelvor_play) {
  // The mini map (roads) opens the career big map through its hooks.
  InstallCareerMapHooks();
  // The services demo scene's rate-prompt buttons reach the rate prompt's record.
  SDKDemoScene::ratePrompt.completeLevel = [](const std::string& id, std::function<void()> onClose) {
    // The handler is asked for inside the lambda, at the time of the call, and nothing is
    // captured. Registering the types therefore neither creates the handler nor keeps a pointer to
    // one that may be gone by the time the button is pressed.
    RatemeLevelHandler::GetInstance()->CompleteLevel(id, onClose);
  };
  r.Add<CarParkGameRule>();
  r.Add<CareerManager>();
  r.Add<CareerUIManaget>();
  r.Add<SekectMapPoint>();
  r.Add<CareerGarbageCan>();
  r.Add<CareerClearGarbage>();
  r.Add<CareerLoaderClearGarbage>();
  r.Add<CareerLoaderCollectGarbage>();
  r.Add<CarParkUICtrl>();
  r.Add<NextLevelIsUnlock>();
  r.Add<SkipLevelButton>();
  r.Add<FreeModHit>();
  r.Add<FreeModeUI>();
  r.Add<GetRewardAnim>();
  // The marker has no fields, and its register block is empty, yet it is listed like the others:
  // `RewardFlight::Play` finds it in the loaded scenes by its type.
  r.Add<FinalPosition>();
  r.Add<FlyingMoney>();
  r.Add<RatemeLevelHandler>();
  r.Add<StarHandler>();
  r.Add<StarButton>();
  r.Add<RatemeButton>();
  r.Add<Tip>();
  r.Add<TipCtrl>();
  r.Add<InGameTutorial>();
  r.Add<InGameTutorial::TutorialItems>();
  r.Add<SuccessNode>();
  // `TrashcanCreator::CheckLayout` looks for this step when a layout must hold the truck's start,
  // and reports the layout as broken when the step is not among the rebuilt ones.
  r.Add<InitKelvorNode>();
  r.Add<ParkCarNode>();
  // The data types of a level layout: a node record carries a list of name and value strings,
  // which `TrashcanCreator::CheckLayout` reads for settings such as "canWeight".
  r.Add<EasyPrefabsStringData>();
  r.Add<EasyPrefabNodeData>();
  r.Add<EasyPrefabExData>();
  r.Add<EasyPrefabNode>();
  r.Add<MissionNode>();
  r.Add<MClickMissionNode>();
  r.Add<MissionCtrl>();
  r.Add<ParkInfo>();
  r.Add<ParkTriger>();
  r.Add<ParkArea>();
  r.Add<DeadZone>();
  r.Add<DeathTrigger>();
  r.Add<ParkTextrues>();
  r.Add<TransferMatrix>();
  // Registered together with its "LevelInit" method, which rebuilds a level from the node types
  // listed in this block.
  r.Add<TrashcanCreator>();
  r.Add<LandFillManage>();
  r.Add<GarbageStationManager>();
  r.Add<GarbageDead>();
  r.Add<Cover>();
  r.Add<HelpUI>();
  r.Add<ImageSlot>();
  r.Add<MissionInfo>();
  r.Add<MissionArrow>();
  r.Add<TrashcanConnectInfo>();
  r.Add<TouchTrashcanAutoStart>();
  r.Add<TrashcanAutoDrop>();
  r.Add<TrashcanBarrier>();
  r.Add<TrashcanLoader>();
  r.Add<CollectionTrashNode>();
  r.Add<NewCollectionTrashNode>();
  r.Add<ClearTrashNode>();
  r.Add<NotificationNode>();
  r.Add<CollectionGroupNode>();
  r.Add<InitTrashNode>();
  r.Add<CarShowNode>();
  r.Add<CollectionGarbageNode>();
  r.Add<ClearGarbageNode>();
  r.Add<FinishAnimatioonNode>();
  r.Add<EnterFreeModeManager>();
  r.Add<FreeModeRandomPoint>();
  r.Add<GuideNodeReward>();
  r.Add<TrashMakerPoint>();
  r.Add<LevelMap>();
  r.Add<AutoReviseCarPark>();
  r.Add<TrashFactoryPoint>();
  r.Add<DoorTrigger>();
  r.Add<AssistDrop>();
  r.Add<TaskArrowControl>();
  r.Add<TaskArrowListControl>();
  r.Add<GuidePointNode>();
  r.Add<DoorNode>();
  r.Add<TipNode>();
  r.Add<TutorialNode>();
  r.Add<LoaderStopNode>();
  r.Add<LoaderCollectGarbageNode>();
  r.Add<LoaderClearGarbageNode>();
  r.Add<BusParkMission>();
  r.Add<BusRoadInfo>();
  r.Add<DancePeople>();
  r.Add<BusContainer>();
  r.Add<HandUP>();
  r.Add<PeoplePositions>();
  r.Add<SoundsStmosphere>();
  r.Add<TrashFactoryAreaTrigger>();
  r.Add<TrashFactoryAirCollider>();
  r.Add<CarStationOpenDoor>();
  r.Add<ArrowControl>();
  r.Add<ConnectArrow>();
}
