#pragma once
// A lane end: the marker on a road's first or last control point that names
// the crossing there and the lanes a vehicle may take on from it.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/spline/Spline.h"

class TrafficCross;

class TrafficCrossPointInfo : public engine::Component {
  KELVOR_TYPE(TrafficCrossPointInfo, engine::Component)

 public:
  using Road = engine::Spline;
  using ControlPoint = engine::SplineControlPoint;

  // Stored fields (read through the properties below).
  engine::Ref<ControlPoint> controlPoint_;
  engine::Ref<TrafficCrossPointInfo> inversePoint_;
  engine::Ref<TrafficCross> targetTrafficCross;
  std::vector<engine::Ref<ControlPoint>> nextPoints;

  // The control point this marker sits on (its own object's when unset).
  ControlPoint* controlPoint() const;
  TrafficCrossPointInfo* inversePoint() const { return inversePoint_.get(); }
  // The road of the control point, or none.
  Road* road() const;

  // --- queries
  bool IsRoadInPoint() const;   // the road's first control point: lanes leave here
  bool IsRoadOutPoint() const;  // the road's last control point: lanes arrive here
  // A uniformly random entry of nextPoints; none when the list is empty.
  ControlPoint* GetNextTarget() const;

  // --- preparation (authoring)
  // Finds the control point and the marker at the road's other end; a road
  // without a marker there is logged and keeps no inverse point.
  void GetPointInfos();
  // The marker of a road end, added when missing (clearflag empties its next
  // points); a marker on a middle point is destroyed and none answered.
  static TrafficCrossPointInfo* GetTrafficCrossPointInfo(ControlPoint* segment, bool clearflag);
  void AddNextSegments(ControlPoint* next);
  void ClearPoints() { nextPoints.clear(); }
};
