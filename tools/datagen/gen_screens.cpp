// Full pictures of the screens: the play screen's four boards, the pause menu's buttons,
// the story pages and the intro image with its three logos.
#include "tools/datagen/art.h"
#include "tools/datagen/catalogue.h"
#include "tools/datagen/generators.h"
#include "tools/datagen/ui.h"

#include <cmath>

namespace datagen {

namespace {

constexpr Rgba kText = rgb(0xFFF6DC);
constexpr Rgba kInk = rgb(0x2B2116);

// The size asked for is an upper limit: fit lowers it until the text is no wider than the canvas
// less 80, which is 820 px on a 900 px board. That leaves 40 px on both sides only if cx is the
// middle of the canvas.
void title(Context& c, Canvas& k, const std::string& text, float cx, float cy, int size, Rgba colour = rgb(0xFFE27A))
{
    size = c.text.fit(Face::SerifBold, size, text, float(k.width()) - 80);
    c.text.drawCentred(k, Face::SerifBold, size, text, cx, cy, colour, 4, kInk);
}

void label(Context& c, Canvas& k, const std::string& text, float x, float top, int size = 40)
{
    c.text.draw(k, Face::SansBold, size, text, x, top + size * 0.8f, kText, 3, kInk);
}

// Each block has its own canvas and writes its own file. The values are left out of the pictures,
// and only the plates that will carry them are drawn.
void boards(Context& c)
{
    {   // level complete: the game writes the four values at 76 % (bonus at 70 %) of the width
        Canvas b(900, 600);
        drawWoodBoard(b, 0, 0, 900, 600);
        title(c, b, "LEVEL COMPLETE!", 450, 95, 68);
        c.text.drawCentred(b, Face::SansBold, 28, "The town is pleased with your farm.", 450, 170, kText, 2, kInk);
        // The plates are 52 px high and the steps are 54, 56 and 54, so gaps of 2, 4 and 2 px stay
        // between them. The last plate ends at 458, just above the button at 468.
        const float top = 0.41f * 600, rows[] = {0, 54, 110, 164};
        const char* labels[] = {"Level time", "Orders delivered", "Orders failed", "Bonus"};
        for (int i = 0; i < 4; ++i) {
            const float w = i == 3 ? 0.70f : 0.76f;
            // Starts 14 px left of the value and ends at 94 % of the width whatever w is: 670 to
            // 846 for the first three rows, 616 to 846 for the bonus.
            drawPlate(b, w * 900 - 14, top + rows[i] - 4, 900 * 0.94f - w * 900 + 14, 52, rgb(0x5E4A2B));
            label(c, b, labels[i], 70, top + rows[i] + 2, 36);
        }
        drawButton(b, c.text, 0.52f * 900, 0.78f * 600, 0.42f * 900, 0.14f * 600 + 6, "CONTINUE", Palette::green, 38);
        c.out.write("Textures/Boards/Level complete.png", b.png());
    }
    {   // the goal: "$ goal" drawn at the centre
        Canvas b(760, 380);
        drawWoodBoard(b, 0, 0, 760, 380);
        title(c, b, "NEXT GOAL", 380, 70, 60);
        c.text.drawCentred(b, Face::SansBold, 28, "Earn this much cash to finish the level:", 380, 138, kText, 2, kInk);
        drawPlate(b, 170, 172, 420, 90, rgb(0x3B5E2B));
        c.text.drawCentred(b, Face::SansBold, 26, "Click anywhere to start", 380, 318, rgb(0xFFE27A), 2, kInk);
        c.out.write("Textures/Boards/Goal.png", b.png());
    }
    {   // finished: the total time at the centre, continue at the right
        Canvas b(900, 600);
        drawWoodBoard(b, 0, 0, 900, 600);
        title(c, b, "YOU DID IT!", 450, 90, 72);
        c.text.drawCentred(b, Face::SansBold, c.text.fit(Face::SansBold, 30, "Every goal reached: the pride of the valley!", 800),
                           "Every goal reached: the pride of the valley!", 450, 165, kText, 2, kInk);
        c.text.drawCentred(b, Face::SansBold, 32, "Your total time", 450, 250, rgb(0xFFE27A), 2, kInk);
        drawPlate(b, 270, 288, 360, 76, rgb(0x3B5E2B));
        // Picks products 0, 4, 8, 12 and 16 and sets them only 30 px apart at size 70, so they
        // overlap into a heap. The remainder by 18 would matter only from a sixth one on, where 20
        // becomes 2.
        for (int i = 0; i < 5; ++i)
            drawProduct(b, i * 4 % 18, 110 + i * 30.0f, 420 + (i % 2) * 20.0f, 70);
        drawButton(b, c.text, 0.70f * 900, 0.78f * 600, 0.24f * 900, 0.14f * 600 + 6, "OK", Palette::green, 40);
        c.out.write("Textures/Boards/Game finished.png", b.png());
    }
    {   // lost: two halves at the bottom, menu on the left and restart on the right
        Canvas b(900, 560);
        drawWoodBoard(b, 0, 0, 900, 560);
        title(c, b, "LEVEL LOST", 450, 90, 72, rgb(0xFF9C7A));
        c.text.drawWrapped(b, Face::SansBold, 32, "Your crops are empty and your cash cannot pay for new seedlings.", 450, 160,
                           720, kText, 1.2f, 2, kInk);
        drawBoarHead(b, 450, 320, 120);
        const float y = 0.78f * 560, h = 0.12f * 560 + 6;
        drawButton(b, c.text, 40, y, 410, h, "MAIN MENU", Palette::orange, 34);
        drawButton(b, c.text, 450, y, 410, h, "TRY AGAIN", Palette::green, 34);
        c.out.write("Textures/Boards/Level lost.png", b.png());
    }
}

// All three buttons share one picture of three 120 px rows. Position alone tells them apart, so
// labels and colours must keep the same order, and the 4 px margins keep neighbours from touching.
void pauseButtons(Context& c)
{
    Canvas atlas(480, 360);
    const char* labels[] = {"CONTINUE", "SAVE GAME", "QUIT TO MENU"};
    const Rgba colours[] = {Palette::green, Palette::blue, Palette::orange};
    for (int i = 0; i < 3; ++i)
        drawButton(atlas, c.text, 8, i * 120.0f + 4, 464, 112, labels[i], colours[i], 44);
    c.out.write("Textures/Pause/Pause buttons.png", atlas.png());
}

// Measures are shares of w and h, so the same scene fits the story page's 920 x 330 and the
// intro's 984 x 728. The corners are cut by multiplying the alpha of each pixel by that of a
// rounded mask.
void landscape(Canvas& k, float x, float y, float w, float h, uint32_t sky)
{
    // Drawn apart and cut to a rounded frame, so the hills stay inside the picture.
    Canvas view{int(w), int(h)};
    view.roundRectGradient(0, 0, w, h, 0, rgb(sky), rgb(0xDDF2FF));
    view.ellipse(w * 0.25f, h * 0.78f, w * 0.45f, h * 0.25f, rgb(0x6DB24C));
    view.ellipse(w * 0.8f, h * 0.8f, w * 0.4f, h * 0.22f, rgb(0x5E9E48));
    view.fillRect(0, h * 0.8f, w, h * 0.2f, rgb(0x79BE55));
    Canvas mask{int(w), int(h)};
    mask.roundRect(0, 0, w, h, 20, rgb(0xFFFFFF));
    for (int yy = 0; yy < int(h); ++yy)
        for (int xx = 0; xx < int(w); ++xx) {
            Rgba p = view.at(xx, yy);
            // Full cover gives 255 * 255 / 255 = 255 and keeps the pixel; 0 removes it, and values
            // between soften the edge. Multiplying comes first because dividing a partial mask
            // value by 255 in whole numbers would give 0.
            p.a = uint8_t(p.a * mask.at(xx, yy).a / 255);
            view.set(xx, yy, p);
        }
    k.blit(view, int(x), int(y));
}

void storyPages(Context& c)
{
    struct Page {
        const char* heading;
        const char* text;
    };
    const Page pages[3] = {
        {"Grandfather's farm",
         "Grandfather has left you his old farm below the green hills. The fields lie quiet, but the town down "
         "the road is hungry for fresh food."},
        {"A fresh start",
         "Plant and raise, then load the boxes for the town's orders. Keep the wild boars out, water your crops "
         "and grow the farm one crop at a time."},
        {"The finest farm in the valley",
         "Every pen is full, the truck never rests and the whole town buys from you. Well done, farmer, and "
         "thank you for playing!"},
    };
    for (int p = 0; p < 3; ++p) {
        Canvas k(1024, 700, rgb(0x2B2116));
        drawPaper(k, 12, 12, 1000, 676);
        landscape(k, 52, 52, 920, 330, p == 2 ? 0xF6C56A : 0x7EC8F0);
        // The sun and all that follows is drawn on the page itself, after the landscape was cut,
        // so the frame does not clip it: coordinates have to stay within 52 to 972 across and 52
        // to 382 down.
        drawSun(k, 880, 110, 38);
        drawCloud(k, 260, 110, 160);
        drawCloud(k, 620, 90, 120);
        if (p == 0) {
            drawBarn(k, 620, 270, 220);
            drawTree(k, 200, 340, 150, 0x4E9E3A);
            drawTree(k, 300, 345, 110, 0x67B548);
            drawCrop(k, 1, 800, 320, 70);
        } else if (p == 1) {
            k.fillRect(52, 330, 920, 28, rgb(0xB98E5A));
            drawTruck(k, 0, 520, 300, 260);
            drawCrop(k, 2, 180, 300, 90);
            drawCrop(k, 3, 820, 290, 100);
            drawBoarHead(k, 330, 320, 60);
        } else {
            for (int i = 0; i < 9; ++i)
                drawCrop(k, i, 120 + i * 98.0f, 300 + (i % 2) * 20.0f, 82);
            drawBarn(k, 520, 200, 160);
        }
        const int size = c.text.fit(Face::SerifBold, 54, pages[p].heading, 900);
        c.text.drawCentred(k, Face::SerifBold, size, pages[p].heading, 512, 440, rgb(0x7A3A1C));
        // The heading shrinks to fit but this text keeps its size. Lines are 32 * 1.3 = 41.6 px
        // apart from y 480 and the footer stays at 650, so there is room for about three lines.
        c.text.drawWrapped(k, Face::Serif, 32, pages[p].text, 512, 480, 860, rgb(0x3A2A14), 1.3f);
        c.text.drawCentred(k, Face::SansBold, 22, "Click to continue", 512, 650, rgb(0x8A6A44));
        c.out.write("Images/Story " + std::to_string(p + 1) + ".png", k.png());
    }
}

// Three logos cut from one image by their rectangles (x, y, width, height):
// the title (446, 0, 1024, 768), the studio mark (1, 1, 446, 633), the motto (0, 772, 800, 400).
void intro(Context& c)
{
    // Each logo is drawn on a canvas of its own size in local coordinates and then copied to its
    // rectangle. The furthest right and bottom ends, 1470 and 1172, set the least size of this
    // image.
    Canvas img(1472, 1176);
    {
        Canvas t(1024, 768);
        landscape(t, 20, 20, 984, 728, 0x7EC8F0);
        drawSun(t, 820, 170, 80);
        drawCloud(t, 260, 150, 260);
        drawBarn(t, 760, 520, 300);
        drawTree(t, 160, 640, 230, 0x4E9E3A);
        drawCrop(t, 1, 420, 640, 110);
        drawCrop(t, 3, 560, 630, 120);
        c.text.drawCentred(t, Face::SerifBold, 170, "SORVANE", 512, 330, rgb(0xFFE27A), 8, kInk);
        c.text.drawCentred(t, Face::SansBold, 44, "A farm of your own", 512, 450, rgb(0xFFFFFF), 4, kInk);
        img.blit(t, 446, 0);
    }
    {
        Canvas s(446, 633);
        s.roundRect(10, 10, 426, 613, 40, rgb(0x2F6B2A));
        s.roundRectOutline(10, 10, 426, 613, 40, 8, rgb(0xFFE27A));
        s.circle(223, 230, 140, rgb(0xFFF6DC));
        s.line(223, 330, 223, 200, 16, rgb(0x3F8F35));
        // Both leaves start on the stem at x 223, at y 220 and 200, so they must move with it.
        std::vector<Point> leaf1{{223, 220}, {150, 160}, {110, 190}, {170, 235}};
        std::vector<Point> leaf2{{223, 200}, {300, 130}, {340, 165}, {280, 215}};
        s.polygon(leaf1, rgb(0x4CAF3A));
        s.polygon(leaf2, rgb(0x67B548));
        s.ellipse(223, 340, 110, 22, rgb(0x8A5A32));
        c.text.drawCentred(s, Face::SansBold, 40, "made by", 223, 440, rgb(0xFFF6DC), 2, kInk);
        c.text.drawCentred(s, Face::SerifBold, 52, "the Sorvane", 223, 505, rgb(0xFFE27A), 3, kInk);
        c.text.drawCentred(s, Face::SerifBold, 52, "team", 223, 565, rgb(0xFFE27A), 3, kInk);
        // This rectangle ends at x 447 and the title's begins at 446, so they share one column.
        // The mark starts 10 px in from its edge and the title 20, which keeps either from showing
        // in the other's cut.
        img.blit(s, 1, 1);
    }
    {
        Canvas m(800, 400);
        drawWoodBoard(m, 20, 40, 760, 320);
        c.text.drawCentred(m, Face::SerifBold, 64, "Grow. Harvest.", 400, 150, rgb(0xFFE27A), 4, kInk);
        c.text.drawCentred(m, Face::SerifBold, 64, "Deliver.", 400, 240, rgb(0xFFE27A), 4, kInk);
        for (int i = 0; i < 4; ++i)
            drawProduct(m, i * 5 % 18, 150 + i * 166.0f, 310, 60);
        img.blit(m, 0, 772);
    }
    c.out.write("Images/Intro.png", img.png());
}

} // namespace

// No call needs the result of another; each writes its own files.
void generateScreens(Context& c)
{
    boards(c);
    pauseButtons(c);
    storyPages(c);
    intro(c);
}

} // namespace datagen
