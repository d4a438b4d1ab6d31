// The object model without the runtime: this program links engine_core
// alone, so it also shows that the library needs neither the runtime nor the
// settings store's database. Without a host, objects belong to no scene,
// destroys happen at once and nothing is called by a frame; an installed
// host is asked for what the runtime does.
#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Maths.h"
#include "engine/core/detail/ObjectHost.h"
#include "engine/core/Transform.h"

namespace {

using engine::GameObject;

TEST(ObjectsAlone, LinkNoRuntimeAndNoDatabase) {
  std::ifstream maps("/proc/self/maps");
  std::string line, mapped;
  while (std::getline(maps, line)) mapped += line + "\n";
  EXPECT_EQ(mapped.find("libengine_runtime"), std::string::npos);
  EXPECT_EQ(mapped.find("libsqlite3"), std::string::npos);
}

TEST(ObjectsAlone, WithoutHostObjectsLiveOutsideScenes) {
  ASSERT_EQ(engine::GetObjectHost(), nullptr);
  GameObject* root = GameObject::Create("Root");
  GameObject* child = GameObject::Create("Child");
  child->transform()->SetParent(root->transform(), false);
  EXPECT_EQ(root->scene(), nullptr);
  EXPECT_FALSE(root->activeInHierarchy());
  EXPECT_EQ(child->transform()->parent(), root->transform());
  root->transform()->position({1, 2, 3});
  EXPECT_EQ(child->transform()->position(), glm::vec3(1, 2, 3));
  child->transform()->SetParent(nullptr);
  EXPECT_EQ(child->transform()->GetSiblingIndex(), 0);
  engine::Ref<GameObject> held(child);
  engine::Object::Destroy(child);  // at once: no frame will come
  EXPECT_FALSE(held);
  engine::Object::Destroy(root);
  float v = 0;
  EXPECT_EQ(engine::Maths::SmoothDamp(0.0f, 10.0f, v, 1.0f), 0.0f);  // no frame time
}

struct RecordingHost : engine::ObjectHost {
  int added = 0, removed = 0, queued = 0;
  float lastDelay = -1;
  void AddBehaviour(engine::Behaviour&) override { ++added; }
  void RemoveBehaviour(engine::Behaviour&) override { ++removed; }
  void StopCoroutinesOf(engine::Behaviour&) override {}
  void CancelInvokesOf(engine::Behaviour&) override {}
  void QueueDestroy(engine::Object& o, float delay) override {
    ++queued;
    lastDelay = delay;
  }
  engine::Scene* SceneForNewObject() override { return nullptr; }
  std::vector<GameObject*>& RootsOf(engine::Scene&) override { return roots; }
  bool IsTemplateStore(const engine::Scene&) override { return false; }
  void ForEachLoadedScene(const std::function<void(engine::Scene&)>&) override {}
  float DeltaTime() override { return 0.5f; }
  std::vector<GameObject*> roots;
};

TEST(ObjectsAlone, InstalledHostGetsDestroysAndFrameTime) {
  RecordingHost host;
  engine::SetObjectHost(&host);
  GameObject* g = GameObject::Create("Queued");
  engine::Ref<GameObject> held(g);
  engine::Object::Destroy(g, 2.0f);
  EXPECT_TRUE(held);  // the host decides when
  EXPECT_EQ(host.queued, 1);
  EXPECT_EQ(host.lastDelay, 2.0f);
  float v = 0;
  EXPECT_GT(engine::Maths::SmoothDamp(0.0f, 10.0f, v, 1.0f), 0.0f);
  engine::SetObjectHost(nullptr);
  engine::Object::DestroyImmediate(g);
  EXPECT_FALSE(held);
}

}  // namespace
