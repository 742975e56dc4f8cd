// A crop's planting area: grids of cells, each owning one seedling for the whole game; plants
// seedlings when the player buys them, makes them thirsty and lets them die of thirst,
// collects their products onto the ground and keeps its state in the saved game.
#pragma once

#include "framework/cfg_file.h"
#include "game/farm/field/seedling.h"
#include "game/farm/products/product.h"

#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

class CTVActor;
class CTVNode;
class CTVScene;

namespace game {

class EntryWriter;

class Field {
public:
    struct Cell {
        Cell() = default;
        std::unique_ptr<Seedling> mSeedling;
        glm::vec3 mPosition{0.0f}; // the cell's corner in the world
        bool mEmpty = true;
    };

    class Grid {
    public:
        // Builds the cells and gives each its seedling, initialised from the prototype and
        // given its own duplicate of one of the field's models, picked at random.
        Grid(int kind, int type, int rows, int columns, const glm::vec3& spacing,
             std::vector<CTVActor*>& models, const Seedling* prototype, bool rowsAlongX,
             const glm::vec3& columnOffset);
        Grid(const Grid&) = delete;
        Grid& operator=(const Grid&) = delete;

        // Sets every cell's corner from the grid's origin; the first cell lies one spacing
        // before the origin on both horizontal axes.
        void placeCells(const glm::vec3& origin);
        int cellCount() const { return mRows * mColumns; }

        std::vector<std::vector<Cell>> mCells;
        int mRows;
        int mColumns;
        glm::vec3 mSpacing;
        glm::vec3 mColumnOffset;
        std::vector<CTVActor*>& mModels;
        bool mRowsAlongX;
        int mEmptyCount; // as counted by the last Field::update
    };

    Field();
    Field(const Field&) = delete;
    Field& operator=(const Field&) = delete;
    ~Field();

    // Loads the prototype seedling, the seedling models, the grids and the parameters.
    bool load(CTVScene* scene, CTVNode* node, const std::wstring& fieldFile,
              const std::wstring& seedlingFile);
    void addGrid(int rows, int columns, const glm::vec3& origin, const glm::vec3& spacing,
                 const glm::vec3& columnOffset, bool rowsAlongX);

    // One purchase; true when at least one seedling was planted.
    bool plantPlants();
    bool plantAnimals();
    void placePlant(int grid, int row, int column);
    void placeAnimal(int grid, int row, int column);
    // -1 in all three when no cell is empty.
    void getRandomEmptyCell(int& grid, int& row, int& column) const;
    bool getRandomLivingCell(int& grid, int& row, int& column) const;
    int countLivingSeedlings() const;
    bool hasSeedlings() const;

    void update(float dt, int ms);
    void setProductionRange(int min, int max);
    Product* getFirstProduct();
    void drawProducts();
    void drawDebug();
    void pause();
    void resume();
    void setVisible(bool visible);

    // Appends the field's block to the crop's section.
    void save(EntryWriter& out) const;
    // Reads the block back from entry `index`; `next` gets the index after its last entry.
    // False (after restoring what it read) when the section ends inside the block.
    bool loadState(int index, const zelc::file::TCfgFile::Section& section, int& next);

    int mType = -1;
    std::unique_ptr<Seedling> mPrototype;
    int mKind = -1;
    std::vector<CTVActor*> mModels;
    int mPerPurchase = 0;
    int mScaleMin = 100;
    int mScaleMax = 150;
    int mProductionMin = 1;
    int mProductionMax = 3;
    int mSpeedBase = 0;
    int mSeedlingPrice = 13;
    int mThirstIntervalMin = 1;
    int mThirstIntervalMax = 5;
    float mThirstSpeed = 0.1f;
    int mFeedPrice = 11;
    int mDyingInterval = 1;
    std::vector<std::unique_ptr<Grid>> mGrids;
    std::vector<Product> mProducts;
    int mThirstElapsed = 0; // milliseconds
    float mThirst = 0.0f;
    int mThirstInterval = 0; // seconds
    int mDyingElapsed = 0;   // milliseconds

private:
    std::unique_ptr<Seedling> makePrototype() const;
    Cell* cellAt(int grid, int row, int column);
    float plantPeriod(int production) const;
    // Recounts every grid's empty cells from the cells themselves.
    void countEmptyCells();
};

} // namespace game
