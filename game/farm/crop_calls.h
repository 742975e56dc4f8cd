// The few crop operations the town, the storehouse and the truck use, kept behind one seam so
// that they need no more of a crop than this; the farm supplies the implementation.
#pragma once

#include <array>

namespace game {

class Crop;
class Magazine;

using CropArray = std::array<Crop*, 9>;

class CropCalls {
public:
    virtual ~CropCalls() = default;

    virtual bool isAvailable(Crop* crop) = 0;
    virtual bool hasProcessingMachine(Crop* crop) = 0;
    virtual bool hasSeedlings(Crop* crop) = 0;
    virtual Magazine* getMagazine(Crop* crop) = 0;
    // The crop's caught boar sits in its box for the truck.
    virtual bool boarWaitingForTruck(Crop* crop) = 0;
    // Puts a waiting boar back on its path, hidden, with its flags and timers cleared.
    virtual void takeBoar(Crop* crop) = 0;
};

} // namespace game
