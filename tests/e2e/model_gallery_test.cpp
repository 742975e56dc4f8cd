// The model gallery: the farm of the data tree in a real window, each crop posed at its stages and
// seen through the game's own camera resting over its pen, as the play screen shows it, at
// 800 x 600 and 1920 x 1200. Frames go to build/frames/gallery/<width>x<height>/<shot>.png.
// A shot is one row of the table: a name and a pose that places the camera and the models.
#include "framework/cfg_file.h"
#include "framework/scramble_key.h"
#include "framework/screen2d.h"
#include "framework/window.h"
#include "game/farm/crops/crop.h"
#include "game/farm/farm.h"
#include "game/farm/logistics/storehouse.h"
#include "game/farm/logistics/truck.h"
#include "game/farm/view/game_camera.h"
#include "game/farm/view/world.h"
#include "platform/engine/engine.h"
#include "platform/engine/engine_test_hooks.h"
#include "platform/engine/tv_screen2d_immediate.h"
#include "platform/win32/windows.h"
#include "tests/e2e/gl_test_support.h"
#include "tests/e2e/window_support.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using game::CropType;

// The loaded farm with every crop bought and planted, and what a shot's pose needs to set it up.
class Gallery {
public:
    explicit Gallery(CTVEngine& engine) : mEngine(engine) {}

    bool load()
    {
        mWorld = std::make_unique<game::World>(&mScene);
        if (!mWorld->load())
            return false;
        mFarm.mScene = &mScene;
        zelc::file::TCfgFile save;
        if (!save.load(L"Data\\Scripts\\Default.dat", false, std::string(zelc::file::kScrambleKey)) ||
            !mFarm.load(save, nullptr) || !mCamera.load())
            return false;
        for (game::Crop* crop : mFarm.mCrops) {
            if (!crop)
                return false;
            crop->setAvailable(true, false);
            crop->setProcessingMachine(true, false);
            while (crop->plantSeedlings()) {
            }
        }
        // Long enough for every seedling and animal to grow in to its full size.
        run(2000);
        return true;
    }
    void unload()
    {
        mFarm.unload();
        mScene.DestroyAllActors();
        mScene.DestroyAllMeshes();
    }

    game::Crop& crop(CropType type) { return *mFarm.mCrops[static_cast<size_t>(type)]; }

    // The camera where a flight to the crop comes to rest, the crop selected as a click selects it.
    void lookAtCrop(CropType type)
    {
        game::Crop& picked = crop(type);
        mFarm.selectCrop(static_cast<int>(type));
        mCamera.mCamera->SetPosition(picked.mCameraTarget.x, picked.mCameraTarget.y, picked.mCameraTarget.z);
        mCamera.mCamera->SetRotation(mCamera.mRotation.x, mCamera.mRotation.y, mCamera.mRotation.z);
    }
    // The camera anywhere.
    void lookFrom(glm::vec3 position, glm::vec3 rotation)
    {
        mCamera.mCamera->SetPosition(position.x, position.y, position.z);
        mCamera.mCamera->SetRotation(rotation.x, rotation.y, rotation.z);
    }

    // Every living seedling of the crop held at `fraction` of its current animation (a plant's
    // growth), or of animation `animation` when one is given (an animal's stand, walk or eat).
    void holdSeedlings(CropType type, float fraction, int animation = -1)
    {
        for (game::Seedling* seedling : living(type)) {
            CTVActor* actor = seedling->getActor();
            if (animation >= 0)
                actor->SetAnimationID(animation);
            else
                actor->PauseAnimation();
            actor->SetKeyFrame(fraction * actor->GetAnimationLength(actor->GetAnimationID()));
            actor->Update();
        }
    }
    // One product ready at every living seedling, left on the ground until it has faded in.
    void dropProducts(CropType type)
    {
        for (game::Seedling* seedling : living(type))
            seedling->mReadyCount = 1;
        game::Crop& picked = crop(type);
        for (int frame = 0; frame < 90; ++frame)
            picked.mField.update(0.016f, 16);
    }
    // The engine and every crop on for `milliseconds` of the fixed clock.
    void run(int milliseconds)
    {
        for (int elapsed = 0; elapsed < milliseconds; elapsed += 16) {
            tv::test_hooks::advance(mEngine, 16.0f);
            for (game::Crop* crop : mFarm.mCrops)
                crop->update(0.016f, 16);
        }
    }

    // One frame as the play screen draws it without its interface: the scene, then the crops'
    // products on the ground, at the machines and in the boxes.
    void render()
    {
        mEngine.BeginFrame(false);
        mScene.RenderAll(true, true);
        zelc::gScreen2D->beginFrame();
        for (game::Crop* crop : mFarm.mCrops)
            crop->draw();
        zelc::gScreen2D->flushTexts();
        zelc::gScreen2D->mScreen2D->End();
        mEngine.EndFrame();
    }
    // Products of one shot do not lie on in the next.
    void clearProducts()
    {
        for (game::Crop* crop : mFarm.mCrops)
            for (game::Product& product : crop->mField.mProducts) {
                product.mGone = true;
                product.mSprite.mFadeDirection = 0;
            }
    }

    CTVScene mScene;
    game::Farm mFarm;
    game::TCamera mCamera;

private:
    std::vector<game::Seedling*> living(CropType type)
    {
        std::vector<game::Seedling*> found;
        for (const auto& grid : crop(type).mField.mGrids)
            for (auto& row : grid->mCells)
                for (game::Field::Cell& cell : row)
                    if (!cell.mEmpty && cell.mSeedling && cell.mSeedling->getActor())
                        found.push_back(cell.mSeedling.get());
        return found;
    }

    CTVEngine& mEngine;
    std::unique_ptr<game::World> mWorld;
};

struct Shot {
    std::string name;
    std::function<void(Gallery&)> pose;
    // An earlier shot this one must not look like (a stage that does not show), or empty.
    std::string unlike;
};

// A plant crop seen just planted, half grown, ripe, and with its products lying on the ground.
void plantShots(std::vector<Shot>& shots, const std::string& name, CropType type)
{
    auto at = [type](float fraction) {
        return [type, fraction](Gallery& g) {
            g.lookAtCrop(type);
            g.holdSeedlings(type, fraction);
        };
    };
    shots.push_back({name + "-seedling", at(0.05f), ""});
    shots.push_back({name + "-growing", at(0.5f), name + "-seedling"});
    shots.push_back({name + "-ripe", at(0.98f), name + "-growing"});
    shots.push_back({name + "-product",
                     [type](Gallery& g) {
                         g.lookAtCrop(type);
                         g.holdSeedlings(type, 0.1f);
                         g.dropProducts(type);
                     },
                     name + "-seedling"});
}

// An animal crop standing, in mid-stride, with its head down to eat, and with its products.
// Animations 1 to 3 are the field file's ranges (stand, walk, eat).
void animalShots(std::vector<Shot>& shots, const std::string& name, CropType type)
{
    auto at = [type](int animation, float fraction) {
        return [type, animation, fraction](Gallery& g) {
            g.lookAtCrop(type);
            g.holdSeedlings(type, fraction, animation);
        };
    };
    shots.push_back({name + "-standing", at(1, 0.3f), ""});
    shots.push_back({name + "-walking", at(2, 0.25f), name + "-standing"});
    shots.push_back({name + "-eating", at(3, 0.15f), name + "-standing"});
    shots.push_back({name + "-product",
                     [type](Gallery& g) {
                         g.lookAtCrop(type);
                         g.holdSeedlings(type, 0.0f, 1);
                         g.dropProducts(type);
                     },
                     name + "-standing"});
}

// Fish rest under the surface and jump once per product (their only animation, 0).
void fishShots(std::vector<Shot>& shots)
{
    auto at = [](float fraction) {
        return [fraction](Gallery& g) {
            g.lookAtCrop(CropType::Fish);
            g.holdSeedlings(CropType::Fish, fraction, 0);
        };
    };
    shots.push_back({"fish-resting", at(0.0f), ""});
    shots.push_back({"fish-leaving", at(0.2f), "fish-resting"});
    shots.push_back({"fish-jumping", at(0.45f), "fish-leaving"});
    shots.push_back({"fish-product",
                     [](Gallery& g) {
                         g.lookAtCrop(CropType::Fish);
                         g.holdSeedlings(CropType::Fish, 0.0f, 0);
                         g.dropProducts(CropType::Fish);
                     },
                     "fish-resting"});
}

// The middle of a crop's pen: every pen file puts its camera target 24 over and 21 before it.
glm::vec3 penCentre(game::Crop& crop)
{
    return crop.mCameraTarget + glm::vec3(0.0f, -24.0f, 21.0f);
}

// A crop's pen with all three machines bought and every pallet full: the processing machine at
// rest after its start, the production and resource machines working.
void machineShots(std::vector<Shot>& shots, const std::string& name, CropType type)
{
    shots.push_back({name + "-machines",
                     [type](Gallery& g) {
                         game::Crop& crop = g.crop(type);
                         crop.mProductionMachine.setBought(true, crop.mField);
                         crop.mResourceMachine.setBought(true, crop.mField);
                         for (game::CargoPalette* palette :
                              {&crop.mMagazine.mPalettes[0], &crop.mMagazine.mPalettes[1],
                               &crop.mMagazine.mPalettes[2], &crop.mMagazine.mProcessedPalette}) {
                             palette->setAvailable(true);
                             const bool processed = palette == &crop.mMagazine.mProcessedPalette;
                             for (int i = 0; i < 4; ++i)
                                 palette->putProduct(
                                     game::Product(static_cast<int>(type) * 2 + (processed ? 1 : 0)));
                         }
                         g.run(1500);
                         // Caught mid-work, as it looks while it makes the product.
                         game::ProcessingMachine& machine = *crop.getProcessingMachine();
                         machine.mActor->SetAnimationID(machine.mWorkAnimation);
                         machine.mActor->SetKeyFrame(20.0f);
                         machine.mActor->Update();
                         g.lookAtCrop(type);
                     },
                     ""});
    // The same from close by: low over the pallets, and the processing machine's front.
    shots.push_back({name + "-pallets-close",
                     [type](Gallery& g) {
                         const glm::vec3 pen = penCentre(g.crop(type));
                         g.lookFrom(pen + glm::vec3(0.0f, 7.0f, -22.0f), {0.6f, 0.0f, 0.0f});
                     },
                     ""});
    shots.push_back({name + "-machine-close",
                     [type](Gallery& g) {
                         const glm::vec3 pen = penCentre(g.crop(type));
                         g.lookFrom(pen + glm::vec3(12.0f, 5.0f, -22.5f), {0.45f, 0.0f, 0.0f});
                     },
                     ""});
}

// The boar raiding the carrot field, walking and then eating, where a player has to spot it.
void boarShots(std::vector<Shot>& shots)
{
    auto at = [](bool eating) {
        return [eating](Gallery& g) {
            game::Crop& crop = g.crop(CropType::Carrot);
            CTVActor* boar = crop.mBoar.mActor;
            boar->Enable(true);
            boar->SetPath(nullptr); // held where the shot puts it, among the carrots
            const glm::vec3 pen = penCentre(crop);
            boar->SetPosition(pen.x + 3.0f, 0.0f, pen.z - 2.0f);
            boar->SetRotation(0.0f, 0.8f, 0.0f);
            boar->SetAnimationID(eating ? crop.mBoar.mEatAnimation : crop.mBoar.mWalkAnimation);
            boar->SetKeyFrame(eating ? 20.0f : 10.0f);
            boar->Update();
            g.lookAtCrop(CropType::Carrot);
        };
    };
    shots.push_back({"boar-walking", at(false), ""});
    shots.push_back({"boar-eating", at(true), ""});
    shots.push_back({"boar-close",
                     [](Gallery& g) {
                         CTVActor* boar = g.crop(CropType::Carrot).mBoar.mActor;
                         const glm::vec3 at{boar->GetPosition().x, 0.0f, boar->GetPosition().z};
                         g.lookFrom(at + glm::vec3(0.0f, 5.0f, -7.0f), {0.6f, 0.0f, 0.0f});
                     },
                     ""});
    shots.push_back(
        {"boar-home-camera", [](Gallery& g) { g.lookFrom(g.mCamera.mHome, g.mCamera.mRotation); }, ""});
}

// Each of the five trucks by the carrot pen's yard, as the crop's camera sees it arrive.
void truckShots(std::vector<Shot>& shots)
{
    for (int model = 0; model < 5; ++model)
        shots.push_back({"truck-" + std::to_string(model + 1),
                         [model](Gallery& g) {
                             game::Crop& crop = g.crop(CropType::Carrot);
                             crop.mBoar.mActor->Enable(false);
                             const glm::vec3 pen = penCentre(crop);
                             for (size_t i = 0; i < g.mFarm.mStorehouse->mTruck->mModels.size(); ++i) {
                                 CTVActor* truck = g.mFarm.mStorehouse->mTruck->mModels[i].mActor;
                                 truck->Enable(static_cast<int>(i) == model);
                                 truck->SetPath(nullptr);
                                 truck->SetPosition(pen.x + 1.6f, 0.0f, pen.z - 17.0f);
                                 truck->SetRotation(0.0f, 0.4f, 0.0f);
                             }
                             g.lookAtCrop(CropType::Carrot);
                         },
                         model == 0 ? std::string() : "truck-" + std::to_string(model)});
}

// The table. Further rows go at its end.
std::vector<Shot> shots()
{
    std::vector<Shot> all;
    // The whole farm as a new game opens on it, everything bought and planted.
    all.push_back({"farm-home", [](Gallery& g) { g.lookFrom(g.mCamera.mHome, g.mCamera.mRotation); }, ""});
    plantShots(all, "carrot", CropType::Carrot);
    plantShots(all, "apple", CropType::Apple);
    plantShots(all, "currant", CropType::Currant);
    plantShots(all, "tomato", CropType::Tomato);
    plantShots(all, "wheat", CropType::Wheat);
    animalShots(all, "chicken", CropType::Chicken);
    animalShots(all, "cow", CropType::Cow);
    animalShots(all, "sheep", CropType::Sheep);
    fishShots(all);
    const std::pair<const char*, CropType> crops[] = {
        {"apple", CropType::Apple}, {"carrot", CropType::Carrot},   {"chicken", CropType::Chicken},
        {"cow", CropType::Cow},     {"currant", CropType::Currant}, {"fish", CropType::Fish},
        {"sheep", CropType::Sheep}, {"tomato", CropType::Tomato},   {"wheat", CropType::Wheat}};
    for (const auto& [name, type] : crops)
        machineShots(all, name, type);
    boarShots(all);
    truckShots(all);
    return all;
}

struct Size {
    int width, height;
};

class ModelGallery : public testing::TestWithParam<Size> {
protected:
    void SetUp() override
    {
        mSavedDirectory = std::filesystem::current_path();
        ASSERT_TRUE(mWindowClass.registered());
    }
    void TearDown() override { std::filesystem::current_path(mSavedDirectory); }

    testing_support::PlainWindowClass mWindowClass{L"Model Gallery"};
    std::filesystem::path mSavedDirectory;
};

// A frame at half size, kept to compare later shots with.
struct Sample {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
};

Sample sample(const gltest::Picture& picture)
{
    Sample s{picture.width / 2, picture.height / 2, {}};
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) {
            const gltest::Rgb c = gltest::pixel(picture, x * 2, y * 2);
            s.rgb.insert(s.rgb.end(), {uint8_t(c.r), uint8_t(c.g), uint8_t(c.b)});
        }
    return s;
}

// Sample pixels with a channel more than a little apart.
int differingPixels(const Sample& a, const Sample& b)
{
    int differing = 0;
    for (size_t i = 0; i + 2 < a.rgb.size() && i + 2 < b.rgb.size(); i += 3) {
        bool apart = false;
        for (size_t c = 0; c < 3; ++c)
            apart = apart || std::abs(int(a.rgb[i + c]) - int(b.rgb[i + c])) > 12;
        differing += apart ? 1 : 0;
    }
    return differing;
}

// Every shot is drawn, what it frames is the farm with something on it, not a cleared or
// single-coloured screen, and each stage of a crop shows: it does not look like the one before.
TEST_P(ModelGallery, EveryShotIsDrawnFromTheGameCamera)
{
    const Size size = GetParam();
    const std::filesystem::path dir = std::filesystem::path(SORVANE_FRAMES_DIR) / "gallery" /
                                      (std::to_string(size.width) + "x" + std::to_string(size.height));
    std::filesystem::create_directories(dir);
    std::filesystem::current_path(SORVANE_GAME_DIR);
    HWND window = mWindowClass.open(size.width, size.height);
    ASSERT_TRUE(window);
    ShowWindow(window, SW_SHOW);
    {
        CTVEngine engine;
        engine.SetVSync(false);
        ASSERT_TRUE(engine.InitWindowed(window));
        tv::test_hooks::fixFrameTime(engine, 16.0f);
        zelc::gWindow.mVideoMode.mWidth = size.width;
        zelc::gWindow.mVideoMode.mHeight = size.height;
        zelc::gScreen2D = new zelc::TScreen2D;
        zelc::gScreen2D->init();
        std::srand(17);
        {
            Gallery gallery(engine);
            ASSERT_TRUE(gallery.load());
            std::map<std::string, Sample> taken;
            for (const Shot& shot : shots()) {
                SCOPED_TRACE(shot.name);
                shot.pose(gallery);
                gallery.render();
                const std::string path = (dir / (shot.name + ".png")).string();
                ASSERT_TRUE(tv::test_hooks::saveScreenshot(engine, path));
                gallery.clearProducts();
                const gltest::Picture picture = gltest::readPng(path);
                ASSERT_EQ(picture.width, size.width);
                ASSERT_EQ(picture.height, size.height);
                const gltest::Rgb middle = gltest::pixel(picture, size.width / 2, size.height / 2);
                EXPECT_FALSE(gltest::near(middle, gltest::Rgb{0, 0, 0}, 10)) << path;
                int differing = 0;
                for (int y = 0; y < size.height; y += 8)
                    for (int x = 0; x < size.width; x += 8)
                        differing += gltest::near(gltest::pixel(picture, x, y), middle, 12) ? 0 : 1;
                EXPECT_GT(differing, size.width * size.height / 64 / 10) << "a flat picture: " << path;
                const Sample now = sample(picture);
                if (!shot.unlike.empty()) {
                    auto before = taken.find(shot.unlike);
                    ASSERT_NE(before, taken.end()) << shot.unlike << " is not an earlier shot";
                    // A thousandth of the frame: a few seedlings changing shape, not noise.
                    const int apart = differingPixels(now, before->second);
                    EXPECT_GT(apart, size.width * size.height / 4 / 1000)
                        << path << " looks like " << shot.unlike;
                }
                taken[shot.name] = now;
            }
            gallery.unload();
        }
        zelc::gScreen2D->destroy();
    }
    DestroyWindow(window);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ModelGallery, testing::Values(Size{800, 600}, Size{1920, 1200}),
                         [](const testing::TestParamInfo<Size>& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

} // namespace
