#pragma once
// A joint sequence: joint-item steps run one after another, each step able to
// start parallel work, with scene events at the begin and the end of a run
// and a one-shot completion callback. Skip mode makes the running step and
// every later one jump to its end at once, inside the call.
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/UIEvent.h"
#include "machines/JointItems/JointItemConfigure.h"

namespace JointItems {

class JointItemSequenceAction : public engine::Behaviour {
  KELVOR_TYPE(JointItemSequenceAction, engine::Behaviour)

 public:
  bool inSequenceActionState = false;
  engine::ui::UIEvent<> begineEvent;
  engine::ui::UIEvent<> finishEvent;
  std::function<void()> sequenceActionCallBack;
  std::vector<JointItemConfigure> sequenceAction;
  std::vector<JointItemParallelAction> sequenceActionSynchronization;
  std::vector<engine::Ref<engine::GameObject>> currentActionList;
  bool inSkip = false;

  void BeginSequenceAction(std::function<void()> callback, bool skipFlag);
  void BeginSequenceAction();
  void Skip();
  void Init();
  void ReverseSequence();

  void ExecuteIndexAction(int index);
  void SequenceActionFinish(engine::GameObject* object);
  void SkipExcuteIndexAction(int index);

 private:
  void FinishRun();
  // Callbacks of starts asked for while a run was going: they are called
  // when that run ends, so that no caller waits for good.
  std::vector<std::function<void()>> waitingCallBacks_;
};

}  // namespace JointItems
