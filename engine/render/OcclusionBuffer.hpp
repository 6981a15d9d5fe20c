#pragma once
// Internal to the render module: a coarse depth picture of the view's large solid boxes (walls, floors,
// cupboards made of the built-in cube), drawn on the CPU, against which the render system tests every
// other draw's world box before handing it to the renderer. Rooms and corridors hide most of a level,
// and a software renderer pays for every hidden triangle it transforms and sets up, however few pixels
// it finally shades.
//
// Rules that keep it from hiding what can be seen:
//   - only what is surely solid occludes: a box is exactly the cube its matrix makes, so it hides what lies
//     wholly behind it and nothing else;
//   - a pixel holds the nearest occluder depth at its centre; a tested box is seen when any pixel its
//     screen rectangle touches, widened by one pixel, lies behind the box's nearest corner (plus a small
//     margin), so a sliver showing past an occluder's edge within one coarse pixel still counts;
//   - a box reaching in front of the near plane, or any box while no occluder has been drawn, is seen.
// Depth is the view depth (clip w); a pixel keeps its inverse, 1/w, which is linear across a face on screen
// and so is drawn without a division a pixel (larger is nearer; 0 where nothing was drawn).
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Bounds.hpp"

namespace hs {

class OcclusionBuffer {
  public:
    // Starts a picture of `width` x `height` pixels (clamped to 1 .. 1024) for a camera. `handedness` is the
    // sign the renderer reads faces by: det(projection) * det(view) of the upper 3x3s.
    void Begin(const glm::mat4& viewProjection, float handedness, int width, int height);
    // Draws the box that `model` makes of the unit cube (-0.5 .. 0.5 on each axis); only its faces turned
    // to the camera are drawn (the others lie behind them).
    void AddBox(const glm::mat4& model);
    // Whether any part of the world box may be seen past the boxes drawn so far.
    bool IsVisible(const Bounds& world) const;

    int Width() const { return width_; }
    int Height() const { return height_; }
    int OccluderCount() const { return occluders_; }
    // The view depth at a pixel (origin bottom-left); a very large value where nothing was drawn.
    float DepthAt(int x, int y) const {
        const float inverse = inverseDepth_[static_cast<std::size_t>(y * width_ + x)];
        return inverse > 0.0f ? 1.0f / inverse : 3.4e38f;
    }

  private:
    void DrawPolygon(const glm::vec4* clip, int count);

    glm::mat4 viewProjection_ = glm::mat4(1.0f);
    float handedness_ = -1.0f;
    int width_ = 0;
    int height_ = 0;
    int occluders_ = 0;
    std::vector<float> inverseDepth_;
};

}  // namespace hs
