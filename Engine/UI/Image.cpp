/*
 * Builds an image's triangles from its local rectangle, whole or in part. Populate ties the
 * rectangle to the sprite's texture area in a Mapper, then appends a full quad, a quad cut along
 * one axis, or wedges around the centre. Every vertex takes its texture coordinates from its place
 * in the full rectangle, so a partial fill cuts the picture off instead of squeezing it.
 */
#include "Engine/UI/Image.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Engine/Data/Components.h"

namespace Engine::UI {

using Math::Vector2;
using Rendering::Rect;
using Rendering::SpriteVertex;

namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

struct Mapper {
    Rect rect;
    Rect uv;
    Math::Color color;
    SpriteVertex At(const Vector2& p) const {
        // Across a rectangle 200 wide starting at -100, x = 50 gives t = 0.75, three quarters of
        // the way over uv. The lower bound on the size avoids a division by zero when the
        // rectangle is flat.
        const Vector2 t = (p - rect.Min()) / glm::max(rect.Size(), Vector2{1e-6f});
        return {{p, 0.0f}, uv.Min() + uv.Size() * t, color};
    }
};

void AddQuad(std::vector<SpriteVertex>& out, const Mapper& map, const Vector2& low,
             const Vector2& high) {
    const SpriteVertex a = map.At(low), b = map.At({low.x, high.y}), c = map.At(high),
                       d = map.At({high.x, low.y});
    // Two triangles sharing the diagonal from low to high, both clockwise with y up.
    out.insert(out.end(), {a, b, c, a, c, d});
}

// Where the ray from the centre at `angle` (radians, 0 = +x, counter-clockwise) leaves the rect.
Vector2 OnEdge(const Rect& rect, const float angle) {
    const Vector2 centre = rect.Center(), half = rect.Size() * 0.5f;
    const Vector2 d{std::cos(angle), std::sin(angle)};
    // Distances along the ray to the vertical and the horizontal sides; the nearer one is the
    // exit. A ray nearly parallel to a pair of sides gets 1e30, so the other pair decides. In a
    // 200 x 100 rectangle at 45 degrees, tx is about 141 and ty about 71, so the ray leaves
    // through the top.
    const float tx = std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e30f;
    const float ty = std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e30f;
    return centre + d * std::min(tx, ty);
}

// Fans triangles out from the centre, one per stretch between breaks. On a square, a quarter turn
// clockwise from the bottom meets the bottom-left corner after 45 degrees, so the breaks are 45
// and 90 and two wedges come out.
void AddRadial(std::vector<SpriteVertex>& out, const Mapper& map, const float startAngle,
               const float sweep) {
    // Break the sweep at the rectangle's corners so each wedge ends on one straight edge.
    const Rect& r = map.rect;
    const Vector2 centre = r.Center();
    float corners[4];
    const Vector2 cornerPoints[4] = {r.Max(), {r.x, r.y + r.height}, r.Min(), {r.x + r.width, r.y}};
    for (int i = 0; i < 4; ++i) {
        const Vector2 d = cornerPoints[i] - centre;
        corners[i] = std::atan2(d.y, d.x);
    }
    const float direction = sweep < 0.0f ? -1.0f : 1.0f;
    const float total = std::abs(sweep);
    float breaks[5];
    int count = 0;
    for (const float corner : corners) {
        // Distance from the start to the corner along the sweep direction, in 0..tau.
        float along = std::fmod((corner - startAngle) * direction, kTau);
        // fmod keeps the sign of its first argument, so a corner behind the start comes out
        // negative: -90 degrees becomes 270.
        if (along < 0.0f) along += kTau;
        // A corner exactly at the start or the end is left out, as it would only add a wedge
        // without area.
        if (along > 0.0f && along < total) breaks[count++] = along;
    }
    breaks[count++] = total;
    for (int i = 1; i < count; ++i) {  // at most five: an insertion sort
        for (int j = i; j > 0 && breaks[j - 1] > breaks[j]; --j)
            std::swap(breaks[j - 1], breaks[j]);
    }
    float previous = 0.0f;
    const SpriteVertex middle = map.At(centre);
    for (int i = 0; i < count; ++i) {
        const Vector2 from = OnEdge(r, startAngle + previous * direction);
        const Vector2 to = OnEdge(r, startAngle + breaks[i] * direction);
        out.insert(out.end(), {middle, map.At(from), map.At(to)});
        previous = breaks[i];
    }
}

}  // namespace

void Image::SetFillAmount(const float amount) {
    _fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

const std::shared_ptr<const Rendering::Texture>& Image::MainTexture() const {
    // A sprite without a texture falls back to plain white as well.
    return sprite && sprite->texture ? sprite->texture : Graphic::MainTexture();
}

void Image::Populate(std::vector<SpriteVertex>& out, float) {
    const Rect rect = LocalRect();
    const Mapper map{rect, sprite ? sprite->UvRect() : Rect{0, 0, 1, 1}, color};
    if (type == ImageType::Simple) {
        AddQuad(out, map, rect.Min(), rect.Max());
        return;
    }
    // Returning here leaves the list untouched, so AppendTo closes no batch for an empty image.
    if (_fillAmount <= 0.0f) return;
    Vector2 low = rect.Min(), high = rect.Max();
    switch (fillMethod) {
        case FillMethod::Horizontal:
        case FillMethod::Vertical: {
            // Origin 1 fills from the right (top) edge, any other from the left (bottom) one.
            const int axis = fillMethod == FillMethod::Horizontal ? 0 : 1;
            const float filled = rect.Size()[axis] * _fillAmount;
            // With x from -100 to 100 and a fill of 0.25, filled is 50: the quad spans 50..100
            // from the right, or -100..-50 from the left.
            if (fillOrigin == 1) {
                low[axis] = high[axis] - filled;
            } else {
                high[axis] = low[axis] + filled;
            }
            AddQuad(out, map, low, high);
            break;
        }
        case FillMethod::Radial360: {
            // Origins bottom, right, top, left; clockwise turns towards negative angles.
            static constexpr float kOriginAngles[4] = {-0.25f * kTau, 0.0f, 0.25f * kTau,
                                                       0.5f * kTau};
            // fillOrigin is a plain int, so it is clamped before it indexes the table: 7 counts as
            // 3, the left.
            const float start = kOriginAngles[std::clamp(fillOrigin, 0, 3)];
            const float sweep = kTau * _fillAmount * (fillClockwise ? -1.0f : 1.0f);
            AddRadial(out, map, start, sweep);
            break;
        }
    }
}

void Image::Declare(Data::TypeDeclaration<Image>& type) {
    type.Base<Graphic>()
        .Field("sprite", &Image::sprite)
        .Field("type", &Image::type)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("fillAmount", &Image::_fillAmount);
}

}  // namespace Engine::UI

ENGINE_COMPONENT(Engine::UI::Image);
