#pragma once
// Every model modelgen makes, by room. Each entry names its file (content path "models/" + file) and
// builds the model into a fresh builder; the index content/models/models.json lists the same files.
#include <functional>
#include <string>
#include <vector>

#include "tools/modelgen/ModelBuilder.hpp"

namespace hs::modelgen {

struct ModelEntry {
    std::string file;  // "fridge.gltf"
    std::string root;  // the root node's name
    std::function<void(ModelBuilder&)> build;
};

std::vector<ModelEntry> KitchenModels();
std::vector<ModelEntry> LivingRoomModels();
std::vector<ModelEntry> BedroomModels();
std::vector<ModelEntry> BathroomModels();
std::vector<ModelEntry> HallModels();
std::vector<ModelEntry> DecorModels();
std::vector<ModelEntry> PropModels();
std::vector<ModelEntry> CharacterModels();

}  // namespace hs::modelgen
