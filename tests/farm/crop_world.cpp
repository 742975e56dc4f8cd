/*
 * Turns a PenLayout into the data files of one pen, and a SavedCrop into that crop's section of a
 * saved game. The pen's entries pass through a plain list of lines, so a test can change them
 * between penEntries and writePen. A crop is then made with makeCrop and filled by loadCrop, after
 * its pen has been written. The field, seedling, machine and most model files have fixed names, so
 * pens written in the same test share them.
 */
#include "tests/farm/crop_world.h"

#include "game/farm/crops/animal_crop.h"
#include "game/farm/crops/plant_crop.h"
#include "platform/paths/paths.h"

#include <sstream>

namespace farm_test {

namespace {

// Adds three entries, one per axis in x, y, z order. The key "Position" with (2, 0, 3) gives
// "Position x=2", "Position y=0" and "Position z=3".
void addVector(std::vector<std::string>& entries, const std::string& key, const glm::vec3& v)
{
    std::ostringstream x, y, z;
    x << key << " x=" << v.x;
    y << key << " y=" << v.y;
    z << key << " z=" << v.z;
    entries.push_back(x.str());
    entries.push_back(y.str());
    entries.push_back(z.str());
}

// The value goes through a stream, so a float keeps at most six significant digits and no trailing
// zeros: 24.0f becomes "Pen size=24", where std::to_string would write 24.000000.
template <typename T> std::string line(const std::string& key, const T& value)
{
    std::ostringstream text;
    text << key << "=" << value;
    return text.str();
}

// Only the two file names vary. Placement, timing and speeds are the same for every pen, so tests
// can count on these numbers.
std::string machineFileText(const std::string& model, const std::string& texture)
{
    return "[Machine]\nModel=" + model + "\nTexture=" + texture +
           "\nX=0\nY=0\nW=32\nH=32\nPx=5\nPy=0\nPz=0\nRx=0\nRy=0\nRz=0\nSx=1\nSy=1\nSz=1\n"
           "Ix=0\nIy=1\nIz=0\nDrop radius=4\nProcessing time=3\nStart first=1\nStart last=10\n"
           "Work first=10\nWork last=30\nStart speed=1\nWork speed=1\nVisible=no\n";
}

// Serves both the production and the resource machine. The value arrives as text because one is an
// int and the other a float, and each caller formats its own.
std::string upgradeFileText(const std::string& model, const std::string& value)
{
    return "[Machine]\nModel=" + model +
           "\nPx=-2\nPy=0\nPz=2\nRx=0\nRy=0\nRz=0\nSx=1\nSy=1\nSz=1\nSpeed=0.5\nValue=" + value + "\n";
}

} // namespace

// Does more than return lines: it keeps the layout in mLayout and writes the field, seedling,
// machine and model files that the lines refer to. The pen file itself is left to writePen, so one
// returned list can be edited first or written for several crop types.
std::vector<std::string> CropWorld::penEntries(const PenLayout& layout)
{
    mLayout = layout;
    std::string seedlingModel = writeModel("seedling.tva", {0.5f, 1.0f, 0.5f, 1.0f});
    writeFile("Field.dat", fieldFileText(layout.field, seedlingModel));
    writeSeedlingFile();
    std::string texture = writeTexture("processed.bmp");
    writeFile("Processing.dat", machineFileText(writeModel("press.tva", {2.0f, 2.0f, 2.0f, 1.0f}), texture));
    std::ostringstream resource;
    // Streamed because std::to_string would pad the default 0.05 to "0.050000".
    resource << layout.resourceValue;
    writeFile("Production.dat", upgradeFileText(writeModel("mill.tva", {1.0f, 1.0f, 1.0f, 1.0f}),
                                                std::to_string(layout.productionValue)));
    writeFile("Resource.dat",
              upgradeFileText(writeModel("pump.tva", {1.0f, 1.0f, 1.0f, 1.0f}), resource.str()));
    // Only the default name gets a model file. A layout with another pen model names a file that
    // is not written here, so a test can supply its own or leave it absent. The boar model below
    // follows the same rule.
    if (layout.penModel == "pen.tvm")
        writeModel("pen.tvm", {8.0f, 1.0f, 8.0f, 0.0f});
    writeModel("palette.tvm", {2.0f, 0.2f, 2.0f, 0.0f});
    writeModel("box.tva", {0.5f, 0.5f, 0.5f, 1.0f});
    writeModel("processed palette.tvm", {2.0f, 0.2f, 2.0f, 0.0f});
    writeModel("processed box.tva", {0.5f, 0.5f, 0.5f, 1.0f});
    // Frames 1 to 329 hold the boar's eat and walk animations.
    if (layout.boarModel == "boar.tva")
        writeModel("boar.tva", {1.0f, 1.0f, 2.0f, 11.0f});
    writeModel("boar box.tvm", {1.5f, 1.5f, 2.5f, 0.0f});

    std::vector<std::string> entries;
    addVector(entries, "Camera target", layout.cameraTarget);
    addVector(entries, "Position", layout.position);
    addVector(entries, "Rotation", layout.rotation);
    addVector(entries, "Scale", glm::vec3(1.0f));
    entries.push_back("Pen model=" + layout.penModel);
    entries.push_back(line("Pen size", layout.penSize));
    entries.push_back("Pen blending=" + layout.blending);
    entries.push_back("Pen alpha test=" + layout.alphaTest);
    entries.push_back(line("Pen alpha reference", layout.alphaReference));
    entries.push_back("Field file=Field.dat");
    entries.push_back("Seedling file=Seedling.dat");
    entries.push_back("Processing machine file=Processing.dat");
    entries.push_back("Production increase machine file=Production.dat");
    entries.push_back("Resource reducing machine file=Resource.dat");
    entries.push_back("Palette model=palette.tvm");
    entries.push_back("Box model=box.tva");
    entries.push_back("Processed palette model=processed palette.tvm");
    entries.push_back("Processed box model=processed box.tva");
    // Keys count from 1 while the array counts from 0: p = 3 writes "Palette 4 offset x=6" from
    // paletteOffsets[3], the processed-product palette. Each pass adds twelve lines, four vectors
    // of three axes.
    for (int p = 0; p < 4; ++p) {
        std::string name = "Palette " + std::to_string(p + 1);
        addVector(entries, name + " offset", layout.paletteOffsets[p]);
        addVector(entries, name + " rotation", glm::vec3(0.0f));
        addVector(entries, name + " scale", glm::vec3(1.0f));
        addVector(entries, name + " box scale", glm::vec3(1.0f));
    }
    entries.push_back("Boar model=" + layout.boarModel);
    entries.push_back("Boar box model=boar box.tvm");
    // The count is taken from the path itself, so it agrees with the nodes that follow. The
    // default path gives "Boar path nodes=4" and twelve lines, from "Node 1 pos x=-4" to "Node 4
    // pos z=12"; an empty path gives 0 and no node lines.
    entries.push_back(line("Boar path nodes", layout.boarPath.size()));
    for (size_t n = 0; n < layout.boarPath.size(); ++n)
        addVector(entries, "Node " + std::to_string(n + 1) + " pos", layout.boarPath[n]);
    entries.push_back(line("Boar attack interval min", layout.attack[0]));
    entries.push_back(line("Boar attack interval max", layout.attack[1]));
    entries.push_back(line("Boar eat delay min", layout.eatDelay[0]));
    entries.push_back(line("Boar eat delay max", layout.eatDelay[1]));
    entries.push_back(line("Boar eat speed min", layout.eatSpeed[0]));
    entries.push_back(line("Boar eat speed max", layout.eatSpeed[1]));
    addVector(entries, "Boar catch point", layout.catchPoint);
    entries.push_back("Boar spare=0");
    return entries;
}

// The catalogue name decides both the place and the header: for "Apple" the file is
// "Data/Scripts/Pens/Apple/Pen Apple.dat" and starts with "[Apple pen]". The entries are copied in
// the order given, without any check, so a test can write a broken pen on purpose.
void CropWorld::writePen(game::CropType type, const std::vector<std::string>& entries)
{
    std::string name = platform::narrow(game::cropNames[static_cast<size_t>(+type)]);
    std::string text = "[" + name + " pen]\n";
    for (const std::string& entry : entries)
        text += entry + "\n";
    writeFile("Data/Scripts/Pens/" + name + "/Pen " + name + ".dat", text);
}

void CropWorld::writePen(game::CropType type, const PenLayout& layout)
{
    writePen(type, penEntries(layout));
}

// Five lines from the SavedCrop come first, then its blocks word for word. Even a single block
// replaces the whole default set, so a caller that gives any must give all the entries it wants
// after the first five.
std::string CropWorld::sectionText(game::CropType type, const SavedCrop& saved)
{
    std::string text = "[" + platform::narrow(game::cropNames[static_cast<size_t>(+type)]) + "]\n";
    text += "Available=" + saved.available + "\n";
    text += "Cargo palettes available num=" + std::to_string(saved.palettes) + "\n";
    text += "Has processing machine=" + saved.machine + "\n";
    text += "Has production increase machine=" + saved.production + "\n";
    text += "Has resource reducing machine=" + saved.resource + "\n";
    std::vector<std::string> blocks = saved.blocks;
    if (blocks.empty()) {
        blocks = {"Thirsty time elapsed=0", "Thirsty value=0", "Thirsty speed=0",
                  "Dying time elapsed=0",   "Seedlings num=0", "Products num=0"};
        // Available palettes list their four empty, shown boxes.
        for (int p = 0; p < 4; ++p) {
            // The first three palettes follow the saved count, and the fourth exists only with a
            // processing machine. With palettes = 1 and no machine the four answers are yes, no,
            // no, no.
            bool available = p < 3 ? p < saved.palettes : saved.machine == "yes";
            blocks.push_back(available ? "Available=yes" : "Available=no");
            // The availability test is part of the loop condition, so an absent palette leaves
            // just its "Available=no" line. By default the palettes take 12 lines: 9 for the first
            // and 1 for each of the others.
            for (int b = 0; available && b < 4; ++b) {
                blocks.push_back("Is box empty=yes");
                blocks.push_back("Is box available=yes");
            }
        }
        for (const char* entry :
             {"Processing time elapsed=0", "Anim frame=0", "Product type=-1", "Products in queue=0",
              "Products processed=0", "Attack time elapsed=0", "Eat time elapsed=0", "Is attacking=no",
              "Is catched=no", "Is waiting for truck=no", "Current node=0"})
            blocks.push_back(entry);
    }
    for (const std::string& entry : blocks)
        text += entry + "\n";
    return text;
}

// Parses straight from memory, so a saved game needs no file on disk.
zelc::file::TCfgFile CropWorld::saveFile(const std::string& text)
{
    zelc::file::TCfgFile file;
    zelc::file::TCfgFile::parse(text, file.mSections);
    return file;
}

// Any kind other than Plant becomes an AnimalCrop. The crop comes back not yet loaded; loadCrop
// has to follow before it holds the pen's data.
std::unique_ptr<game::Crop> CropWorld::makeCrop(game::CropType type)
{
    auto kind = static_cast<game::CropKind>(game::cropKinds[static_cast<size_t>(+type)]);
    if (kind == game::CropKind::Plant)
        return std::make_unique<game::PlantCrop>(type, kind, mScene);
    return std::make_unique<game::AnimalCrop>(type, kind, mScene);
}

// The crop's own result is passed on without an assertion, so tests can also use this for loads
// that must fail.
bool CropWorld::loadCrop(game::Crop& crop, const std::string& saveText, game::SoundPlayer* sound)
{
    zelc::file::TCfgFile save = saveFile(saveText);
    return crop.load(save, sound);
}

} // namespace farm_test
