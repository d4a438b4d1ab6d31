/*
 * Edits splines in place through their control points: joins splines whose ends lie close
 * together, thins or adds points by spacing, gathers splines from a hierarchy and finds the point
 * nearest to a position. A Reset or a search fills a list or a target, and the button methods then
 * work on it. For a join, ConnectBrevanSplines takes a partner from SearchConnectableSpline, has
 * AddConnectSpline copy the points across and destroys the partner's game object. Distances are
 * measured in world space. The joining and spacing code calls ForceRefresh before it measures a
 * spline and again after changing one.
 */
#include "tools/spline/BrevanSplineConnector.h"

#include <cfloat>

#include "core/MorlanMethodLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/Maths.h"
#include "roads/BrevanSplineAdapter.h"

using engine::Ref;
using engine::Spline;
using engine::SplineControlPoint;

namespace {
// Appends without clearing, so the caller decides whether `out` starts empty. ConnectBrevanSplines
// copes with a spline that is listed twice.
void CollectSplines(engine::GameObject* g, std::vector<Ref<Spline>>& out) {
  for (Spline* s : g->GetComponentsInChildren<Spline>()) out.push_back(s);
}
}  // namespace

// ---------------------------------------------------------------- connector

void BrevanSplineConnector::Reset() { CollectSplines(gameObject(), sourceSplineList); }

// Each spline takes in partners until its end meets no other, and only then does the index move
// on. With LastConnectFirst, if A ends where B starts and B ends where C starts, A takes B, finds
// C from the same index and becomes A+B+C. Entries are emptied but not erased inside the loop, so
// the index stays valid.
void BrevanSplineConnector::ConnectBrevanSplines() {
  for (size_t i = 0; i < sourceSplineList.size();) {
    Spline* s = sourceSplineList[i].get();
    if (!s) {
      ++i;
      continue;
    }
    Spline* f = SearchConnectableSpline(s, sourceSplineList, targetConnectType);
    if (!f) {
      ++i;
      continue;
    }
    // LastConnectFirst has to keep s: f's points follow on from s's last point in their own order.
    // In the other two modes like ends meet, so either spline can take in the other, and the one
    // with more points is kept so that fewer are copied.
    bool keepS = targetConnectType == BrevanSplineConnectorType::LastConnectFirst ||
                 s->ControlPointCount() >= f->ControlPointCount();
    // When f is kept, the merged spline is s itself. Its entry is then empty and the next pass
    // steps over it.
    Spline* kept = keepS ? s : f;
    Spline* merged = keepS ? f : s;
    AddConnectSpline(kept, merged, combineTheTwoConnectPointToOnePoint, targetConnectType);
    // The merged spline leaves the list at once (its object may only go at
    // the end of the frame), so it is never found again.
    for (auto& r : sourceSplineList)
      if (r.get() == merged) r.reset();
    // The whole game object goes, including anything else attached to it, so its points must have
    // been copied before this.
    MorlanMethod::DestroyObject(merged->gameObject());
    // The same index again: the kept spline may meet another one now.
  }
  // Also drops entries that were already empty before the joining began.
  std::erase_if(sourceSplineList, [](const Ref<Spline>& r) { return !r; });
}

// Returns the first spline in list order whose end is near enough, not the closest one, so the
// order of the list can decide which splines are joined.
Spline* BrevanSplineConnector::SearchConnectableSpline(Spline* target, const std::vector<Ref<Spline>>& list,
                                                      BrevanSplineConnectorType type) const {
  if (!target) return nullptr;
  BrevanSplineAdapter::ForceRefresh(target);
  // LastConnectFirst compares target's last point with the candidate's first, FirstConnectFirst
  // both first points, LastConnectLast both last points.
  bool fromLast = type != BrevanSplineConnectorType::FirstConnectFirst;
  bool toFirst = type != BrevanSplineConnectorType::LastConnectLast;
  SplineControlPoint* end = fromLast ? target->LastVisibleControlPoint() : target->FirstVisibleControlPoint();
  if (!end) return nullptr;
  for (const auto& c : list) {
    Spline* cand = c.get();
    if (!cand || cand == target) continue;
    BrevanSplineAdapter::ForceRefresh(cand);
    SplineControlPoint* other = toFirst ? cand->FirstVisibleControlPoint() : cand->LastVisibleControlPoint();
    if (!other) continue;
    glm::vec3 d = end->position() - other->position();
    // With the default offset of 0.5, ends that differ by (0.3, 4, 0) meet when height is ignored
    // (0.3) but not when it counts (about 4.01).
    if (ignoreHeighOffset) d.y = 0.0f;
    // Strictly less, so an offset of 0 joins nothing, not even ends that coincide.
    if (glm::length(d) < connectMaxOffset) {
      engine::Debug::Log("Connect : " + target->gameObject()->name() + " --> " + cand->gameObject()->name());
      return cand;
    }
  }
  return nullptr;
}

// Copies addition's points onto the matching end of target and leaves addition itself unchanged.
// With ignoreFirstPoint the point at the joint is skipped and target's own end point stands for
// both.
void BrevanSplineConnector::AddConnectSpline(Spline* target, Spline* addition, bool ignoreFirstPoint,
                                             BrevanSplineConnectorType type) const {
  if (!target || !addition) return;
  // The two splines may have different transforms, so the points are carried over as world
  // positions.
  std::vector<glm::vec3> world;
  for (SplineControlPoint* cp : addition->ControlPoints()) world.push_back(cp->position());
  if (type == BrevanSplineConnectorType::FirstConnectFirst) {
    for (size_t k = ignoreFirstPoint ? 1 : 0; k < world.size(); ++k) {
      // The front is looked up again for every point, so each one lands before the previous one
      // and the order turns round. Target T0 T1 with addition A0 A1 A2, A0 being skipped, becomes
      // A2 A1 T0 T1.
      SplineControlPoint* front = target->ControlPoint(0);
      SplineControlPoint* cp = front ? target->InsertBefore(front) : target->Add(glm::vec3(0.0f));
      cp->position(world[k]);
    }
    BrevanSplineAdapter::ForceRefresh(target);
    return;
  }
  // Reversed so that the joint comes first and is the one skipped: T0 T1 with A0 A1 A2 becomes T0
  // T1 A1 A0.
  if (type == BrevanSplineConnectorType::LastConnectLast) std::reverse(world.begin(), world.end());
  std::vector<glm::vec3> local;
  for (size_t k = ignoreFirstPoint ? 1 : 0; k < world.size(); ++k) local.push_back(target->ToLocal(world[k]));
  target->Add(local);
  BrevanSplineAdapter::ForceRefresh(target);
}

// ---------------------------------------------------------------- segment manager

void BrevanSplineSegmentManager::Reset() {
  results.clear();
  CollectSplines(gameObject(), results);
}
void BrevanSplineSegmentManager::DecreaseSegmentCount() {
  for (auto& s : results)
    if (s) CullSegment(s.get());
}
void BrevanSplineSegmentManager::IncreaseSegmentCount() {
  for (auto& s : results)
    if (s) AddSegment(s.get());
}

// Removes an interior point if the line hardly bends there and it lies closer than minDistance to
// the point before it. The first and last points always stay. With minDistance 10, points on a
// line at 0, 4, 12 and 20 shrink to 0 and 20: 4 is too near 0, then 12 is too near the end.
void BrevanSplineSegmentManager::CullSegment(Spline* spline) const {
  if (!spline) return;
  BrevanSplineAdapter::ForceRefresh(spline);
  auto P = [&](int i) { return spline->ControlPoint(i)->position(); };
  for (int i = 1; i < spline->ControlPointCount() - 1;) {
    // The angle between the incoming and outgoing direction, 0 where the line runs straight on.
    float bend = engine::Vec::Angle(P(i + 1) - P(i), P(i) - P(i - 1));
    bool drop = false;
    if (bend <= maxAngleOffset) {
      if (glm::length(P(i) - P(i - 1)) < minDistance) drop = true;
      else if (i == spline->ControlPointCount() - 2 && glm::length(P(i + 1) - P(i)) < minDistance) drop = true;
    }
    if (drop) {
      // The index stays where it is, because the next point moves into this slot and must be
      // measured against the same predecessor.
      spline->Delete(spline->ControlPoint(i));
      BrevanSplineAdapter::ForceRefresh(spline);
    } else {
      ++i;
    }
  }
}

// Walks forward and splits each gap of at least 1.5 times maxDistance. With maxDistance 10 and a
// straight gap of 35, the pieces become 10, 10, 7.5 and 7.5, while a gap of 14 stays whole.
void BrevanSplineSegmentManager::AddSegment(Spline* spline) const {
  if (!spline) return;
  if (maxDistance <= 0.0f) {
    engine::Debug::LogError("BrevanSplineSegmentManager: maxDistance must be above 0 to add segments", this);
    return;
  }
  BrevanSplineAdapter::ForceRefresh(spline);
  for (int i = 0; i < spline->ControlPointCount() - 1; ++i) {
    glm::vec3 a = spline->ControlPoint(i)->position(), b = spline->ControlPoint(i + 1)->position();
    float gap = glm::length(b - a);
    if (gap < 1.5f * maxDistance) continue;
    SplineControlPoint* cp = spline->InsertAfter(spline->ControlPoint(i));
    if (!cp) break;
    // The position the spline gave the new point only supplies a direction. From two maxDistance
    // upwards the point goes exactly maxDistance from a; below that the gap is halved, which
    // avoids a short leftover piece. The next pass starts at the new point and deals with the
    // rest.
    glm::vec3 placed = cp->position();
    cp->position(gap >= 2.0f * maxDistance ? a + maxDistance * engine::Vec::Normalize(placed - a) : (a + b) * 0.5f);
    BrevanSplineAdapter::ForceRefresh(spline);
  }
}

// ---------------------------------------------------------------- selector

void BrevanSplineSelector::SearchChildrenSpline() {
  // Without a root the previous result is kept.
  if (!root) return;
  childrenSpline.clear();
  SearchChildrenSpline(root.get(), childrenSpline, parentKeyStr);
}

// Looks below children that have no spline. A child with a spline ends its branch: it is collected
// if its direct parent's name contains the key, and nothing below it is searched either way.
void BrevanSplineSelector::SearchChildrenSpline(engine::Transform* target, std::vector<Ref<Spline>>& out,
                                                const std::string& key) {
  if (!target) return;
  for (engine::Transform* child : target->children()) {
    Spline* s = child->gameObject()->GetComponent<Spline>();
    if (!s) {
      SearchChildrenSpline(child, out, key);
    } else if (target->gameObject()->name().find(key) != std::string::npos) {
      out.push_back(s);
    }
  }
}

// ---------------------------------------------------------------- nearest point

void BrevanSplineCustom::Reset() { targetBrevanSpline = GetComponent<Spline>(); }

// Starting from FLT_MAX lets the first point win, and the strict comparison keeps the earlier of
// two equally near points. With no spline or no points, nearstPoint stays empty and minDistance
// stays FLT_MAX.
void BrevanSplineCustom::CheckNearestPoint() {
  nearstPoint.reset();
  minDistance = FLT_MAX;
  if (!targetBrevanSpline) return;
  for (SplineControlPoint* cp : targetBrevanSpline->ControlPoints()) {
    distanceVector3 = cp->position() - paintedPosition;
    float d = glm::length(distanceVector3);
    if (d < minDistance) {
      nearstPoint = cp;
      minDistance = d;
      temptransform = cp->transform();
    }
  }
}

KELVOR_REGISTER(BrevanSplineConnector) {
  engine::RegisterEnum<BrevanSplineConnectorType>(
      "BrevanSplineConnectorType", {{"LastConnectFirst", BrevanSplineConnectorType::LastConnectFirst},
                                    {"FirstConnectFirst", BrevanSplineConnectorType::FirstConnectFirst},
                                    {"LastConnectLast", BrevanSplineConnectorType::LastConnectLast}});
  r.Field("connectMaxOffset", &BrevanSplineConnector::connectMaxOffset)
      .Field("ignoreHeighOffset", &BrevanSplineConnector::ignoreHeighOffset)
      .Field("combineTheTwoConnectPointToOnePoint", &BrevanSplineConnector::combineTheTwoConnectPointToOnePoint)
      .Field("targetConnectType", &BrevanSplineConnector::targetConnectType)
      .Field("sourceSplineList", &BrevanSplineConnector::sourceSplineList)
      .Field("resultSplineList", &BrevanSplineConnector::resultSplineList);
  r.Method("ConnectBrevanSplines", &BrevanSplineConnector::ConnectBrevanSplines);
  r.Method("Reset", &BrevanSplineConnector::Reset);
}
KELVOR_REGISTER(BrevanSplineSegmentManager) {
  r.Field("maxAngleOffset", &BrevanSplineSegmentManager::maxAngleOffset)
      .Field("minDistance", &BrevanSplineSegmentManager::minDistance)
      .Field("maxDistance", &BrevanSplineSegmentManager::maxDistance)
      .Field("results", &BrevanSplineSegmentManager::results);
  r.Method("DecreaseSegmentCount", &BrevanSplineSegmentManager::DecreaseSegmentCount);
  r.Method("IncreaseSegmentCount", &BrevanSplineSegmentManager::IncreaseSegmentCount);
  r.Method("Reset", &BrevanSplineSegmentManager::Reset);
}
KELVOR_REGISTER(BrevanSplineSelector) {
  r.Field("root", &BrevanSplineSelector::root)
      .Field("parentKeyStr", &BrevanSplineSelector::parentKeyStr)
      .Field("childrenSpline", &BrevanSplineSelector::childrenSpline)
      .Field("cloneSplineList", &BrevanSplineSelector::cloneSplineList)
      .Field("interpolationType", &BrevanSplineSelector::interpolationType);
  // The name is overloaded, so the cast picks the version without parameters.
  r.Method("SearchChildrenSpline", static_cast<void (BrevanSplineSelector::*)()>(&BrevanSplineSelector::SearchChildrenSpline));
}
KELVOR_REGISTER(BrevanSplineCustom) {
  r.Field("paintedPosition", &BrevanSplineCustom::paintedPosition)
      .Field("targetBrevanSpline", &BrevanSplineCustom::targetBrevanSpline)
      .Field("minDistance", &BrevanSplineCustom::minDistance);
  r.Method("CheckNearestPoint", &BrevanSplineCustom::CheckNearestPoint);
  r.Method("Reset", &BrevanSplineCustom::Reset);
}
