// The runtime as the object model's host (engine/core/detail/ObjectHost.h): the
// frame's callback lists, coroutines, delayed calls, destroys, scenes and time.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/detail/ObjectHost.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/detail/SceneAccess.h"

namespace engine {
namespace {

class RuntimeHost final : public ObjectHost {
 public:
  void AddBehaviour(Behaviour& b) override { Runtime::internalRegisterBehaviour(&b); }
  void RemoveBehaviour(Behaviour& b) override { Runtime::internalUnregisterBehaviour(&b); }
  void StopCoroutinesOf(Behaviour& b) override { b.StopAllCoroutines(); }
  void CancelInvokesOf(Behaviour& b) override { b.CancelInvoke(); }
  void QueueDestroy(Object& o, float delay) override {
    if (!Application::isPlaying())
      Object::DestroyImmediate(&o);
    else
      Runtime::internalQueueDestroy(&o, delay);
  }
  Scene* SceneForNewObject() override {
    Scene* s = SceneManager::GetActiveScene();
    return s ? s : detail::SceneAccess::PersistentScene();
  }
  std::vector<GameObject*>& RootsOf(Scene& s) override { return detail::SceneAccess::Roots(s); }
  bool IsTemplateStore(const Scene& s) override { return detail::SceneAccess::IsTemplateStore(s); }
  void ForEachLoadedScene(const std::function<void(Scene&)>& fn) override {
    auto visit = [&](Scene* s) {
      if (s && s->isLoaded()) fn(*s);
    };
    for (auto& s : detail::SceneAccess::Scenes()) visit(s.get());
    visit(detail::SceneAccess::PersistentScene());
  }
  float DeltaTime() override { return Time::deltaTime(); }
};

RuntimeHost& Host() {
  static RuntimeHost* h = new RuntimeHost();  // objects may outlive every world
  return *h;
}

// Installed when the runtime is loaded, so that objects made before the
// first Init (static set-up of a program) belong to a scene too.
[[maybe_unused]] const bool g_installed = (SetObjectHost(&Host()), true);

}  // namespace

void InstallRuntimeHost() { SetObjectHost(&Host()); }

}  // namespace engine
