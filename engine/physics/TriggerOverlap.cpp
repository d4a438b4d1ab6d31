// Whether a trigger and another convex shape touch. A trigger needs only
// that answer, never contact points: spheres and boxes are decided exactly,
// other convex shapes by a GJK distance between their cores (the shapes
// without their margins, added back afterwards), so that the deep overlaps
// of a zone and what stands in it never run a penetration solver.
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <cmath>

#include "engine/physics/detail/PhysicsWorld.h"

namespace engine::physics_detail {

namespace {

// Bullet's sphere-box distance: the box is its inner box rounded by its
// margin; a centre inside the inner box overlaps.
bool SphereBox(const btSphereShape& s, const btTransform& ts, const btBoxShape& b, const btTransform& tb) {
  const btVector3 p = tb.invXform(ts.getOrigin());
  const btVector3& h = b.getHalfExtentsWithoutMargin();
  const btVector3 q(btMax(-h.x(), btMin(h.x(), p.x())), btMax(-h.y(), btMin(h.y(), p.y())),
                    btMax(-h.z(), btMin(h.z(), p.z())));
  const btScalar reach = s.getRadius() + b.getMargin() + kTouch;
  return (p - q).length2() <= reach * reach;
}

// Two boxes (their full extents, margins included, as Bullet's box-box
// contact sees them) overlap unless one of the 15 axes of the separating
// axis test parts them.
bool BoxBox(const btBoxShape& a, const btTransform& ta, const btBoxShape& b, const btTransform& tb) {
  const btVector3 ea = a.getHalfExtentsWithMargin(), eb = b.getHalfExtentsWithMargin();
  const btMatrix3x3& ma = ta.getBasis();
  const btMatrix3x3& mb = tb.getBasis();
  // Rotation of b in a's frame, and b's centre in a's frame.
  const btMatrix3x3 r = ma.transposeTimes(mb);
  const btVector3 t = ma.transpose() * (tb.getOrigin() - ta.getOrigin());
  btScalar ar[3][3];
  constexpr btScalar kParallel = btScalar(1e-6);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) ar[i][j] = std::abs(r[i][j]) + kParallel;
  for (int i = 0; i < 3; ++i) {
    const btScalar rb = eb[0] * ar[i][0] + eb[1] * ar[i][1] + eb[2] * ar[i][2];
    if (std::abs(t[i]) > ea[i] + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {
    const btScalar ra = ea[0] * ar[0][j] + ea[1] * ar[1][j] + ea[2] * ar[2][j];
    if (std::abs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]) > ra + eb[j]) return false;
  }
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      const btScalar ra = ea[i1] * ar[i2][j] + ea[i2] * ar[i1][j];
      const btScalar rb = eb[j1] * ar[i][j2] + eb[j2] * ar[i][j1];
      if (std::abs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) > ra + rb) return false;
    }
  }
  return true;
}

}  // namespace

bool ConvexTouch(const btCollisionShape* a, const btTransform& ta, const btCollisionShape* b, const btTransform& tb) {
  const int sa = a->getShapeType(), sb = b->getShapeType();
  if (sa == SPHERE_SHAPE_PROXYTYPE && sb == SPHERE_SHAPE_PROXYTYPE) {
    // As Bullet's sphere-sphere contact: only an overlap touches.
    const btScalar reach =
        static_cast<const btSphereShape*>(a)->getRadius() + static_cast<const btSphereShape*>(b)->getRadius();
    return (ta.getOrigin() - tb.getOrigin()).length2() <= reach * reach;
  }
  if (sa == SPHERE_SHAPE_PROXYTYPE && sb == BOX_SHAPE_PROXYTYPE)
    return SphereBox(*static_cast<const btSphereShape*>(a), ta, *static_cast<const btBoxShape*>(b), tb);
  if (sa == BOX_SHAPE_PROXYTYPE && sb == SPHERE_SHAPE_PROXYTYPE)
    return SphereBox(*static_cast<const btSphereShape*>(b), tb, *static_cast<const btBoxShape*>(a), ta);
  if (sa == BOX_SHAPE_PROXYTYPE && sb == BOX_SHAPE_PROXYTYPE)
    return BoxBox(*static_cast<const btBoxShape*>(a), ta, *static_cast<const btBoxShape*>(b), tb);
  const auto* ca = static_cast<const btConvexShape*>(a);
  const auto* cb = static_cast<const btConvexShape*>(b);
  btVector3 guess = tb.getOrigin() - ta.getOrigin();
  if (guess.length2() < SIMD_EPSILON) guess = btVector3(1, 0, 0);
  btGjkEpaSolver2::sResults r;
  if (btGjkEpaSolver2::Distance(ca, ta, cb, tb, guess, r))
    return r.distance - ca->getMargin() - cb->getMargin() <= kTouch;
  if (r.status == btGjkEpaSolver2::sResults::Penetrating) return true;
  // GJK gave up (a degenerate simplex): the penetration solver decides.
  return btGjkEpaSolver2::Penetration(ca, ta, cb, tb, guess, r);
}

}  // namespace engine::physics_detail
