// The scripted player on the built tree: the first two levels of the real game played headless
// through the screens' input at a fixed seed, against the balance model's figures and bounds,
// so that a change to the rules, the screens or the model that parts them fails here.
#include "framework/scramble_key.h"
#include "tests/data/data_reader.h"
#include "tests/support/temp_dir.h"
#include "tools/balance/balance_game.h"
#include "tools/playthrough/playthrough.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

TEST(DataPlaythrough, TheFirstTwoLevelsPlayedAsTheModelSays)
{
    std::string error;
    const auto rules = balance::loadRules(datatest::gameDir(), std::string(zelc::file::kScrambleKey), error);
    ASSERT_TRUE(rules.has_value()) << error;
    testing_support::TempDir user;
    playthrough::Options options;
    options.gameDir = datatest::gameDir();
    options.userDir = user.path();
    options.seed = 30;
    options.levels = 2;
    std::vector<playthrough::LevelFigures> levels;
    ASSERT_TRUE(playthrough::playLevels(options, *rules, levels, error)) << error;
    const balance::Bounds bounds;
    const balance::Report model = balance::playGame(*rules, bounds, 4, true);
    std::fputs(playthrough::comparisonTable(levels, model).c_str(), stdout);
    ASSERT_EQ(levels.size(), 2u);
    ASSERT_GE(model.levels.size(), 2u);

    for (size_t l = 0; l < levels.size(); ++l) {
        const playthrough::LevelFigures& level = levels[l];
        SCOPED_TRACE("level " + std::to_string(l + 1));
        ASSERT_TRUE(level.won);
        EXPECT_GE(level.cashAtEnd, level.goal);
        EXPECT_GT(level.completed, 0);
        // At most a tenth of the orders fail.
        EXPECT_LE(10 * level.failed, level.completed + level.failed);
        // The game and the model agree on the level's time within a fifth.
        EXPECT_NEAR(level.seconds / model.levels[l].seconds, 1.0f, 0.2f)
            << level.seconds << " s played, " << model.levels[l].seconds << " s modelled";
        EXPECT_GT(level.handsBusy, 0.0f);
        EXPECT_LT(level.handsBusy, 1.0f);
    }
    // Level 1 is the tutorial's: inside the follower's bounds.
    EXPECT_GE(levels[0].seconds, bounds.followerLevel1Min);
    EXPECT_LE(levels[0].seconds, bounds.followerLevel1Max);
    // The shop sold what the plan asked for, at the shop's prices.
    ASSERT_FALSE(levels[1].bought.empty()) << "nothing bought after level 1";
    int spent = 0;
    for (const balance::Purchase& purchase : levels[1].bought)
        spent += purchase.price;
    EXPECT_EQ(levels[1].cashAtStart, levels[0].cashAtEnd - spent);
}

} // namespace
