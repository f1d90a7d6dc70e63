#include "platform/physics/shape_overlap.h"

#include <cmath>

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <btBulletCollisionCommon.h>

namespace crossing::platform {

namespace {

// Separating axes: the three faces of each box, then the nine edge pairs, whose cosines get
// the same slack as in Bullet's own box-box test so that parallel edges never decide.
bool BoxesOverlap(const btBoxShape& a, const btTransform& ta, const btBoxShape& b, const btTransform& tb) {
    const btVector3 ha = a.getHalfExtentsWithMargin();
    const btVector3 hb = b.getHalfExtentsWithMargin();
    const btVector3 d = tb.getOrigin() - ta.getOrigin();
    btScalar r[3][3];
    btScalar q[3][3];
    btScalar t[3];
    for (int i = 0; i < 3; ++i) {
        const btVector3 axis = ta.getBasis().getColumn(i);
        t[i] = axis.dot(d);
        for (int j = 0; j < 3; ++j) {
            r[i][j] = axis.dot(tb.getBasis().getColumn(j));
            q[i][j] = std::fabs(r[i][j]);
        }
    }
    for (int i = 0; i < 3; ++i)
        if (std::fabs(t[i]) - (ha[i] + hb[0] * q[i][0] + hb[1] * q[i][1] + hb[2] * q[i][2]) > 0) return false;
    for (int j = 0; j < 3; ++j) {
        const btScalar along = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        if (std::fabs(along) - (ha[0] * q[0][j] + ha[1] * q[1][j] + ha[2] * q[2][j] + hb[j]) > 0) return false;
    }
    constexpr btScalar kCosineSlack = 1.0e-5f;
    for (auto& row : q)
        for (btScalar& value : row) value += kCosineSlack;
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3;
        const int i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3;
            const int j2 = (j + 2) % 3;
            const btScalar along = t[i2] * r[i1][j] - t[i1] * r[i2][j];
            const btScalar reach = ha[i1] * q[i2][j] + ha[i2] * q[i1][j] + hb[j1] * q[i][j2] + hb[j2] * q[i][j1];
            if (std::fabs(along) - reach > SIMD_EPSILON) return false;
        }
    }
    return true;
}

// The shape's deepest point towards the plane, worked out as Bullet's plane test does.
bool PlaneOverlaps(const btStaticPlaneShape& plane, const btTransform& tp, const btConvexShape& shape,
                   const btTransform& ts) {
    const btVector3& normal = plane.getPlaneNormal();
    const btTransform shapeInPlane = tp.inverse() * ts;
    const btTransform planeInShape = ts.inverse() * tp;
    const btVector3 deepest = shapeInPlane(shape.localGetSupportingVertex(planeInShape.getBasis() * -normal));
    return normal.dot(deepest) - plane.getPlaneConstant() <= 0;
}

bool ConvexOverlap(const btConvexShape& a, const btTransform& ta, const btConvexShape& b, const btTransform& tb) {
    btVector3 guess = tb.getOrigin() - ta.getOrigin();
    if (guess.fuzzyZero()) guess = btVector3(1, 0, 0);
    btGjkEpaSolver2::sResults results;
    // The cores apart: they overlap only within the margins. Cores that meet, or a
    // simplex that gives up (which happens only as they meet), overlap.
    if (btGjkEpaSolver2::Distance(&a, ta, &b, tb, guess, results))
        return results.distance <= a.getMargin() + b.getMargin();
    return true;
}

// What a quick measure of two cores' distance can tell against the sum of their margins.
enum class Verdict { Apart, Overlap, Unsure };

// A box's core against a segment's (a capsule's, or a sphere's of no length): a few steps of
// projecting back and forth between the two give a pair of points, whose distance is at
// least the cores' distance, and the direction between them a separating plane, whose gap
// is at most that distance. Only a pair within a hair of touching is left unsure.
Verdict BoxAgainstSegment(const btBoxShape& box, const btTransform& tbox, const btVector3& from, const btVector3& to,
                          btScalar margins) {
    // Wider than GJK's own accuracy, so what is decided here is what GJK would decide.
    constexpr btScalar kBand = 1.0e-3f;
    constexpr int kSteps = 4;
    const btVector3& h = box.getImplicitShapeDimensions();
    const btVector3 p0 = tbox.invXform(from);
    const btVector3 d = tbox.invXform(to) - p0;
    const btScalar length2 = d.length2();
    auto nearestOnSegment = [&](const btVector3& q) {
        return length2 > 0 ? btClamped((q - p0).dot(d) / length2, btScalar(0), btScalar(1)) : btScalar(0);
    };
    auto intoBox = [&](const btVector3& p) {
        return btVector3(btClamped(p.x(), -h.x(), h.x()), btClamped(p.y(), -h.y(), h.y()),
                         btClamped(p.z(), -h.z(), h.z()));
    };
    btScalar t = nearestOnSegment(btVector3(0, 0, 0));
    for (int step = 0; step < kSteps; ++step) t = nearestOnSegment(intoBox(p0 + d * t));
    const btVector3 p = p0 + d * t;
    const btVector3 gap = p - intoBox(p);
    const btScalar upper = gap.length();
    if (upper < margins - kBand) return Verdict::Overlap;
    if (upper <= SIMD_EPSILON) return Verdict::Unsure;
    const btVector3 n = gap / upper;
    const btScalar lower = std::min(n.dot(p0), n.dot(p0 + d)) -
                           (h.x() * std::fabs(n.x()) + h.y() * std::fabs(n.y()) + h.z() * std::fabs(n.z()));
    return lower > margins + kBand ? Verdict::Apart : Verdict::Unsure;
}

// A box against a capsule or a sphere, or unsure for any other pair.
Verdict QuickConvexVerdict(const btCollisionShape& a, const btTransform& ta, const btCollisionShape& b,
                           const btTransform& tb) {
    if (a.getShapeType() != BOX_SHAPE_PROXYTYPE) return Verdict::Unsure;
    const auto& box = static_cast<const btBoxShape&>(a);
    const btScalar margins = box.getMargin() + b.getMargin();
    if (b.getShapeType() == SPHERE_SHAPE_PROXYTYPE)
        return BoxAgainstSegment(box, ta, tb.getOrigin(), tb.getOrigin(), margins);
    if (b.getShapeType() != CAPSULE_SHAPE_PROXYTYPE) return Verdict::Unsure;
    const auto& capsule = static_cast<const btCapsuleShape&>(b);
    const btVector3 half = tb.getBasis().getColumn(capsule.getUpAxis()) * capsule.getHalfHeight();
    return BoxAgainstSegment(box, ta, tb.getOrigin() - half, tb.getOrigin() + half, margins);
}

}  // namespace

bool ShapesOverlap(const btCollisionShape& a, const btTransform& ta, const btCollisionShape& b, const btTransform& tb) {
    const int kindA = a.getShapeType();
    const int kindB = b.getShapeType();
    if (kindA == STATIC_PLANE_PROXYTYPE && b.isConvex())
        return PlaneOverlaps(static_cast<const btStaticPlaneShape&>(a), ta, static_cast<const btConvexShape&>(b), tb);
    if (kindB == STATIC_PLANE_PROXYTYPE && a.isConvex())
        return PlaneOverlaps(static_cast<const btStaticPlaneShape&>(b), tb, static_cast<const btConvexShape&>(a), ta);
    if (kindA == BOX_SHAPE_PROXYTYPE && kindB == BOX_SHAPE_PROXYTYPE)
        return BoxesOverlap(static_cast<const btBoxShape&>(a), ta, static_cast<const btBoxShape&>(b), tb);
    if (!a.isConvex() || !b.isConvex()) return false;
    Verdict quick = QuickConvexVerdict(a, ta, b, tb);
    if (quick == Verdict::Unsure) quick = QuickConvexVerdict(b, tb, a, ta);
    if (quick != Verdict::Unsure) return quick == Verdict::Overlap;
    return ConvexOverlap(static_cast<const btConvexShape&>(a), ta, static_cast<const btConvexShape&>(b), tb);
}

}  // namespace crossing::platform
