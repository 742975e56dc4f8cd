// One pen of the farm, a plant plot or an animal enclosure: its scene node and model, field,
// machines, magazine and boar, loaded from its pen file and its section of the saved game, and
// driven by the farm, the play state, the shop and the tutorial through its virtual operations.
#pragma once

#include "framework/cfg_file.h"
#include "game/farm/boar/boar.h"
#include "game/farm/crops/crop_catalogue.h"
#include "game/farm/field/field.h"
#include "game/farm/machines/processing_machine.h"
#include "game/farm/machines/production_machine.h"
#include "game/farm/machines/resource_machine.h"
#include "game/farm/products/magazine.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <string>

class CTVMesh;
class CTVNode;
class CTVScene;

namespace game {

class EntryWriter;
class SoundPlayer;

class Crop {
public:
    Crop(CropType type, CropKind kind, CTVScene* scene);
    Crop(const Crop&) = delete;
    Crop& operator=(const Crop&) = delete;

    virtual ~Crop();
    // Builds the pen from its pen file, then restores the crop's section of the saved game.
    virtual bool load(zelc::file::TCfgFile& save, SoundPlayer* soundPlayer);
    // Drags products with the mouse (screen percent); a press first tries to catch the boar.
    virtual void onMouse(const glm::vec2& position, const glm::vec2& movement, bool pressed, bool released);
    virtual void update(float dt, int ms);
    // The 2D sprites of the products on the ground, at the machine and in the boxes.
    virtual void draw();
    // A box around every cell of the field.
    virtual void drawDebug();
    virtual void release();
    // The pen model's position in the world.
    virtual glm::vec3 getPosition();
    virtual glm::vec3 getRotation();
    virtual CropType getType() const;
    virtual CropKind getKind() const;
    // Bought or not; the pen model is shown either way. The indicator is only ever set here.
    virtual void setAvailable(bool available, bool showIndicator);
    virtual bool isAvailable() const;
    // Shows the crop's contents while it is selected; its boar raids only while it is not.
    virtual void setSelected(bool selected);
    virtual bool isSelected() const;
    // Installs or removes the processing machine, with the processed-product palette.
    virtual void setProcessingMachine(bool installed, bool showIndicator);
    virtual bool hasProcessingMachine() const;
    virtual ProcessingMachine* getProcessingMachine();
    // One purchase of seedlings; false when nothing could be planted.
    virtual bool plantSeedlings();
    virtual bool hasSeedlings() const;
    virtual bool hasProducts() const;
    virtual Product* getFirstProduct();
    virtual int getSeedlingPrice() const;
    virtual float getThirst() const;
    // Quenches a thirst of at least 1; false (nothing changed) below that.
    virtual bool feed();
    virtual int getFeedPrice() const;
    virtual Magazine* getMagazine();

    // Appends the crop's section of the saved game.
    void save(EntryWriter& out) const;
    // True when the two rectangles (left, top, right, bottom) share an area; touching is not enough.
    static bool rectsOverlap(float left1, float top1, float right1, float bottom1, float left2, float top2,
                             float right2, float bottom2);
    void pauseAnimations();
    void resumeAnimations();

    // The crop's name from the catalogue, as its section and pen file name it.
    std::string name() const;

    SoundPlayer* mSoundPlayer = nullptr;
    CTVScene* mScene;
    CTVNode* mNode = nullptr;
    CTVMesh* mMesh = nullptr;
    int mType;
    bool mAvailable = false;
    bool mSelected = true;
    bool mShowIndicator = false;
    glm::vec3 mCameraTarget{0.0f};
    float mPenSize = 0.0f; // read from the pen file and kept; nothing uses it
    Field mField;
    ProcessingMachine mProcessingMachine;
    ProductionMachine mProductionMachine;
    ResourceMachine mResourceMachine;
    Magazine mMagazine;
    Boar mBoar;
    int mDraggedProduct = -1;
    bool mDraggingMachineProduct = false;

private:
    bool loadPen(const zelc::file::TCfgFile::Section& pen);
    bool loadPalettes(const zelc::file::TCfgFile::Section& pen);
    bool loadBoar(const zelc::file::TCfgFile::Section& pen);
    bool loadState(zelc::file::TCfgFile& save);
    void playEffect(int index) const;
    void showMachineWhenIdle();
    // The dragged product's sprite, or null when the drag lost its product.
    zelc::tv3du::TSprite* draggedSprite();
    int draggedMachineSlot() const;
    void dropGroundProduct();
    void dropMachineProduct();
};

} // namespace game
