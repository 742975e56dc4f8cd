// The level's scenery: the meshes and animated actors that "World.dat" places around the farm,
// all attached to one scene-graph node of the play screen's scene, which owns them.
#pragma once

class CTVNode;
class CTVScene;

namespace game {

class World {
public:
    explicit World(CTVScene* scene);

    // Creates every object of the world file in file order; false at the first fault, with
    // the objects made so far left in the scene.
    bool load();

    CTVScene* mScene;
    CTVNode* mNode = nullptr;
};

} // namespace game
