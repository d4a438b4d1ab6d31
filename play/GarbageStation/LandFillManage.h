#pragma once
// The machinery of the landfill: an excavator that works the garbage and hands
// it on, a dumper, a garbage plane that is reset, a special camera that shows
// the work, and an NPC excavator that works on its own while a vehicle is
// inside. Every movement is a joint sequence of the landfill's template; the
// landfill chains them in its action step queue (the excavator work that the
// loader's unload steps start) and in the NPC excavator's loop.
//
// Library note: the machine action queue only sets inskip and calls
// CheckSkipSequence, which is defined here in the header, so the machines
// need no link to this library.
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "machines/JointItems/JointItemSequenceAction.h"

namespace engine {
class Collider;
}

class LandFillManage : public engine::Behaviour {
  KELVOR_TYPE(LandFillManage, engine::Behaviour)

 public:
  using Continuation = std::function<void()>;
  using Step = std::function<void(Continuation)>;
  using Sequence = engine::Ref<JointItems::JointItemSequenceAction>;

  engine::Ref<engine::GameObject> speciviewCamera;  // the camera that shows the work
  engine::Ref<engine::GameObject> mainCamera;       // the main camera, remembered while the special one shows
  bool inskip = false;                              // skip mode of the work sequences
  bool autoSkip = false;                            // skip flag of the NPC excavator's sequences
  std::vector<Step> missionActionList;              // the action step queue
  std::vector<Step> workActionList;                 // the NPC excavator's loop
  std::vector<Sequence> allSequence;                // what skip reaches; filled at start
  Sequence exvactorOneStepWorkSequence;
  Sequence exvactorTwoStepWorkSequence;
  Sequence exvactorGiveStepWorkSequence;
  Sequence dumpWorkSequence;
  Sequence recovyPlaneSequence;
  Sequence exvactorNpcOneSequence;
  Sequence exvactorNpcTwoSequence;
  Continuation endAnimation;  // run whenever the action step queue runs empty; never cleared by the queue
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
  void NextMission();
  void Recovy();
  void Skip();
  // While inskip is set, every registered sequence jumps to its end (one
  // that is not running ignores it).
  void CheckSkipSequence() {
    if (!inskip) return;
    auto list = allSequence;  // a skipped run may change the landfill
    for (auto& s : list)
      if (s) s->Skip();
  }
  void PlayOpenAnimation();

  // ---- NPC excavator loop
  void StartWorkANimation();
  void WorkAnimationCycle();

 private:
  Step Bind(void (LandFillManage::*step)(Continuation));
  Continuation ContinueQueue();
  Continuation ContinueWork();
  void RunMissionStep(const Sequence& sequence, const char* field, Continuation next);
  void RunWorkStep(const Sequence& sequence, const char* field, Continuation next);

  int sceneLoadedId_ = 0;
  // The ambient sequence whose completion continues the loop, while it runs.
  Sequence workRunning_;
  int workCycleDepth_ = 0;
  bool workCyclePending_ = false;
};
