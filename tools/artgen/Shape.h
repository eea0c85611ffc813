#pragma once
// Shapes as signed distance fields: Distance(p) is negative inside, positive
// outside, in pixels. The canvas turns the distance at each pixel centre into
// coverage (0.5 - distance, clamped), which antialiases every edge
// analytically without supersampling. Shapes are cheap immutable handles and
// combine freely (union, intersection, outline, transforms).
#include <memory>
#include <vector>

#include "tools/artgen/Geometry.h"

namespace artgen {

class Shape {
public:
    class Node {
    public:
        virtual ~Node() = default;
        virtual float Distance(Vec2 p) const = 0;
        // A box that holds every point with Distance < 0.
        virtual Box Bounds() const = 0;
    };

    Shape() = default;  // empty: nothing is inside
    explicit Shape(std::shared_ptr<const Node> node) : node_(std::move(node)) {}

    float Distance(Vec2 p) const { return node_ ? node_->Distance(p) : 1e9f; }
    Box Bounds() const { return node_ ? node_->Bounds() : Box{}; }
    bool IsEmpty() const { return !node_; }

private:
    std::shared_ptr<const Node> node_;
};

Shape Circle(Vec2 centre, float radius);
// Axis radii, rotated by `degrees` (counter-clockwise on screen).
Shape Ellipse(Vec2 centre, Vec2 radii, float degrees = 0.0f);
Shape RoundRect(Box box, float radius);
inline Shape Rect(Box box) { return RoundRect(box, 0.0f); }
// Any simple polygon, either winding.
Shape Polygon(std::vector<Vec2> points);
Shape RegularPolygon(Vec2 centre, float radius, int sides, float degrees = 0.0f);
// A star with `points` tips; the first tip points up when degrees is 0.
Shape Star(Vec2 centre, float outerRadius, float innerRadius, int points, float degrees = 0.0f);
// A segment with round ends.
Shape Capsule(Vec2 a, Vec2 b, float radius);
// A segment whose radius goes from radiusA at a to radiusB at b.
Shape TaperedCapsule(Vec2 a, Vec2 b, float radiusA, float radiusB);
// Round-jointed strokes through the points.
Shape Polyline(std::vector<Vec2> points, float radius);
// A stroke through a quadratic Bézier curve from a to b bending towards control.
Shape Curve(Vec2 a, Vec2 control, Vec2 b, float radiusA, float radiusB, int segments = 12);
// A circular arc stroke with round ends, from fromDegrees to toDegrees going
// counter-clockwise on screen (0 = right, 90 = up).
Shape Arc(Vec2 centre, float radius, float fromDegrees, float toDegrees, float thickness);
// A heart whose width is about `size`, centred on `centre`.
Shape Heart(Vec2 centre, float size);

Shape Union(Shape a, Shape b);
Shape Union(std::vector<Shape> shapes);
// Union whose seams are rounded over a band of width k.
Shape SmoothUnion(Shape a, Shape b, float k);
Shape Intersect(Shape a, Shape b);
Shape Subtract(Shape a, Shape b);
// A band of the given width centred on the shape's edge.
Shape Outline(Shape a, float width);
// Grows (positive) or shrinks (negative) the shape by d pixels.
Shape Grow(Shape a, float d);
Shape Transformed(Shape a, const Similarity& transform);

}  // namespace artgen
