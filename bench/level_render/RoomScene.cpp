/*
 * Fills the current runtime with one of three scenes to draw. BuildRoomScene and
 * BuildLevelFramesScene place models and coloured blocks through a Placer, which keeps going after
 * a failed load and holds on to the first error, so the caller learns of it only when the scene is
 * complete. BuildPeerScene loads no models: it takes the level from BuildLevelSim, finds its
 * objects again by name and gives each box a visible cube. All three end by setting up a camera
 * and a sun through DressCameraAndAddSun.
 */
#include "bench/level_render/RoomScene.hpp"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Core.hpp"
#include "engine/data/ContentLibrary.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Light.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Model.hpp"
#include "engine/render/PostProcessVolume.hpp"
#include "engine/physics3d/BoxCollider.hpp"

namespace hs::bench {

namespace {

// Creates objects for one scene and collects its load errors. It holds a reference to the library,
// so it must not outlive it.
struct Placer {
    ContentLibrary& library;
    std::string error;

    std::shared_ptr<Model> Load(const std::string& file) {
        std::string why;
        // The cast is unchecked and relies on the "Model" type name passed to the library.
        auto model = std::static_pointer_cast<Model>(library.Asset("Model", "models/" + file, why));
        // Only the first message is kept; later failures do not replace it.
        if (!model && error.empty()) error = why;
        return model;
    }

    // The object takes the file's name and is created even when the model fails to load, in which
    // case its renderer has a null model. The position is local to the parent, and yaw is in
    // degrees.
    GameObject* Put(const std::string& file, glm::vec3 at, float yaw = 0.0f, Transform* parent = nullptr) {
        GameObject* o = GameObject::Create(file, parent);
        o->transform().SetLocalPosition(at);
        o->transform().SetLocalEulerAngles({0.0f, yaw, 0.0f});
        o->AddComponent<MeshRenderer>()->model = Load(file);
        return o;
    }

    // A model whose listed nodes are objects of their own (doors, limbs), as a template would place them.
    GameObject* PutJointed(const std::string& file, glm::vec3 at, float yaw) {
        GameObject* root = GameObject::Create(file);
        root->transform().SetLocalPosition(at);
        root->transform().SetLocalEulerAngles({0.0f, yaw, 0.0f});
        std::shared_ptr<Model> model = Load(file);
        // A failed load leaves a bare root, so callers still get an object, and Load has already
        // noted the error.
        if (!model) return root;
        // Maps a node index to its object. It is filled in list order, so a node finds its parent
        // only if the parent is listed earlier; otherwise, or with a negative parent index, it
        // hangs directly under the root.
        std::vector<GameObject*> made(model->nodes().size(), nullptr);
        for (std::size_t i = 0; i < model->nodes().size(); ++i) {
            const ModelNode& n = model->nodes()[i];
            Transform* parent = n.parent >= 0 && made[static_cast<std::size_t>(n.parent)]
                                    ? &made[static_cast<std::size_t>(n.parent)]->transform()
                                    : &root->transform();
            GameObject* o = GameObject::Create(n.name, parent);
            // Column 3 of the matrix is its translation. Any rotation or scale in the node's local
            // matrix is not carried over.
            o->transform().SetLocalPosition(glm::vec3(n.local[3]));
            made[i] = o;
            // A node without parts still keeps its object, because its children may be attached to
            // it.
            if (n.own.parts.empty()) continue;
            auto* r = o->AddComponent<MeshRenderer>();
            // All the renderers share the one model, and the node name selects which piece each is
            // for.
            r->model = model;
            r->node = n.name;
        }
        return root;
    }

    // The position is the centre of the block and the scale is its full size: a floor 0.1 thick
    // placed at y -0.05 has its top at 0.
    GameObject* Block(const char* name, glm::vec3 at, glm::vec3 size, Color color) {
        GameObject* o = GameObject::Create(name);
        o->transform().SetLocalPosition(at);
        o->transform().SetLocalScale(size);
        o->AddComponent<MeshRenderer>()->color = color;
        return o;
    }
};

// The game's camera settings and post-processing on `cameraObject`, and the sun.
void DressCameraAndAddSun(GameObject* cameraObject, Color sky) {
    Camera* camera = cameraObject->AddComponent<Camera>();
    camera->backgroundColor = sky;
    camera->fieldOfView = 62.0f;
    camera->nearClipPlane = 0.1f;
    camera->farClipPlane = 120.0f;
    PostProcessVolume* volume = cameraObject->AddComponent<PostProcessVolume>();
    volume->isGlobal = true;
    volume->vignette.enabled = true;
    volume->vignette.intensity = 0.25f;
    volume->colorGrading.enabled = true;
    volume->ambientOcclusion.enabled = true;
    volume->ambientOcclusion.intensity = 1.0f;

    GameObject* sun = GameObject::Create("Sun");
    sun->transform().SetEulerAngles({48.0f, -35.0f, 0.0f});
    Light* light = sun->AddComponent<Light>();
    light->color = {1.0f, 0.95f, 0.86f, 1.0f};
    light->intensity = 1.0f;
    light->ambientColor = {0.6f, 0.57f, 0.58f, 1.0f};
}

void AddCameraAndLight(glm::vec3 eye, glm::vec3 target, Color sky) {
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform().SetLocalPosition(eye);
    // The position has to be set first, since the direction to the target is worked out from it.
    cameraObject->transform().LookAt(target);
    DressCameraAndAddSun(cameraObject, sky);
}

// A cube of `size` drawn on `o` (a child that holds no collider, so the box's own transform stays unscaled).
void Look(GameObject* o, GameObject* look, glm::vec3 size, Color color) {
    // Reuses the child it is given, otherwise makes one. The scale equals the size in metres only
    // while the parent is unscaled.
    if (!look) look = GameObject::Create("Look", &o->transform());
    look->transform().SetLocalScale(size);
    auto* r = look->GetComponent<MeshRenderer>();
    if (!r) r = look->AddComponent<MeshRenderer>();
    r->color = color;
}

}  // namespace

bool BuildRoomScene(ContentLibrary& library, std::string& error) {
    Placer p{library, {}};
    // The room: 8 m wide (x), 6 m deep (z), 2.7 m high; its -z side is open towards the camera.
    p.Block("Floor", {0.0f, -0.05f, 0.0f}, {8.0f, 0.1f, 6.0f}, {0.86f, 0.68f, 0.5f, 1});
    // Its top is at 0.005, 5 mm above the main floor, so the two surfaces do not flicker where
    // they overlap.
    p.Block("Kitchen Floor", {-2.4f, -0.045f, 1.0f}, {3.2f, 0.1f, 4.0f}, {0.93f, 0.9f, 0.84f, 1});
    // The inner face is at z 3.0, right at the floor's edge. The side walls are 6.2 long so that
    // they also cover the ends of this wall.
    p.Block("Back Wall", {0.0f, 1.35f, 3.05f}, {8.0f, 2.7f, 0.1f}, {0.97f, 0.9f, 0.8f, 1});
    p.Block("Left Wall", {-4.05f, 1.35f, 0.0f}, {0.1f, 2.7f, 6.2f}, {0.8f, 0.88f, 0.84f, 1});
    p.Block("Right Wall", {4.05f, 1.35f, 0.0f}, {0.1f, 2.7f, 6.2f}, {0.96f, 0.84f, 0.78f, 1});
    p.Block("Skirting", {0.0f, 0.05f, 2.99f}, {8.0f, 0.1f, 0.03f}, {0.95f, 0.94f, 0.9f, 1});
    p.Block("Tiles", {-2.4f, 1.2f, 2.99f}, {3.2f, 0.6f, 0.02f}, {0.85f, 0.92f, 0.92f, 1});

    // Kitchen along the back-left.
    p.Put("fridge.gltf", {-3.5f, 0.0f, 2.62f}, 180.0f);
    p.Put("kitchen_counter.gltf", {-2.5f, 0.0f, 2.69f}, 180.0f);
    p.Put("kitchen_sink.gltf", {-1.4f, 0.0f, 2.69f}, 180.0f);
    p.Put("oven.gltf", {-0.6f, 0.0f, 2.69f}, 180.0f);
    for (float x : {-2.8f, -2.2f, -1.6f, -1.0f}) p.Put("wall_cupboard.gltf", {x, 1.55f, 2.83f}, 180.0f);
    p.Put("kettle.gltf", {-2.8f, 0.9f, 2.7f}, 160.0f);
    p.Put("pan.gltf", {-0.6f, 0.9f, 2.7f}, 200.0f);
    p.Put("kitchen_table.gltf", {-2.3f, 0.0f, 0.6f}, 0.0f);
    p.Put("chair.gltf", {-2.7f, 0.0f, 0.05f}, 0.0f);
    p.Put("chair.gltf", {-1.9f, 0.0f, 0.05f}, 0.0f);
    p.Put("chair.gltf", {-2.7f, 0.0f, 1.15f}, 180.0f);
    p.Put("chair.gltf", {-1.9f, 0.0f, 1.15f}, 180.0f);
    // The things on the table share the height 0.755; those on the coffee table and sofa further
    // down use 0.445.
    p.Put("plate.gltf", {-2.6f, 0.755f, 0.5f});
    p.Put("cup.gltf", {-2.3f, 0.755f, 0.7f}, 30.0f);
    p.Put("apple.gltf", {-2.0f, 0.755f, 0.45f});
    p.Put("baby_bottle.gltf", {-1.9f, 0.755f, 0.75f});
    p.Put("milk_carton.gltf", {-2.1f, 0.755f, 0.8f}, 15.0f);

    // Living room on the right.
    p.Put("rug.gltf", {1.6f, 0.0f, 0.7f});
    p.Put("sofa.gltf", {1.6f, 0.0f, -0.5f}, 180.0f);
    p.Put("coffee_table.gltf", {1.6f, 0.0f, 0.7f});
    p.Put("tv_stand.gltf", {1.6f, 0.0f, 2.75f}, 180.0f);
    p.Put("tv.gltf", {1.6f, 0.51f, 2.78f}, 180.0f);
    p.Put("bookshelf.gltf", {3.8f, 0.0f, 1.6f}, -90.0f);
    p.Put("floor_lamp.gltf", {3.5f, 0.0f, -0.4f});
    p.Put("armchair.gltf", {3.3f, 0.0f, 0.6f}, -100.0f);
    p.Put("plant.gltf", {0.4f, 0.0f, 2.7f});
    p.Put("toy_blocks.gltf", {1.2f, 0.0f, 1.4f}, 20.0f);
    p.Put("ball.gltf", {2.4f, 0.0f, 1.5f});
    p.Put("teddy_bear.gltf", {1.9f, 0.445f, 0.6f}, 200.0f);
    p.Put("phone.gltf", {1.4f, 0.445f, 0.8f}, 30.0f);
    p.Put("laundry_basket.gltf", {3.4f, 0.0f, 2.6f});
    p.PutJointed("mother.gltf", {0.2f, 0.0f, 0.4f}, 200.0f);
    p.PutJointed("baby.gltf", {1.1f, 0.445f, -0.55f}, 180.0f);
    // The eye is 0.6 m outside the open side, whose edge is at z -3, and looks slightly down into
    // the room.
    AddCameraAndLight({0.0f, 1.65f, -3.6f}, {0.0f, 0.9f, 1.5f}, {0.62f, 0.78f, 0.92f, 1});
    // Assigned on success too, which clears any old text in the caller's string. After a failure
    // the objects already made stay in the runtime.
    error = p.error;
    return error.empty();
}

bool BuildLevelFramesScene(ContentLibrary& library, std::string& error) {
    Placer p{library, {}};
    // Rooms of 6 m laid on a grid with walls of boxes between them and corridors through the walls.
    const char* props[] = {"chair.gltf", "kitchen_table.gltf", "sofa.gltf", "plant.gltf", "bookshelf.gltf",
                           "cupboard.gltf", "bed.gltf", "toy_box.gltf", "fridge.gltf", "coat_rack.gltf"};
    int boxes = 0, meshes = 0;
    // A fixed seed gives the same props and crates on every run, provided the order of the draws
    // below is kept.
    Random::InitState(7);
    for (int gx = 0; gx < 6 && boxes < 500; ++gx) {
        for (int gz = 0; gz < 6 && boxes < 500; ++gz) {
            const glm::vec3 origin(static_cast<float>(gx) * 6.0f, 0.0f, static_cast<float>(gz) * 6.0f);
            p.Block("Floor", origin + glm::vec3(0.0f, -0.05f, 0.0f), {6.0f, 0.1f, 6.0f}, {0.86f, 0.7f, 0.52f, 1});
            ++boxes;
            // Pieces 0 to 5 form the wall on the -z side and 6 to 11 the one on the -x side, as
            // the neighbouring rooms supply the other two. Piece 7, for example, stands at (-3,
            // 1.3, -1.5) from the room's centre.
            for (int w = 0; w < 12 && boxes < 500; ++w) {
                const bool isX = w < 6;
                const float along = -2.5f + static_cast<float>(w % 6);
                // Leaves out the pieces at -0.5 and 0.5, which opens a gap 2 m wide in the middle.
                if (w % 6 == 2 || w % 6 == 3) continue;  // the corridor through this wall
                const glm::vec3 at = isX ? origin + glm::vec3(along, 1.3f, -3.0f) : origin + glm::vec3(-3.0f, 1.3f, along);
                p.Block("Wall", at, isX ? glm::vec3(1.0f, 2.6f, 0.12f) : glm::vec3(0.12f, 2.6f, 1.0f),
                        {0.95f, 0.88f, 0.8f, 1});
                ++boxes;
            }
            // Nine props a room use up the 300 in the 34th room, so the last two rooms have none.
            for (int k = 0; k < 9 && meshes < 300; ++k) {
                const float x = Random::Range(-2.2f, 2.2f), z = Random::Range(-2.2f, 2.2f);
                // The index goes up by one with k, so the nine props of a room are all different.
                // Room (1, 0) starts at 7 and misses only index 6, the bed.
                p.Put(props[(gx * 7 + gz * 3 + k) % 10], origin + glm::vec3(x, 0.0f, z), Random::Range(0.0f, 360.0f));
                ++meshes;
            }
        }
    }
    // A floor and eight wall pieces in each of 36 rooms make 324 boxes, so 176 crates bring the
    // count to 500.
    while (boxes < 500) {
        p.Block("Crate", {Random::Range(0.0f, 30.0f), 0.25f, Random::Range(0.0f, 30.0f)}, glm::vec3(0.5f),
                {0.8f, 0.6f, 0.4f, 1});
        ++boxes;
    }
    AddCameraAndLight({8.0f, 1.6f, 4.0f}, {15.0f, 1.0f, 14.0f}, {0.62f, 0.78f, 0.92f, 1});
    error = p.error;
    return error.empty();
}

LevelSim BuildPeerScene() {
    LevelSim sim = BuildLevelSim(LevelSimOptions{});
    Runtime& runtime = Runtime::Get();
    // The peer's statics are boxes of a collider alone and its meshes sit on them; drawn, each static shows
    // as its box (the first 300 through their mesh, the others through a look of their own), the floor too.
    const Color wall{0.95f, 0.88f, 0.8f, 1}, floor{0.86f, 0.7f, 0.52f, 1};
    const Color furniture[] = {{0.78f, 0.55f, 0.36f, 1}, {0.55f, 0.7f, 0.6f, 1}, {0.85f, 0.62f, 0.55f, 1},
                               {0.62f, 0.6f, 0.75f, 1}};
    // Starts at -1 for the floor. The count comes from default options and must agree with those
    // passed to BuildLevelSim above.
    for (int i = -1; i < LevelSimOptions{}.statics; ++i) {
        GameObject* o = runtime.FindByName(i < 0 ? "Floor" : "Static" + std::to_string(i));
        const BoxCollider* box = o ? o->GetComponent<BoxCollider>() : nullptr;
        if (!box) continue;
        GameObject* mesh = nullptr;
        for (int c = 0; c < o->transform().childCount(); ++c)
            if (GameObject* child = o->transform().GetChild(c)->gameObject(); child->GetComponent<MeshRenderer>())
                mesh = child;
        // Wall pieces are 0.2 m thin and 2.4 m high, while furniture is at least 0.4 m wide and at
        // most 1.2 m high, so the size alone tells them apart.
        const bool isWall = std::min(box->size.x, box->size.z) < 0.25f && box->size.y > 2.0f;
        // The floor is tested first, which keeps i = -1 from being used as an index into
        // furniture.
        Look(o, mesh, box->size, i < 0 ? floor : isWall ? wall : furniture[i % 4]);
    }
    GameObject* eye = runtime.FindByName("Camera");
    // BuildLevelSim has already tagged this object and set it at the walker's head, so only the
    // camera itself, its effects and the sun are added.
    if (eye) DressCameraAndAddSun(eye, {0.62f, 0.78f, 0.92f, 1});
    return sim;
}

}  // namespace hs::bench
