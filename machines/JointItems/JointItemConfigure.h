#pragma once
// One step of a joint sequence, and the parallel work started with a step:
// plain records set with the machine model.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/ui/UIEvent.h"

namespace JointItems {

class JointItem;
class JointItemSequenceAction;

class JointItemConfigure {
  KELVOR_STRUCT(JointItemConfigure)

 public:
  engine::Ref<JointItem> item;
  float targetPercent = 1.0f;
  float targetTime = -1.0f;  // <= 0: the item keeps its own speed
  std::function<void(engine::GameObject*)> sequenceCallBack;
  engine::Ref<JointItemSequenceAction> sequence;

  // The nested sequence's object name, else the item's, else "".
  std::string name() const;

  // Starts the step. owner (the sequence or item that runs the step) names
  // the place in error lines and reports a step that cannot run.
  void BeginAction(std::function<void(engine::GameObject*)> callback, const engine::Component* owner = nullptr,
                   int index = -1);
  void Skip();
  void Init();
  void FinishSequence();
};

class JointItemParallelAction {
  KELVOR_STRUCT(JointItemParallelAction)

 public:
  engine::Ref<JointItemSequenceAction> sequenceAction;
  std::vector<JointItemConfigure> parallelAction;
  engine::ui::UIEvent<> actionEvent;

  void BeginAction(const engine::Component* owner = nullptr);
  void Skip();
  void Init();
};

}  // namespace JointItems
