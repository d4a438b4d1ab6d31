#pragma once
// A crossing of the road network: its arms (each listing the lane ends that
// touch the crossing there) and the lists derived from them. Lanes are one-way
// splines driven from their first to their last control point. The derived
// lists are computed while the world is authored and stored with the scene;
// at run time every operation here is a query.
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/spline/Spline.h"
#include "roads/TrafficCrossPointInfo.h"

class TrafficCross : public engine::Behaviour {
  KELVOR_TYPE(TrafficCross, engine::Behaviour)

 public:
  using Road = engine::Spline;
  using RoadRef = engine::Ref<engine::Spline>;

  // One arm of the crossing.
  class RoadDirection {
    KELVOR_STRUCT(RoadDirection)

   public:
    std::vector<engine::Ref<TrafficCrossPointInfo>> allPoints;
    std::vector<engine::Ref<TrafficCross>> nextCrossList;  // far crossings of the lanes leaving here
    std::vector<engine::Ref<TrafficCross>> crossList;      // far crossings of every lane of the arm

    RoadDirection() = default;
    // Takes the ends, finds their inverse points, sorts them and lists the
    // crossings.
    explicit RoadDirection(std::vector<engine::Ref<TrafficCrossPointInfo>> points);

    bool IsPointInConnect(const Road* road) const;
    bool IsPointOutConnect(const Road* road) const;
    bool ContainsRoad(const Road* road) const;
    bool ConnectedCross(const TrafficCross* nextCross) const;
    bool IsNextCross(const TrafficCross* nextCross) const;
    std::vector<RoadRef> GetRoads() const;
    glm::vec3 RoadCenterPosition() const;
    std::vector<engine::Ref<TrafficCrossPointInfo>> ClearAndGetPointInOrOutList(bool pointInFlag) const;
    void ClearAndGetPointInOrOutList(bool pointInFlag, std::vector<engine::Ref<TrafficCrossPointInfo>>& list) const;
    bool HasNullPoint() const;

    // Preparation.
    void GetInversePoint();
    const std::vector<engine::Ref<TrafficCross>>& ConnectedCross(bool forceFresh);
    void SortLanesIndex();
    bool CheckDirectionErrors(bool requieInAndOut) const;
    void AddReturnConnect();
  };

  int crossIndex = -1;
  std::vector<RoadDirection> directions;
  std::vector<engine::Ref<TrafficCross>> nextCrossList;
  std::vector<engine::Ref<TrafficCross>> connectCrossList;
  std::vector<RoadRef> roads;
  float maxPointDistance = 40.0f;
  bool inited = false;

  // --- connectivity
  bool IsPointInConnect(const Road* road) const;   // the road leaves this crossing
  bool IsPointOutConnect(const Road* road) const;  // the road arrives here
  bool ConnectedCross(const TrafficCross* nextCross) const;
  bool ConnectedCross(const TrafficCross* nextCross, const Road* road) const;
  bool ConnectedCross(const Road* road1, const Road* road2) const;  // one arm holds both
  TrafficCross* ConnectedCross(const Road* road) const;             // the crossing at the road's other end
  TrafficCross* ConnectedCross(const Road* road, bool isCurrentPointIn) const;
  const std::vector<engine::Ref<TrafficCross>>& ConnectedCross() const { return connectCrossList; }
  bool AmbiguousConnectedCross(const TrafficCross* nextCross) const;

  // --- lanes
  const std::vector<RoadRef>& ConnectedRoads() const { return roads; }
  bool ConnectedRoads(const Road* targetRoad) const;
  // Lanes between here and nextCross (forward: leaving here toward it;
  // otherwise arriving here from it), shortest first.
  std::vector<RoadRef> ConnectedRoads(const TrafficCross* nextCross, bool forward, bool& ambiguousFlag) const;
  std::vector<RoadRef> ConnectedRoads(const TrafficCross* nextCross, bool forward) const;
  // Appends to the caller's list and sorts all of it; true when this call
  // added two or more lanes.
  bool ConnectedRoads(const TrafficCross* nextCross, std::vector<RoadRef>& connectRoads, bool forward) const;
  // The shortest lane running the other way between the same two crossings.
  Road* GetInverseConnectedRoad(const Road* road, bool isCurrentPointIn, bool& ambiguousFlag) const;
  Road* GetInverseConnectedRoad(const Road* road, bool& ambiguousFlag) const;
  Road* GetInverseConnectedRoad(const Road* road) const;
  // The crossing at the road's first (pointInFlag) or last control point.
  static TrafficCross* GetTrafficCross(const Road* road, bool pointInFlag);
  void AddConnectedCross(std::vector<engine::Ref<TrafficCross>>& list) const;
  // True when consecutive crossings of the path are not linked (see .cpp).
  static bool ErrorRoad(const std::vector<engine::Ref<TrafficCross>>& path, bool reverse);

  // --- preparation (authoring)
  void InitTrafficCross();
  // Logs each arm in error; true when one was.
  bool CheckDirectionsError() const;
  void SortLanesIndex();
  bool IsInRangePoint(const TrafficCrossPointInfo* point) const;
};

// A crossing group zone: no members of its own (see the special zones).
