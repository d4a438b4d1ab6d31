/*
 * Evaluates a curve through the control points found among a component's children, addressed by
 * distance along the curve. Rebuild reads the points once and samples each segment into a table of
 * positions and running lengths; the queries work from that cache, and EnsureFresh rebuilds it
 * when it is stale. A query turns tf into a distance, finds the segment and its local f there, and
 * converts f through the table into the curve parameter u that the formulas take. The control
 * points forward their own queries to the same private helpers, which do not refresh, so a public
 * method must do that first. Edits mark the cache dirty and leave the work to the next query.
 */
#include "engine/spline/Spline.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Maths.h"

namespace engine {

namespace {

// Squared distance from p to the box, zero inside it. For the box 0..1 on each axis and p = (3,
// 0.5, -1), the excess is (2, 0, 1) and the answer 5.
float Distance2ToBox(const glm::vec3& p, const glm::vec3& lo, const glm::vec3& hi) {
  glm::vec3 d = glm::max(glm::max(lo - p, p - hi), glm::vec3(0.0f));
  return glm::dot(d, d);
}

// Keeps the fractional part, also below zero: 1.25 gives 0.25 and -0.25 gives 0.75. Exactly 1
// becomes 0, so under Loop the end of the spline is its start.
float Wrap01(float t) {
  float w = t - std::floor(t);
  return w < 0.0f ? 0.0f : w;
}

// Folds t into 0..1, turning the direction at each end passed.
float PingPong01(float t, int* direction) {
  // 1.25 folds to 0.75 with one turn; 2.5 goes to -0.5 and then 0.5, and two turns leave the
  // direction as it was. The guard bounds the work for a huge t, which the clamp below then brings
  // into range.
  for (int guard = 0; (t > 1.0f || t < 0.0f) && guard < 64; ++guard) {
    if (t > 1.0f) t = 2.0f - t;
    else t = -t;
    if (direction) *direction = -*direction;
  }
  return Maths::Clamp01(t);
}

// direction is changed by PingPong alone; Clamp and Loop leave it as it came.
float ApplyClamping(float t, SplineClamping clamping, int* direction = nullptr) {
  switch (clamping) {
    case SplineClamping::Loop: return Wrap01(t);
    case SplineClamping::PingPong: return PingPong01(t, direction);
    default: return Maths::Clamp01(t);
  }
}

}  // namespace

// ---------------------------------------------------------------- control point

Spline* SplineControlPoint::spline() const {
  // Looked up on each call and from the direct parent only, so a point moved under another spline
  // answers for the new one at once.
  Transform* p = gameObject() ? transform()->parent() : nullptr;
  return p ? p->gameObject()->GetComponent<Spline>() : nullptr;
}

// index_ is written by Spline::Rebuild, so the spline is refreshed before it is read. The answer
// is -1 without a spline.
int SplineControlPoint::ControlPointIndex() const {
  Spline* s = spline();
  if (!s) return -1;
  s->EnsureFresh();
  return index_;
}

// The ControlPointIndex call also refreshes the spline. On a closed spline the last point is
// followed by point 0; a lone point has no neighbour, not even itself.
SplineControlPoint* SplineControlPoint::NextControlPoint() const {
  Spline* s = spline();
  int i = ControlPointIndex();
  if (!s || i < 0) return nullptr;
  int n = s->ControlPointCount();
  if (i + 1 < n) return s->ControlPoint(i + 1);
  return s->closed && n > 1 ? s->ControlPoint(0) : nullptr;
}

SplineControlPoint* SplineControlPoint::PreviousControlPoint() const {
  Spline* s = spline();
  int i = ControlPointIndex();
  if (!s || i < 0) return nullptr;
  int n = s->ControlPointCount();
  if (i > 0) return s->ControlPoint(i - 1);
  return s->closed && n > 1 ? s->ControlPoint(n - 1) : nullptr;
}

glm::vec3 SplineControlPoint::position() const { return transform()->position(); }
void SplineControlPoint::position(const glm::vec3& world) {
  transform()->position(world);
  // Moving the transform does not tell the spline, so the cached samples are marked stale here.
  if (Spline* s = spline()) s->internalMarkDirty();
}
glm::vec3 SplineControlPoint::localPosition() const {
  Spline* s = spline();
  return s ? s->ToLocal(position()) : transform()->localPosition();
}
void SplineControlPoint::localPosition(const glm::vec3& splineLocal) {
  Spline* s = spline();
  if (s) position(s->ToWorld(splineLocal));
  else transform()->localPosition(splineLocal);
}

// The start of the point's segment as a fraction of the whole length: a segment starting at 3 on a
// spline of length 12 gives 0.25. It is 0 when the spline has no usable length.
float SplineControlPoint::TF() const {
  Spline* s = spline();
  if (!s || ControlPointIndex() < 0) return 0.0f;
  float len = s->Length();
  if (len <= 0.0f) return 0.0f;
  if (segment_ >= 0) return s->segments_[static_cast<size_t>(segment_)].start / len;
  return 1.0f;  // the last point of an open spline
}

bool SplineControlPoint::IsSegment() const { return SegmentIndex() >= 0; }
// Refreshes first, since segment_ is assigned in Rebuild. Callers use a result of 0 or more as
// proof that the spline exists and that segments_ can be indexed with it.
int SplineControlPoint::SegmentIndex() const {
  Spline* s = spline();
  if (!s) return -1;
  s->EnsureFresh();
  return index_ >= 0 ? segment_ : -1;
}
float SplineControlPoint::Length() const {
  int sg = SegmentIndex();
  return sg < 0 ? 0.0f : spline()->segments_[static_cast<size_t>(sg)].length;
}
// The last point of an open spline starts no segment, so its distance is the full length.
float SplineControlPoint::Distance() const {
  Spline* s = spline();
  int sg = SegmentIndex();
  if (sg >= 0) return s->segments_[static_cast<size_t>(sg)].start;
  return s && ControlPointIndex() >= 0 ? s->Length() : 0.0f;
}

glm::vec3 SplineControlPoint::Interpolate(float f) const {
  Spline* s = spline();
  return s ? Interpolate(f, s->interpolation) : glm::vec3(0.0f);
}
// Without a segment, the point's own position is the answer for any f. FToU reads the table
// sampled with the spline's own interpolation, whatever mode is asked for here.
glm::vec3 SplineControlPoint::Interpolate(float f, SplineInterpolation mode) const {
  int sg = SegmentIndex();
  if (sg < 0) return ControlPointIndex() >= 0 ? spline()->local_[static_cast<size_t>(index_)] : glm::vec3(0.0f);
  Spline* s = spline();
  return s->CurveAt(sg, s->FToU(sg, f), mode);
}
glm::vec3 SplineControlPoint::GetTangent(float f) const {
  int sg = SegmentIndex();
  return sg < 0 ? glm::vec3(0.0f) : spline()->TangentAtF(sg, f);
}
glm::vec3 SplineControlPoint::GetOrientationUpFast(float f) const {
  int sg = SegmentIndex();
  return sg < 0 ? glm::vec3(0.0f) : spline()->UpAt(sg, f);
}
// inverse turns the forward direction round but keeps the same up vector. A point that starts no
// segment gives the identity rotation.
glm::quat SplineControlPoint::GetOrientationFast(float f, bool inverse) const {
  int sg = SegmentIndex();
  if (sg < 0) return Quat::identity();
  glm::vec3 t = GetTangent(f);
  return Quat::LookRotation(inverse ? -t : t, GetOrientationUpFast(f));
}
// NearestU answers in the curve parameter u, which is not proportional to distance, so the result
// is converted to f. The squared distance it also reports is not needed here.
float SplineControlPoint::GetNearestPointF(const glm::vec3& p) const {
  int sg = SegmentIndex();
  if (sg < 0) return 0.0f;
  float d2 = 0.0f;
  Spline* s = spline();
  return s->UToF(sg, s->NearestU(sg, p, d2));
}

void SplineControlPoint::internalAwake() {
  if (Spline* s = spline()) s->internalMarkDirty();
}
void SplineControlPoint::internalDestroy() {
  if (Spline* s = spline()) s->internalMarkDirty();
}

// ---------------------------------------------------------------- spline state

void Spline::Awake() { dirty_ = true; }

bool Spline::IsInitialized() const {
  EnsureFresh();
  return valid_;
}
void Spline::Refresh() { Rebuild(); }
void Spline::SetDirtyAll() { dirty_ = true; }
float Spline::Length() const {
  EnsureFresh();
  return length_;
}
int Spline::ControlPointCount() const {
  EnsureFresh();
  return static_cast<int>(points_.size());
}
int Spline::SegmentCount() const {
  EnsureFresh();
  return static_cast<int>(segments_.size());
}
const std::vector<SplineControlPoint*>& Spline::ControlPoints() const {
  EnsureFresh();
  return points_;
}
SplineControlPoint* Spline::ControlPoint(int i) const {
  EnsureFresh();
  return i >= 0 && i < static_cast<int>(points_.size()) ? points_[static_cast<size_t>(i)] : nullptr;
}
// Segment i is represented by the point it starts at, hence the lookup in points_ with a bound
// taken from segments_. The last point of an open spline is therefore not returned.
SplineControlPoint* Spline::Segment(int i) const {
  EnsureFresh();
  return i >= 0 && i < static_cast<int>(segments_.size()) ? points_[static_cast<size_t>(i)] : nullptr;
}
SplineControlPoint* Spline::FirstVisibleControlPoint() const { return ControlPoint(0); }
// A closed spline ends where it began, so its last visible point is the first one.
SplineControlPoint* Spline::LastVisibleControlPoint() const {
  EnsureFresh();
  if (points_.empty()) return nullptr;
  return closed ? points_.front() : points_.back();
}

// The child count reveals children added or removed without the spline's knowledge. It counts
// children of any kind, not just control points. Other changes, such as a new handle,
// interpolation or closed value, are not noticed here and need SetDirtyAll or Refresh.
void Spline::EnsureFresh() const {
  if (dirty_ || childCount_ != transform()->childCount()) const_cast<Spline*>(this)->Rebuild();
}

void Spline::Rebuild() {
  // Cleared before the checks that may return early, so a spline that cannot be built logs its
  // error once per change and not on each query.
  dirty_ = false;
  childCount_ = transform()->childCount();
  points_.clear();
  local_.clear();
  ups_.clear();
  segments_.clear();
  length_ = 0.0f;
  valid_ = false;
  for (Transform* c : transform()->children()) {
    // A point waiting to be destroyed can still be a child; it must not take an index or shape the
    // curve.
    if (c->gameObject()->destroyRequested()) continue;
    auto* cp = c->gameObject()->GetComponent<SplineControlPoint>();
    if (!cp) continue;
    cp->index_ = static_cast<int>(points_.size());
    // Stays -1 for the last point of an open spline and for the points of a spline that fails the
    // checks below.
    cp->segment_ = -1;
    points_.push_back(cp);
    local_.push_back(c->localPosition());
    ups_.push_back(Vec::Normalize(c->localRotation() * glm::vec3(0, 1, 0)));
  }
  size_t n = points_.size();
  // On this return and the next, points_ stays filled while segments_ is empty and length_ is 0:
  // points can still be looked up, but curve queries give their empty answers.
  if (n < 2) {
    Debug::LogError(Format("Spline '{0}': {1} control point(s), a spline needs at least two", transform()->GetPath(), n),
                    this);
    return;
  }
  // Four points give three segments when open and four when closed; the extra one runs from point
  // 3 back to point 0, which is what the modulo by n does.
  size_t segCount = closed ? n : n - 1;
  for (size_t s = 0; s < segCount; ++s) {
    // Refusing coincident neighbours keeps segment lengths above zero, which later divisions by
    // length_ rely on.
    if (glm::length(local_[(s + 1) % n] - local_[s]) < 1e-5f) {
      Debug::LogError(Format("Spline '{0}': control points {1} and {2} coincide", transform()->GetPath(), s, (s + 1) % n),
                      this);
      return;
    }
  }
  segments_.resize(segCount);
  float start = 0.0f;
  for (size_t s = 0; s < segCount; ++s) {
    SegmentData& d = segments_[s];
    d.samples.resize(kSamples + 1);
    d.cumulative.resize(kSamples + 1);
    float gap = 0.0f;
    for (int k = 0; k <= kSamples; ++k) {
      // Samples are evenly spaced in u, not in distance. The running sum of the straight steps
      // between them approximates the arc length.
      d.samples[static_cast<size_t>(k)] =
          CurveAt(static_cast<int>(s), static_cast<float>(k) / kSamples, interpolation);
      if (k == 0) {
        d.cumulative[0] = 0.0f;
        d.boxMin = d.boxMax = d.samples[0];
      } else {
        float step = glm::length(d.samples[static_cast<size_t>(k)] - d.samples[static_cast<size_t>(k - 1)]);
        gap = std::max(gap, step);
        d.cumulative[static_cast<size_t>(k)] = d.cumulative[static_cast<size_t>(k - 1)] + step;
        d.boxMin = glm::min(d.boxMin, d.samples[static_cast<size_t>(k)]);
        d.boxMax = glm::max(d.boxMax, d.samples[static_cast<size_t>(k)]);
      }
    }
    // The curve can bulge out of the box of its samples between two of them. The margin allows for
    // that, because GetNearestPointTF skips segments on the strength of this box.
    d.boxMin -= glm::vec3(gap);
    d.boxMax += glm::vec3(gap);
    d.length = d.cumulative.back();
    // Segment lengths 3, 4 and 5 give starts 0, 3 and 7 and a total of 12. The starts ascend, as
    // the binary search in DistanceToSegment needs.
    d.start = start;
    start += d.length;
    points_[s]->segment_ = static_cast<int>(s);
  }
  length_ = start;
  valid_ = length_ > 0.0f;
}

// ---------------------------------------------------------------- curve maths

void Spline::ControlsOf(int s, SplineInterpolation mode, glm::vec3 out[4]) const {
  int n = static_cast<int>(local_.size());
  // The end point wraps, so the closing segment of a closed spline ends at point 0.
  int i = s, j = (s + 1) % n;
  const glm::vec3& p1 = local_[static_cast<size_t>(i)];
  const glm::vec3& p2 = local_[static_cast<size_t>(j)];
  if (mode == SplineInterpolation::Bezier) {
    out[0] = p1;
    out[1] = p1 + points_[static_cast<size_t>(i)]->handleOut;
    out[2] = p2 + points_[static_cast<size_t>(j)]->handleIn;
    out[3] = p2;
    return;
  }
  // Catmull-Rom: the neighbours, mirrored at the ends of an open spline.
  out[0] = (i > 0 || closed) ? local_[static_cast<size_t>((i - 1 + n) % n)] : 2.0f * p1 - p2;
  out[1] = p1;
  out[2] = p2;
  // With p1 at 0 and p2 at 1 on an axis, the mirrored neighbours lie at -1 and 2, so the end
  // segment runs on without a bend.
  out[3] = (j < n - 1 || closed) ? local_[static_cast<size_t>((j + 1) % n)] : 2.0f * p2 - p1;
}

// Reads local_ and the handles but not the samples, so Rebuild can call it while it fills them.
// Both cubic forms meet the segment's points exactly: u = 0 gives the start and u = 1 the end.
glm::vec3 Spline::CurveAt(int s, float u, SplineInterpolation mode) const {
  glm::vec3 c[4];
  if (mode == SplineInterpolation::Linear) {
    int n = static_cast<int>(local_.size());
    return glm::mix(local_[static_cast<size_t>(s)], local_[static_cast<size_t>((s + 1) % n)], u);
  }
  ControlsOf(s, mode, c);
  float u2 = u * u, u3 = u2 * u;
  if (mode == SplineInterpolation::Bezier) {
    float v = 1.0f - u;
    return v * v * v * c[0] + 3.0f * v * v * u * c[1] + 3.0f * v * u2 * c[2] + u3 * c[3];
  }
  return 0.5f * (2.0f * c[1] + (c[2] - c[0]) * u + (2.0f * c[0] - 5.0f * c[1] + 4.0f * c[2] - c[3]) * u2 +
                 (3.0f * c[1] - c[0] - 3.0f * c[2] + c[3]) * u3);
}

// The derivative by u, not normalised. It can vanish: a Bezier segment whose handleOut is zero has
// derivative zero at u = 0.
glm::vec3 Spline::CurveDerivative(int s, float u, SplineInterpolation mode) const {
  glm::vec3 c[4];
  if (mode == SplineInterpolation::Linear) {
    int n = static_cast<int>(local_.size());
    return local_[static_cast<size_t>((s + 1) % n)] - local_[static_cast<size_t>(s)];
  }
  ControlsOf(s, mode, c);
  if (mode == SplineInterpolation::Bezier) {
    float v = 1.0f - u;
    return 3.0f * v * v * (c[1] - c[0]) + 6.0f * v * u * (c[2] - c[1]) + 3.0f * u * u * (c[3] - c[2]);
  }
  return 0.5f * ((c[2] - c[0]) + 2.0f * (2.0f * c[0] - 5.0f * c[1] + 4.0f * c[2] - c[3]) * u +
                 3.0f * (3.0f * c[1] - c[0] - 3.0f * c[2] + c[3]) * u * u);
}

// Finds the pair of samples around the wanted distance and interpolates between them. With length
// 10 and f = 0.5 the distance is 5; if sample 8 lies at 4.5 and sample 9 at 5.5, then k is 9 and u
// = 8.5 / 24, about 0.354.
float Spline::FToU(int s, float f) const {
  const SegmentData& d = segments_[static_cast<size_t>(s)];
  if (f <= 0.0f) return 0.0f;
  if (f >= 1.0f) return 1.0f;
  float dist = f * d.length;
  auto it = std::lower_bound(d.cumulative.begin(), d.cumulative.end(), dist);
  // At least 1, so that k - 1 is a valid sample; the next line caps the end iterator, which
  // rounding can produce.
  size_t k = static_cast<size_t>(std::max<std::ptrdiff_t>(1, it - d.cumulative.begin()));
  if (k > static_cast<size_t>(kSamples)) k = kSamples;
  float a = d.cumulative[k - 1], b = d.cumulative[k];
  float frac = b > a ? (dist - a) / (b - a) : 0.0f;
  return (static_cast<float>(k - 1) + Maths::Clamp01(frac)) / kSamples;
}

// The inverse of FToU on the same table. k stops at kSamples - 1 because sample k + 1 is read too.
float Spline::UToF(int s, float u) const {
  const SegmentData& d = segments_[static_cast<size_t>(s)];
  if (u <= 0.0f || d.length <= 0.0f) return 0.0f;
  if (u >= 1.0f) return 1.0f;
  float x = u * kSamples;
  int k = std::min(kSamples - 1, static_cast<int>(x));
  float frac = x - static_cast<float>(k);
  float dist = d.cumulative[static_cast<size_t>(k)] +
               (d.cumulative[static_cast<size_t>(k + 1)] - d.cumulative[static_cast<size_t>(k)]) * frac;
  return Maths::Clamp01(dist / d.length);
}

glm::vec3 Spline::TangentAtF(int s, float f) const {
  glm::vec3 t = Vec::Normalize(CurveDerivative(s, FToU(s, f), interpolation));
  // Where the derivative vanishes, the straight line between the segment's points stands in as the
  // direction.
  if (t == glm::vec3(0.0f)) {
    int n = static_cast<int>(local_.size());
    t = Vec::Normalize(local_[static_cast<size_t>((s + 1) % n)] - local_[static_cast<size_t>(s)]);
  }
  return t;
}

glm::vec3 Spline::UpAt(int s, float f) const {
  int n = static_cast<int>(ups_.size());
  glm::vec3 up = glm::mix(ups_[static_cast<size_t>(s)], ups_[static_cast<size_t>((s + 1) % n)], Maths::Clamp01(f));
  glm::vec3 t = TangentAtF(s, f);
  // Removes the part of the blended up vector that lies along the tangent, which leaves it
  // perpendicular. Up (0, 1, 0) with tangent (0, 0.6, 0.8) leaves (0, 0.64, -0.48), normalised to
  // (0, 0.8, -0.6).
  glm::vec3 o = Vec::Normalize(up - glm::dot(up, t) * t);
  if (o == glm::vec3(0.0f)) {
    // Tangent along the up vector: any perpendicular will do.
    o = Vec::Normalize(glm::cross(t, glm::vec3(1, 0, 0)));
    // A tangent along x has a zero cross product with the x axis as well; it cannot also lie along
    // z.
    if (o == glm::vec3(0.0f)) o = Vec::Normalize(glm::cross(t, glm::vec3(0, 0, 1)));
  }
  return o;
}

float Spline::NearestU(int s, const glm::vec3& p, float& bestD2) const {
  const SegmentData& d = segments_[static_cast<size_t>(s)];
  // A straight segment is solved exactly by projecting p onto it, so it needs no search.
  if (interpolation == SplineInterpolation::Linear) {
    const glm::vec3& a = d.samples.front();
    glm::vec3 ab = d.samples.back() - a;
    float l2 = glm::dot(ab, ab);
    float u = l2 > 0.0f ? Maths::Clamp01(glm::dot(p - a, ab) / l2) : 0.0f;
    glm::vec3 q = a + ab * u;
    bestD2 = glm::dot(q - p, q - p);
    return u;
  }
  // The coarse pass picks the nearest sample, which limits the search to the two intervals beside
  // it and keeps it from settling in a distant dip of the curve.
  int best = 0;
  bestD2 = FLT_MAX;
  for (int k = 0; k <= kSamples; ++k) {
    glm::vec3 e = d.samples[static_cast<size_t>(k)] - p;
    float d2 = glm::dot(e, e);
    if (d2 < bestD2) bestD2 = d2, best = k;
  }
  // Golden-section search between the neighbouring samples.
  float lo = static_cast<float>(std::max(0, best - 1)) / kSamples;
  float hi = static_cast<float>(std::min(kSamples, best + 1)) / kSamples;
  const float g = 0.6180339887f;
  auto dist2 = [&](float u) {
    glm::vec3 e = CurveAt(s, u, interpolation) - p;
    return glm::dot(e, e);
  };
  float x1 = hi - g * (hi - lo), x2 = lo + g * (hi - lo);
  float f1 = dist2(x1), f2 = dist2(x2);
  // Each pass keeps about 0.618 of the interval and reuses one of the two inner points, so it
  // evaluates the curve once. After 22 passes the interval, at most 2/24 wide at first, is about
  // 0.000002.
  for (int it = 0; it < 22; ++it) {
    if (f1 < f2) {
      hi = x2, x2 = x1, f2 = f1;
      x1 = hi - g * (hi - lo);
      f1 = dist2(x1);
    } else {
      lo = x1, x1 = x2, f1 = f2;
      x2 = lo + g * (hi - lo);
      f2 = dist2(x2);
    }
  }
  float u = 0.5f * (lo + hi);
  float du = dist2(u);
  float bestU = static_cast<float>(best) / kSamples;
  // The refined point replaces the best sample only if it is no farther away, so the search can
  // never worsen the coarse result.
  if (du <= bestD2) {
    bestD2 = du;
    bestU = u;
  }
  return bestU;
}

// ---------------------------------------------------------------- parameters

float Spline::TFToDistance(float tf, SplineClamping clamping) const { return ApplyClamping(tf, clamping) * Length(); }

float Spline::DistanceToTF(float distance, SplineClamping clamping) const {
  float len = Length();
  return len > 0.0f ? ApplyClamping(distance / len, clamping) : 0.0f;
}

SplineControlPoint* Spline::DistanceToSegment(float distance, float& localDistance, SplineClamping clamping) const {
  EnsureFresh();
  localDistance = 0.0f;
  // Must come before the divisions below: length_ is 0 when there are no segments.
  if (segments_.empty()) return nullptr;
  float d = distance;
  if (clamping == SplineClamping::Loop) d = Wrap01(distance / length_) * length_;
  else if (clamping == SplineClamping::PingPong) d = PingPong01(distance / length_, nullptr) * length_;
  d = Maths::Clamp(d, 0.0f, length_);
  // The last segment whose start is at or before d.
  size_t lo = 0, hi = segments_.size();
  // Throughout, segment lo starts at or before d, which holds at first because segment 0 starts at
  // 0 and d is not negative. With starts 0, 3 and 7, d = 7 ends at segment 2 with local distance
  // 0: a shared point belongs to the segment that starts there.
  while (hi - lo > 1) {
    size_t mid = (lo + hi) / 2;
    if (segments_[mid].start <= d) lo = mid;
    else hi = mid;
  }
  localDistance = Maths::Clamp(d - segments_[lo].start, 0.0f, segments_[lo].length);
  return points_[lo];
}

// With starts 0, 3 and 7 and length 12, tf 0.5 is distance 6, which lies 3 into the segment of
// length 4, so localF is 0.75. The clamping is left to DistanceToSegment.
SplineControlPoint* Spline::TFToSegment(float tf, float& localF, SplineClamping clamping) const {
  float local = 0.0f;
  SplineControlPoint* cp = DistanceToSegment(tf * Length(), local, clamping);
  localF = cp && cp->Length() > 0.0f ? local / cp->Length() : 0.0f;
  return cp;
}

// TFToSegment refreshes the cache, so segment_ and the private helpers can be used directly
// afterwards. Without segments the answer is the zero vector.
glm::vec3 Spline::Interpolate(float tf) const {
  float f = 0.0f;
  SplineControlPoint* cp = TFToSegment(tf, f);
  return cp ? CurveAt(cp->segment_, FToU(cp->segment_, f), interpolation) : glm::vec3(0.0f);
}
glm::vec3 Spline::GetTangent(float tf) const {
  float f = 0.0f;
  SplineControlPoint* cp = TFToSegment(tf, f);
  return cp ? TangentAtF(cp->segment_, f) : glm::vec3(0.0f);
}
glm::vec3 Spline::GetOrientationUpFast(float tf) const {
  float f = 0.0f;
  SplineControlPoint* cp = TFToSegment(tf, f);
  return cp ? UpAt(cp->segment_, f) : glm::vec3(0.0f);
}
glm::quat Spline::GetOrientationFast(float tf, bool inverse) const {
  float f = 0.0f;
  SplineControlPoint* cp = TFToSegment(tf, f);
  return cp ? cp->GetOrientationFast(f, inverse) : Quat::identity();
}

float Spline::GetNearestPointTF(const glm::vec3& p, glm::vec3* nearest, int first, int last, int* segment,
                                float* localF) const {
  EnsureFresh();
  if (nearest) *nearest = glm::vec3(0.0f);
  int count = static_cast<int>(segments_.size());
  // nearest has been zeroed by now, but segment and localF keep the caller's values on this
  // return.
  if (count == 0) return -1.0f;
  if (last == -1) last = count - 1;
  first = Maths::Clamp(first, 0, count - 1);
  // The range holds at least one segment: a last before first searches first alone.
  int end = std::max(first + 1, std::min(last + 1, count));
  // Seed with the segment whose box is nearest, then scan in order, skipping
  // segments whose box lies farther than the best so far. The answer is the
  // nearest segment, the later one on equal distance, as a plain scan gives.
  int seed = first;
  // A good first candidate gives a small best distance early, which lets the scan below skip more
  // segments.
  float seedBound = FLT_MAX;
  for (int s = first; s < end; ++s) {
    const SegmentData& d = segments_[static_cast<size_t>(s)];
    float lb = Distance2ToBox(p, d.boxMin, d.boxMax);
    if (lb < seedBound) seedBound = lb, seed = s;
  }
  float best = FLT_MAX;
  float bestU = NearestU(seed, p, best);
  int bestSeg = seed;
  for (int s = first; s < end; ++s) {
    if (s == seed) continue;
    const SegmentData& d = segments_[static_cast<size_t>(s)];
    // An equal bound is not skipped, since that segment could still tie and win by its later
    // index.
    if (Distance2ToBox(p, d.boxMin, d.boxMax) > best) continue;  // cannot be nearer
    float d2 = 0.0f;
    float u = NearestU(s, p, d2);
    // The seed may come after s in order, so a tie needs the index comparison; without it an
    // earlier segment could replace a later one.
    if (d2 < best || (d2 == best && s > bestSeg)) best = d2, bestU = u, bestSeg = s;
  }
  float f = UToF(bestSeg, bestU);
  if (nearest) *nearest = CurveAt(bestSeg, bestU, interpolation);
  if (segment) *segment = bestSeg;
  if (localF) *localF = f;
  const SegmentData& d = segments_[static_cast<size_t>(bestSeg)];
  // Back from segment to spline: start 3, length 4 and f = 0.75 on a spline of length 12 give 6 /
  // 12 = 0.5.
  return (d.start + d.length * f) / length_;
}

// ---------------------------------------------------------------- moves

glm::vec3 Spline::Move(float& tf, int& direction, float deltaTF, SplineClamping clamping) const {
  // A direction of 0 counts as forward, and the caller gets back +1 or -1. With PingPong, tf 0.9
  // and a step of 0.2 reach 1.1, which folds to 0.9 with direction -1, so the next call moves back
  // to 0.7.
  int dir = direction >= 0 ? 1 : -1;
  tf = ApplyClamping(tf + deltaTF * static_cast<float>(dir), clamping, &dir);
  direction = dir;
  return Interpolate(tf);
}
glm::vec3 Spline::MoveFast(float& tf, int& direction, float deltaTF, SplineClamping clamping) const {
  return Move(tf, direction, deltaTF, clamping);
}
// Converts the distance into a tf step. On a spline without length the step is 0, but tf is still
// clamped and direction still normalised.
glm::vec3 Spline::MoveBy(float& tf, int& direction, float distance, SplineClamping clamping) const {
  float len = Length();
  return Move(tf, direction, len > 0.0f ? distance / len : 0.0f, clamping);
}
glm::vec3 Spline::MoveByFast(float& tf, int& direction, float distance, SplineClamping clamping) const {
  return MoveBy(tf, direction, distance, clamping);
}

// ---------------------------------------------------------------- editing

glm::vec3 Spline::ToWorld(const glm::vec3& p) const { return transform()->TransformPoint(p); }
glm::vec3 Spline::ToLocal(const glm::vec3& p) const { return transform()->InverseTransformPoint(p); }

// The name uses the child count before the new object joins, so it can repeat after a deletion. A
// negative siblingIndex leaves the object where SetParent put it.
SplineControlPoint* Spline::NewPoint(int siblingIndex, const glm::vec3& splineLocal) {
  GameObject* g = GameObject::Create(Format("CP{0:D4}", transform()->childCount()), gameObject()->scene());
  g->layer(gameObject()->layer());
  g->transform()->SetParent(transform(), false);
  g->transform()->localPosition(splineLocal);
  if (siblingIndex >= 0) g->transform()->SetSiblingIndex(siblingIndex);
  auto* cp = g->AddComponent<SplineControlPoint>();
  dirty_ = true;
  return cp;
}

SplineControlPoint* Spline::Add(const glm::vec3& splineLocal) { return NewPoint(-1, splineLocal); }
void Spline::Add(const std::vector<glm::vec3>& splineLocal) {
  for (const auto& p : splineLocal) NewPoint(-1, p);
}

SplineControlPoint* Spline::InsertAfter(SplineControlPoint* cp) {
  if (!cp || cp->spline() != this) return nullptr;
  glm::vec3 pos;
  // Halfway by arc length, not by u. A point that starts no segment is extended past its
  // predecessor by half their gap: from 0 to 4 the new point lies at 6. A lone point gets one a
  // unit along z.
  if (cp->IsSegment()) {
    pos = cp->Interpolate(0.5f);
  } else {
    SplineControlPoint* prev = cp->PreviousControlPoint();
    glm::vec3 here = cp->transform()->localPosition();
    pos = prev ? here + (here - prev->transform()->localPosition()) * 0.5f : here + glm::vec3(0, 0, 1);
  }
  // The sibling index, not the point index: children without a control point count in the order
  // too.
  return NewPoint(cp->transform()->GetSiblingIndex() + 1, pos);
}

SplineControlPoint* Spline::InsertBefore(SplineControlPoint* cp) {
  if (!cp || cp->spline() != this) return nullptr;
  glm::vec3 pos;
  SplineControlPoint* prev = cp->PreviousControlPoint();
  // For the first point of a closed spline, prev is the last point, so the new point falls on the
  // closing segment and becomes the new first child point.
  if (prev && prev->IsSegment()) {
    pos = prev->Interpolate(0.5f);
  } else {
    SplineControlPoint* next = cp->NextControlPoint();
    glm::vec3 here = cp->transform()->localPosition();
    pos = next ? here - (next->transform()->localPosition() - here) * 0.5f : here - glm::vec3(0, 0, 1);
  }
  return NewPoint(cp->transform()->GetSiblingIndex(), pos);
}

void Spline::Delete(SplineControlPoint* cp) {
  if (!cp || cp->spline() != this) return;
  // The object may outlive this call with its destruction only requested; Rebuild leaves such
  // points out, so the next query already answers without it.
  dirty_ = true;
  Object::Destroy(cp->gameObject());
}

void Spline::Clear() {
  EnsureFresh();
  // A copy, because a rebuild set off while the points are destroyed would change points_ under
  // the loop. Children that are not control points stay.
  auto pts = points_;
  for (SplineControlPoint* cp : pts) Object::Destroy(cp->gameObject());
  dirty_ = true;
}

KELVOR_REGISTER(SplineControlPoint) {
  r.Field("handleIn", &SplineControlPoint::handleIn).Field("handleOut", &SplineControlPoint::handleOut);
}
// The settings alone are registered; the cached points, samples and lengths are derived from the
// children by Rebuild.
KELVOR_REGISTER(Spline) {
  RegisterEnum<SplineInterpolation>("SplineInterpolation", {{"Linear", SplineInterpolation::Linear},
                                                            {"CatmullRom", SplineInterpolation::CatmullRom},
                                                            {"Bezier", SplineInterpolation::Bezier}});
  RegisterEnum<SplineClamping>("SplineClamping", {{"Clamp", SplineClamping::Clamp},
                                                  {"Loop", SplineClamping::Loop},
                                                  {"PingPong", SplineClamping::PingPong}});
  r.Field("interpolation", &Spline::interpolation).Field("closed", &Spline::closed);
}

}  // namespace engine
