// A complete pen for the crop's tests: the pen file with its field, seedling, machine and model
// files, written from a few numbers, and the crop's section of a saved game.
#pragma once

#include "game/farm/crops/crop.h"
#include "tests/farm/field_files.h"

#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

namespace farm_test {

struct PenLayout {
    glm::vec3 cameraTarget{1.0f, 2.0f, 3.0f};
    glm::vec3 position{2.0f, 0.0f, 3.0f};
    glm::vec3 rotation{0.0f, 0.0f, 0.0f};
    std::string penModel = "pen.tvm";
    float penSize = 24.0f;
    std::string blending = "no";
    std::string alphaTest = "yes";
    int alphaReference = 64;
    // Offsets of the three raw palettes and the processed-product palette from the node.
    glm::vec3 paletteOffsets[4] = {
        {-6.0f, 0.0f, -4.0f}, {-3.0f, 0.0f, -4.0f}, {0.0f, 0.0f, -4.0f}, {6.0f, 0.0f, -4.0f}};
    std::string boarModel = "boar.tva";
    std::vector<glm::vec3> boarPath = {
        {-4.0f, 0.0f, 6.0f}, {4.0f, 0.0f, 6.0f}, {4.0f, 0.0f, 12.0f}, {-4.0f, 0.0f, 12.0f}};
    int attack[2] = {30, 60};
    int eatDelay[2] = {2, 4};
    float eatSpeed[2] = {0.5f, 1.0f};
    glm::vec3 catchPoint{-8.0f, 0.0f, -2.0f};
    int productionValue = 2;
    float resourceValue = 0.05f;
    FieldLayout field;
};

// What a crop's section starts with; the blocks of its field, magazine, machine and boar follow.
struct SavedCrop {
    std::string available = "yes";
    int palettes = 1;
    std::string machine = "no";
    std::string production = "no";
    std::string resource = "no";
    // Entries after the five above, as "Key=value" lines; empty gives a fresh crop's blocks.
    std::vector<std::string> blocks;
};

class CropWorld : public FieldWorld {
protected:
    // The pen file's entries as "Key=value" lines, in order.
    std::vector<std::string> penEntries(const PenLayout& layout);
    // Writes the pen file of `type` from these entries, and every file it names.
    void writePen(game::CropType type, const std::vector<std::string>& entries);
    void writePen(game::CropType type, const PenLayout& layout = PenLayout{});
    // A saved game holding the crop's section.
    static std::string sectionText(game::CropType type, const SavedCrop& saved = SavedCrop{});
    static zelc::file::TCfgFile saveFile(const std::string& text);

    // A plant or animal crop of that type (the kind from the catalogue), loaded from its pen
    // file and the saved game.
    std::unique_ptr<game::Crop> makeCrop(game::CropType type);
    bool loadCrop(game::Crop& crop, const std::string& saveText, game::SoundPlayer* sound = nullptr);

    PenLayout mLayout;
};

} // namespace farm_test
