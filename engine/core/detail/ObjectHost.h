#pragma once
// What the object model asks of the runtime that runs it. engine/core knows
// objects, components and transforms but not the frame, the scenes or time:
// the runtime (engine/runtime) implements this interface and installs it
// before the first object is made. Without a host (a program of the object
// model alone) behaviours are not called, destroys happen at once, new objects
// belong to no scene (and stay inactive) and the frame time is 0.
#include <functional>
#include <vector>

namespace engine {

class Behaviour;
class GameObject;
class Object;
class Scene;  // of the runtime; core only passes it around

class ObjectHost {
 public:
  virtual ~ObjectHost() = default;
  // A behaviour joins and leaves the frame's callback lists.
  virtual void AddBehaviour(Behaviour& b) = 0;
  virtual void RemoveBehaviour(Behaviour& b) = 0;
  // A behaviour's object was switched off or is being destroyed: its
  // coroutines stop; destroyed, its delayed calls are cancelled too.
  virtual void StopCoroutinesOf(Behaviour& b) = 0;
  virtual void CancelInvokesOf(Behaviour& b) = 0;
  // A destroy asked for now (delay 0: at the end of the frame) or later;
  // outside play the host destroys at once.
  virtual void QueueDestroy(Object& o, float delay) = 0;
  // The scene a new object without a scene joins (never null).
  virtual Scene* SceneForNewObject() = 0;
  // The root objects of a scene, in order.
  virtual std::vector<GameObject*>& RootsOf(Scene& s) = 0;
  // Objects of the template store are never active.
  virtual bool IsTemplateStore(const Scene& s) = 0;
  // Every loaded scene, the persistent one last.
  virtual void ForEachLoadedScene(const std::function<void(Scene&)>& fn) = 0;
  // The scaled frame time (the default of SmoothDamp).
  virtual float DeltaTime() = 0;
};

// The installed host, or null.
ObjectHost* GetObjectHost();
void SetObjectHost(ObjectHost* host);

}  // namespace engine
