/*
 * Turns a few layout numbers into the text of a field file and writes it, with the model it names,
 * below the temporary folder. The entries come out in one fixed order, with constants for those
 * the layout does not hold. The model or texture is written first, because the data file has to
 * name its relative path.
 */
#include "tests/farm/field_files.h"

#include <sstream>

namespace farm_test {

std::string fieldFileText(const FieldLayout& layout, const std::string& modelPath)
{
    std::ostringstream text;
    // Both flags are read by index, so modelFlags needs at least two entries.
    text << "[Field]\nModels=1\nModel=" << modelPath << "\nBlending=" << layout.modelFlags[0]
         << "\nAlpha test=" << layout.modelFlags[1] << "\nAlpha ref=128\nRanges=3\n"
         << "S=0\nE=10\nS=10\nE=20\nS=20\nE=30\n"
         << "Grids=" << layout.grids.size() << "\n";
    // A grid takes twelve entries: three for size and direction, then X, Y and Z of spacing,
    // offset and origin, in that order.
    for (const GridLayout& grid : layout.grids) {
        text << "Rows=" << grid.rows << "\nColumns=" << grid.columns << "\nAlong x=" << grid.alongX << "\n";
        for (const float* v : {grid.spacing, grid.offset, grid.origin})
            text << "X=" << v[0] << "\nY=" << v[1] << "\nZ=" << v[2] << "\n";
    }
    text << "Per purchase=" << layout.perPurchase << "\nScale min=100\nScale max=150\n"
         << "Production min=" << layout.productionMin << "\nProduction max=" << layout.productionMax
         << "\nSpeed base=" << layout.speedBase << "\nThirst min=" << layout.thirstMin
         << "\nThirst max=" << layout.thirstMax << "\nThirst speed=" << layout.thirstSpeed
         << "\nDying=" << layout.dyingInterval << "\nPrice=13\nFeed=11\n";
    return text.str();
}

std::wstring FieldWorld::writeField(const FieldLayout& layout)
{
    mModelPath = writeModel("seedling.tva", {0.5f, 1.0f, 0.5f, 1.0f});
    return writeWideFile("Field.dat", fieldFileText(layout, mModelPath));
}

std::wstring FieldWorld::writeSeedlingFile()
{
    std::string texture = writeTexture("product.bmp");
    std::string effect = writeModel("effect.tvm", {1.0f, 1.0f, 1.0f, 0.0f});
    return writeWideFile("Seedling.dat", "[Product]\nTexture=" + texture +
                                             "\nX=0\nY=0\nWidth=32\nHeight=32\nLifetime=5\n"
                                             "Offset x=0\nOffset y=0.5\nOffset z=0\n\n"
                                             "[Death]\nModel=" +
                                             effect + "\nBlending=no\nAlpha=0\nColor=-1\nSpeed=1\n");
}

} // namespace farm_test
