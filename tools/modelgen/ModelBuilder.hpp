#pragma once
// The shapes modelgen builds the game's models from, and the model they go into.
//
// Space is glTF's: metres, right-handed, y up, the model's front facing +z. Furniture stands on y = 0
// with its footprint centred on the origin, so a scene places it by its floor point. Triangles are wound
// counter-clockwise seen from outside.
//
// A model is a list of nodes (a node tree: each node has a parent, or none, and a translation from it);
// a node holds geometry per material. Shapes go into the current node with the current paint; a shape's
// `place` matrix (identity by default) positions it relative to its node, so a door node whose origin is
// its hinge builds its leaf beside that origin. Every vertex also gets a soft shade from its height above
// the model's floor (darker at the floor, as if the room's light reached it less), kept in its colour.
//
// A tint (Tint) colours the shapes that follow in their vertices instead of by a material of their own:
// a many-coloured small model painted in white tinted parts is one material, so one draw, where a paint
// per colour would cost a draw each. Use() clears the tint.
#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace hs::modelgen {

struct Vertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv = glm::vec2(0.0f);
    float shade = 1.0f;                  // the floor shade
    glm::vec3 tint = glm::vec3(1.0f);    // the vertex's own colour; the file's vertex colour is tint * shade
};

struct Geometry {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
};

struct Paint {
    std::string name;
    glm::vec4 color = glm::vec4(1.0f);
    bool isTransparent = false;
    bool isUnlit = false;
    glm::vec3 emission = glm::vec3(0.0f);
};

struct Node {
    std::string name;
    int parent = -1;
    glm::vec3 translation = glm::vec3(0.0f);
    std::map<std::string, Geometry> geometry;  // by paint name
};

class ModelBuilder {
  public:
    explicit ModelBuilder(std::string rootName);

    // A child node of `parent` (-1: a root) at `translation` from it; it becomes the current node.
    int AddNode(std::string name, glm::vec3 translation, int parent = 0);
    void UseNode(int node) { current_ = node; }
    int CurrentNode() const { return current_; }
    void Use(const Paint& paint);
    // Colours the shapes that follow (display colour, 0..1) until the next Use or Tint.
    void Tint(glm::vec3 color) { tint_ = color; }
    // Off for models hung on a wall or ceiling, whose lower parts are no nearer a floor than the rest.
    void SetFloorShade(bool isOn) { hasFloorShade_ = isOn; }

    // A box of `size` centred at `center`, with its edges rounded by `radius` (0: sharp).
    void RoundedBox(glm::vec3 center, glm::vec3 size, float radius, const glm::mat4& place = glm::mat4(1.0f));
    void Box(glm::vec3 center, glm::vec3 size, const glm::mat4& place = glm::mat4(1.0f)) {
        RoundedBox(center, size, 0.0f, place);
    }
    // A solid of revolution about the y axis through `base`: `profile` is (radius, height) from bottom to
    // top; a profile that starts and ends at radius 0 is closed. Corners sharper than 40 degrees stay sharp.
    void Lathe(glm::vec3 base, const std::vector<glm::vec2>& profile, int segments = 24,
               const glm::mat4& place = glm::mat4(1.0f));
    void Cylinder(glm::vec3 base, float radius, float height, int segments = 24,
                  const glm::mat4& place = glm::mat4(1.0f));
    // A sphere stretched to `radii`.
    void Ellipsoid(glm::vec3 center, glm::vec3 radii, int segments = 20, const glm::mat4& place = glm::mat4(1.0f));
    // A ring about the y axis: `major` to the tube's centre, tube radius `minor`.
    void Torus(glm::vec3 center, float major, float minor, int segments = 24, int sides = 10,
               const glm::mat4& place = glm::mat4(1.0f));
    // A simple polygon (counter-clockwise in x, y) facing +z at depth z, one-sided: a shape painted on a
    // surface just behind it, whose edges and back are never seen.
    void Polygon(const std::vector<glm::vec2>& outline, float z, const glm::mat4& place = glm::mat4(1.0f));
    // A simple polygon (counter-clockwise in x, y) extruded along z from z0 to z1.
    void Extrude(const std::vector<glm::vec2>& outline, float z0, float z1, const glm::mat4& place = glm::mat4(1.0f));

    const std::string& rootName() const { return nodes_.front().name; }
    const std::vector<Node>& nodes() const { return nodes_; }
    const std::map<std::string, Paint>& paints() const { return paints_; }
    // Applies the floor shade; called once when the model is finished.
    void Finish();

  private:
    Geometry& Target();
    void Append(const Geometry& g, const glm::mat4& place);

    std::vector<Node> nodes_;
    std::map<std::string, Paint> paints_;
    int current_ = 0;
    std::string paint_;
    glm::vec3 tint_ = glm::vec3(1.0f);
    bool hasFloorShade_ = true;
};

// Placement helpers.
glm::mat4 Translate(glm::vec3 t);
glm::mat4 RotateX(float degrees);
glm::mat4 RotateY(float degrees);
glm::mat4 RotateZ(float degrees);
glm::mat4 Scale(glm::vec3 s);

}  // namespace hs::modelgen
