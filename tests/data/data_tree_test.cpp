// The built data tree: every script the game reads parses, holds the entries its layout needs
// in their order, and names files that exist with exactly that spelling.
#include "tests/data/data_reader.h"

#include <gtest/gtest.h>

#include <set>

using namespace datatest;

namespace {

// The position in this array is the crop number the tests count with: 1 is Carrot, 5 is Fish. The
// same names build the pen paths, the first nine sound groups and the crop sections of the saved
// game, so a change of order shifts all of these together with the literal indices used below.
const char* const kCrops[9] = {"Apple", "Carrot", "Chicken", "Cow",  "Currant",
                               "Fish",  "Sheep",  "Tomato",  "Wheat"};
// Runs parallel to kCrops: true at 2, 3, 5 and 6, which are Chicken, Cow, Fish and Sheep. It
// decides whether a seedling script needs a second section.
const bool kAnimal[9] = {false, false, true, true, false, true, true, false, false};

std::string penFile(int crop)
{
    // Crop 1 gives Data\Scripts\Pens\Carrot\Pen Carrot.dat, so the folder and the file both carry
    // the crop's spelling.
    return std::string("Data\\Scripts\\Pens\\") + kCrops[crop] + "\\Pen " + kCrops[crop] + ".dat";
}

// Positional reading of one section, failing the test (with file and entry) past its end.
class Reader {
public:
    // Keeps references only, so the script and its section must outlive the reader; the tests hold
    // each loaded script in a named local for that reason.
    Reader(const Script& script, const Section& section) : mScript(script), mSection(section) {}
    bool more() const { return mAt < mSection.entries.size(); }
    size_t at() const { return mAt; }
    // The one place that moves mAt; the other reading methods go through it. Past the end it
    // records a failure without stopping the test and still advances, so a loop with a fixed count
    // runs to its finish. The static string gives the returned reference something lasting to
    // refer to.
    const std::string& next()
    {
        static const std::string none;
        if (mAt >= mSection.entries.size()) {
            ADD_FAILURE() << mScript.path << ": section [" << mSection.name << "] ends at entry " << mAt;
            ++mAt;
            return none;
        }
        return mSection.entries[mAt++].value;
    }
    int nextInt() { return toInt(next()); }
    float nextFloat() { return toFloat(next()); }
    std::string nextFile()
    {
        // next() has already moved on, so the message below names the entry as mAt - 1. The
        // extension is left to the caller, because it differs from place to place in a layout.
        const std::string& path = next();
        EXPECT_TRUE(existsExactly(path))
            << mScript.path << " entry " << mAt - 1 << " names a missing file: " << path;
        return path;
    }
    void flag()
    {
        // Only the exact lower-case words pass; "Yes" or "1" would fail here.
        const std::string& v = next();
        EXPECT_TRUE(v == "yes" || v == "no") << mScript.path << " entry " << mAt - 1 << ": " << v;
    }
    void skip(size_t n)
    {
        // Steps through next() rather than adding to mAt, so that a section too short for the
        // skipped part is reported as well.
        for (size_t i = 0; i < n; ++i)
            next();
    }

private:
    const Script& mScript;
    const Section& mSection;
    size_t mAt = 0;
};

// Whatever happens, the result has at least one section, so callers may use sections[0] unchecked.
// A script that can't be read, or has no section, fails the test and becomes a stand-alone empty
// section named "missing", on which a Reader then fails at entry 0.
Script mustLoad(const std::string& path, bool scrambled = false)
{
    auto script = load(path, scrambled);
    EXPECT_TRUE(script.has_value()) << "cannot read " << path;
    if (!script || script->sections.empty()) {
        ADD_FAILURE() << path << " has no section";
        return Script{path, {Section{"missing", {}}}};
    }
    return *script;
}

} // namespace

TEST(DataTree, EveryGamePathInTheScriptsExistsWithItsExactSpelling)
{
    int checked = 0;
    for (const auto& file : std::filesystem::recursive_directory_iterator(resolve("Data\\Scripts"))) {
        if (!file.is_regular_file())
            continue;
        // generic_string() joins the lower folders with forward slashes, so a pen script becomes
        // Data\Scripts\Pens/Carrot/Pen Carrot.dat. The suffix tests below look only at the file
        // name and don't depend on the separator.
        const std::string relative =
            "Data\\Scripts\\" +
            std::filesystem::relative(file.path(), resolve("Data\\Scripts")).generic_string();
        // These three scripts must be loaded with the scrambled flag, as the tests for the town,
        // the shop and the saved game do. Another scrambled script has to be added here too, since
        // this walk opens whatever file it finds.
        const bool scrambled = relative.ends_with("Town.dat") || relative.ends_with("Shop.dat") ||
                               relative.ends_with("Default.dat");
        const Script script = mustLoad(relative, scrambled);
        // A value counts as a path only if it starts with Data\, whatever its key or position, so
        // new entries are covered without naming them here.
        for (const Section& s : script.sections)
            for (const Entry& e : s.entries)
                if (e.value.starts_with("Data\\")) {
                    ++checked;
                    EXPECT_TRUE(existsExactly(e.value))
                        << relative << " [" << s.name << "] " << e.key << ": " << e.value;
                }
    }
    // Guards against an empty success: if the walk found few or no paths, the checks above would
    // pass without having tested much.
    EXPECT_GT(checked, 300);
}

TEST(DataTree, PenFilesFollowTheirLayoutAndNameTheirParts)
{
    for (int c = 0; c < 9; ++c) {
        // Adds the crop's name to any failure inside the loop, including those raised in Reader
        // and mustLoad.
        SCOPED_TRACE(kCrops[c]);
        const Script pen = mustLoad(penFile(c));
        Reader r(pen, pen.sections[0]);
        // The reads from here to the final more() are the pen layout itself, so an entry added to
        // the scripts needs a read at the same place. The fixed parts add up to 87 entries and
        // each path node adds three: a path of 3 nodes makes 96.
        r.skip(12);
        EXPECT_TRUE(r.nextFile().ends_with(".tvm"));
        r.next();
        r.flag();
        r.flag();
        r.next();
        // Declarators separated by commas are initialised from left to right, so these reads
        // follow the order of the file. As arguments of one call their order would not be
        // guaranteed.
        const std::string field = r.nextFile(), seedling = r.nextFile(), processing = r.nextFile();
        const std::string production = r.nextFile(), resource = r.nextFile();
        EXPECT_TRUE(r.nextFile().ends_with(".tvm"));
        EXPECT_TRUE(r.nextFile().ends_with(".tva"));
        EXPECT_TRUE(r.nextFile().ends_with(".tvm"));
        EXPECT_TRUE(r.nextFile().ends_with(".tva"));
        r.skip(48);
        EXPECT_TRUE(r.nextFile().ends_with(".tva"));
        EXPECT_TRUE(r.nextFile().ends_with(".tvm"));
        // The node count sets how much follows: three entries per node, so a wrong count shifts
        // the attack, eat and speed reads below.
        const int nodes = r.nextInt();
        EXPECT_GE(nodes, 3) << "the boar walks a closed path";
        r.skip(size_t(3 * nodes));
        const int attackMin = r.nextInt(), attackMax = r.nextInt(), eatMin = r.nextInt(),
                  eatMax = r.nextInt();
        const float speedMin = r.nextFloat(), speedMax = r.nextFloat();
        EXPECT_LT(attackMin, attackMax);
        EXPECT_LT(eatMin, eatMax);
        EXPECT_GE(speedMax - speedMin, 0.1f) << "eat speeds are drawn in steps of 0.1";
        r.skip(4);
        EXPECT_FALSE(r.more()) << "pen file has " << pen.sections[0].entries.size() << " entries";

        // The pen names its other scripts, and the test follows those names instead of building
        // them, so it checks the files the pen really points to.
        const Script f = mustLoad(field);
        Reader fr(f, f.sections[0]);
        const int models = fr.nextInt();
        EXPECT_GE(models, 1);
        for (int m = 0; m < models; ++m) {
            EXPECT_TRUE(fr.nextFile().ends_with(".tva"));
            fr.flag();
            fr.flag();
            fr.next();
            // The number of ranges gives the length of the rest of the model's record, two entries
            // per range: with 3 ranges a model takes 5 + 6 = 11 entries.
            const int ranges = fr.nextInt();
            // Crop 5, the fish, is an animal too but is exempt from the three ranges.
            if (kAnimal[c] && c != 5) {
                EXPECT_EQ(ranges, 3) << "animals stand, walk and stand again (animations 1 to 3)";
            }
            if (c == 1) {
                EXPECT_GE(ranges, 1) << "carrots grow through animation 1 and on";
            }
            fr.skip(size_t(2 * ranges));
        }
        // Each grid takes twelve entries: two positive numbers, a flag and nine that are only
        // stepped over.
        const int grids = fr.nextInt();
        EXPECT_GE(grids, 1);
        EXPECT_LE(grids, 6);
        for (int g = 0; g < grids; ++g) {
            EXPECT_GT(fr.nextInt(), 0);
            EXPECT_GT(fr.nextInt(), 0);
            fr.flag();
            fr.skip(9);
        }
        const int perPurchase = fr.nextInt(), scaleMin = fr.nextInt(), scaleMax = fr.nextInt();
        const int prodMin = fr.nextInt(), prodMax = fr.nextInt(), speedBase = fr.nextInt();
        const int thirstMin = fr.nextInt(), thirstMax = fr.nextInt();
        fr.skip(2);
        EXPECT_GT(fr.nextInt(), 0) << "seedling price";
        EXPECT_GT(fr.nextInt(), 0) << "feed price";
        EXPECT_FALSE(fr.more());
        EXPECT_GT(perPurchase, 0);
        EXPECT_LT(scaleMin, scaleMax);
        EXPECT_LT(prodMin, prodMax);
        EXPECT_LT(thirstMin, thirstMax);
        EXPECT_GT(speedBase, 0);
        if (c ==
            1) { // a carrot's product lives ceil(base - base * base / p) / 2 seconds: p must exceed the base
            // With a base of 10, p = 10 gives ceil(0) / 2 = 0 seconds, while p = 11 gives
            // ceil(0.91) / 2 = 0.5. A larger p only lengthens the life, so checking the low end
            // covers the range.
            EXPECT_GT(prodMin, speedBase);
        }

        const Script s = mustLoad(seedling);
        // An assertion, not an expectation, because sections[1] is indexed below for animals. It
        // ends the whole test, so later crops are not looked at after it fails.
        ASSERT_GE(s.sections.size(), kAnimal[c] ? 2u : 1u) << "animals have their death effect in section 1";
        Reader sr(s, s.sections[0]);
        const std::string texture = sr.nextFile();
        const int x = sr.nextInt(), y = sr.nextInt(), w = sr.nextInt(), h = sr.nextInt();
        const auto size = imageSize(texture);
        ASSERT_TRUE(size.has_value());
        // The rectangle may touch the texture's edge: x = 192 with w = 64 fits a width of 256
        // exactly.
        EXPECT_LE(x + w, size->width);
        EXPECT_LE(y + h, size->height);
        sr.skip(4);
        EXPECT_FALSE(sr.more());
        if (kAnimal[c]) {
            Reader dr(s, s.sections[1]);
            EXPECT_TRUE(dr.nextFile().ends_with(".tva"));
            dr.flag();
            dr.skip(3);
            EXPECT_FALSE(dr.more());
        }

        const Script pm = mustLoad(processing);
        Reader pr(pm, pm.sections[0]);
        EXPECT_TRUE(pr.nextFile().ends_with(".tva"));
        const std::string sprite = pr.nextFile();
        const int px = pr.nextInt(), py = pr.nextInt(), pw = pr.nextInt(), ph = pr.nextInt();
        const auto psize = imageSize(sprite);
        ASSERT_TRUE(psize.has_value());
        EXPECT_LE(px + pw, psize->width);
        EXPECT_LE(py + ph, psize->height);
        pr.skip(14);
        pr.skip(6);
        pr.flag();
        EXPECT_FALSE(pr.more());
        // The production and resource machines share one layout, an actor file and eleven more
        // entries, so one loop serves both.
        for (const std::string& machine : {production, resource}) {
            const Script m = mustLoad(machine);
            Reader mr(m, m.sections[0]);
            EXPECT_TRUE(mr.nextFile().ends_with(".tva"));
            mr.skip(11);
            EXPECT_FALSE(mr.more());
        }
    }
}

TEST(DataTree, SpriteScriptsHoldTheirCountsAndCutInsideTheirTextures)
{
    for (const SpriteScriptCount& s : kSpriteScripts) {
        SCOPED_TRACE(s.path);
        const Script script = mustLoad(s.path);
        // The count comes from the table in kSpriteScripts, so adding or removing a sprite means
        // changing that number as well.
        EXPECT_EQ(script.sections.size(), s.count);
        std::set<std::string> names;
        for (const Section& sprite : script.sections) {
            // insert() reports false for a name already in the set. Entries are looked up by
            // section name below, which could not tell two sprites of the same name apart.
            EXPECT_TRUE(names.insert(sprite.name).second) << "two sprites named " << sprite.name;
            const Entry* file = script.entry(sprite.name, "Texture filename");
            const char* keys[] = {"Texture x", "Texture y", "Texture width", "Texture height"};
            int rect[4] = {};
            for (int k = 0; k < 4; ++k) {
                const Entry* e = script.entry(sprite.name, keys[k]);
                ASSERT_NE(e, nullptr) << sprite.name << " lacks " << keys[k];
                rect[k] = toInt(e->value);
            }
            // The pointer was fetched before the loop but is first used after this check, so a
            // sprite without a texture stops the test instead of dereferencing null.
            ASSERT_NE(file, nullptr) << sprite.name;
            const auto size = imageSize(file->value);
            ASSERT_TRUE(size.has_value()) << sprite.name << ": " << file->value;
            EXPECT_GE(rect[0], 0);
            EXPECT_GE(rect[1], 0);
            EXPECT_GT(rect[2], 0);
            EXPECT_GT(rect[3], 0);
            EXPECT_LE(rect[0] + rect[2], size->width) << sprite.name;
            EXPECT_LE(rect[1] + rect[3], size->height) << sprite.name;
        }
    }
}

TEST(DataTree, SlidingWindowsOfGaugesAndTimeBarsStayInsideTheirTextures)
{
    // The thirst gauge and the time bars slide their source window down by up to its height.
    for (const char* path :
         {"Data\\Scripts\\Interface\\Indicator sprites.dat", "Data\\Scripts\\Interface\\Order sprites.dat"}) {
        const Script script = mustLoad(path);
        for (size_t i = 0; i < script.sections.size(); ++i) {
            // In the indicator script every section slides. In the order script only the odd
            // sections below 36 do, 1, 3 and so on to 35, which makes eighteen time bars.
            const bool sliding =
                std::string(path).find("Indicator") != std::string::npos || (i < 36 && i % 2 == 1);
            if (!sliding)
                continue;
            const Section& s = script.sections[i];
            const auto size = imageSize(script.entry(s.name, "Texture filename")->value);
            ASSERT_TRUE(size.has_value());
            const int y = toInt(script.entry(s.name, "Texture y")->value),
                      h = toInt(script.entry(s.name, "Texture height")->value);
            // At the far end of its slide the window starts at y + h and ends at y + 2h. With y =
            // 100 and h = 40 the texture must be at least 180 high.
            EXPECT_LE(y + 2 * h, size->height) << path << " " << s.name;
        }
    }
}

TEST(DataTree, NineOrderCardsFitBesideTheMoneyPanelOnA43Screen)
{
    // On 4:3 screens the picture scales by the height, so a design pixel is 1/16 percent of
    // the width; cards stand 0.2 percent apart from 0.2 on.
    const Script orders = mustLoad("Data\\Scripts\\Interface\\Order sprites.dat");
    const Script bar = mustLoad("Data\\Scripts\\Interface\\Bar sprites.dat");
    ASSERT_GE(orders.sections.size(), 2u);
    ASSERT_FALSE(bar.sections.empty());
    auto width = [](const Script& script, const Section& s) {
        return toInt(script.entry(s.name, "Texture width")->value);
    };
    // The card is the last section of the order script, so new sprites must go in before it. The
    // loop at the end compares the others with it, leaving out the last two sections.
    const int card = width(orders, orders.sections.back());
    const int panel = width(bar, bar.sections[0]);
    // A card 144 wide is 9 percent, so nine of them end at 0.2 + 9 * 9.2 = 83 percent. A panel 256
    // wide takes 16 and leaves 84, so they would fit.
    EXPECT_LE(0.2f + 9 * (card / 16.0f + 0.2f), 100.0f - panel / 16.0f) << card << " " << panel;
    // Every picture and its time bar fit on the card.
    for (size_t i = 0; i + 2 < orders.sections.size(); ++i)
        EXPECT_LE(width(orders, orders.sections[i]), card) << orders.sections[i].name;
}

TEST(DataTree, StoryPagesShareTheSizeOfTheFirstPage)
{
    const Script story = mustLoad("Data\\Scripts\\Story.dat");
    ASSERT_EQ(story.sections.size(), 3u);
    for (const Section& page : story.sections) {
        // Sizes are compared as text, so the pages must also write the number the same way.
        EXPECT_EQ(story.entry(page.name, "Texture width")->value,
                  story.entry(story.sections[0].name, "Texture width")->value);
        EXPECT_EQ(story.entry(page.name, "Texture height")->value,
                  story.entry(story.sections[0].name, "Texture height")->value);
    }
}

TEST(DataTree, IntroImageHoldsTheThreeLogoRectangles)
{
    const auto size = imageSize("Data\\Images\\Intro.png");
    ASSERT_TRUE(size.has_value());
    // Each row is x, y, width, height. Together they need an image at least 446 + 1024 = 1470 wide
    // and 772 + 400 = 1172 high.
    const int rects[3][4] = {{446, 0, 1024, 768}, {0, 772, 800, 400}, {1, 1, 446, 633}};
    for (const auto& r : rects) {
        EXPECT_LE(r[0] + r[2], size->width);
        EXPECT_LE(r[1] + r[3], size->height);
    }
}

TEST(DataTree, PauseMenuNamesThreeButtonsInsideTheirImage)
{
    const Script pause = mustLoad("Data\\Scripts\\Pause Menu.dat");
    Reader r(pause, pause.sections[0]);
    // A button is five entries, its image and its rectangle, so the section must hold exactly
    // fifteen.
    for (int i = 0; i < 3; ++i) {
        const std::string image = r.nextFile();
        const int x = r.nextInt(), y = r.nextInt(), w = r.nextInt(), h = r.nextInt();
        const auto size = imageSize(image);
        ASSERT_TRUE(size.has_value());
        EXPECT_LE(x + w, size->width);
        EXPECT_LE(y + h, size->height);
    }
    EXPECT_FALSE(r.more());
}

TEST(DataTree, SoundScriptHasTheNumberedGroupsInOrderAndRandom)
{
    const Script sound = mustLoad("Data\\Scripts\\Sound.dat");
    Reader r(sound, sound.sections[0]);
    // The track count comes first and the paths follow it directly; a count that doesn't match
    // would make the next reads take a path for a number or the reverse.
    const int tracks = r.nextInt();
    ASSERT_GE(tracks, 1);
    for (int i = 0; i < tracks; ++i)
        EXPECT_TRUE(r.nextFile().ends_with(".ogg"));
    const int shortest = r.nextInt(), longest = r.nextInt();
    EXPECT_LT(shortest, longest);
    r.skip(2);
    const int groups = r.nextInt();
    // Fourteen groups are needed by their number, and the group named Random comes on top of them.
    EXPECT_GE(groups, 15);
    // Effects needed by index: crops 0-8 three each, menu 2, interface 6, shop 4, boar 2, tutorial 1.
    const int needed[14] = {3, 3, 3, 3, 3, 3, 3, 3, 3, 2, 6, 4, 2, 1};
    bool random = false;
    for (int g = 0; g < groups; ++g) {
        const std::string name = r.next();
        const int effects = r.nextInt();
        // This limit and the one at 14 also keep the index inside kCrops and needed, since the
        // script may hold more groups than either array.
        if (g < 9) {
            EXPECT_EQ(name, kCrops[g]) << "crop groups follow the crop order";
        }
        if (g < 14) {
            EXPECT_GE(effects, needed[g]) << "group " << g;
        }
        // Random is found by name at any position and must have at least one effect. Once seen,
        // the flag stays set through the later groups.
        random = random || (name == "Random" && effects > 0);
        // An effect is two entries, of which the second is the file, so a group with three effects
        // takes 2 + 6 = 8 entries.
        for (int e = 0; e < effects; ++e) {
            r.next();
            EXPECT_TRUE(r.nextFile().ends_with(".wav"));
        }
    }
    EXPECT_TRUE(random);
    EXPECT_FALSE(r.more());
}

TEST(DataTree, TownHoldsIncreasingGoalsTimingPricesAndBounty)
{
    const Script town = mustLoad("Data\\Scripts\\Town.dat", true);
    Reader r(town, town.sections[0]);
    const int levels = r.nextInt();
    EXPECT_GE(levels, 8);
    EXPECT_LE(levels, 12);
    // Starting from 0 makes the first goal positive as well; after that each goal must be strictly
    // above the one before.
    int previous = 0;
    for (int i = 0; i < levels; ++i) {
        const int goal = r.nextInt();
        EXPECT_GT(goal, previous);
        previous = goal;
    }
    EXPECT_GT(r.nextInt(), 0);
    const int availMin = r.nextInt(), availMax = r.nextInt(), productsMin = r.nextInt();
    EXPECT_LT(availMin, availMax);
    EXPECT_GE(productsMin, 1);
    EXPECT_LE(productsMin, 4);
    r.next();
    // Eighteen prices in nine pairs, raw before processed. p only counts entries, as the reader
    // keeps the position. With 8 levels the whole section comes to 8 + 25 = 33 entries.
    for (int p = 0; p < 18; p += 2) {
        const int raw = r.nextInt(), processed = r.nextInt();
        EXPECT_GT(raw, 0);
        EXPECT_GT(processed, raw) << "a processed product pays more than its raw product";
    }
    EXPECT_GT(r.nextInt(), 0) << "boar bounty";
    EXPECT_FALSE(r.more());
}

TEST(DataTree, ShopHoldsThe134PricesAndLevels)
{
    const Script shop = mustLoad("Data\\Scripts\\Shop.dat", true);
    ASSERT_EQ(shop.sections[0].entries.size(), 134u);
    const Script town = mustLoad("Data\\Scripts\\Town.dat", true);
    // The town's first entry is its number of levels, which ties the two scripts: lowering it
    // there can make a shop level unreachable and fail here.
    const int levels = toInt(town.sections[0].entries[0].value);
    // Prices stand at even positions, each followed by its level, which makes 67 pairs.
    for (size_t i = 0; i < 134; i += 2) {
        const int price = toInt(shop.sections[0].entries[i].value),
                  level = toInt(shop.sections[0].entries[i + 1].value);
        EXPECT_GE(price, 0) << i;
        EXPECT_GE(level, 1) << i;
        EXPECT_LE(level, levels) << i;
    }
    // 14 entries per crop times crop number 1 gives entry 14, an even position and so a price.
    EXPECT_EQ(toInt(shop.sections[0].entries[14 * 1].value), 0)
        << "the Carrot crop comes with the default game";
}

TEST(DataTree, DefaultSavedGameStartsLevelOneWithCarrotsAndTheTutorial)
{
    const Script save = mustLoad("Data\\Scripts\\Default.dat", true);
    std::vector<std::string> order;
    for (const Section& s : save.sections)
        order.push_back(s.name);
    std::vector<std::string> expected = {"Farm"};
    for (const char* c : kCrops)
        expected.push_back(c);
    for (const char* s : {"Storehouse", "Truck", "Town", "Tutorial", "Camera", "Game"})
        expected.push_back(s);
    // Fixes the sixteen sections and their order. It stops the test on a difference, because the
    // code below dereferences find() without a check and picks the last two sections by position.
    ASSERT_EQ(order, expected);
    EXPECT_GT(toInt(save.find("Farm")->entries[0].value), 0);
    for (int c = 0; c < 9; ++c) {
        SCOPED_TRACE(kCrops[c]);
        const Section& s = *save.find(kCrops[c]);
        Reader r(save, s);
        EXPECT_EQ(r.next(), c == 1 ? "yes" : "no");
        const int palettes = r.nextInt();
        EXPECT_EQ(palettes, c == 1 ? 1 : 0);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(r.next(), "no");
        r.skip(4);
        // Lists of varying length: five entries for a seedling and seven for a product, each list
        // led by its count, so an empty one is just "0".
        const int seedlings = r.nextInt();
        r.skip(size_t(5 * seedlings));
        const int products = r.nextInt();
        r.skip(size_t(7 * products));
        // An unavailable pallet is a single entry. An available one takes three entries per filled
        // box and two per empty box: 1 + 4 * 3 = 13 when full, 1 + 4 * 2 = 9 when empty.
        for (int p = 0; p < 4; ++p) { // the magazine: an available pallet lists its four boxes
            if (r.next() != "yes")
                continue;
            // Available pallets must come first: with one pallet for the carrots only p = 0 may
            // say yes, and for the other crops none may.
            EXPECT_LT(p, palettes);
            for (int b = 0; b < 4; ++b) {
                if (r.next() != "yes")
                    r.next(); // the product type of a filled box
                r.flag();     // the box is shown
            }
        }
        r.skip(5);
        r.skip(6);
        EXPECT_FALSE(r.more());
    }
    EXPECT_EQ(save.find("Storehouse")->entries[0].value, "0");
    const Section& truck = *save.find("Truck");
    ASSERT_EQ(truck.entries.size(), 17u);
    // The crops are numbered 0 to 8, and 9, the next number, stands for the storehouse.
    EXPECT_EQ(truck.entries[12].value, "9") << "the truck starts at the storehouse, arrived from itself";
    EXPECT_EQ(truck.entries[13].value, "9");
    EXPECT_EQ(save.find("Town")->entries[0].value, "0") << "level 1";
    EXPECT_EQ(save.find("Tutorial")->entries[0].value, "0");
    // The section before the last is Camera, as the order check above has established; its first
    // entry is a crop number, 1 for the carrots.
    EXPECT_EQ(save.sections[save.sections.size() - 2].entries[0].value, "1")
        << "the camera starts over the carrots";
    const Section& game = save.sections.back();
    ASSERT_EQ(game.entries.size(), 3u);
    EXPECT_EQ(game.entries[2].value, "no");
}

TEST(DataTree, TruckStorehouseCameraAndWorldFollowTheirLayouts)
{
    const Script truck = mustLoad("Data\\Scripts\\Truck.dat");
    Reader t(truck, truck.sections[0]);
    const int models = t.nextInt();
    EXPECT_EQ(models, 5);
    for (int i = 0; i < models; ++i) {
        EXPECT_TRUE(t.nextFile().ends_with(".tva"));
        EXPECT_GT(t.nextInt(), 0);
        t.next();
    }
    EXPECT_EQ(t.nextInt(), models) << "one speed per model";
    // Five speeds and nine more entries. With five models of three entries and the two counts, the
    // section comes to 1 + 15 + 1 + 14 = 31.
    t.skip(size_t(models) + 9);
    EXPECT_FALSE(t.more());

    const Script store = mustLoad("Data\\Scripts\\Storehouse.dat");
    Reader s(store, store.sections[0]);
    EXPECT_TRUE(s.nextFile().ends_with(".tvm"));
    s.skip(9);
    EXPECT_FALSE(s.more());

    const Script camera = mustLoad("Data\\Scripts\\camera.dat");
    EXPECT_EQ(camera.sections[0].entries.size(), 11u);

    const Script world = mustLoad("Data\\Scripts\\World.dat");
    Reader w(world, world.sections[0]);
    int objects = 0;
    // The world has no count in front, so records are read until the section ends. A cut-off last
    // record fails in next().
    while (w.more()) {
        const std::string type = w.next();
        // The type decides the record's length, 11 entries for a mesh and 12 for an actor, so
        // after an unknown type the following records could not be located and the test stops.
        ASSERT_TRUE(type == "mesh" || type == "actor") << "entry " << w.at() << ": " << type;
        EXPECT_TRUE(w.nextFile().ends_with(type == "mesh" ? ".tvm" : ".tva"));
        w.skip(type == "mesh" ? 9 : 10);
        ++objects;
    }
    // An empty section would run the loop zero times and pass, so a minimum number of objects is
    // asked for.
    EXPECT_GT(objects, 20);
}
