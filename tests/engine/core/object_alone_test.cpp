// The object model without the runtime: this program links engine_core
// alone, so it also shows that the library needs neither the runtime nor the
// settings store's database. Without a host, objects belong to no scene,
// destroys happen at once and nothing is called by a frame; an installed
// host is asked for what the runtime does.
#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <string>
#include <vector>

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

// Liveness of raw pointers over many objects destroyed in scattered order:
// every survivor stays alive and every destroyed one is gone (the live set
// moves entries when one leaves, and grows as objects are made).
TEST(ObjectsAlone, LivenessOfManyObjectsDestroyedOutOfOrder) {
  constexpr int kCount = 5000;
  std::vector<GameObject*> all;
  for (int i = 0; i < kCount; ++i) all.push_back(GameObject::Create("G"));
  std::vector<bool> gone(kCount, false);
  for (int k = 0; k < kCount * 2 / 3; ++k) {
    const int i = static_cast<int>((static_cast<long long>(k) * 7919) % kCount);
    if (gone[i]) continue;
    engine::Object::DestroyImmediate(all[i]);
    gone[i] = true;
  }
  int alive = 0;
  for (int i = 0; i < kCount; ++i) {
    EXPECT_EQ(engine::IsAlive(all[i]), !gone[i]) << "object " << i;
    alive += !gone[i];
  }
  EXPECT_GT(alive, 0);
  EXPECT_FALSE(engine::IsAlive(nullptr));
  for (int i = 0; i < kCount; ++i)
    if (!gone[i]) engine::Object::DestroyImmediate(all[i]);
}

}  // namespace
