// Coarse meshes: what clustering keeps of a mesh's shape, and which objects the render system draws with
// them.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <set>
#include <string>

#include "engine/core/Core.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshLod.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Model.hpp"
#include "engine/render/NullRenderer.hpp"
#include "engine/render/RenderSystem.hpp"

namespace hs {
namespace {

// A finely cut 1 x 1 sheet facing up, gently curved: the kind of surface a rounded model is made of.
MeshData Sheet(int cuts = 40) {
    // With the default 40 cuts this gives 41 x 41 = 1681 vertices and 40 x 40 x 2 = 3200
    // triangles. The height runs from 0 in the middle to 0.1 * (0.25 + 0.25) = 0.05 at the
    // corners, while every normal is simply straight up.
    MeshData data;
    for (int i = 0; i <= cuts; ++i) {
        for (int j = 0; j <= cuts; ++j) {
            const float x = static_cast<float>(i) / cuts - 0.5f, z = static_cast<float>(j) / cuts - 0.5f;
            data.vertices.push_back({{x, 0.1f * (x * x + z * z), z}, {0, 1, 0}, {x + 0.5f, z + 0.5f}, glm::vec4(1)});
        }
    }
    for (int i = 0; i < cuts; ++i) {
        for (int j = 0; j < cuts; ++j) {
            // Vertices were pushed with j running fastest, so a step in i skips a whole row of
            // cuts + 1: with 40 cuts, at(1, 0) is 41. Both triangles go round so that their
            // winding faces +y, the same side as the normals.
            const auto at = [&](int a, int b) { return static_cast<std::uint32_t>(a * (cuts + 1) + b); };
            data.indices.insert(data.indices.end(), {at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i, j), at(i + 1, j + 1), at(i + 1, j)});
        }
    }
    return data;
}

// `data` with every triangle listed twice, as meshes merged from overlapping parts can be.
MeshData Twice(MeshData data) {
    // The copy is needed because inserting a vector's own range into itself would read through
    // iterators that the growth invalidates.
    const std::vector<std::uint32_t> once = data.indices;
    data.indices.insert(data.indices.end(), once.begin(), once.end());
    return data;
}

// A built-in mesh stretched into a box of `size`.
MeshData Stretched(PrimitiveMesh mesh, glm::vec3 size) {
    MeshData data = BuildPrimitiveMesh(mesh);
    // Only positions are scaled; normals keep their unit length, which the length check on the
    // coarse mesh compares against.
    for (MeshVertex& v : data.vertices) v.position *= size;
    return data;
}

TEST(MeshLod, CoarseMeshesKeepTheShapeWithFarFewerTriangles) {
    struct Case {
        const char* what;
        MeshData full;
        bool isCoarsened;
    };
    const Case cases[] = {
        {"a finely cut sheet", Sheet(), true},
        {"a sheet drawn twice over", Twice(Sheet()), true},
        {"a thin leg keeps its width", Stretched(PrimitiveMesh::Cylinder, {0.04f, 0.45f, 0.04f}), true},
        {"a cube has nothing to lose", BuildPrimitiveMesh(PrimitiveMesh::Cube), false},
    };
    for (const Case& c : cases) {
      // Both grid sizes must agree on whether a mesh is worth coarsening, since isCoarsened is one
      // answer for the two.
      for (int cells : {kLodCells, kMediumLodCells}) {
        SCOPED_TRACE(std::to_string(cells) + " cells");
        std::optional<MeshData> coarse = CoarseMeshData(c.full, cells);
        ASSERT_EQ(coarse.has_value(), c.isCoarsened) << c.what;
        if (!coarse) continue;
        // The sheet has 9600 indices, so its coarse mesh may have at most 6400. Multiplying both
        // sides keeps the comparison in whole numbers.
        EXPECT_LE(coarse->indices.size() * 3, c.full.indices.size() * 2) << c.what << ": a third saved at least";
        const Bounds full = BoundsOf(c.full), kept = BoundsOf(*coarse);
        const glm::vec3 size = full.max - full.min;
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_GE(kept.min[axis], full.min[axis] - 1e-5f) << c.what << ": inside the original";
            EXPECT_LE(kept.max[axis], full.max[axis] + 1e-5f) << c.what << ": inside the original";
            // Clustering may pull the outline in, but not by more than a quarter on any axis: the
            // sheet's 0.05 of height must stay at least 0.0375, so the curve cannot be flattened
            // away.
            EXPECT_GE(kept.max[axis] - kept.min[axis], size[axis] * 0.75f) << c.what << ": axis " << axis;
        }
        for (const MeshVertex& v : coarse->vertices) EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f) << c.what;
        for (std::uint32_t index : coarse->indices) ASSERT_LT(index, coarse->vertices.size()) << c.what;
        // No triangle twice, whichever corner it starts at.
        std::set<std::array<std::uint32_t, 3>> seen;
        for (std::size_t t = 0; t + 2 < coarse->indices.size(); t += 3) {
            std::array<std::uint32_t, 3> k = {coarse->indices[t], coarse->indices[t + 1], coarse->indices[t + 2]};
            // Rotating the smallest index to the front gives one key for the three ways of writing
            // a triangle: (7, 2, 5) and (5, 7, 2) both become (2, 5, 7). The order around the
            // triangle is kept, so (2, 7, 5), which faces the other way, still counts as a
            // different one.
            std::rotate(k.begin(), std::min_element(k.begin(), k.end()), k.end());
            EXPECT_TRUE(seen.insert(k).second) << c.what << ": triangle " << t / 3 << " repeats one";
        }
      }
    }
}

// A model drawn near the camera shows its full mesh; further off its medium one, and far away, where it
// covers few pixels, its coarse one. The thresholds are the quality preset's; the low one has no full meshes.
TEST(MeshLod, FarModelsDrawTheirCoarseMeshesByThePresetsThreshold) {
    RenderSystem system(std::make_unique<NullRenderer>(glm::ivec2(1280, 720)));
    std::shared_ptr<Mesh> sheet = Mesh::FromData(Sheet());
    // The single part names material 0, so the model needs the one default material it is given
    // below.
    ModelView view{{{sheet, 0}}, sheet->bounds()};
    auto model = std::make_shared<Model>("sheet.gltf", std::vector<ModelMaterial>{{}}, view, std::vector<ModelNode>{});
    GameObject* eye = GameObject::Create("Camera");
    eye->SetTag("MainCamera");
    eye->AddComponent<Camera>();
    // Apparent height falls with distance, roughly 870 / z pixels here, so the four objects land
    // on different sides of the presets' thresholds. They are created nearest first, and the
    // expected lists are in that same order.
    for (float z : {1.5f, 3.0f, 6.0f, 60.0f}) {
        GameObject* o = GameObject::Create("Ball");
        o->transform().SetPosition({0, 0, z});
        o->AddComponent<MeshRenderer>()->model = model;
    }
    // Were a level to hand back the full mesh itself, the ids below would coincide and the
    // comparison could not tell the levels apart.
    ASSERT_NE(&sheet->Coarse(), sheet.get());
    ASSERT_NE(&sheet->Medium(), sheet.get());
    const MeshId full = sheet->Id(), medium = sheet->Medium().Id(), coarse = sheet->Coarse().Id();
    // About 580, 290, 145 and 15 pixels high on the 720-pixel screen.
    struct Case {
        int quality;
        std::vector<MeshId> drawn;
    };
    // At quality 5 only the 580-pixel object gets its full mesh. At quality 3 that one drops to
    // medium, and the 145-pixel one goes from medium to coarse. Comparing whole vectors also
    // catches a missing or extra draw.
    for (const Case& c : {Case{5, {full, medium, medium, coarse}}, Case{3, {medium, medium, coarse, coarse}}}) {
        system.SetQualityLevel(c.quality);
        Runtime::Get().RunFrame();
        std::vector<MeshId> drawn;
        for (const MeshDraw& d : system.LastFrame().meshes) drawn.push_back(d.meshId);
        EXPECT_EQ(drawn, c.drawn) << "quality " << c.quality;
    }
    Runtime::Reset();
}

// Far off, a model's plain parts are drawn as one mesh that carries their colours; a part whose look this
// object overrides must still show that look, and no part may be drawn twice or left out.
TEST(MeshLod, FarModelsMergeTheirPlainPartsYetShowEveryOverriddenLookOnce) {
    RenderSystem system(std::make_unique<NullRenderer>(glm::ivec2(1280, 720)));
    const glm::vec4 red(1, 0, 0, 1), green(0, 1, 0, 1), blue(0, 0, 1, 1);
    const glm::vec4 yellow(1, 1, 0.2f, 1), grey(0.6f, 0.6f, 0.6f, 1), half(0.5f, 0.5f, 0.5f, 1);
    std::vector<ModelMaterial> materials(3);
    ModelView view;
    // Part i uses material i, so one slot number serves for part, material and expected colour
    // alike. The sheets are cut 20, 30 and 40 times, which gives each part a mesh of its own with
    // a different vertex count.
    for (int i = 0; i < 3; ++i) {
        materials[static_cast<std::size_t>(i)].material.baseColor =
            std::array{red, green, blue}[static_cast<std::size_t>(i)];
        view.parts.push_back({Mesh::FromData(Sheet(20 + 10 * i)), i});
        view.bounds.Add(view.parts.back().mesh->bounds());
    }
    auto model = std::make_shared<Model>("toy.gltf", materials, view, std::vector<ModelNode>{});
    GameObject* eye = GameObject::Create("Camera");
    eye->SetTag("MainCamera");
    eye->AddComponent<Camera>();
    const std::vector<MergedPart>& merged = model->MergedAt(model->whole(), LodLevel::Coarse);
    // All three parts are plain, so they must fall into a single merged part; the checks below
    // look only at merged[0].
    ASSERT_EQ(merged.size(), 1u);
    ASSERT_TRUE(merged[0].mesh);

    // `dress` changes one renderer, `shown` is the colour expected per slot, and `draws` tells the
    // path taken: 1 for the merged mesh, 3 when an override forces the parts to be drawn
    // separately.
    struct Case {
        const char* what;
        std::function<void(MeshRenderer&)> dress;
        std::array<glm::vec4, 3> shown;
        std::size_t draws;
    };
    const Case cases[] = {
        {"its own looks", [](MeshRenderer&) {}, {red, green, blue}, 1},
        {"tinted",
         [&](MeshRenderer& r) {
             // A tint multiplies all parts alike, so it can be applied on top of the merged vertex
             // colours without splitting: red becomes (0.5, 0, 0, 1).
             r.color = {half.r, half.g, half.b, half.a};
         },
         {red * half, green * half, blue * half},
         1},
        {"instances read, not changed", [](MeshRenderer& r) { r.materials(); }, {red, green, blue}, 1},
        {"one instance recoloured",
         [&](MeshRenderer& r) { r.materials()[1].baseColor = yellow; },
         {red, yellow, blue},
         3},
        {"one instance recoloured by name",
         [&](MeshRenderer& r) { r.materials()[0].SetColor("_Color", yellow); },
         {yellow, green, blue},
         3},
        {"a shared material on one slot",
         [&](MeshRenderer& r) {
             // A null slot leaves the model's own material in place, so only the third part turns
             // grey.
             r.sharedMaterials = {nullptr, nullptr, std::make_shared<Material>()};
             r.sharedMaterials[2]->baseColor = grey;
         },
         {red, green, grey},
         3},
    };
    std::vector<MeshRenderer*> renderers;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        GameObject* o = GameObject::Create(cases[i].what);
        // The x positions run -10, -6, -2, 2, 6, 10. They are whole numbers, held exactly in a
        // float, and so can serve later to find each object's draws. At z = 60 both qualities use
        // the coarse level.
        o->transform().SetPosition({static_cast<float>(i) * 4.0f - 10.0f, 0, 60.0f});
        renderers.push_back(o->AddComponent<MeshRenderer>());
        renderers.back()->model = model;
        // The model is assigned first because some of these changes index into the renderer's
        // material slots.
        cases[i].dress(*renderers.back());
    }
    for (int quality : {3, 5}) {
        system.SetQualityLevel(quality);
        Runtime::Get().RunFrame();
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            SCOPED_TRACE(std::string(cases[i].what) + " at quality " + std::to_string(quality));
            // The colour each part is shown in, and how often it is drawn.
            std::array<glm::vec4, 3> shown{};
            std::array<int, 3> times{};
            std::size_t draws = 0;
            for (const MeshDraw& d : system.LastFrame().meshes) {
                // Column 3 of the matrix is the translation, so its x tells which object a draw
                // belongs to.
                if (d.model[3].x != renderers[i]->transform().position().x) continue;
                ++draws;
                const glm::vec4 colour = d.material.EffectiveColor();
                if (d.meshId == merged[0].mesh->Id()) {
                    // The merged draw's material holds only what is common to all slots; the part
                    // colours sit in the vertices. The shown colour is therefore the product of
                    // the two, for the tinted green part (0, 1, 0) * 0.5 = (0, 0.5, 0).
                    for (int slot : merged[0].slots) {
                        shown[static_cast<std::size_t>(slot)] =
                            materials[static_cast<std::size_t>(slot)].material.baseColor * colour;
                        ++times[static_cast<std::size_t>(slot)];
                    }
                    continue;
                }
                for (std::size_t slot = 0; slot < 3; ++slot) {
                    // Only the coarse id is accepted: a part drawn at another level leaves its
                    // count at 0 and fails below, even though the number of draws is right.
                    if (d.meshId != view.parts[slot].mesh->Coarse().Id()) continue;
                    shown[slot] = colour;
                    ++times[slot];
                }
            }
            EXPECT_EQ(draws, cases[i].draws);
            for (std::size_t slot = 0; slot < 3; ++slot) {
                // 0 means the part was left out, 2 that it was drawn both merged and on its own.
                EXPECT_EQ(times[slot], 1) << "part " << slot;
                for (int c = 0; c < 4; ++c)
                    EXPECT_NEAR(shown[slot][c], cases[i].shown[slot][c], 1e-6f) << "part " << slot;
            }
        }
    }
    // The merged mesh carries each part's colour in its own part's vertices, once.
    const MeshData data = merged[0].mesh->Unpack();
    // Running offset into the merged vertices. The parts must follow one another in slot order
    // with their vertices in unchanged order, so part 1 begins where part 0's coarse vertices end.
    std::size_t vertices = 0;
    for (std::size_t slot = 0; slot < 3; ++slot) {
        const MeshData part = view.parts[slot].mesh->Coarse().Unpack();
        for (std::size_t v = 0; v < part.vertices.size(); ++v)
            ASSERT_NEAR(glm::distance(data.vertices[vertices + v].color, materials[slot].material.baseColor),
                        0.0f, 0.01f)
                << "part " << slot;
        vertices += part.vertices.size();
    }
    // The offset must end exactly at the merged size, or the mesh holds vertices that belong to no
    // part.
    EXPECT_EQ(vertices, data.vertices.size());
    Runtime::Reset();
}

}  // namespace
}  // namespace hs
