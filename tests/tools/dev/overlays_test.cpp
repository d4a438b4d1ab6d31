// Development overlays: the two rate counters, the triangle counter's name,
// the audio mirror, the file name rule, the colour recorder and the animator.
#include "DevTestRuntime.h"
#include "core/TimeManager.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/mesh/Primitives.h"
#include "engine/runtime/Time.h"
#include "tools/dev/DevOverlays.h"

namespace {

using OverlayTest = DevToolTest;

TEST_F(OverlayTest, RateCountersShowTheirTexts) {
  engine::Application::isPlaying(true);
  auto* g = Make("Stats");
  auto* fps = g->AddComponent<ShowFPS>();
  // Before the first step there is no rate yet, and the text shows zero with two decimals.
  EXPECT_EQ(fps->Text(), "FPS:0.00");
  auto* info = Make("Info", nullptr, true)->AddComponent<engine::ui::Text>();
  auto* scale = Make("Scale", nullptr, true)->AddComponent<engine::ui::Text>();
  auto* test = g->AddComponent<ShowTestInfo>();
  test->info = info;
  test->timescaleInfo = scale;
  TimeManager::scale(0.5f);
  Steps(1);
  // 31 frames counted when a period ends: 31 / 0.5 s.
  test->m_FpsAccumulator = 30;
  // The period's end is put a millisecond into the past, so the next step closes the period. That
  // step adds its own frame to the 30, and 31 / 0.5 gives the 62 expected below.
  test->m_FpsNextPeriod = engine::Time::realtimeSinceStartup() - 0.001f;
  const float next = test->m_FpsNextPeriod + 0.5f;
  Steps(1);
  EXPECT_EQ(info->text(), "62 FPS");
  EXPECT_FLOAT_EQ(test->m_FpsNextPeriod, next);  // added to the old end, not to now
  // 32 steps are a little over half a second at 60 frames a second, which takes the counter past
  // its next period end.
  Steps(32);
  EXPECT_EQ(scale->text(), "Timescale 0.5");
  EXPECT_EQ(fps->Text().substr(0, 4), "FPS:");
  // The time scale is still 0.5 here, and the rate must read above 50 all the same.
  EXPECT_GT(fps->f_Fps, 50.0f);
}

TEST_F(OverlayTest, TriangleCounterWritesOneCountIntoTheName) {
  auto* crate = Make("Crate");
  crate->AddComponent<engine::MeshFilter>()->sharedMesh(engine::Primitives::Box());
  auto* child = Make("Lid", crate);
  auto big = std::make_shared<engine::Mesh>();
  big->vertices.assign(3, glm::vec3(0));
  // 3000 indices are 1000 triangles. They all point at vertex 0 and have no area, so the count has
  // to come from the indices and not from the shape.
  big->SetTriangles(std::vector<uint32_t>(3000, 0));
  child->AddComponent<engine::MeshFilter>()->sharedMesh(big);
  Make("Empty", crate)->AddComponent<engine::MeshFilter>();  // no mesh: skipped
  auto* counter = crate->AddComponent<TriangleCounter>();
  counter->CountTriangle();
  EXPECT_EQ(crate->name(), "Crate:12");
  // A second count must replace the number in the name. Appending to it would give "Crate:12:12".
  counter->CountTriangle();
  EXPECT_EQ(crate->name(), "Crate:12");
  // The box has 6 sides of 2 triangles, which makes 12. With the children included the lid adds
  // its 1000, giving 1012.
  counter->includeChildrend = true;
  counter->CountTriangle();
  EXPECT_EQ(crate->name(), "Crate:1012");
}

TEST_F(OverlayTest, MirrorsRecorderAndFileNames) {
  auto* g = Make("Speaker");
  auto* src = g->AddComponent<engine::AudioSource>();
  auto* viewer = g->AddComponent<SoundSettingAudioInfoViewer>();
  // The source was given no clip, so there is no length to show: the viewer reports -1 for it and
  // 0 for the progress.
  viewer->targetAudio = src;
  Steps(1);
  EXPECT_FLOAT_EQ(viewer->length, -1.0f);
  EXPECT_FLOAT_EQ(viewer->process, 0.0f);

  // Both kinds of slash separate folders, and a name without any slash comes back whole.
  for (const char* p : {"Art/Models/Truck.fbx", "Art\\Models\\Truck.fbx"}) EXPECT_EQ(AnimatorStatePreview::GetFileName(p), "Truck.fbx");
  EXPECT_EQ(AnimatorStatePreview::GetFileName("Truck"), "Truck");

  auto* rec = g->AddComponent<GetColorData>();
  // 0.5 * 255 is 127.5 and is cut to 127, not rounded up. Recording the same colour twice must
  // leave a single line.
  rec->nowColor = {1, 0.5f, 0, 1};
  rec->GetColor();
  rec->GetColor();
  EXPECT_EQ(rec->colordata, "255,127,0,255\n");
}

TEST_F(OverlayTest, AnimatorPreviewPlaysAndCrossFadesStates) {
  engine::Application::isPlaying(true);
  auto* g = Make("Hero");
  auto* anim = g->AddComponent<engine::Animator>();
  anim->states = {{"Idle", 1.0f, true}, {"Walk", 0.5f, true}};
  auto* preview = g->AddComponent<AnimatorStatePreview>();
  preview->targetAnimator = anim;
  Steps(1);
  EXPECT_EQ(anim->GetCurrentStateName(), "Idle");
  preview->CrossState("Walk", 0.25f);
  EXPECT_TRUE(anim->IsInTransition());
  // The fade lasts 0.25 s, so 20 steps are enough to end it, and Walk must then be the current
  // state.
  Steps(20);  // a third of a second at 60 frames a second
  EXPECT_FALSE(anim->IsInTransition());
  EXPECT_EQ(anim->GetCurrentStateName(), "Walk");
  engine::LogCapture log;
  // An unknown state name is logged and the current state goes on playing.
  preview->PlayState("Fly");
  EXPECT_TRUE(log.Contains("no state \"Fly\""));
  EXPECT_EQ(anim->GetCurrentStateName(), "Walk");
  anim->SetTrigger("Jump");
  // Consuming a trigger reports it and clears it in one call, so the read that follows finds it
  // unset.
  EXPECT_TRUE(anim->ConsumeTrigger("Jump"));
  EXPECT_FALSE(anim->GetTrigger("Jump"));
}

}  // namespace
