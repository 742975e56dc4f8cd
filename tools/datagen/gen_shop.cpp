// The shop screen: one page per crop and one for the trucks, each with its tab, six item
// pictures and six descriptions; the shared markers, overlays, buttons, price board,
// first-visit panel and background.
#include "tools/datagen/art.h"
#include "tools/datagen/catalogue.h"
#include "tools/datagen/generators.h"
#include "tools/datagen/ui.h"

namespace datagen {

namespace {

constexpr Rgba kInk = rgb(0x2B2116);
constexpr int kButtonWidth = 400;
constexpr int kButtonHeight = 150;

void save(Context& c, const std::string& name, const Canvas& k)
{
    c.out.write("Textures/Shop/" + name + ".png", k.png());
}

// A tab is wide enough for a bought crop's two markers side by side in its top right (the new
// one left of the owned one) clear of its picture; its name sits below them.
constexpr int kTabWidth = 290;
constexpr int kTabHeight = 120;

void tab(Context& c, int page)
{
    Canvas k(kTabWidth, kTabHeight);
    drawButton(k, c.text, 2, 2, kTabWidth - 4, kTabHeight - 4, "", page < 9 ? rgb(0xC99A5B) : Palette::blue);
    if (page < 9)
        drawCrop(k, page, 46, 70, 66);
    else
        drawTruck(k, 0, 48, 72, 76);
    const std::string name = page < 9 ? crop(page).name : "Trucks";
    const int size = c.text.fit(Face::SansBold, 32, name, 190);
    c.text.drawCentred(k, Face::SansBold, size, name, 182, 88, rgb(0xFFFFFF), 3, kInk);
    save(c, "Tab " + name, k);
}

void itemFrame(Canvas& k)
{
    drawPaper(k, 0, 0, 200, 150);
}

std::string itemName(int page, int item)
{
    if (page == 9)
        return "Truck " + std::to_string(item + 1);
    const std::string crop = datagen::crop(page).name;
    const char* names[] = {" machine", " booster", " water pump", " pallet 1", " pallet 2", " pallet 3"};
    return crop + names[item];
}

void item(Context& c, int page, int j)
{
    Canvas k(200, 150);
    itemFrame(k);
    const CropInfo& info = crop(page);
    if (page == 9) {
        if (j < 4) {
            drawTruck(k, j, 100, 70, 150);
            c.text.drawCentred(k, Face::SansBold, 22, "TRUCK " + std::to_string(j + 1), 100, 126,
                               rgb(0x3A2A14));
        }
    } else if (j < 3) {
        drawMachine(k, j, info.colour, 92, 74, 120);
        if (j == 0)
            drawProduct(k, page * 2 + 1, 160, 100, 56);
        else
            drawCrop(k, page, 160, 104, 48);
    } else {
        drawPalette(k, info.colour, 96, 68, 130);
        drawProduct(k, page * 2, 150, 40, 50);
        k.circle(34, 118, 20, kInk);
        k.circle(34, 118, 17, rgb(0xFFE27A));
        c.text.drawCentred(k, Face::SansBold, 24, std::to_string(j - 2), 34, 118, kInk);
    }
    save(c, itemName(page, j), k);
}

void description(Context& c, int page, int j)
{
    Canvas k(560, 300);
    drawPaper(k, 0, 0, 560, 300);
    std::string heading, text;
    if (page == 9) {
        const int capacity[] = {6, 8, 10, 12};
        heading = j < 4 ? "Truck " + std::to_string(j + 1) : "";
        text = j == 0 ? "Your first truck: it carries 6 boxes."
                      : "A bigger, faster truck: it carries " + std::to_string(j < 4 ? capacity[j] : 0) +
                            " boxes, so more orders reach the town in one trip.";
    } else {
        const CropInfo& info = crop(page);
        const std::string plural = info.plural;
        switch (j) {
        case 0:
            heading = std::string(info.processed) + " machine";
            text = "Drop " + plural + " into it and it makes " + info.processed +
                   ". The town pays much more for it. Comes with its own pallet.";
            break;
        case 1:
            heading = std::string(info.name) + " booster";
            text = "Your " + plural + " produce sooner: more " + info.raw + " every minute.";
            break;
        case 2:
            heading = "Water pump";
            text = "Your " + plural + " get thirsty more slowly, so you pay less for " +
                   (info.animal ? "food." : "water.");
            break;
        default:
            heading = std::string(info.name) + " pallet " + std::to_string(j - 2);
            text = j == 3
                       ? "The first pallet comes with the crop: four boxes for " + std::string(info.raw) + "."
                       : "Four more boxes for " + std::string(info.raw) +
                             ": bigger orders, fewer lost products.";
            break;
        }
    }
    if (!heading.empty()) {
        const int size = c.text.fit(Face::SerifBold, 40, heading, 500);
        c.text.drawCentred(k, Face::SerifBold, size, heading, 278, 50, rgb(0x7A3A1C));
        c.text.drawWrapped(k, Face::SansBold, 28, text, 278, 90, 490, rgb(0x3A2A14), 1.25f);
    }
    save(c, "About " + itemName(page, j), k);
}

void shared(Context& c)
{
    {
        Canvas k(90, 50);
        k.roundRect(2, 2, 86, 46, 14, kInk);
        k.roundRect(5, 5, 80, 40, 11, rgb(0xFFD23A));
        c.text.drawCentred(k, Face::SansBold, 24, "NEW", 45, 25, rgb(0xD0402E));
        save(c, "New", k);
    }
    {
        Canvas k(110, 50);
        k.roundRect(2, 2, 106, 46, 14, kInk);
        k.roundRect(5, 5, 100, 40, 11, Palette::green);
        drawTick(k, 22, 25, 22, rgb(0xFFFFFF));
        c.text.drawCentred(k, Face::SansBold, c.text.fit(Face::SansBold, 20, "OWNED", 66), "OWNED", 72, 25,
                           rgb(0xFFFFFF));
        save(c, "Owned", k);
    }
    {
        Canvas k(1150, 720);
        drawWoodBoard(k, 0, 0, 1150, 720);
        c.text.drawCentred(k, Face::SerifBold, 72, "Welcome to the shop!", 575, 100, rgb(0xFFE27A), 4, kInk);
        c.text.drawWrapped(
            k, Face::SansBold, 36,
            "After every level you can spend your cash here. Click a tab on the left to open a page, "
            "click an item to read about it, then click BUY. New crops and machines unlock level by "
            "level. UNDO gives back this visit's purchases; BACK TO FARM starts the next level.",
            575, 190, 1000, rgb(0xFFF6DC), 1.3f, 3, kInk);
        c.text.drawCentred(k, Face::SansBold, 34, "Click to start shopping", 575, 640, rgb(0xFFE27A), 3,
                           kInk);
        save(c, "First visit", k);
    }
    // The game stacks the three buttons at the bottom right, each the next one's half height
    // above it: buy and undo reach past the right edge by a fifth and a tenth of their width, the
    // leave button's lowest fifth hangs below the screen, and each reacts 2.5 % of the screen
    // (30 pixels) below its top. So each plate starts 30 pixels down, is well under half the
    // image high (a hovered button rises by 0.13 of it and must not cover the next), and leaves
    // off what lies beyond the screen: the three stand whole, one above the other, each where it
    // reacts, and the top one clear of the price board also where the screen is relatively
    // wider than the design (1280 x 768 scales the art by width, 4 % taller than 1200 lines).
    for (const auto& [name, label, colour, onScreen] :
         {std::tuple{"Leave", "BACK TO FARM", Palette::green, 1.0f},
          std::tuple{"Undo", "UNDO", Palette::orange, 0.9f}, std::tuple{"Buy", "BUY", Palette::blue, 0.8f}}) {
        const float w = kButtonWidth * onScreen;
        Canvas k(kButtonWidth, kButtonHeight);
        drawButton(k, c.text, 4, 30, w - 8, 54, "", colour);
        const int size = c.text.fit(Face::SansBold, 32, label, w - 48);
        c.text.drawCentred(k, Face::SansBold, size, label, w * 0.5f, 53, rgb(0xFFFFFF), 3, shade(colour, 0.4f));
        save(c, name, k);
    }
    { // the game writes the price at (6 %, 10 %) and the cash at (5 %, 69 %) of the screen from its corner
        Canvas k(700, 890);
        drawWoodBoard(k, 0, 0, 700, 890);
        c.text.drawCentred(k, Face::SansBold, 34, "PRICE", 350, 60, rgb(0xFFE27A), 3, kInk);
        drawPlate(k, 96, 102, 520, 86, rgb(0x3B5E2B));
        // The game centres an item's description (560 x 300) at 55 % of the board's width, its
        // top at 33 % of its height: this paper lies just around it.
        drawPaper(k, 95, 284, 580, 320);
        // What the paper holds while no item is chosen: a page's description covers it.
        c.text.drawWrapped(k, Face::SansBold, 30,
                           "Click a picture on the left to read about it. BUY with no picture chosen "
                           "buys the crop of the open tab.",
                           383, 350, 480, rgb(0x6B5233), 1.3f);
        c.text.drawCentred(k, Face::SansBold, 34, "YOUR CASH", 350, 770, rgb(0xFFE27A), 3, kInk);
        drawPlate(k, 80, 808, 540, 80, rgb(0x3B5E2B));
        drawCoin(k, 60, 848, 18);
        save(c, "Price board", k);
    }
    for (const auto& [name, w, h] :
         {std::tuple{"Pallet", 200, 150}, std::tuple{"Machine", 200, 150}, std::tuple{"Tab", kTabWidth, kTabHeight}}) {
        // A dark veil with a small lock in a corner, so the picture and the name stay readable:
        // the tab's in its top right (where an open tab has its marker), an item's bottom right.
        Canvas locked(w, h);
        locked.roundRect(0, 0, float(w), float(h), 16, rgb(0x1A1A1A, 150));
        const bool isTab = std::string(name) == "Tab";
        if (isTab)
            drawLock(locked, w - h * 0.3f, h * 0.3f, h * 0.42f);
        else
            drawLock(locked, w - h * 0.24f, h - h * 0.26f, h * 0.36f);
        save(c, std::string(name) + " locked", locked);
        Canvas buyable(w, h);
        buyable.roundRectOutline(0, 0, float(w), float(h), 16, 10, rgb(0xFFE27A));
        buyable.roundRect(10, 10, float(w - 20), float(h - 20), 10, rgb(0xFFF6A0, 90));
        save(c, std::string(name) + " buyable", buyable);
    }
    {
        Canvas k(1920, 1200);
        k.roundRectGradient(0, 0, 1920, 1200, 0, rgb(0xB98A55), rgb(0x8E6330));
        for (int i = 0; i < 12; ++i)
            k.line(0, 100.0f * i, 1920, 100.0f * i, 4, rgb(0x6E4A22, 140));
        // a shop sign in the free corner below the tabs
        drawWoodBoard(k, 40, 760, 560, 300);
        c.text.drawCentred(k, Face::SerifBold, c.text.fit(Face::SerifBold, 84, "FARM SHOP", 480), "FARM SHOP",
                           314, 860, rgb(0xFFE27A), 5, kInk);
        for (int i = 0; i < 4; ++i)
            drawProduct(k, i * 5 % 18, 130 + i * 120.0f, 975, 90);
        save(c, "Background", k);
    }
}

} // namespace

void generateShop(Context& c)
{
    for (int page = 0; page < 10; ++page) {
        tab(c, page);
        for (int j = 0; j < 6; ++j) {
            item(c, page, j);
            description(c, page, j);
        }
    }
    shared(c);
}

} // namespace datagen
