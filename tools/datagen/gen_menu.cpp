// The menu screen: background with the player's name plate, the buttons of the ten sliding
// panels, the how-to-play picture, the new-game question and the best-times drawer.
#include "tools/datagen/art.h"
#include "tools/datagen/catalogue.h"
#include "tools/datagen/generators.h"
#include "tools/datagen/ui.h"

#include <algorithm>

namespace datagen {

namespace {

constexpr Rgba kInk = rgb(0x2B2116);
// The menu hangs its panels from 1 % above the screen's top edge, and each sprite of a panel
// slides 3 % of its height under the one above: every panel sprite leaves its top 14 pixels
// (more than 1 % of the 1200 design lines) transparent, so none is ever cut.
constexpr float kPanelTop = 14.0f;
constexpr float kVolumeRowWidth = 620;

// The name goes into the path unchanged, spaces and capitals included, so two pictures with one
// name would share a path.
void save(Context& c, const std::string& name, const Canvas& k)
{
    c.out.write("Textures/Menu/" + name + ".png", k.png());
}

void button(Context& c, const std::string& file, const std::string& label, Rgba colour, int w = 420,
            int h = 110)
{
    Canvas k(w, h);
    drawButton(k, c.text, 4, kPanelTop, float(w - 8), float(h) - kPanelTop - 2, label, colour, int(h * 0.36f));
    save(c, file, k);
}

void plate(Context& c, const std::string& file, int w, int h, Rgba colour)
{
    // The game writes a plate's text with its top at 45 % of the height: the plate lies around it.
    Canvas k(w, h);
    drawButton(k, c.text, 4, kPanelTop, float(w - 8), float(h) - kPanelTop - 2, "", colour);
    drawPlate(k, 20, kPanelTop + 8, float(w - 40), float(h) - kPanelTop - 18, shade(colour, 0.5f));
    save(c, file, k);
}

void background(Context& c)
{
    Canvas k(1920, 1200);
    k.roundRectGradient(0, 0, 1920, 1200, 0, rgb(0x7EC8F0), rgb(0xDDF2FF));
    drawSun(k, 1700, 160, 90);
    drawCloud(k, 1300, 220, 300);
    drawCloud(k, 600, 120, 220);
    k.ellipse(400, 1050, 900, 330, rgb(0x6DB24C));
    k.ellipse(1550, 1080, 800, 300, rgb(0x5E9E48));
    k.fillRect(0, 1000, 1920, 200, rgb(0x79BE55));
    drawBarn(k, 1720, 930, 300);
    drawTree(k, 1250, 960, 260, 0x4E9E3A);
    drawTree(k, 1820, 990, 200, 0x67B548);
    for (int i = 0; i < 5; ++i)
        drawCrop(k, i * 2, 180 + i * 150.0f, 1060 + (i % 2) * 30.0f, 110);
    const int titleSize = c.text.fit(Face::SerifBold, 150, "SORVANE", 820);
    c.text.drawCentred(k, Face::SerifBold, titleSize, "SORVANE", 1450, 700, rgb(0xFFE27A), 8, kInk);
    c.text.drawCentred(k, Face::SansBold, 40, "A farm of your own", 1450, 800, rgb(0xFFFFFF), 3, kInk);
    // The current player's name is written at 51.5 % across and 41 % down; the board starts
    // below the players' panel, whose five rows reach 34.8 % down (36.3 % at 1280 x 768, which
    // scales by width), so its caption goes under the name.
    drawWoodBoard(k, 760, 440, 460, 180);
    c.text.drawCentred(k, Face::SansBold, 28, "PLAYER", 990, 582, rgb(0xFFE27A), 2, kInk);
    drawPlate(k, 800, 478, 380, 80, rgb(0x3B5E2B));
    save(c, "Background", k);
}

void information(Context& c)
{
    Canvas k(1100, 800);
    drawPaper(k, 0, kPanelTop, 1100, 800 - kPanelTop);
    c.text.drawCentred(k, Face::SerifBold, 64, "How to play", 550, 80, rgb(0x7A3A1C));
    const char* lines[] = {
        "Buy seedlings or animals for a crop with BUY, and give them water or food before they dry up.",
        "Drag what they produce onto the pallets by the road; a machine turns it into a dearer product.",
        "The town orders boxes: the truck fetches full boxes and the town pays for every order.",
        "Click wild boars to catch them: the truck takes them away for a bounty.",
        "Reach the cash goal to finish the level, then buy new crops and machines in the shop.",
        "Right mouse button: move the view. Wheel: zoom. Crop icons: fly to a crop. Esc: pause.",
    };
    // Each line's picture shows what the line is about.
    const auto mouse = [&](float cx, float cy) {
        k.roundRect(cx - 24, cy - 36, 48, 72, 22, kInk);
        k.roundRect(cx - 20, cy - 32, 40, 64, 19, rgb(0xF2F2F2));
        k.roundRect(cx + 1, cy - 31, 18, 28, 8, rgb(0xE0402B)); // the right button, which moves the view
        k.fillRect(cx - 1.5f, cy - 32, 3, 30, kInk);
        k.roundRect(cx - 4, cy - 24, 8, 14, 4, kInk);
    };
    float y = 146;
    for (int i = 0; i < 6; ++i) {
        const float cx = 90, cy = y + 40;
        switch (i) {
        case 0:
            drawCrop(k, 1, cx, cy, 80);
            break;
        case 1:
            drawPalette(k, 0xC99A5B, cx, cy, 80);
            break;
        case 2:
            drawTruck(k, 0, cx, cy, 90);
            break;
        case 3:
            drawBoarHead(k, cx, cy, 80);
            break;
        case 4:
            drawCoin(k, cx, cy, 32);
            break;
        default:
            mouse(cx, cy);
            break;
        }
        y = c.text.drawWrapped(k, Face::SansBold, 30, lines[i], 610, y, 880, rgb(0x3A2A14), 1.2f) + 18;
    }
    c.text.drawCentred(k, Face::SansBold, 26, "Click to close", 550, 760, rgb(0x8A6A44));
    save(c, "Information", k);
}

void volumeRow(Context& c, const std::string& file, const std::string& label)
{
    // The game writes the volume centred at 70 % across, its top at 40 % down; its buttons are
    // circles at 62 % and 78 % across and 58 % down that take clicks 20 pixels around their
    // centres. The row is wide enough that "10" stands clear of both circles.
    constexpr float w = kVolumeRowWidth, h = 120;
    Canvas k{int(w), int(h)};
    drawButton(k, c.text, 4, kPanelTop, w - 8, h - kPanelTop - 2, "", Palette::blue);
    c.text.draw(k, Face::SansBold, 40, label, 36, 80, rgb(0xFFFFFF), 3, shade(Palette::blue, 0.4f));
    k.roundRect(0.7f * w - 30, 0.4f * h - 2, 60, 46, 10, rgb(0x1E4A78));
    for (const auto& [x, sign] : {std::pair{0.62f * w, "-"}, std::pair{0.78f * w, "+"}}) {
        k.circle(x, 0.58f * h, 16, kInk);
        k.circle(x, 0.58f * h, 13, rgb(0xFFE27A));
        c.text.drawCentred(k, Face::SansBold, 28, sign, x, 0.58f * h - 1, kInk);
    }
    save(c, file, k);
}

void drawer(Context& c)
{
    Canvas k(900, 640);
    drawWoodBoard(k, 0, 0, 900, 640);
    k.roundRect(300, 8, 300, 50, 14, rgb(0x5E4A2B));
    c.text.drawCentred(k, Face::SansBold, 32, "BEST TIMES", 450, 34, rgb(0xFFE27A), 2, kInk);
    drawPlate(k, 50, 70, 800, 540, rgb(0x3B5E2B));
    save(c, "Best times", k);
}

} // namespace

void generateMenu(Context& c)
{
    background(c);
    button(c, "Play", "PLAY", Palette::green);
    button(c, "Options", "OPTIONS", Palette::blue);
    button(c, "Players", "PLAYERS", Palette::blue);
    button(c, "How to play", "HOW TO PLAY", Palette::blue);
    button(c, "Quit", "QUIT", Palette::orange);
    button(c, "Volume", "VOLUME", Palette::blue);
    button(c, "Screen size", "SCREEN SIZE", Palette::blue);
    button(c, "Quality", "QUALITY", Palette::blue);
    // Five rows hang above the background's player board.
    plate(c, "Row", 420, 88, Palette::wood);
    button(c, "Select", "SELECT", Palette::green, 360, 100);
    button(c, "Delete", "DELETE", Palette::red, 360, 100);
    button(c, "New player", "NEW PLAYER", Palette::orange, 420, 100);
    plate(c, "Name field", 420, 100, Palette::wood);
    button(c, "Confirm", "OK", Palette::green, 420, 100);
    button(c, "Quality low", "LOW QUALITY", Palette::blue, 360, 100);
    button(c, "Quality medium", "MEDIUM QUALITY", Palette::blue, 360, 100);
    button(c, "Quality high", "HIGH QUALITY", Palette::blue, 360, 100);
    information(c);
    volumeRow(c, "Music volume", "Music");
    volumeRow(c, "Effects volume", "Effects");
    {
        Canvas q(520, 140);
        drawBubble(q, 0, kPanelTop, 520, 140 - kPanelTop, rgb(0xFFF8E4), 0);
        c.text.drawWrapped(q, Face::SansBold, 30, "Your game is finished. Start a new game?", 258, 30, 460,
                           rgb(0x3A2A14));
        save(c, "New game question", q);
    }
    button(c, "Yes", "YES", Palette::green, 360, 100);
    button(c, "No", "NO", Palette::red, 360, 100);
    {
        // It stands right of the name field, which at 4:3 leaves it an eighth of the screen.
        Canvas w(200, 110);
        drawBubble(w, 0, 0, 200, 110, rgb(0xFFE0D6), 0);
        c.text.drawWrapped(w, Face::SansBold, 28, "That name is taken!", 98, 16, 180, rgb(0xA02A1A));
        save(c, "Name taken", w);
    }
    drawer(c);
}

} // namespace datagen
