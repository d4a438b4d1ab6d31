#pragma once
// The machinery of the landfill: an excavator that works the garbage and hands
// it on, a dumper, a garbage plane that is reset, a special camera that shows
// the work, and an NPC excavator that works on its own while a vehicle is
// inside. Every movement is a joint sequence of the landfill's template; the
// landfill chains them in its action step queue (the excavator work that the
// loader's unload steps start; the shared ActionStepQueue of the machines)
// and in the NPC excavator's loop. A vehicle entering the trigger zone gets
// the landfill as its enterLandFill and the landfill's skip group linked to
// its queue (reached while the loader is driven).
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "machines/JointItems/ActionStepQueue.h"
#include "play/GarbageStation/SiteWorkLoop.h"
#include "machines/JointItems/JointItemSequenceAction.h"

namespace engine {
class Collider;
}

class LandFillManage : public engine::Behaviour, public JointItems::ActionStepQueue {
  KELVOR_TYPE(LandFillManage, engine::Behaviour)

 public:

  engine::Ref<engine::GameObject> speciviewCamera;  // the camera that shows the work
  engine::Ref<engine::GameObject> mainCamera;       // the main camera, remembered while the special one shows
  bool autoSkip = false;                            // skip flag of the NPC excavator's sequences
  std::vector<Step> workActionList;                 // the NPC excavator's loop
  Sequence exvactorOneStepWorkSequence;
  Sequence exvactorTwoStepWorkSequence;
  Sequence exvactorGiveStepWorkSequence;
  Sequence dumpWorkSequence;
  Sequence recovyPlaneSequence;
  Sequence exvactorNpcOneSequence;
  Sequence exvactorNpcTwoSequence;
  bool isWorking = false;     // a vehicle is inside the trigger zone

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  // ---- steps (each starts one sequence with the continuation)
  void ExvactorOneStepWorkAction(Continuation next);
  void ExvactorTwoStepWorkAction(Continuation next);
  void ExvactorGiveStepWorkAction(Continuation next);
  void DumpWorkAction(Continuation next);
  void ExvactorNpcOneAction(Continuation next);
  void ExvactorNpcTwoAction(Continuation next);

  // ---- operations
  void PlayAnimation();
  void AddExvactorAnimation();
  void Recovy();
  void Skip();
  void PlayOpenAnimation();

  // ---- NPC excavator loop
  void StartWorkANimation();
  void WorkAnimationCycle();

 private:
  Step Bind(void (LandFillManage::*step)(Continuation));
  void RunMissionStep(const Sequence& sequence, const char* field, Continuation next);
  void RunWorkStep(const Sequence& sequence, const char* field, Continuation next);

  int sceneLoadedId_ = 0;
  SiteWorkLoop workLoop_{this, [this] { WorkAnimationCycle(); }};
};
