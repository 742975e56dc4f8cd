/*
 * Reads the game's script files into one Rules value for the model. loadRules takes the town,
 * truck, shop and start files first, then runs loadField, loadMachines and loadBoar for each crop,
 * and the road last. Most values are found by their position through a Cursor, so the order of the
 * reads and the sizes of the skips have to match the files; the shop's offers and the boar's
 * numbers are looked up by key. The first failure fills `error` and ends the load without a
 * result.
 */
#include "tools/balance/balance_rules.h"

#include "framework/cfg_file.h"
#include "platform/paths/paths.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace balance {

using zelc::file::TCfgFile;

namespace {

// The position here is the crop number used throughout the model, and the town's price list
// follows the same order. The names also build the pens' folder names, the shop's keys and the
// section names of the start file, so their spelling counts.
const std::array<const char*, kCrops> kCropNames = {"Apple", "Carrot", "Chicken", "Cow",  "Currant",
                                                    "Fish",  "Sheep",  "Tomato",  "Wheat"};
// The animal classes produce on a timer; the plants once per growth animation.
const std::array<bool, kCrops> kPlants = {true, true, false, false, true, false, false, true, true};

// Where the files are: the built tree, or for the scripts the authored folder (unscrambled).
struct Source {
    // An empty `authored` means that the scripts come from the game folder as well.
    std::filesystem::path gameDir, authored;
    std::string key;
};

// Game paths use backslashes, which are not separators on every platform, so they are turned into
// slashes on a copy of the string.
std::filesystem::path onDisk(const std::filesystem::path& gameDir, std::string gamePath)
{
    for (char& c : gamePath)
        if (c == '\\')
            c = '/';
    return gameDir / gamePath;
}

// Entries of one section read by position, as the game's loaders read them.
class Cursor {
public:
    // Keeps a reference to the section, so the file it belongs to has to outlive the cursor.
    explicit Cursor(const TCfgFile::Section& s) : mSection(s) {}
    bool more() const { return mAt < mSection.mEntries.size(); }
    // Returns the current value and moves on. Past the end it gives an empty string, which the
    // number readers turn into 0, so a short file yields zeros instead of reading out of bounds.
    const std::string& text()
    {
        static const std::string empty;
        return more() ? mSection.mEntries[mAt++].mValue : empty;
    }
    int integer() { return std::atoi(text().c_str()); }
    float real() { return static_cast<float>(std::atof(text().c_str())); }
    void skip(size_t n) { mAt += n; }
    const std::string& nextKey() const
    {
        static const std::string empty;
        return more() ? mSection.mEntries[mAt].mKey : empty;
    }
    // Finds the first entry with this key without moving the position. The pointer leads into the
    // section, and null tells a missing key from an empty value.
    const std::string* value(const std::string& key) const
    {
        for (const auto& e : mSection.mEntries)
            if (e.mKey == key)
                return &e.mValue;
        return nullptr;
    }

private:
    const TCfgFile::Section& mSection;
    size_t mAt = 0;
};

bool loadFile(const Source& source, const std::string& gamePath, bool scrambled, TCfgFile& file,
              std::string& error)
{
    const std::string scripts = "Data\\Scripts\\";
    // Searching backwards from position 0 tests for a prefix. "Data\Scripts\Road.dat" then loses
    // that prefix and is read as Scripts/Road.dat under the authored folder; other paths stay in
    // the game folder.
    const bool authored = !source.authored.empty() && gamePath.rfind(scripts, 0) == 0;
    const std::filesystem::path path =
        authored ? onDisk(source.authored / "Scripts", gamePath.substr(scripts.size()))
                 : onDisk(source.gameDir, gamePath);
    // The key goes along only for a scrambled file from the game folder. A file without sections
    // counts as a failure, which is why the callers may use mSections[0] unchecked.
    if (!file.load(platform::widen(path.string()), false, scrambled && !authored ? source.key : "") ||
        file.mSections.empty()) {
        error = gamePath + ": missing or without a section";
        return false;
    }
    return true;
}

// Key frames of animation 0 of a glTF binary model: its longest sampler input, 30 frames a second.
int animationFrames(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A binary glTF starts with a 12-byte header and an 8-byte chunk header, so the JSON text
    // begins at byte 20 and its length stands at byte 12.
    if (bytes.size() < 20)
        return 0;
    uint32_t jsonLength = 0;
    std::memcpy(&jsonLength, bytes.data() + 12, 4);
    if (20 + size_t(jsonLength) > bytes.size())
        return 0;
    // With exceptions switched off, broken JSON comes back as a discarded value and ends as length
    // 0.
    const auto json =
        nlohmann::json::parse(bytes.begin() + 20, bytes.begin() + 20 + jsonLength, nullptr, false);
    if (json.is_discarded() || !json.contains("animations") || json["animations"].empty())
        return 0;
    double longest = 0.0;
    for (const auto& sampler : json["animations"][0]["samplers"]) {
        const auto& accessor = json["accessors"][sampler["input"].get<size_t>()];
        // The maximum of a sampler's input is the time of its last key in seconds; a longest one
        // of 2.5 gives 75 frames.
        if (accessor.contains("max"))
            longest = std::max(longest, accessor["max"][0].get<double>());
    }
    return static_cast<int>(std::lround(longest * 30.0));
}

// Walks the file from front to back: models with their frame ranges, then grids, then the single
// numbers. The two counted lists vary in length, so one misread count shifts whatever follows.
bool loadField(const Source& source, CropRules& crop, std::string& error)
{
    const std::string path = "Data\\Scripts\\Pens\\" + crop.name + "\\Field.dat";
    TCfgFile file;
    if (!loadFile(source, path, false, file, error))
        return false;
    Cursor c(file.mSections[0]);
    const int models = c.integer();
    for (int m = 0; m < models; ++m) {
        const std::string model = c.text();
        c.skip(3);
        const int ranges = c.integer();
        int frames = 0;
        for (int r = 0; r < ranges; ++r) {
            const int start = c.integer();
            const int end = c.integer();
            frames = end - start; // the carrot replays its last range
        }
        // Only the first model of a plant sets the length. Without a range, or with one that spans
        // nothing, the length comes from the model file itself.
        if (m == 0 && crop.plant)
            crop.animationFrames = frames > 0 ? frames : animationFrames(onDisk(source.gameDir, model));
    }
    const int grids = c.integer();
    for (int g = 0; g < grids; ++g) {
        const int rows = c.integer();
        const int columns = c.integer();
        // A field can consist of several grids; two of 3 by 4 add 24 cells.
        crop.cells += rows * columns;
        c.skip(10);
    }
    crop.perPurchase = c.integer();
    c.skip(2);
    crop.productionMin = c.integer();
    crop.productionMax = c.integer();
    crop.speedBase = c.integer();
    crop.thirstIntervalMin = c.integer();
    crop.thirstIntervalMax = c.integer();
    crop.thirstSpeed = c.real();
    crop.dyingInterval = c.integer();
    crop.seedlingPrice = c.integer();
    crop.feedPrice = c.integer();
    // A plant's production is tied to its growth animation, so a missing length is refused here.
    // An unreadable model ends up here too, since animationFrames answers 0 for it.
    if (crop.plant && crop.animationFrames <= 0) {
        error = path + ": the growth animation has no length";
        return false;
    }
    return true;
}

// Takes one number from each machine's file: the 20th entry for processing, the 12th for the other
// two. An entry inserted before them would shift the reading without an error.
bool loadMachines(const Source& source, CropRules& crop, std::string& error)
{
    const std::string folder = "Data\\Scripts\\Pens\\" + crop.name + "\\";
    TCfgFile processing, production, resource;
    if (!loadFile(source, folder + "Processing machine.dat", false, processing, error) ||
        !loadFile(source, folder + "Production machine.dat", false, production, error) ||
        !loadFile(source, folder + "Resource machine.dat", false, resource, error))
        return false;
    Cursor p(processing.mSections[0]);
    p.skip(19);
    crop.processingTime = p.integer();
    Cursor q(production.mSections[0]);
    q.skip(11);
    crop.productionDecrease = q.integer();
    Cursor r(resource.mSections[0]);
    r.skip(11);
    crop.thirstDecrease = r.real();
    return true;
}

// The boar's numbers from the pen file, by key; a pen without them has no boar.
bool loadBoar(const Source& source, CropRules& crop, std::string& error)
{
    TCfgFile pen;
    if (!loadFile(source, "Data\\Scripts\\Pens\\" + crop.name + "\\Pen " + crop.name + ".dat", false, pen, error))
        return false;
    const Cursor c(pen.mSections[0]);
    // A missing key gives 0 and the load goes on; only a missing pen file is an error.
    auto number = [&](const char* key) {
        const std::string* value = c.value(key);
        return value ? std::atoi(value->c_str()) : 0;
    };
    crop.boarAttackMin = number("Boar attack interval min");
    crop.boarAttackMax = number("Boar attack interval max");
    crop.boarEatDelayMin = number("Boar eat delay min");
    crop.boarEatDelayMax = number("Boar eat delay max");
    return true;
}

// An item without a price costs 0, and one without a level gets 99, which keeps it out of the shop
// as long as the game has fewer levels than that.
Offer offer(const TCfgFile::Section& shop, const std::string& item)
{
    Cursor c(shop);
    const std::string* price = c.value(item + " price");
    const std::string* level = c.value(item + " level");
    return {price ? std::atoi(price->c_str()) : 0, level ? std::atoi(level->c_str()) : 99};
}

bool loadRoad(const Source& source, Rules& rules, std::string& error)
{
    TCfgFile file;
    if (!loadFile(source, "Data\\Scripts\\Road.dat", false, file, error))
        return false;
    Cursor c(file.mSections[0]);
    const int count = c.integer();
    for (int w = 0; w < count && c.more(); ++w) {
        Waypoint wp;
        c.skip(1); // type
        for (float& v : wp.position)
            v = c.real();
        // Segments follow until the next waypoint's type entry.
        while (c.more() && c.nextKey() != "Waypoint type") {
            RoadSegment s;
            s.direction = c.integer();
            c.skip(1); // from
            s.to = c.integer();
            const int nodes = c.integer();
            for (int n = 0; n < nodes; ++n) {
                std::array<float, 3> node{};
                for (float& v : node)
                    v = c.real();
                s.nodes.push_back(node);
            }
            wp.segments.push_back(s);
        }
        rules.road.push_back(wp);
    }
    // playGame hands the crop numbers 0 to 8 to the route search as stops beside the storehouse,
    // so a shorter road is refused here with a message.
    if (rules.road.size() < 10) {
        error = "Data\\Scripts\\Road.dat: fewer than ten waypoints";
        return false;
    }
    return true;
}

} // namespace

// All or nothing: the caller gets complete rules, or no value and the reason in `error`.
std::optional<Rules> loadRules(const std::filesystem::path& gameDir, const std::string& key,
                               std::string& error, const std::filesystem::path& authoredData)
{
    const Source source{gameDir, authoredData, key};
    Rules rules;
    TCfgFile town, truck, shop, start;
    if (!loadFile(source, "Data\\Scripts\\Town.dat", true, town, error) ||
        !loadFile(source, "Data\\Scripts\\Truck.dat", false, truck, error) ||
        !loadFile(source, "Data\\Scripts\\Shop.dat", true, shop, error) ||
        !loadFile(source, "Data\\Scripts\\Default.dat", true, start, error))
        return std::nullopt;

    Cursor t(town.mSections[0]);
    const int goals = t.integer();
    for (int g = 0; g < goals; ++g)
        rules.goals.push_back(t.integer());
    rules.orderInterval = t.integer();
    rules.availabilityMin = t.integer();
    rules.availabilityMax = t.integer();
    rules.productsMin = t.integer();
    t.skip(1);
    // Two prices a crop, raw then processed, in the order of kCropNames: crop 3 takes entries 6
    // and 7.
    std::array<int, 18> prices{};
    for (int& p : prices)
        p = t.integer();
    rules.boarBounty = t.integer();

    Cursor k(truck.mSections[0]);
    const int models = k.integer();
    for (int m = 0; m < models; ++m) {
        k.skip(1);
        TruckModel model;
        model.capacity = k.integer();
        k.skip(1);
        rules.trucks.push_back(model);
    }
    const int speeds = k.integer();
    // The speeds are a list of their own after the models. Surplus speeds are left unread, because
    // the trucks vector has no place for them.
    for (int s = 0; s < speeds && s < models; ++s)
        rules.trucks[size_t(s)].speed = k.real();
    // Four offers are stored however many models the truck file has, with offer 0 belonging to
    // truck 0. Users of the two lists have to check both sizes.
    for (int i = 1; i <= 4; ++i)
        rules.truckOffers.push_back(offer(shop.mSections[0], "Truck " + std::to_string(i)));

    for (int i = 0; i < kCrops; ++i) {
        CropRules& crop = rules.crops[size_t(i)];
        crop.name = kCropNames[size_t(i)];
        crop.plant = kPlants[size_t(i)];
        crop.priceRaw = prices[size_t(2 * i)];
        crop.priceProcessed = prices[size_t(2 * i + 1)];
        if (!loadField(source, crop, error) || !loadMachines(source, crop, error) || !loadBoar(source, crop, error))
            return std::nullopt;
        const TCfgFile::Section& s = shop.mSections[0];
        crop.crop = offer(s, crop.name);
        crop.processing = offer(s, crop.name + " processing machine");
        crop.production = offer(s, crop.name + " production increase machine");
        crop.resource = offer(s, crop.name + " resource reducing machine");
        for (int p = 0; p < 3; ++p)
            crop.pallets[size_t(p)] = offer(s, crop.name + " pallet " + std::to_string(p + 1));
        // A crop without a section keeps its default start values. Inside one, position decides:
        // the first entry must be exactly "yes" for an owned crop, and the second is its number of
        // pallets.
        if (const TCfgFile::Section* saved = start.getSection(crop.name)) {
            Cursor c(*saved);
            crop.startOwned = c.text() == "yes";
            crop.startPallets = c.integer();
        }
    }
    if (const TCfgFile::Section* farm = start.getSection("Farm"))
        rules.startCash = Cursor(*farm).integer();
    if (!loadRoad(source, rules, error))
        return std::nullopt;
    return rules;
}

} // namespace balance
