/*
 * Builds shapes as trees of immutable nodes, each giving a signed distance for a point and a box
 * around itself. Leaf nodes work the distance out from geometry; combining nodes hold child
 * shapes, ask them about the same point and merge the answers. The functions at the end wrap a new
 * node in a shared handle, and some first clamp arguments that a node divides by. Boxes are built
 * from the children as well, and a union uses them to skip distance calls, so a node's box must
 * not be smaller than its shape.
 */
#include "tools/artgen/Shape.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace artgen {
namespace {

// Projects p onto the line through a and b, clamps the result to the segment and measures from
// there. With a = (0,0), b = (10,0) and p = (13,4), h is 1.3 clamped to 1, so the distance is
// measured from b and is 5.
float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 pa = p - a, ba = b - a;
    float len2 = Dot(ba, ba);
    // Coincident ends give no direction to project on; h = 0 then measures to a and avoids
    // dividing by zero.
    float h = len2 > 1e-12f ? Clamp01(Dot(pa, ba) / len2) : 0.0f;
    return Length(pa - ba * h);
}

Box BoxOfPoints(const std::vector<Vec2>& points) {
    Box box = Box::Empty();
    for (Vec2 p : points) box = box.Including(p);
    return box;
}

class CircleNode final : public Shape::Node {
public:
    CircleNode(Vec2 c, float r) : centre_(c), radius_(r) {}
    float Distance(Vec2 p) const override { return Length(p - centre_) - radius_; }
    Box Bounds() const override { return Box::Around(centre_, {radius_, radius_}); }

private:
    Vec2 centre_;
    float radius_;
};

class EllipseNode final : public Shape::Node {
public:
    EllipseNode(Vec2 c, Vec2 radii, float degrees) : centre_(c), radii_(radii), degrees_(degrees), rotation_(degrees) {}
    float Distance(Vec2 p) const override {
        // Turning the point back instead of the ellipse lets the rest use axis-aligned radii.
        Vec2 q = rotation_.Undo(p - centre_);
        // Close approximation of the true distance (exact on the axes).
        Vec2 pr{q.x / radii_.x, q.y / radii_.y};
        Vec2 prr{q.x / (radii_.x * radii_.x), q.y / (radii_.y * radii_.y)};
        float k0 = Length(pr);
        float k1 = Length(prr);
        // At the centre both lengths vanish and the quotient below would be 0/0; the nearest edge
        // there is along the shorter radius.
        if (k1 < 1e-9f) return -std::min(radii_.x, radii_.y);
        // With radii 10 and 5 and q = (12,0), k0 is 1.2 and k1 is 0.12, which gives 1.2 * 0.2 /
        // 0.12 = 2.
        return k0 * (k0 - 1.0f) / k1;
    }
    Box Bounds() const override {
        float c = std::cos(Radians(degrees_)), s = std::sin(Radians(degrees_));
        // Half extents of the turned ellipse, tighter than boxing its turned rectangle. Radii 10
        // and 5 at 90 degrees give hx = 5 and hy = 10.
        float hx = std::sqrt(radii_.x * radii_.x * c * c + radii_.y * radii_.y * s * s);
        float hy = std::sqrt(radii_.x * radii_.x * s * s + radii_.y * radii_.y * c * c);
        return Box::Around(centre_, {hx, hy});
    }

private:
    Vec2 centre_, radii_;
    float degrees_;
    Rotation rotation_;
};

class RoundRectNode final : public Shape::Node {
public:
    RoundRectNode(Box box, float radius) : box_(box) {
        // A corner cannot be rounder than half the shorter side, or the half sizes in Distance
        // would go negative. A 40 x 20 box with radius 15 gets 10.
        radius_ = std::min(radius, std::min(box.Width(), box.Height()) * 0.5f);
    }
    float Distance(Vec2 p) const override {
        Vec2 c = box_.Centre();
        Vec2 half{box_.Width() * 0.5f - radius_, box_.Height() * 0.5f - radius_};
        Vec2 q{std::fabs(p.x - c.x) - half.x, std::fabs(p.y - c.y) - half.y};
        Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
        // The first term measures outside the inner box, the second is the negative depth inside
        // it; one of them is zero. Taking off the radius then rounds the corners.
        return Length(outside) + std::min(std::max(q.x, q.y), 0.0f) - radius_;
    }
    Box Bounds() const override { return box_; }

private:
    Box box_;
    float radius_;
};

class PolygonNode final : public Shape::Node {
public:
    // bounds_ reads points_, not the moved-from parameter, so points_ must stay declared before
    // bounds_.
    explicit PolygonNode(std::vector<Vec2> points) : points_(std::move(points)), bounds_(BoxOfPoints(points_)) {}
    float Distance(Vec2 p) const override {
        const size_t n = points_.size();
        if (n < 3) return 1e9f;
        Vec2 d0 = p - points_[0];
        // Distances stay squared through the loop, so one square root at the end is enough.
        float d = Dot(d0, d0);
        float sign = 1.0f;
        // j trails i and starts at the last point, so the closing edge is tested without repeating
        // the first point in the list.
        for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
            Vec2 e = points_[j] - points_[i];
            Vec2 w = p - points_[i];
            float len2 = Dot(e, e);
            Vec2 b = w - e * (len2 > 1e-12f ? Clamp01(Dot(w, e) / len2) : 0.0f);
            d = std::min(d, Dot(b, b));
            // Each edge that crosses the horizontal line through p on one side of p flips the
            // sign; an odd number of flips means inside. Using >= at one end and < at the other
            // counts a vertex shared by two edges consistently.
            bool c1 = p.y >= points_[i].y;
            bool c2 = p.y < points_[j].y;
            bool c3 = e.x * w.y > e.y * w.x;
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
        }
        return sign * std::sqrt(d);
    }
    Box Bounds() const override { return bounds_; }

private:
    std::vector<Vec2> points_;
    Box bounds_;
};

class TaperedCapsuleNode final : public Shape::Node {
public:
    TaperedCapsuleNode(Vec2 a, Vec2 b, float ra, float rb) : a_(a), b_(b), ra_(ra), rb_(rb) {}
    float Distance(Vec2 p) const override {
        Vec2 ba = b_ - a_;
        float l2 = Dot(ba, ba);
        if (l2 < 1e-9f) return Length(p - a_) - std::max(ra_, rb_);
        float rr = ra_ - rb_;
        // Squared length of the straight flank, from the axis length and the radius difference.
        // Ends 3 apart with radii 10 and 5 give 9 - 25 = -16: no flank exists, and the larger
        // circle is the whole shape.
        float a2 = l2 - rr * rr;
        if (a2 <= 0.0f) {  // one end swallows the other
            return ra_ >= rb_ ? Length(p - a_) - ra_ : Length(p - b_) - rb_;
        }
        float il2 = 1.0f / l2;
        Vec2 pa = p - a_;
        float y = Dot(pa, ba);
        float z = y - l2;
        // From here lengths are scaled by powers of the axis length to put off the division; il2
        // undoes it in the returns. y is the position along the axis and z the same measured from
        // b.
        Vec2 v = pa * l2 - ba * y;
        float x2 = Dot(v, v);
        float y2 = y * y * l2;
        float z2 = z * z * l2;
        float k = (rr > 0 ? 1.0f : (rr < 0 ? -1.0f : 0.0f)) * rr * rr * x2;
        float signZ = z > 0 ? 1.0f : (z < 0 ? -1.0f : 0.0f);
        float signY = y > 0 ? 1.0f : (y < 0 ? -1.0f : 0.0f);
        // Picks the nearest part: the round end at b, the round end at a, or else the slanted
        // flank. For ends (0,0) and (10,0), both radii 2, and p = (5,6), neither end applies and
        // the flank gives 6 - 2 = 4.
        if (signZ * a2 * z2 > k) return std::sqrt(x2 + z2) * il2 - rb_;
        if (signY * a2 * y2 < k) return std::sqrt(x2 + y2) * il2 - ra_;
        return (std::sqrt(x2 * a2 * il2) + y * rr) * il2 - ra_;
    }
    Box Bounds() const override {
        return Box::Around(a_, {ra_, ra_}).United(Box::Around(b_, {rb_, rb_}));
    }

private:
    Vec2 a_, b_;
    float ra_, rb_;
};

class PolylineNode final : public Shape::Node {
public:
    PolylineNode(std::vector<Vec2> points, float radius)
        : points_(std::move(points)), radius_(radius), bounds_(BoxOfPoints(points_).Grown(radius)) {}
    float Distance(Vec2 p) const override {
        if (points_.empty()) return 1e9f;
        // Starting from the first point makes a single-point line a disc.
        float d = Length(p - points_[0]);
        for (size_t i = 1; i < points_.size(); ++i) d = std::min(d, SegmentDistance(p, points_[i - 1], points_[i]));
        return d - radius_;
    }
    Box Bounds() const override { return bounds_; }

private:
    std::vector<Vec2> points_;
    float radius_;
    Box bounds_;
};

class ArcNode final : public Shape::Node {
public:
    ArcNode(Vec2 c, float radius, float from, float to, float thickness)
        : centre_(c), radius_(radius), from_(from), half_(thickness * 0.5f) {
        // The sweep is brought into 0 to 360: from 350 to 10 gives -340, then 20 after the
        // correction.
        span_ = std::fmod(to - from, 360.0f);
        if (span_ < 0.0f) span_ += 360.0f;
        // A full turn would come out of fmod as 0, so it is set apart here.
        if (std::fabs(to - from) >= 360.0f) span_ = 360.0f;
        endA_ = centre_ + Direction(from_) * radius_;
        endB_ = centre_ + Direction(from_ + span_) * radius_;
    }
    float Distance(Vec2 p) const override {
        Vec2 q = p - centre_;
        // y is negated because it grows downwards on screen while the angles run
        // counter-clockwise.
        float angle = std::atan2(-q.y, q.x) * 180.0f / kPi;
        float rel = std::fmod(angle - from_, 360.0f);
        if (rel < 0.0f) rel += 360.0f;
        // Inside the sweep the nearest point is on the ring; outside it, one of the two ends,
        // which rounds them.
        if (rel <= span_) return std::fabs(Length(q) - radius_) - half_;
        return std::min(Length(p - endA_), Length(p - endB_)) - half_;
    }
    Box Bounds() const override {
        float r = radius_ + half_;
        // Boxes the whole ring, whatever the sweep: larger than needed for a short arc, but never
        // too small.
        return Box::Around(centre_, {r, r});
    }

private:
    Vec2 centre_;
    float radius_, from_, span_ = 0.0f, half_;
    Vec2 endA_, endB_;
};

// Distance from p to a box; 0 inside. A shape inside the box is never nearer.
float BoxDistance(Vec2 p, const Box& b) {
    float dx = std::max({b.x0 - p.x, 0.0f, p.x - b.x1});
    float dy = std::max({b.y0 - p.y, 0.0f, p.y - b.y1});
    return std::sqrt(dx * dx + dy * dy);
}

class UnionNode final : public Shape::Node {
public:
    explicit UnionNode(std::vector<Shape> shapes) : shapes_(std::move(shapes)) {
        bounds_ = Box::Empty();
        for (const Shape& s : shapes_) {
            // boxes_ runs parallel to shapes_; index i must mean the same child in both.
            boxes_.push_back(s.Bounds());
            bounds_ = bounds_.United(boxes_.back());
        }
    }
    float Distance(Vec2 p) const override {
        // A child is never nearer than its box. Children whose box holds p
        // are asked first (they give a small best distance at once); the rest
        // only when their box lies within the best distance so far.
        float d = 1e9f;
        for (size_t i = 0; i < shapes_.size(); ++i) {
            const Box& b = boxes_[i];
            if (p.x >= b.x0 && p.x <= b.x1 && p.y >= b.y0 && p.y <= b.y1) d = std::min(d, shapes_[i].Distance(p));
        }
        for (size_t i = 0; i < shapes_.size(); ++i) {
            float boxDistance = BoxDistance(p, boxes_[i]);
            // A zero distance means the first loop already asked this child. With a best distance
            // of 3, a child whose box is 5 away cannot improve it.
            if (boxDistance <= 0.0f || boxDistance >= d) continue;
            d = std::min(d, shapes_[i].Distance(p));
        }
        return d;
    }
    Box Bounds() const override { return bounds_; }

private:
    std::vector<Shape> shapes_;
    std::vector<Box> boxes_;
    Box bounds_;
};

class SmoothUnionNode final : public Shape::Node {
public:
    SmoothUnionNode(Shape a, Shape b, float k) : a_(std::move(a)), b_(std::move(b)), k_(k) {}
    float Distance(Vec2 p) const override {
        float da = a_.Distance(p), db = b_.Distance(p);
        // h blends from b to a as a gets nearer. Once the distances differ by k_ or more, h is 0
        // or 1 and the result is the plain minimum.
        float h = Clamp01(0.5f + 0.5f * (db - da) / k_);
        return Lerp(db, da, h) - k_ * h * (1.0f - h);
    }
    // The blend adds most where both distances are equal: h = 0.5 lowers the result by k_ / 4,
    // hence this margin.
    Box Bounds() const override { return a_.Bounds().United(b_.Bounds()).Grown(k_ * 0.25f); }

private:
    Shape a_, b_;
    float k_;
};

class IntersectNode final : public Shape::Node {
public:
    IntersectNode(Shape a, Shape b) : a_(std::move(a)), b_(std::move(b)) {}
    float Distance(Vec2 p) const override { return std::max(a_.Distance(p), b_.Distance(p)); }
    Box Bounds() const override { return a_.Bounds().Intersected(b_.Bounds()); }

private:
    Shape a_, b_;
};

class SubtractNode final : public Shape::Node {
public:
    SubtractNode(Shape a, Shape b) : a_(std::move(a)), b_(std::move(b)) {}
    // Negating b's distance swaps its inside and outside, so the maximum keeps what is in a and
    // not in b.
    float Distance(Vec2 p) const override { return std::max(a_.Distance(p), -b_.Distance(p)); }
    Box Bounds() const override { return a_.Bounds(); }

private:
    Shape a_, b_;
};

class OutlineNode final : public Shape::Node {
public:
    OutlineNode(Shape a, float width) : a_(std::move(a)), half_(width * 0.5f) {}
    float Distance(Vec2 p) const override { return std::fabs(a_.Distance(p)) - half_; }
    Box Bounds() const override { return a_.Bounds().Grown(half_); }

private:
    Shape a_;
    float half_;
};

class GrowNode final : public Shape::Node {
public:
    GrowNode(Shape a, float d) : a_(std::move(a)), d_(d) {}
    float Distance(Vec2 p) const override { return a_.Distance(p) - d_; }
    // A negative d_ leaves the box as it was; it is then loose but still holds the shape.
    Box Bounds() const override { return a_.Bounds().Grown(std::max(d_, 0.0f)); }

private:
    Shape a_;
    float d_;
};

class TransformNode final : public Shape::Node {
public:
    TransformNode(Shape a, const Similarity& t) : a_(std::move(a)), t_(t.Prepared()), bounds_(t.ApplyToBox(a_.Bounds())) {}
    // The child measures in its own units, so its answer is scaled back: 3 units at scale 2 are 6
    // pixels.
    float Distance(Vec2 p) const override { return a_.Distance(t_.Invert(p)) * t_.scale; }
    Box Bounds() const override { return bounds_; }

private:
    Shape a_;
    Similarity::Fast t_;
    Box bounds_;
};

template <typename T, typename... Args>
Shape Make(Args&&... args) {
    return Shape(std::make_shared<const T>(std::forward<Args>(args)...));
}

}  // namespace

Shape Circle(Vec2 centre, float radius) { return Make<CircleNode>(centre, radius); }

Shape Ellipse(Vec2 centre, Vec2 radii, float degrees) {
    // The node divides by both radii, so zero or negative ones are raised to a small positive
    // value.
    return Make<EllipseNode>(centre, Vec2{std::max(radii.x, 0.01f), std::max(radii.y, 0.01f)}, degrees);
}

Shape RoundRect(Box box, float radius) { return Make<RoundRectNode>(box, std::max(radius, 0.0f)); }

Shape Polygon(std::vector<Vec2> points) { return Make<PolygonNode>(std::move(points)); }

Shape RegularPolygon(Vec2 centre, float radius, int sides, float degrees) {
    std::vector<Vec2> points;
    for (int i = 0; i < sides; ++i) {
        // Corners start at 90 degrees, the top; four sides give 90, 180, 270 and 360. Fewer than
        // three sides make a polygon with nothing inside.
        points.push_back(centre + Direction(90.0f + degrees + 360.0f * static_cast<float>(i) / static_cast<float>(sides)) * radius);
    }
    return Polygon(std::move(points));
}

Shape Star(Vec2 centre, float outerRadius, float innerRadius, int points, float degrees) {
    std::vector<Vec2> outline;
    for (int i = 0; i < points * 2; ++i) {
        float r = (i % 2 == 0) ? outerRadius : innerRadius;
        // Tips and notches alternate in steps of half a tip: with 5 points, a tip at 90, a notch
        // at 126, the next tip at 162.
        outline.push_back(centre + Direction(90.0f + degrees + 180.0f * static_cast<float>(i) / static_cast<float>(points)) * r);
    }
    return Polygon(std::move(outline));
}

Shape Capsule(Vec2 a, Vec2 b, float radius) { return Make<PolylineNode>(std::vector<Vec2>{a, b}, radius); }

Shape TaperedCapsule(Vec2 a, Vec2 b, float radiusA, float radiusB) {
    return Make<TaperedCapsuleNode>(a, b, radiusA, radiusB);
}

Shape Polyline(std::vector<Vec2> points, float radius) { return Make<PolylineNode>(std::move(points), radius); }

Shape Curve(Vec2 a, Vec2 control, Vec2 b, float radiusA, float radiusB, int segments) {
    std::vector<Shape> parts;
    Vec2 previous = a;
    for (int i = 1; i <= segments; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(segments);
        float u = 1.0f - t;
        Vec2 point = a * (u * u) + control * (2.0f * u * t) + b * (t * t);
        float t0 = static_cast<float>(i - 1) / static_cast<float>(segments);
        // Neighbouring pieces share a point and a radius, so the stroke has no steps. Radii 6 to 2
        // over 4 segments give 6-5, 5-4, 4-3 and 3-2.
        parts.push_back(TaperedCapsule(previous, point, Lerp(radiusA, radiusB, t0), Lerp(radiusA, radiusB, t)));
        previous = point;
    }
    return Union(std::move(parts));
}

Shape Arc(Vec2 centre, float radius, float fromDegrees, float toDegrees, float thickness) {
    return Make<ArcNode>(centre, radius, fromDegrees, toDegrees, thickness);
}

Shape Heart(Vec2 centre, float size) {
    // The classic parametric heart (16 sin^3 t, 13 cos t - 5 cos 2t - ...),
    // about 32 x 29 units, scaled to `size` wide; y flipped for the screen.
    std::vector<Vec2> points;
    const int steps = 96;
    float scale = size / 33.0f;
    for (int i = 0; i < steps; ++i) {
        // t stops one step short of a full turn, because the polygon closes itself.
        float t = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(steps);
        float s = std::sin(t);
        float x = 16.0f * s * s * s;
        float y = 13.0f * std::cos(t) - 5.0f * std::cos(2 * t) - 2.0f * std::cos(3 * t) - std::cos(4 * t);
        points.push_back(centre + Vec2{x * scale, (-y - 1.5f) * scale});
    }
    return Polygon(std::move(points));
}

Shape Union(Shape a, Shape b) { return Make<UnionNode>(std::vector<Shape>{std::move(a), std::move(b)}); }

Shape Union(std::vector<Shape> shapes) { return Make<UnionNode>(std::move(shapes)); }

Shape SmoothUnion(Shape a, Shape b, float k) {
    // k is a divisor in the node, so it is kept above zero.
    return Make<SmoothUnionNode>(std::move(a), std::move(b), std::max(k, 0.01f));
}

Shape Intersect(Shape a, Shape b) { return Make<IntersectNode>(std::move(a), std::move(b)); }

Shape Subtract(Shape a, Shape b) { return Make<SubtractNode>(std::move(a), std::move(b)); }

Shape Outline(Shape a, float width) { return Make<OutlineNode>(std::move(a), width); }

Shape Grow(Shape a, float d) { return Make<GrowNode>(std::move(a), d); }

Shape Transformed(Shape a, const Similarity& transform) { return Make<TransformNode>(std::move(a), transform); }

}  // namespace artgen
