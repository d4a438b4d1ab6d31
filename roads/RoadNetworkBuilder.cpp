/*
 * Builds crossings and lanes as scene objects, then links them. AddLane marks both ends of a lane
 * with the crossing they touch, and Finish reads those markers to group the ends into arms and
 * connect arriving ends to leaving ones. Finish therefore has to run after the last lane is added.
 * The crossings' own road and crossing lists are left to TrafficCross::InitTrafficCross.
 */
#include "roads/RoadNetworkBuilder.h"

#include <array>
#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Maths.h"

using engine::Ref;
using engine::Spline;

RoadNetworkBuilder::RoadNetworkBuilder(engine::Transform* crossParent, engine::Transform* roadParent)
    : crossParent_(crossParent), roadParent_(roadParent) {}

TrafficCross* RoadNetworkBuilder::AddCross(const std::string& name, const glm::vec3& position) {
  auto* g = engine::GameObject::Create(name, crossParent_ ? crossParent_->gameObject()->scene() : nullptr);
  if (crossParent_) g->transform()->SetParent(crossParent_, false);
  g->transform()->position(position);
  auto* c = g->AddComponent<TrafficCross>();
  crosses_.push_back(c);
  return c;
}

Spline* RoadNetworkBuilder::AddLane(TrafficCross* from, TrafficCross* to, const std::vector<glm::vec3>& points,
                                    engine::SplineInterpolation mode) {
  auto* g = engine::GameObject::Create(engine::Format("Lane_{0}", lanes_.size()),
                                       roadParent_ ? roadParent_->gameObject()->scene() : nullptr);
  if (roadParent_) g->transform()->SetParent(roadParent_, false);
  auto* s = g->AddComponent<Spline>();
  s->interpolation = mode;
  for (const auto& p : points) s->Add(s->ToLocal(p));
  s->Refresh();
  if (s->ControlPointCount() >= 1) {
    auto* first = s->FirstVisibleControlPoint()->gameObject()->AddComponent<TrafficCrossPointInfo>();
    first->targetTrafficCross = from;
    auto* last = s->LastVisibleControlPoint()->gameObject()->AddComponent<TrafficCrossPointInfo>();
    last->targetTrafficCross = to;
  }
  lanes_.push_back(s);
  return s;
}

std::vector<glm::vec3> RoadNetworkBuilder::Straight(const glm::vec3& a, const glm::vec3& b, float spacing) {
  float len = glm::length(b - a);
  // The spacing is stretched to fit whole steps: 10 units at spacing 3 round to 3 steps, so 4
  // points about 3.33 apart. At least one step is made, so both a and b are in the result even
  // when they coincide, and the floor of 0.01 keeps a zero spacing from dividing by zero.
  int n = std::max(1, static_cast<int>(std::lround(len / std::max(spacing, 0.01f))));
  std::vector<glm::vec3> out;
  for (int i = 0; i <= n; ++i) out.push_back(a + (b - a) * (static_cast<float>(i) / static_cast<float>(n)));
  return out;
}

void RoadNetworkBuilder::Finish() {
  // Lane ends by crossing and sector.
  std::vector<std::array<std::vector<Ref<TrafficCrossPointInfo>>, 4>> arms(crosses_.size());
  for (Spline* s : lanes_) {
    for (auto* cp : {s->FirstVisibleControlPoint(), s->LastVisibleControlPoint()}) {
      auto* info = cp ? cp->GetComponent<TrafficCrossPointInfo>() : nullptr;
      if (!info || !info->targetTrafficCross) continue;
      TrafficCross* c = info->targetTrafficCross.get();
      size_t ci = static_cast<size_t>(std::find(crosses_.begin(), crosses_.end(), c) - crosses_.begin());
      // std::find gives the end for a crossing this builder did not create, so the index equals
      // the size and the lane end is skipped.
      if (ci >= crosses_.size()) continue;
      // The direction in which the lane leaves the crossing (an arriving lane
      // reversed), so that both lanes of a street share their arm.
      bool leaving = cp == s->FirstVisibleControlPoint();
      glm::vec3 t = s->GetTangent(leaving ? 0.0f : 1.0f);
      // Subtracting the transformed origin removes the spline object's translation and leaves a
      // pure direction.
      glm::vec3 d = s->ToWorld(leaving ? t : -t) - s->ToWorld(glm::vec3(0.0f));
      float heading = std::atan2(d.x, d.z) * engine::Maths::Rad2Deg;  // 0 along +z, 90 along +x
      // C++ keeps the sign in %, so 4 is added before the second one: a heading of -90 gives -1,
      // then 3 (the -x arm), and both 180 and -180 give 2.
      int sector = ((static_cast<int>(std::lround(heading / 90.0f)) % 4) + 4) % 4;
      arms[ci][static_cast<size_t>(sector)].push_back(info);
    }
  }
  for (size_t ci = 0; ci < crosses_.size(); ++ci) {
    TrafficCross* c = crosses_[ci];
    c->directions.clear();
    for (auto& ends : arms[ci])
      if (!ends.empty()) c->directions.emplace_back(ends);
    // Continuations: every arriving end goes on to the lanes leaving through
    // the other arms (all arms at a dead end).
    for (size_t a = 0; a < c->directions.size(); ++a) {
      for (const auto& in : c->directions[a].allPoints) {
        if (!in || in->IsRoadInPoint()) continue;
        // Cleared first, so that a repeated Finish does not pile up continuations.
        in->ClearPoints();
        for (size_t b = 0; b < c->directions.size(); ++b) {
          if (b == a && c->directions.size() > 1) continue;
          for (const auto& out : c->directions[b].allPoints)
            if (out && out->IsRoadInPoint()) in->AddNextSegments(out->controlPoint());
        }
      }
    }
  }
}
