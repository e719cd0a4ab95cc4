/*
 * Turns a 2D outline into an extruded convex hull for Bullet and reports its volume and unscaled
 * bounds. Changes to the outline or depth, by setter or by field, go through ShapeChanged so that
 * the shape can follow.
 */
#include "platform/physics/PolygonCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"

namespace rt {

RT_REGISTER_COMPONENT(PolygonCollider)

void PolygonCollider::SetPoints(std::vector<Vector2> points) {
    _points = std::move(points);
    ShapeChanged();
}

void PolygonCollider::SetDepth(float depth) {
    if (depth == _depth) return;
    _depth = depth;
    ShapeChanged();
}

void PolygonCollider::Fields(FieldVisitor& v) {
    Collider::Fields(v);
    v("points", _points, this, &PolygonCollider::SetPoints);
    v("depth", _depth, this, &PolygonCollider::SetDepth);
}

btCollisionShape* PolygonCollider::BuildShape(Vector3 scale, Vector3& centre) const {
    centre = {};
    if (_points.size() < 3) Log::Warning("PolygonCollider on '" + Name() + "' needs at least three points");
    auto* hull = new btConvexHullShape();
    // Half the scaled depth goes on each side of z = 0. The floor keeps the two faces apart when
    // depth or z scale is zero, and fabs copes with negative scale.
    const float half = std::max(1e-4f, std::fabs(_depth * scale.z) * 0.5f);
    for (const Vector2& p : _points) {
        // Passing false skips the bounds update for each point; recalcLocalAabb does it once after
        // the loop.
        hull->addPoint(btVector3(p.x * scale.x, p.y * scale.y, -half), false);
        hull->addPoint(btVector3(p.x * scale.x, p.y * scale.y, half), false);
    }
    hull->recalcLocalAabb();
    hull->optimizeConvexHull();
    // The margin grows the hull outwards; keep it small so the outline stays where it is drawn.
    hull->setMargin(0.01f);
    return hull;
}

// Shoelace formula: the modulo joins the last point to the first, and fabs makes either winding
// work. The default unit square sums four terms of 0.5 to 2, halved to area 1, so depth 1 at unit
// scale gives volume 1. No points give 0.
float PolygonCollider::Volume(Vector3 scale) const {
    float area = 0;
    for (size_t i = 0; i < _points.size(); ++i) {
        const Vector2& a = _points[i];
        const Vector2& b = _points[(i + 1) % _points.size()];
        area += a.x * b.y - b.x * a.y;
    }
    return std::fabs(area * 0.5f * scale.x * scale.y * _depth * scale.z);
}

Bounds PolygonCollider::LocalBounds() const {
    if (_points.empty()) return {};
    Vector3 mn(_points[0].x, _points[0].y, -std::fabs(_depth) * 0.5f), mx(_points[0].x, _points[0].y, std::fabs(_depth) * 0.5f);
    for (const Vector2& p : _points) {
        mn.x = std::min(mn.x, p.x);
        mn.y = std::min(mn.y, p.y);
        mx.x = std::max(mx.x, p.x);
        mx.y = std::max(mx.y, p.y);
    }
    return Bounds::FromMinMax(mn, mx);
}

}  // namespace rt
