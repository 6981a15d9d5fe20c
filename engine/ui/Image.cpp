/*
 * Turns an image component into draw items for the interface pass. Emit works out the colour,
 * screen area and canvas scale, then takes one of three paths: nine pieces for a bordered sliced
 * sprite, one UiImage for a plain textured picture, or one UiRect for whatever is rounded,
 * outlined or has no texture. Items are appended to the caller's list, and a fully transparent
 * image appends none.
 */
#include "engine/ui/Image.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/render/Renderer.hpp"

namespace hs {

namespace {

UiFill FillOf(const Image& image) {
    UiFill fill;
    // Only the Filled type passes its fill settings on; the others keep UiFill's defaults,
    // whatever fillAmount holds.
    if (image.type != Image::Type::Filled) return fill;
    switch (image.fillMethod) {
        case Image::FillMethod::Horizontal:
            fill.method = FillMethod::Horizontal;
            break;
        case Image::FillMethod::Vertical:
            fill.method = FillMethod::Vertical;
            break;
        case Image::FillMethod::Radial360:
            fill.method = FillMethod::Radial360;
            break;
    }
    fill.amount = image.fillAmount();
    fill.origin = image.fillOrigin;
    fill.isClockwise = image.fillClockwise;
    return fill;
}

// Nine pieces: the corners at the border's pixel size (scaled with the canvas), edges and middle stretched.
void EmitSliced(const Sprite& sprite, TextureId texture, const UiArea& area, glm::vec2 scale, glm::vec4 color,
                const std::optional<UiArea>& clip, std::vector<UiItem>& out) {
    // Each border is capped at half the area so that opposite borders cannot cross: a border of 30
    // at scale 2 wants 60, but in an area 100 wide it gets 50.
    float left = std::min(sprite.border.x * scale.x, area.width * 0.5f);
    float right = std::min(sprite.border.z * scale.x, area.width * 0.5f);
    float top = std::min(sprite.border.w * scale.y, area.height * 0.5f);
    float bottom = std::min(sprite.border.y * scale.y, area.height * 0.5f);
    float xs[4] = {area.x, area.x + left, area.x + area.width - right, area.x + area.width};
    float ys[4] = {area.y, area.y + top, area.y + area.height - bottom, area.y + area.height};
    glm::vec4 uv = sprite.uvRect;
    float du = uv.z - uv.x, dv = uv.w - uv.y;
    glm::vec2 size = sprite.Size();
    float w = std::max(size.x, 1.0f), h = std::max(size.y, 1.0f);
    // Texture cuts use the unscaled border as a share of the sprite's size: a left border of 16 on
    // a sprite 64 wide, with u running from 0 to 0.5, cuts at 0.125.
    float us[4] = {uv.x, uv.x + du * sprite.border.x / w, uv.z - du * sprite.border.z / w, uv.z};
    float vs[4] = {uv.y, uv.y + dv * sprite.border.w / h, uv.w - dv * sprite.border.y / h, uv.w};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            UiImage piece;
            piece.area = {xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
            // Zero borders, or capped ones that meet in the middle, leave empty pieces, which are
            // skipped.
            if (piece.area.width <= 0 || piece.area.height <= 0) continue;
            piece.texture = texture;
            piece.tint = color;
            piece.uvRect = {us[col], vs[row], us[col + 1], vs[row + 1]};
            piece.clip = clip;
            out.emplace_back(piece);
        }
    }
}

}  // namespace

void Image::SetFillAmount(float amount) {
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

void Image::SetNativeSize() {
    glm::vec2 size = sprite ? sprite->Size() : glm::vec2(0.0f);
    // Without a sprite, or with one of no size, the rectangle keeps its current size.
    if (auto* rt = GetComponent<RectTransform>(); rt && size.x > 0 && size.y > 0) rt->sizeDelta = size;
}

void Image::Emit(const UiDrawState& state, Renderer*, std::vector<UiItem>& out) {
    Color c = DrawColor(state);
    if (c.a <= 0.0f) return;
    UiArea area = state.node.ScreenArea();
    glm::vec2 scale = state.node.Scale();
    TextureId texture = sprite ? sprite->Id() : kNoTexture;
    bool hasTexture = texture != kNoTexture;
    if (hasTexture && type == Type::Sliced && sprite->border != glm::vec4(0.0f)) {
        EmitSliced(*sprite, texture, area, scale, ToVec4(c), state.clip, out);
        return;
    }
    if (hasTexture && cornerRadius <= 0.0f && borderWidth <= 0.0f) {
        UiImage item;
        item.area = area;
        item.texture = texture;
        item.tint = ToVec4(c);
        item.uvRect = sprite->uvRect;
        item.preserveAspect = preserveAspect;
        item.fill = FillOf(*this);
        item.rotation = state.node.Rotation();
        item.clip = state.clip;
        out.emplace_back(item);
        return;
    }
    UiRect item;
    item.area = area;
    item.color = ToVec4(c);
    // The smaller axis scale serves both directions, so corners stay circular when the canvas
    // scales unevenly.
    float unit = std::min(scale.x, scale.y);
    item.cornerRadius = cornerRadius * unit;
    item.borderWidth = borderWidth * unit;
    Color bc = borderColor;
    // The outline fades with the drawn colour: a border alpha of 0.5 under a drawn alpha of 0.5
    // gives 0.25.
    bc.a *= c.a;
    item.borderColor = ToVec4(bc);
    if (hasTexture) {
        item.texture = texture;
        item.uvRect = sprite->uvRect;
    }
    item.fill = FillOf(*this);
    item.rotation = state.node.Rotation();
    item.clip = state.clip;
    out.emplace_back(item);
}

}  // namespace hs
