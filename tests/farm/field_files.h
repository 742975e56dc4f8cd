// Field and seedling data files for the field's tests, built from a few numbers.
#pragma once

#include "tests/farm/farm_world.h"

#include <string>
#include <vector>

namespace farm_test {

struct GridLayout {
    int rows = 2;
    int columns = 2;
    std::string alongX = "yes";
    float spacing[3] = {2.0f, 0.0f, 3.0f};
    float offset[3] = {0.0f, 0.0f, 0.0f};
    float origin[3] = {10.0f, 0.0f, 10.0f};
};

struct FieldLayout {
    std::vector<std::string> modelFlags = {"no", "no"}; // blending, alpha test
    std::vector<GridLayout> grids = {GridLayout{}};
    int perPurchase = 3;
    int productionMin = 2;
    int productionMax = 4;
    int speedBase = 10;
    int thirstMin = 1;
    int thirstMax = 5;
    float thirstSpeed = 0.1f;
    int dyingInterval = 1;
};

// The field file's text, naming the model at `modelPath` (three animation ranges).
std::string fieldFileText(const FieldLayout& layout, const std::string& modelPath);

class FieldWorld : public FarmWorld {
protected:
    // Writes the model, the field file and a seedling file with a product sprite and (for
    // animals) a mesh death effect; their paths.
    std::wstring writeField(const FieldLayout& layout);
    std::wstring writeSeedlingFile();
    std::string mModelPath;
};

} // namespace farm_test
