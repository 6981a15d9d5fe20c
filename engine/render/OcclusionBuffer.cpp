#include "engine/render/OcclusionBuffer.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace hs {

namespace {

constexpr float kEmpty = std::numeric_limits<float>::max();
constexpr int kMaxSide = 1024;
// A clipped quad has at most one corner more per clipping plane; only the near plane clips.
constexpr int kMaxCorners = 8;

// The unit cube's corner with bit 0, 1, 2 of `i` choosing +0.5 on x, y, z.
glm::vec4 Corner(int i) {
    return {(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f, 1.0f};
}

// The six faces as corner indices, counter-clockwise seen from outside.
constexpr std::array<std::array<int, 4>, 6> kFaces = {{
    {1, 3, 7, 5},  // +x
    {0, 4, 6, 2},  // -x
    {2, 6, 7, 3},  // +y
    {0, 1, 5, 4},  // -y
    {4, 5, 7, 6},  // +z
    {0, 2, 3, 1},  // -z
}};

// The part of the polygon on the camera's side of the near plane (clip z >= -w).
int ClipNear(const glm::vec4* in, int count, glm::vec4* out) {
    int n = 0;
    for (int i = 0; i < count; ++i) {
        const glm::vec4& a = in[i];
        const glm::vec4& b = in[(i + 1) % count];
        const float da = a.z + a.w;
        const float db = b.z + b.w;
        if (da >= 0.0f) out[n++] = a;
        if ((da >= 0.0f) != (db >= 0.0f)) out[n++] = a + (b - a) * (da / (da - db));
    }
    return n;
}

}  // namespace

void OcclusionBuffer::Begin(const glm::mat4& viewProjection, float handedness, int width, int height) {
    viewProjection_ = viewProjection;
    handedness_ = handedness < 0.0f ? -1.0f : 1.0f;
    width_ = std::clamp(width, 1, kMaxSide);
    height_ = std::clamp(height, 1, kMaxSide);
    occluders_ = 0;
    inverseDepth_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0.0f);
}

void OcclusionBuffer::AddBox(const glm::mat4& model) {
    const glm::mat4 toClip = viewProjection_ * model;
    std::array<glm::vec4, 8> corners{};
    for (int i = 0; i < 8; ++i) corners[static_cast<std::size_t>(i)] = toClip * Corner(i);
    // A mirroring matrix turns the faces' winding, as the renderer reads it.
    const bool isMirrored = handedness_ * glm::determinant(glm::mat3(model)) > 0.0f;
    for (const auto& face : kFaces) {
        glm::vec4 quad[4];
        for (int k = 0; k < 4; ++k) quad[k] = corners[static_cast<std::size_t>(face[static_cast<std::size_t>(k)])];
        glm::vec4 clipped[kMaxCorners];
        const int count = ClipNear(quad, 4, clipped);
        if (count < 3) continue;
        // Front faces wind counter-clockwise on screen (clockwise when mirrored).
        float area = 0.0f;
        for (int i = 0; i < count; ++i) {
            const glm::vec4& a = clipped[i];
            const glm::vec4& b = clipped[(i + 1) % count];
            area += a.x / a.w * (b.y / b.w) - b.x / b.w * (a.y / a.w);
        }
        if (isMirrored ? area >= 0.0f : area <= 0.0f) continue;
        DrawPolygon(clipped, count);
    }
    ++occluders_;
}

void OcclusionBuffer::DrawPolygon(const glm::vec4* clip, int count) {
    // Screen pixels (x, y) and 1/w at each corner.
    glm::vec3 p[kMaxCorners];
    float minInv = kEmpty, maxInv = 0.0f;
    for (int i = 0; i < count; ++i) {
        const float inv = 1.0f / clip[i].w;
        p[i] = {(clip[i].x * inv * 0.5f + 0.5f) * static_cast<float>(width_),
                (clip[i].y * inv * 0.5f + 0.5f) * static_cast<float>(height_), inv};
        minInv = std::min(minInv, inv);
        maxInv = std::max(maxInv, inv);
    }
    // 1/w is a plane over the screen: fitted on the corner triangle of the largest area.
    float best = 0.0f;
    glm::vec3 gradient(0.0f);
    for (int i = 1; i + 1 < count; ++i) {
        const glm::vec3 e1 = p[i] - p[0], e2 = p[i + 1] - p[0];
        const float det = e1.x * e2.y - e2.x * e1.y;
        if (std::abs(det) <= std::abs(best)) continue;
        best = det;
        gradient = {(e1.z * e2.y - e2.z * e1.y) / det, (e2.z * e1.x - e1.z * e2.x) / det, 0.0f};
    }
    if (best == 0.0f) return;
    const float sign = best > 0.0f ? 1.0f : -1.0f;  // inside lies left of each edge when counter-clockwise
    float top = -kEmpty, bottom = kEmpty;
    for (int i = 0; i < count; ++i) top = std::max(top, p[i].y), bottom = std::min(bottom, p[i].y);
    const int row0 = std::max(0, static_cast<int>(std::ceil(bottom - 0.5f)));
    const int row1 = std::min(height_ - 1, static_cast<int>(std::floor(top - 0.5f)));
    for (int y = row0; y <= row1; ++y) {
        const float cy = static_cast<float>(y) + 0.5f;
        float left = 0.0f, right = static_cast<float>(width_);
        bool isEmpty = false;
        for (int i = 0; i < count && !isEmpty; ++i) {
            const glm::vec3& a = p[i];
            const glm::vec3& b = p[(i + 1) % count];
            // Inside: sign * ((b - a) x (q - a)) >= 0, as a x-coefficient times x plus the rest.
            const float ex = -(b.y - a.y) * sign;
            const float rest = ((b.x - a.x) * (cy - a.y) + (b.y - a.y) * a.x) * sign;
            if (ex > 0.0f) {
                left = std::max(left, -rest / ex);
            } else if (ex < 0.0f) {
                right = std::min(right, -rest / ex);
            } else if (rest < 0.0f) {
                isEmpty = true;
            }
        }
        if (isEmpty) continue;
        const int x0 = std::max(0, static_cast<int>(std::ceil(left - 0.5f)));
        const int x1 = std::min(width_ - 1, static_cast<int>(std::floor(right - 0.5f)));
        float* row = inverseDepth_.data() + static_cast<std::ptrdiff_t>(y) * width_;
        const float rowInv = p[0].z + gradient.y * (cy - p[0].y) + gradient.x * (0.5f - p[0].x);
        for (int x = x0; x <= x1; ++x) {
            const float inv = std::clamp(rowInv + gradient.x * static_cast<float>(x), minInv, maxInv);
            row[x] = std::max(row[x], inv);
        }
    }
}

bool OcclusionBuffer::IsVisible(const Bounds& world) const {
    if (occluders_ == 0 || world.IsEmpty()) return true;
    glm::vec2 low(kEmpty), high(-kEmpty);
    float nearest = kEmpty;
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 corner((i & 1) ? world.max.x : world.min.x, (i & 2) ? world.max.y : world.min.y,
                               (i & 4) ? world.max.z : world.min.z);
        const glm::vec4 c = viewProjection_ * glm::vec4(corner, 1.0f);
        if (c.z + c.w < 0.0f || c.w <= 0.0f) return true;  // reaches past the near plane
        const glm::vec2 ndc = glm::vec2(c) / c.w;
        low = glm::min(low, ndc), high = glm::max(high, ndc);
        nearest = std::min(nearest, c.w);
    }
    const glm::vec2 size(static_cast<float>(width_), static_cast<float>(height_));
    const glm::vec2 from = (low * 0.5f + 0.5f) * size, to = (high * 0.5f + 0.5f) * size;
    if (to.x < 0.0f || to.y < 0.0f || from.x >= size.x || from.y >= size.y) return false;
    // Every pixel the rectangle touches, and one more around it.
    const int x0 = std::max(0, static_cast<int>(std::floor(from.x)) - 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(from.y)) - 1);
    const int x1 = std::min(width_ - 1, static_cast<int>(std::floor(to.x)) + 1);
    const int y1 = std::min(height_ - 1, static_cast<int>(std::floor(to.y)) + 1);
    // A box resting on an occluder's face (a cupboard against a wall) is not behind it.
    const float behind = nearest - 0.01f - nearest * 0.002f;
    if (behind <= 0.0f) return true;
    // Seen where a pixel's occluder lies farther than `behind`: a smaller inverse depth.
    const float behindInverse = 1.0f / behind;
    for (int y = y0; y <= y1; ++y) {
        const float* row = inverseDepth_.data() + static_cast<std::ptrdiff_t>(y) * width_;
        for (int x = x0; x <= x1; ++x) {
            if (row[x] < behindInverse) return true;
        }
    }
    return false;
}

}  // namespace hs
