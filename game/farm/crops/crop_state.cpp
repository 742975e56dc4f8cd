// Crop: its section of the saved game, written and read by position.
#include "game/farm/crops/crop.h"

#include "framework/debug_log.h"
#include "game/farm/saved/entry_reader.h"
#include "game/farm/saved/entry_writer.h"
#include "game/farm/support/engine_values.h"

#include <algorithm>

namespace game {

using zelc::TDebugLog;
using zelc::file::TCfgFile;

namespace {

// Counts from 0: availability, the palette count and the three machine answers take entries 0 to
// 4, so the field's block starts at 5. An entry added before the field in save() has to raise this
// number as well.
constexpr int fieldBlockEntry = 5;

// One "yes" or "no" entry: false, logged, for anything else and for a section that ends first.
bool readYesNo(EntryReader& reader, bool& value)
{
    const std::string* text = reader.next();
    if (!text) {
        TDebugLog::instance()->write("<Crop: load()> Section \"%s\" ends at key %d",
                                     reader.section().mName.c_str(), static_cast<int>(reader.position()));
        return false;
    }
    // The match is exact, so "Yes" is refused like any other word, and value keeps what the caller
    // put in it.
    if (*text == "yes" || *text == "no") {
        value = *text == "yes";
        return true;
    }
    TDebugLog::instance()->write("<Crop: load()> In section \"%s\", key \"%s\" value is incorrect",
                                 reader.section().mName.c_str(), reader.lastKey().c_str());
    return false;
}

} // namespace

// Entries are applied as they are read, so a false result can leave the crop partly loaded: a
// section that ends after its first entry has already set the availability.
bool Crop::loadState(TCfgFile& save)
{
    std::string section = name();
    TCfgFile::Section* state = save.getSection(section);
    if (!state) {
        TDebugLog::instance()->write("<Crop: load()> Loading \"%s\" crop save data FAILED", section.c_str());
        return false;
    }
    EntryReader reader(*state);

    bool available = false;
    if (!readYesNo(reader, available))
        return false;
    mAvailable = available;
    if (mMesh)
        mMesh->Enable(available);

    int palettes = reader.nextInt();
    if (reader.failed()) {
        TDebugLog::instance()->write("<Crop: load()> Section \"%s\" ends at key %d", state->mName.c_str(),
                                     static_cast<int>(reader.position()));
        return false;
    }
    // The game writes 0 to 3; nothing beyond the three raw palettes is touched.
    palettes = std::clamp(palettes, 0, static_cast<int>(mMagazine.mPalettes.size()));
    // The saved number says how many palettes are available, not which ones, so they are turned on
    // from the front.
    for (int p = 0; p < palettes; ++p)
        mMagazine.mPalettes[static_cast<size_t>(p)].setAvailable(true);

    bool machine = false;
    if (!readYesNo(reader, machine))
        return false;
    setProcessingMachine(machine, false);

    bool production = false;
    if (!readYesNo(reader, production))
        return false;
    mProductionMachine.setBought(production, mField);

    bool resource = false;
    if (!readYesNo(reader, resource))
        return false;
    mResourceMachine.setBought(resource, mField);

    // Carries the position from block to block. The field sets it through the reference, the
    // magazine and the processing machine return it, and the boar starts from the last value, so
    // the calls must keep the order used in save().
    int next = fieldBlockEntry;
    mField.loadState(fieldBlockEntry, *state, next);
    next = mMagazine.load(*state, next);
    // A negative position is the magazine's sign of failure and must not go on to the processing
    // machine as a place to read from.
    if (next < 0) {
        TDebugLog::instance()->write("<Crop: load()> Loading save data FAILED");
        return false;
    }
    next = mProcessingMachine.loadState(*state, next);
    mBoar.load(*state, next);
    return true;
}

// The order of the calls is the format: loadState() takes the first five entries one after another
// and then hands on a running position. Moving a line here without moving its counterpart there
// makes old and new saves read wrongly.
void Crop::save(EntryWriter& out) const
{
    // Flags of yes, no, yes give 2, which loadState() turns into palettes 0 and 1.
    int palettes = 0;
    for (const CargoPalette& palette : mMagazine.mPalettes)
        palettes += palette.mAvailable ? 1 : 0;
    out.section(name());
    out.yesNo("Available", mAvailable);
    out.entry("Cargo palettes available num", palettes);
    out.yesNo("Has processing machine", hasProcessingMachine());
    out.yesNo("Has production increase machine", mProductionMachine.mBought);
    out.yesNo("Has resource reducing machine", mResourceMachine.mBought);
    mField.save(out);
    mMagazine.save(out);
    mProcessingMachine.save(out);
    mBoar.save(out);
}

} // namespace game
