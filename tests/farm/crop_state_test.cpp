// The crop's section of the saved game: its own five keys, then the blocks of its field, magazine, machine
// and boar, and sections that are wrong or end early.
#include "game/farm/crops/crop.h"
#include "game/farm/support/engine_values.h"
#include "platform/engine/core/scene_object.h"
#include "tests/farm/crop_world.h"
#include "tests/support/saved_block.h"

#include <gtest/gtest.h>

using farm_test::SavedCrop;
using game::Crop;
using game::CropType;
using game::Product;

namespace {

// Tests the saved section as text: a section is built or saved, loaded into a fresh crop, and the
// result is compared as text or member by member. play() supplies a crop with something in every
// block, since an empty one would hide values that are lost on the way.
class CropStateTest : public farm_test::CropWorld {
protected:
    // These tests do not clear the log between loads, so a message from an earlier load in the
    // same test also matches.
    bool contains(const std::string& text) { return mLog.text().find(text) != std::string::npos; }

    // The pen must have been written by the test beforehand, which lets several crops load from
    // the same one.
    std::unique_ptr<Crop> loaded(CropType type, const SavedCrop& saved = SavedCrop{})
    {
        auto crop = makeCrop(type);
        EXPECT_TRUE(loadCrop(*crop, sectionText(type, saved))) << mLog.text();
        return crop;
    }

    // Removes each line that begins with "Anim id=" and keeps the others in order.
    static std::string withoutAnimationIds(const std::string& text)
    {
        std::string kept;
        size_t start = 0;
        while (start < text.size()) {
            // The text must end in a newline, as a saved crop does. Each search then succeeds and
            // end is the start of the next line.
            size_t end = text.find('\n', start) + 1;
            // Compares eight characters, the length of the prefix, so "Anim id=3" and "Anim id=12"
            // are both dropped.
            if (text.compare(start, 8, "Anim id=") != 0)
                kept += text.substr(start, end - start);
            start = end;
        }
        return kept;
    }

    static std::string saved(const Crop& crop)
    {
        return testing_support::savedBlock(crop);
    }

    // A crop in the middle of a game: seedlings, products on the ground, filled boxes, a
    // working machine with products at its side, and a boar on the prowl.
    void play(Crop& crop)
    {
        crop.setAvailable(true, false);
        // The second palette must be available before a product is put on it below.
        crop.mMagazine.mPalettes[1].setAvailable(true);
        crop.setProcessingMachine(true, false);
        // An ASSERT here leaves play() only; the test that called it goes on.
        ASSERT_TRUE(crop.plantSeedlings());
        // Two seconds on both clocks, enough for the machine to finish starting before products
        // are added.
        for (int i = 0; i < 20; ++i) {
            advance(100.0f);
            crop.update(0.1f, 100);
        }
        game::ProductType raw = game::rawProduct(crop.mType);
        const zelc::tv3du::TSprite* sprite = crop.mField.mPrototype->getProductSprite();
        Product ground(raw, 9, sprite, 2, false);
        // Fractions that are exact in binary, so they survive being written as text and read back.
        ground.mPosition = {3.5f, 0.25f, 7.125f};
        // Nonzero, so a load that started the product's age again would change the text.
        ground.mElapsed = 1200;
        crop.mField.mProducts.push_back(ground);
        ASSERT_TRUE(crop.mMagazine.mPalettes[0].putProduct(Product(raw)));
        ASSERT_TRUE(crop.mMagazine.mPalettes[1].putProduct(Product(raw)));
        // The processed product's type is the number after the raw one.
        ASSERT_TRUE(crop.mMagazine.mProcessedPalette.putProduct(Product(raw + 1)));
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(crop.mProcessingMachine.addProduct(Product(raw)));
        // Four seconds of work: at three seconds a product the first is out and the second is
        // under way, which gives the single output asserted below.
        for (int i = 0; i < 40; ++i) {
            advance(100.0f);
            crop.update(0.1f, 100);
        }
        ASSERT_EQ(crop.mProcessingMachine.mOutput.size(), 1u);
        // Puts the timer, in milliseconds, at the interval, in seconds, so the next update starts
        // the attack.
        crop.mBoar.mAttackTimer = crop.mBoar.mAttackInterval * 1000;
        crop.update(0.1f, 100);
        ASSERT_TRUE(crop.mBoar.mAttacking);
        // Moves the boar along its path, so that the attack is saved part of the way through.
        advance(700.0f);
        crop.update(0.7f, 700);
        crop.draw();
        crop.drawDebug();
    }
};

} // namespace

TEST_F(CropStateTest, WritesItsKeysThenTheBlocksOfWhatItHolds)
{
    writePen(CropType::Tomato);
    auto crop = loaded(CropType::Tomato);
    std::string text = saved(*crop);
    // With a start position of 0, rfind() returns 0 only if the text begins with these lines.
    EXPECT_EQ(
        text.rfind("[Tomato]\nAvailable=yes\nCargo palettes available num=1\nHas processing machine=no\n"
                   "Has production increase machine=no\nHas resource reducing machine=no\n"
                   "Thirsty time elapsed=0\n",
                   0),
        0u)
        << text;
    std::string blocks = testing_support::savedBlock(crop->mField) + testing_support::savedBlock(crop->mMagazine) +
                         testing_support::savedBlock(crop->mProcessingMachine) +
                         testing_support::savedBlock(crop->mBoar);
    // This is the field's first key, so the comparison runs from there to the end of the text. It
    // fixes the order of the four blocks and allows nothing between or after them.
    EXPECT_EQ(text.substr(text.find("Thirsty time elapsed=")), blocks);
    EXPECT_EQ(text.back(), '\n');
}

TEST_F(CropStateTest, AGameInProgressComesBackAsItWasSaved)
{
    // One plant and one animal, as the two restore their animation differently.
    for (CropType type : {CropType::Carrot, CropType::Cow}) {
        writePen(type);
        auto crop = loaded(type);
        play(*crop);
        std::string first = saved(*crop);

        auto again = makeCrop(type);
        ASSERT_TRUE(loadCrop(*again, first)) << mLog.text();
        std::string second = saved(*again);
        if (type == CropType::Cow) {
            // Only apple-class plants take their animation back; a walking animal returns standing.
            first = withoutAnimationIds(first);
            second = withoutAnimationIds(second);
        }
        // Equal texts show that nothing written was lost, but not that the members were filled as
        // expected, so some are checked directly below.
        EXPECT_EQ(second, first) << static_cast<int>(type);
        EXPECT_TRUE(again->hasProcessingMachine());
        // Three products went in and one is out; the two left in the queue include the one being
        // worked on.
        EXPECT_EQ(again->mProcessingMachine.mQueue.size(), 2u);
        EXPECT_EQ(again->mProcessingMachine.mOutput.size(), 1u);
        EXPECT_FALSE(again->mMagazine.mPalettes[1].mBoxes[0].mEmpty);
        EXPECT_FALSE(again->mMagazine.mProcessedPalette.mBoxes[0].mEmpty);
        EXPECT_EQ(again->mField.countLivingSeedlings(), crop->mField.countLivingSeedlings());
        EXPECT_TRUE(again->mBoar.mAttacking);
    }
}

// Saved and loaded again, a game goes on as the one it was saved from: a seedling still
// shrinking after the boar's meal stays gone, a product fading out does not get its lifetime
// back, and the machine's products keep their age.
TEST_F(CropStateTest, AReloadedGameGoesOnAsTheSavedOne)
{
    writePen(CropType::Carrot);
    auto crop = loaded(CropType::Carrot);
    play(*crop);
    // Ends the attack, so the removal below is the only loss of a seedling.
    crop->mBoar.mAttacking = false;
    game::Field& field = crop->mField;
    const int living = field.countLivingSeedlings();
    ASSERT_GT(living, 1);
    bool eaten = false;
    for (auto& grid : field.mGrids)
        for (auto& row : grid->mCells)
            for (auto& cell : row)
                if (!eaten && !cell.mEmpty && cell.mSeedling) {
                    // Saved right after this call, while the seedling still stands in its cell and
                    // is shrinking.
                    cell.mSeedling->remove(game::RemoveCause::Boar);
                    eaten = true;
                }
    ASSERT_TRUE(eaten);
    // Clears the ground, so the fading product added next is the only one still lying there.
    for (Product& product : field.mProducts)
        product.mGone = true;
    Product fading(game::rawProduct(crop->mType), 9, field.mPrototype->getProductSprite(), 2, false);
    // The sprite's fade and the product's flag are set together, as the product keeps both.
    fading.mSprite.fadeOut();
    fading.mFading = true;
    field.mProducts.push_back(fading);
    game::ProcessingMachine& machine = crop->mProcessingMachine;
    ASSERT_EQ(machine.mOutput.size(), 1u);
    // mOutput holds positions in mProducts, not the products themselves.
    Product& output = machine.mProducts[static_cast<size_t>(machine.mOutput[0])];
    // Half a second before the end: a lifetime of 10 seconds gives 10000 - 500 = 9500. The three
    // seconds that follow pass the limit, unless loading set the age back to 0.
    output.mElapsed = machine.outputLifetime() * 1000 - 500;

    auto again = makeCrop(CropType::Carrot);
    ASSERT_TRUE(loadCrop(*again, saved(*crop))) << mLog.text();
    const game::ProcessingMachine& reloaded = again->mProcessingMachine;
    ASSERT_EQ(reloaded.mOutput.size(), 1u);
    EXPECT_EQ(reloaded.mProducts[static_cast<size_t>(reloaded.mOutput[0])].mElapsed, output.mElapsed)
        << "the machine's product got its lifetime back";
    // Runs three seconds of game time for the field and the machine alone. The boar is left out so
    // that it cannot eat another seedling and upset the count.
    auto goOn = [&](Crop& c) {
        for (int i = 0; i < 30; ++i) {
            c.mField.update(0.1f, 100);
            c.mProcessingMachine.update(0.1f, 100);
        }
    };
    goOn(*crop);
    goOn(*again);
    // Products that are gone may stay in the list, so the flags are counted and not the entries.
    auto lying = [](const Crop& c) {
        int count = 0;
        for (const Product& product : c.mField.mProducts)
            count += product.mGone ? 0 : 1;
        return count;
    };
    EXPECT_EQ(crop->mField.countLivingSeedlings(), living - 1);
    EXPECT_EQ(again->mField.countLivingSeedlings(), living - 1) << "the eaten seedling came back";
    EXPECT_EQ(lying(*crop), 0);
    EXPECT_EQ(lying(*again), 0) << "the fading product got its lifetime back";
    // Compared with each other and not with a fixed number, since the old product runs out in this
    // time and another may be finished.
    EXPECT_EQ(reloaded.mOutput.size(), machine.mOutput.size());
}

TEST_F(CropStateTest, TheFlagsMustBeExactlyYesOrNo)
{
    writePen(CropType::Apple);
    struct Case {
        SavedCrop saved;
        const char* key;
    };
    // Each case spoils one flag and leaves the rest at valid defaults, so the refusal can only
    // come from that key. Other capitals, another word and an empty value are all refused.
    std::vector<Case> cases(4);
    cases[0].saved.available = "Yes";
    cases[0].key = "Available";
    cases[1].saved.machine = "true";
    cases[1].key = "Has processing machine";
    cases[2].saved.production = "";
    cases[2].key = "Has production increase machine";
    cases[3].saved.resource = "YES";
    cases[3].key = "Has resource reducing machine";
    for (const Case& c : cases) {
        auto crop = makeCrop(CropType::Apple);
        EXPECT_FALSE(loadCrop(*crop, sectionText(CropType::Apple, c.saved))) << c.key;
        // Naming the key proves that loading stopped at the spoiled flag and not for some other
        // reason.
        EXPECT_TRUE(contains("<Crop: load()> In section \"Apple\", key \"" + std::string(c.key) +
                             "\" value is incorrect"))
            << c.key << "\n"
            << mLog.text();
    }
}

TEST_F(CropStateTest, AvailabilityShowsOrHidesThePen)
{
    writePen(CropType::Fish);
    auto bought = loaded(CropType::Fish);
    EXPECT_TRUE(bought->isAvailable());
    EXPECT_TRUE(bought->mMesh->object().enabled);
    SavedCrop notBought;
    notBought.available = "no";
    // Keeps the section consistent, as a crop that is not bought has no palettes.
    notBought.palettes = 0;
    auto other = loaded(CropType::Fish, notBought);
    EXPECT_FALSE(other->isAvailable());
    EXPECT_FALSE(other->mMesh->object().enabled);
}

TEST_F(CropStateTest, ThePaletteCountMakesTheFirstPalettesAvailable)
{
    writePen(CropType::Currant);
    struct Case {
        int saved;
        int available;
    };
    // Counts the game never writes stay within the three palettes.
    for (Case c : {Case{0, 0}, Case{2, 2}, Case{3, 3}, Case{7, 3}, Case{-1, 0}}) {
        SavedCrop saved;
        saved.palettes = c.saved;
        // An empty field, and "no" for every availability entry. Palettes that end up available
        // therefore owe it to the crop's own count.
        saved.blocks = {
            "Thirsty time elapsed=0", "Thirsty value=0", "Thirsty speed=0", "Dying time elapsed=0",
            "Seedlings num=0",        "Products num=0",  "Available=no",    "Available=no",
            "Available=no",           "Available=no"};
        auto crop = loaded(CropType::Currant, saved);
        for (int p = 0; p < 3; ++p)
            EXPECT_EQ(crop->mMagazine.mPalettes[static_cast<size_t>(p)].mAvailable, p < c.available)
                << c.saved;
    }

    // Palettes 1 and 3 bought save a count of 2, which restores palettes 1 and 2.
    auto crop = loaded(CropType::Currant);
    crop->mMagazine.mPalettes[2].setAvailable(true);
    std::string text = saved(*crop);
    // The section stores how many palettes are available, not which ones.
    EXPECT_NE(text.find("Cargo palettes available num=2\n"), std::string::npos);
    auto again = makeCrop(CropType::Currant);
    ASSERT_TRUE(loadCrop(*again, text));
    EXPECT_TRUE(again->mMagazine.mPalettes[1].mAvailable);
    EXPECT_FALSE(again->mMagazine.mPalettes[2].mAvailable);
}

TEST_F(CropStateTest, AnInstalledMachineBringsItsPalette)
{
    writePen(CropType::Sheep);
    SavedCrop saved;
    // Only the key is set and setProcessingMachine() is not called, so loading itself must show
    // the machine, the palette and its boxes.
    saved.machine = "yes";
    auto crop = loaded(CropType::Sheep, saved);
    EXPECT_TRUE(crop->hasProcessingMachine());
    EXPECT_TRUE(crop->mProcessingMachine.mActor->object().enabled);
    const game::CargoPalette& palette = crop->mMagazine.mProcessedPalette;
    EXPECT_TRUE(palette.mAvailable);
    EXPECT_TRUE(palette.mMesh->object().enabled);
    for (const game::CargoBox& box : palette.mBoxes) {
        EXPECT_TRUE(box.mAvailable);
        EXPECT_TRUE(box.mActor->object().enabled);
    }
}

TEST_F(CropStateTest, BoughtUpgradesLowerTheValuesOfTheFieldFileAtEveryLoad)
{
    farm_test::PenLayout layout;
    layout.field.productionMin = 10;
    layout.field.productionMax = 15;
    layout.field.thirstSpeed = 2.0f;
    layout.productionValue = 2;
    layout.resourceValue = 0.5f;
    writePen(CropType::Chicken, layout);
    SavedCrop bought;
    bought.production = "yes";
    bought.resource = "yes";
    auto crop = loaded(CropType::Chicken, bought);
    // Both ends drop by the upgrade's value: 10 - 2 = 8 and 15 - 2 = 13. The thirst speed drops
    // likewise, 2.0 - 0.5 = 1.5, which is exact in floating point.
    EXPECT_EQ(crop->mField.mProductionMin, 8);
    EXPECT_EQ(crop->mField.mProductionMax, 13);
    EXPECT_EQ(crop->mField.mThirstSpeed, 1.5f);
    EXPECT_TRUE(crop->mProductionMachine.mBought);
    EXPECT_TRUE(crop->mResourceMachine.mBought);
    EXPECT_TRUE(crop->mProductionMachine.mActor->object().enabled);
    EXPECT_TRUE(crop->mResourceMachine.mActor->object().enabled);

    // The range and speed are not saved: loading the saved text again lowers the file's values once.
    auto again = makeCrop(CropType::Chicken);
    ASSERT_TRUE(loadCrop(*again, saved(*crop)));
    // Had the lowered values been saved, a second load would lower them again, to 6, 11 and 1.0.
    EXPECT_EQ(again->mField.mProductionMin, 8);
    EXPECT_EQ(again->mField.mProductionMax, 13);
    EXPECT_EQ(again->mField.mThirstSpeed, 1.5f);

    auto plain = loaded(CropType::Chicken);
    // The same pen without upgrades keeps the file's 10, so the lowering depends on the saved
    // flags.
    EXPECT_EQ(plain->mField.mProductionMin, 10);
    EXPECT_FALSE(plain->mProductionMachine.mActor->object().enabled);
    EXPECT_FALSE(plain->mResourceMachine.mActor->object().enabled);
}

TEST_F(CropStateTest, AMissingSectionNamesTheCrop)
{
    writePen(CropType::Wheat);
    auto crop = makeCrop(CropType::Wheat);
    // The section is valid but belongs to another crop, and Wheat's pen exists, so the missing
    // section is the only reason to fail.
    EXPECT_FALSE(loadCrop(*crop, sectionText(CropType::Carrot)));
    EXPECT_TRUE(contains("<Crop: load()> Loading \"Wheat\" crop save data FAILED"));
}

TEST_F(CropStateTest, ASectionThatEndsEarlyFailsOrStopsCleanly)
{
    writePen(CropType::Cow);
    auto source = loaded(CropType::Cow);
    // A busy crop gives each block many entries and so many places to cut.
    play(*source);
    std::string text = saved(*source);
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        // The lines are stored without their newline, which is added again when a cut text is
        // built.
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    // Cut after every entry: the crop's keys and the field and magazine blocks are needed; the
    // machine's and the boar's blocks are restored as far as they go.
    size_t machineBlock = 0;
    size_t entries = 0;
    for (size_t i = 1; i < lines.size(); ++i) {
        // Finds the first key of the machine's block and notes how many entries come before it. If
        // 40 do, machineBlock is 40, the smallest number that must be kept for a load to succeed.
        if (lines[i].rfind("Processing time elapsed=", 0) == 0)
            machineBlock = entries;
        entries += lines[i].empty() ? 0 : 1;
    }
    // Proves the block was found, as the value would otherwise be 0, and that it lies beyond the
    // crop's own five keys.
    ASSERT_GT(machineBlock, 5u);
    for (size_t keep = 0; keep < entries; ++keep) {
        std::string cut;
        size_t taken = 0;
        for (const std::string& line : lines) {
            // Headers and empty lines are copied without being counted, so the section exists even
            // when no entry is kept.
            if (line.empty() || line[0] == '[') {
                cut += line + "\n";
                continue;
            }
            // Counts every entry but copies the first keep of them: with 2, the text ends after
            // the palette count.
            if (taken++ < keep)
                cut += line + "\n";
        }
        auto crop = makeCrop(CropType::Cow);
        // At exactly machineBlock entries the magazine is complete and the machine's block is
        // absent, and the load must already succeed.
        EXPECT_EQ(loadCrop(*crop, cut), keep >= machineBlock) << keep;
    }
    // The log gathers the messages of all the cuts, so it is enough that one of them produced each
    // text.
    EXPECT_TRUE(contains("<Crop: load()> Section \"Cow\" ends at key 1"));
    EXPECT_TRUE(contains("<Crop: load()> Loading save data FAILED"));
}
