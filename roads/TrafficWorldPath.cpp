/*
 * Turns a route given as a sequence of crossings into the line of points that is drawn. Trim
 * copies the route and drops end crossings that need not be passed, EndParts collects control
 * points on the roads of the two ends, MiddlePart adds the lanes between the remaining crossings,
 * and Points joins the pieces in driving order. When the route is unchanged and its ends are
 * unambiguous, the trimmed crossings and the middle piece of the previous call are reused, and
 * only the ends and the final points are rebuilt.
 */
#include "roads/TrafficWorldPath.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "roads/BrevanSplineAdapter.h"
#include "roads/TrafficCross.h"
#include "roads/TrafficNavigation.h"
#include "roads/TrafficNavigationPath.h"

using engine::Ref;
using engine::Spline;
using engine::SplineControlPoint;
using N = TrafficNavigation;

std::vector<Ref<Spline>> TrafficWorldPath::tempRoads;
bool TrafficWorldPath::inverseRoad = false;

namespace {

// A missing road counts as length 0, so the distances built on it are 0 as well.
float L(const Spline* r) { return r ? r->Length() : 0.0f; }
int IndexOf(const SplineControlPoint* cp) { return cp ? cp->ControlPointIndex() : -1; }

// Distance from S to crossing x along S's road, and from x to T along T's.
float DS(const TrafficCross* x, const TrafficNavigationPoint& s) {
  const Spline* r = s.nearstRoad.get();
  // The tf runs from 0 to 1 along the road. At tf 0.25 on a road of length 100, a crossing at the
  // road's end is 75 away and one at its start 25.
  return x->IsPointOutConnect(r) ? (1.0f - s.tf) * L(r) : s.tf * L(r);
}
float DT(const TrafficCross* x, const TrafficNavigationPoint& t) {
  const Spline* r = t.nearstRoad.get();
  // Mirror case: if T's road starts at x, the way to T is the part already covered by its tf.
  return x->IsPointInConnect(r) ? t.tf * L(r) : (1.0f - t.tf) * L(r);
}

// The first (shortest) lane of a list; none for an empty list, in which case
// the trimming step that needs it keeps its crossing.
Spline* FirstLane(const std::vector<TrafficCross::RoadRef>& lanes) { return lanes.empty() ? nullptr : lanes.front().get(); }

// Removes the first match only; a crossing that is not in the list changes nothing.
void Remove(std::vector<Ref<TrafficCross>>& list, const TrafficCross* c) {
  auto it = std::find_if(list.begin(), list.end(), [&](const Ref<TrafficCross>& r) { return r.get() == c; });
  if (it != list.end()) list.erase(it);
}

}  // namespace

void TrafficWorldPath::Clear() {
  TrafficCrossPath::Clear();
  availableCrossList.clear();
  startSegmentPath.clear();
  middleSegmentPath.clear();
  endSegmentPath.clear();
  worldPathPoints.clear();
  // A negative length marks it as unknown, so the next GetWorldPathLength computes it.
  pathLength = -1.0f;
}

// Only a positive length counts as cached. CaculatePath does not reset it, so once the points have
// been rebuilt forceCaculate is needed to get the new length. Without points the length of the
// crossing route is used.
float TrafficWorldPath::GetWorldPathLength(bool forceCaculate) {
  if (!forceCaculate && pathLength > 0.0f) return pathLength;
  pathLength = worldPathPoints.empty() ? GetCrossPathLength(false) : N::GetPathLenght(worldPathPoints);
  return pathLength;
}

void TrafficWorldPath::CaculatePath(TrafficNavigationPath& nav, bool roadPathChanged) {
  const auto& S = nav.sourcePoint;
  const auto& T = nav.targetPoint;
  // 1. Ends too close for a route.
  if (glm::length(S.navigationPosition() - T.navigationPosition()) < N::staticDistanceThreshold) {
    startSegmentPath.clear();
    middleSegmentPath.clear();
    endSegmentPath.clear();
    availableCrossList.clear();
    worldPathPoints.clear();
    return;
  }
  // 2. Ambiguous ends force a new trim.
  bool changed = roadPathChanged;
  if (path.size() >= 2) {
    size_t n = path.size();
    // With an ambiguous pair at either end, whether a crossing is kept depends on tf, which shifts
    // as the objects move even while the route stays the same.
    if ((path[0] && path[0]->AmbiguousConnectedCross(path[1].get())) ||
        (path[n - 1] && path[n - 1]->AmbiguousConnectedCross(path[n - 2].get())))
      changed = true;
  }
  // Trim has to run first, because both following steps read availableCrossList. EndParts runs on
  // each call since the control point indexes move with the ends, while MiddlePart depends on the
  // crossings alone.
  if (changed) Trim(nav);
  EndParts(nav);
  if (changed) MiddlePart(nav);
  Points(nav);
  if (nav.cullInversePointFlag)
    N::CullInversePoint(worldPathPoints, N::staticLaneWidth, N::staticCullInverseThreshold, false,
                        nav.sourcePoint.navigationPosition(), nav.targetPoint.navigationPosition());
}

// Works on a copy, so path keeps the full route and a later trim starts from it again. An empty
// result is valid: EndParts then joins the two end roads directly.
void TrafficWorldPath::Trim(TrafficNavigationPath& nav) {
  const auto& S = nav.sourcePoint;
  const auto& T = nav.targetPoint;
  const Spline* sr = S.nearstRoad.get();
  const Spline* tr = T.nearstRoad.get();
  auto& av = availableCrossList;
  av = path;
  std::erase_if(av, [](const Ref<TrafficCross>& c) { return !c; });
  // Shortcut: the first crossing reaches the last and holds both end roads.
  if (av.size() >= 3 && av.front()->ConnectedCross(av.back().get()) && av.front()->ConnectedCross(sr, tr))
    av.erase(av.begin() + 1, av.end() - 1);

  if (av.size() == 2 && av[0]->AmbiguousConnectedCross(av[1].get())) {
    TrafficCross* F = av[0].get();
    TrafficCross* G = av[1].get();
    Spline* lane = FirstLane(F->ConnectedRoads(G, true));
    // No lane leads from the first to the second crossing, so there is nothing to compare and both
    // stay.
    if (!lane) return;
    if (F->ConnectedCross(sr, tr)) {
      float d = std::fabs(S.tf - T.tf);
      // Compares the direct way along the road with the way round over the lane. With road length
      // 100, lane 50 and tf 0.2 and 0.6, 40 is no more than 60 + 50, so both crossings go. With tf
      // 0 and 0.95, 95 exceeds 5 + 50 and they stay, unless S's road and the lane meet the first
      // condition.
      if (F->ConnectedCross(sr, lane) || d * L(sr) <= (1.0f - d) * L(sr) + L(lane)) av.clear();
    } else if (DS(F, S) + DT(F, T) < DS(G, S) + DT(G, T)) {
      // The way over F is shorter here, but G is dropped only if F also connects T's road with the
      // lane.
      if (F->ConnectedCross(tr, lane)) Remove(av, G);
    } else {
      if (F->ConnectedCross(sr, lane)) Remove(av, F);
    }
    return;
  }
  if (av.size() == 1) {
    if (av[0]->ConnectedCross(sr, tr)) av.clear();
    return;
  }
  if (av.size() == 2 && av[0]->directions.size() == 1) {
    av.erase(av.begin());
    return;
  }
  if (av.size() < 2) return;
  // All four are taken before anything is removed, so each side is judged on the full list. In a
  // route of two, both crossings can go. The plain pointers stay valid because path still refers
  // to the crossings.
  TrafficCross* first = av.front().get();
  TrafficCross* last = av.back().get();
  TrafficCross* prev = av[av.size() - 2].get();
  TrafficCross* next = av[1].get();
  TrafficCross* tc = T.nearstCross.get();
  TrafficCross* sc = S.nearstCross.get();
  // Target side: T's road runs between the crossing before the last and T's.
  if (tc && T.ConnectedCross(prev)) {
    if (!prev->AmbiguousConnectedCross(tc)) {
      Remove(av, last);
    } else if (Spline* lane = FirstLane(prev->ConnectedRoads(tc, true))) {
      // Drops the last crossing if T stands on the connecting lane itself or is reached sooner
      // from the crossing before. With T's road 100 long, T 70 from the last crossing and a lane
      // of 40, 30 is less than 110 and it goes; with T 20 away, 80 is not less than 60 and it
      // stays.
      if (tr == lane || L(tr) - DT(last, T) < DT(last, T) + L(lane)) Remove(av, last);
    }
  }
  // Source side: S's road runs between S's crossing and the second one.
  if (sc && S.ConnectedCross(next)) {
    if (!sc->AmbiguousConnectedCross(next)) {
      Remove(av, first);
    } else if (sr == FirstLane(sc->ConnectedRoads(next, true))) {
      Remove(av, first);
    } else if (Spline* lane = FirstLane(next->ConnectedRoads(sc, true))) {
      // The same comparison for the source: leaving S's road at its other end against going
      // through the first crossing and along the lane.
      if (L(sr) - DS(first, S) < DS(first, S) + L(lane)) Remove(av, first);
    }
  }
}

// Branches on how many crossings Trim left. With one, both parts go into startSegmentPath in
// driving order; with more, they are split between start and end so that the middle piece fits
// between them.
void TrafficWorldPath::EndParts(TrafficNavigationPath& nav) {
  auto& S = nav.sourcePoint;
  const auto& T = nav.targetPoint;
  Spline* sr = S.nearstRoad.get();
  Spline* tr = T.nearstRoad.get();
  const bool inverse = nav.supportInverse;
  startSegmentPath.clear();
  endSegmentPath.clear();
  if (availableCrossList.size() <= 1) middleSegmentPath.clear();
  int sIndex = IndexOf(S.nearstControlPoint.get()), tIndex = IndexOf(T.nearstControlPoint.get());

  // S lies between control points sIndex and sIndex + 1. With sIndex 3, driving on adds point 4 to
  // the last, and driving back adds 3 down to 0, so the line never doubles back past S. If driving
  // against the lane is not allowed, it runs to the road's end and returns on the reverse lane.
  auto sourcePart = [&](const TrafficCross* x, const Spline* reverse, std::vector<Ref<SplineControlPoint>>& out) {
    if (x->IsPointOutConnect(sr)) {
      N::AddPointToList(out, sr, sIndex + 1, -1);
    } else if (inverse) {
      N::AddPointToList(out, sr, sIndex, 0);
    } else {
      N::AddPointToList(out, sr, sIndex + 1, -1);
      if (reverse) N::AddPointToList(out, reverse, 0, -1);
    }
  };
  // Mirror of the source part: with tIndex 3, points 0 to 3 lead to T along the lane, and the last
  // down to 4 against it.
  auto targetPart = [&](const TrafficCross* x, const Spline* reverse, std::vector<Ref<SplineControlPoint>>& out) {
    if (x->IsPointInConnect(tr)) {
      N::AddPointToList(out, tr, 0, tIndex);
    } else if (inverse) {
      N::AddPointToList(out, tr, -1, tIndex + 1);
    } else {
      if (reverse) N::AddPointToList(out, reverse, 0, -1);
      N::AddPointToList(out, tr, 0, tIndex);
    }
  };

  if (availableCrossList.size() == 1) {
    const TrafficCross* x = availableCrossList[0].get();
    sourcePart(x, S.GetInverseConnectedRoad(), startSegmentPath);
    targetPart(x, T.GetInverseConnectedRoad(), startSegmentPath);
    return;
  }
  if (availableCrossList.size() >= 2) {
    const TrafficCross* f = availableCrossList.front().get();
    const TrafficCross* e = availableCrossList.back().get();
    sourcePart(f, f->GetInverseConnectedRoad(sr), startSegmentPath);
    targetPart(e, e->GetInverseConnectedRoad(tr), endSegmentPath);
    return;
  }
  // No crossing left: both ends on neighbouring stretches.
  const TrafficCross* sc = S.nearstCross.get();
  if (!sc || !sr || !tr) return;
  // Projects S onto T's road so that both ends can be compared by tf on one road. S itself may be
  // refreshed here, which is why it is not const in this method.
  auto adoptNearestOnTarget = [&](int& pIndex, float& p) {
    glm::vec3 point;
    float t = -1.0f;
    SplineControlPoint* P = BrevanSplineAdapter::GetNearestPoint(tr, S.navigationPosition(), point, t);
    if (!P) return false;
    if (N::staticUseInveRoadPoint) S.FreshInverRoadInfo(P, point, t);
    pIndex = IndexOf(P);
    p = t;
    return true;
  };
  // True when one end road starts at S's crossing and the other does not.
  bool exactlyOne = sc->IsPointInConnect(sr) != sc->IsPointInConnect(tr);
  if (exactlyOne) {
    if (!inverse) {
      N::AddPointToList(startSegmentPath, sr, sIndex + 1, -1);
      N::AddPointToList(startSegmentPath, tr, 0, tIndex);
      return;
    }
    int pIndex = 0;
    float p = 0.0f;
    if (!adoptNearestOnTarget(pIndex, p)) return;
    // Adds only the points strictly between the two ends. From index 2 to 5 these are 3, 4, 5;
    // from 5 back to 2 they are 5, 4, 3. On the same stretch nothing is added and the line runs
    // straight.
    if (p <= T.tf) {
      if (tIndex >= pIndex + 1) N::AddPointToList(startSegmentPath, tr, pIndex + 1, tIndex);
    } else if (pIndex >= tIndex + 1) {
      N::AddPointToList(startSegmentPath, tr, pIndex, tIndex + 1);
    }
    return;
  }
  int pIndex = sIndex;
  float p = S.tf;
  if (sr != tr && !adoptNearestOnTarget(pIndex, p)) return;
  if (p <= T.tf) {
    if (tIndex >= pIndex + 1) N::AddPointToList(startSegmentPath, tr, pIndex + 1, tIndex);
  } else if (inverse) {
    if (pIndex >= tIndex + 1) N::AddPointToList(startSegmentPath, tr, pIndex, tIndex + 1);
  } else {
    // S is read again instead of using sr and sIndex, because the projection above may have
    // refreshed it. The line goes to the road's end, back on the reverse lane and then from the
    // start of T's road to T.
    N::AddPointToList(startSegmentPath, S.nearstRoad.get(), IndexOf(S.nearstControlPoint.get()) + 1, -1);
    if (Spline* rev = S.GetInverseConnectedRoad()) N::AddPointToList(startSegmentPath, rev, 0, -1);
    N::AddPointToList(startSegmentPath, tr, 0, tIndex);
  }
}

// Adds one lane for each neighbouring pair, so fewer than two crossings leave the piece empty.
void TrafficWorldPath::MiddlePart(TrafficNavigationPath& nav) {
  middleSegmentPath.clear();
  for (size_t i = 1; i < availableCrossList.size(); ++i) {
    TrafficCross* a = availableCrossList[i - 1].get();
    TrafficCross* b = availableCrossList[i].get();
    if (!a || !b) continue;
    auto lanes = a->ConnectedRoads(b, true);
    bool reversed = false;
    // Lanes against the direction of travel are a fallback. They are walked from last point to
    // first so the points still come in driving order.
    if (lanes.empty() && nav.supportInverse) {
      lanes = a->ConnectedRoads(b, false);
      reversed = true;
    }
    if (!lanes.empty() && lanes.front()) {
      if (reversed) N::AddPointToList(middleSegmentPath, lanes.front().get(), -1, 0);
      else N::AddPointToList(middleSegmentPath, lanes.front().get(), 0, -1);
    } else {
      // The pair is logged and skipped, the others are still added, and the finished line runs
      // straight across the gap.
      engine::Debug::LogError(a->gameObject()->name() + " --> " + b->gameObject()->name() + " --> Error Cross Direction",
                              a);
    }
  }
}

void TrafficWorldPath::Points(TrafficNavigationPath& nav) {
  const auto& S = nav.sourcePoint;
  const auto& T = nav.targetPoint;
  // With no control points between the ends and their road points close together, the line joins
  // the two objects directly and leaves out the road points.
  bool direct = startSegmentPath.empty() && middleSegmentPath.empty() && endSegmentPath.empty() &&
                glm::length(S.nearstWorldPosition - T.nearstWorldPosition) <= N::staticDistanceThreshold;
  auto& pts = worldPathPoints;
  pts.clear();
  if (direct || N::staticShowBlockToRoadPath) pts.push_back(S.navigationPosition());
  if (!direct) N::AddPointToList(pts, S.nearstWorldPosition, 1.0f);
  N::AddPointToList(pts, startSegmentPath);
  N::AddPointToList(pts, middleSegmentPath);
  N::AddPointToList(pts, endSegmentPath);
  if (!direct) N::AddPointToList(pts, T.nearstWorldPosition, 1.0f);
  if (direct || N::staticShowBlockToRoadPath) N::AddPointToList(pts, T.navigationPosition(), 1.0f);
}
