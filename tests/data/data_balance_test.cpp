// The balance model on the built tree: level times, paybacks and order sizes within the bounds
// the levels are designed to, so that a data change that breaks the economy fails here.
#include "framework/scramble_key.h"
#include "tests/data/data_reader.h"
#include "tools/balance/balance_game.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

TEST(DataBalance, EveryLevelMeetsItsBoundsForTheModelledPlayers)
{
    std::string error;
    const auto rules = balance::loadRules(datatest::gameDir(), std::string(zelc::file::kScrambleKey), error);
    ASSERT_TRUE(rules.has_value()) << error;
    ASSERT_EQ(rules->goals.size(), 10u);
    const balance::Report report = balance::playGame(*rules);
    for (const std::string& problem : report.problems)
        ADD_FAILURE() << problem;
    if (!report.problems.empty())
        std::fputs(report.text().c_str(), stdout);
}

TEST(DataBalance, TheRulesAreReadAsTheGameReadsThem)
{
    std::string error;
    const auto rules = balance::loadRules(datatest::gameDir(), std::string(zelc::file::kScrambleKey), error);
    ASSERT_TRUE(rules.has_value()) << error;
    EXPECT_EQ(rules->trucks.size(), 5u);
    EXPECT_TRUE(rules->crops[1].startOwned) << "the default game starts with the Carrot crop";
    EXPECT_EQ(rules->crops[1].startPallets, 1);
    for (const balance::CropRules& crop : rules->crops) {
        EXPECT_GT(crop.cells, 0) << crop.name;
        EXPECT_GT(crop.priceRaw, 0) << crop.name;
        if (crop.plant) {
            EXPECT_GT(crop.animationFrames, 0) << crop.name;
        }
    }
    // Every crop's stop is reachable from the storehouse and back.
    balance::RoadRoutes routes(rules->road);
    for (int crop = 0; crop < balance::kCrops; ++crop) {
        const auto out = routes.find(balance::kStorehouseStop, balance::kStorehouseStop, crop);
        ASSERT_TRUE(out.found) << crop;
        EXPECT_GT(out.length, 10.0f) << crop;
        EXPECT_TRUE(routes.find(out.arrivalSide, crop, balance::kStorehouseStop).found) << crop;
    }
}

} // namespace
