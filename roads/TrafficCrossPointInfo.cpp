/*
 * Links a lane end to its control point, its road and the marker at the road's other end, and
 * holds the control points where a vehicle may go on. In preparation GetTrafficCrossPointInfo puts
 * markers on road ends, GetPointInfos pairs them, and AddNextSegments fills the list that
 * GetNextTarget draws from. Pairing looks for an existing marker at the far end, so both ends need
 * theirs first.
 */
#include "roads/TrafficCrossPointInfo.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "roads/TrafficCross.h"

using engine::Spline;
using engine::SplineControlPoint;

SplineControlPoint* TrafficCrossPointInfo::controlPoint() const {
  if (SplineControlPoint* cp = controlPoint_.get()) return cp;
  return gameObject() ? GetComponent<SplineControlPoint>() : nullptr;
}

Spline* TrafficCrossPointInfo::road() const {
  SplineControlPoint* cp = controlPoint();
  return cp ? cp->spline() : nullptr;
}

bool TrafficCrossPointInfo::IsRoadInPoint() const {
  Spline* r = road();
  return r && r->FirstVisibleControlPoint() == controlPoint();
}
bool TrafficCrossPointInfo::IsRoadOutPoint() const {
  Spline* r = road();
  return r && r->LastVisibleControlPoint() == controlPoint();
}

SplineControlPoint* TrafficCrossPointInfo::GetNextTarget() const {
  if (nextPoints.empty()) return nullptr;
  return nextPoints[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(nextPoints.size())))].get();
}

void TrafficCrossPointInfo::GetPointInfos() {
  if (!controlPoint_) controlPoint_ = GetComponent<SplineControlPoint>();
  SplineControlPoint* cp = controlPoint_.get();
  Spline* r = cp ? cp->spline() : nullptr;
  // A pairing that still lies on the same road is kept; a marker that now sits on another road
  // falls through and is paired anew.
  if (TrafficCrossPointInfo* inv = inversePoint_.get()) {
    SplineControlPoint* icp = inv->controlPoint();
    if (icp && icp->spline() == r) return;
  }
  if (!r) {
    engine::Debug::LogError(
        engine::Format("TrafficCrossPointInfo: '{0}' is not on a road's control point", transform()->GetPath()), this);
    return;
  }
  // Not being the first point counts as being the last, so this expects a marker on a road end.
  SplineControlPoint* other = IsRoadInPoint() ? r->LastVisibleControlPoint() : r->FirstVisibleControlPoint();
  TrafficCrossPointInfo* inv = other ? other->GetComponent<TrafficCrossPointInfo>() : nullptr;
  // Stored even when null, so a pairing with an earlier road does not linger.
  inversePoint_ = inv;
  if (!inv) {
    engine::Debug::LogError(
        engine::Format("TrafficCrossPointInfo: road '{0}' has no lane end at its other end", r->transform()->GetPath()),
        r);
    return;
  }
  // The far marker learns its control point here, but its own inverse is set only when
  // GetPointInfos runs on it.
  inv->controlPoint_ = other;
}

TrafficCrossPointInfo* TrafficCrossPointInfo::GetTrafficCrossPointInfo(SplineControlPoint* segment, bool clearflag) {
  if (!segment) return nullptr;
  Spline* r = segment->spline();
  bool end = r && (r->FirstVisibleControlPoint() == segment || r->LastVisibleControlPoint() == segment);
  auto* info = segment->GetComponent<TrafficCrossPointInfo>();
  if (!end) {
    if (info) engine::Object::DestroyImmediate(info);
    return nullptr;
  }
  // A new marker starts with no next points, so clearflag matters only for an existing one.
  if (!info) return segment->gameObject()->AddComponent<TrafficCrossPointInfo>();
  if (clearflag) info->nextPoints.clear();
  return info;
}

void TrafficCrossPointInfo::AddNextSegments(SplineControlPoint* next) {
  if (next) nextPoints.push_back(next);
}

KELVOR_REGISTER(TrafficCrossPointInfo) {
  r.Field("controlPoint", &TrafficCrossPointInfo::controlPoint_)
      .Field("inversePoint", &TrafficCrossPointInfo::inversePoint_)
      .Field("targetTrafficCross", &TrafficCrossPointInfo::targetTrafficCross)
      .Field("nextPoints", &TrafficCrossPointInfo::nextPoints);
}
