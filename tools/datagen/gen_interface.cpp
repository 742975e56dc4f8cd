// Textures of the play screen: product pictures, crop icons, gauges, buttons, money panel,
// order cards and the tutorial's hints. Sizes are design pixels (1920 x 1200); the sprite
// scripts in data/ cut these pictures with the same numbers.
#include "tools/datagen/art.h"
#include "tools/datagen/catalogue.h"
#include "tools/datagen/generators.h"
#include "tools/datagen/ui.h"

#include <cmath>

namespace datagen {

namespace {

void save(Context& c, const std::string& relative, const Canvas& canvas)
{
    c.out.write(relative, canvas.png());
}

// 18 product pictures in a 6 x 3 grid of cells of `cell` pixels, product p at (p % 6, p / 6).
Canvas productAtlas(int cell)
{
    Canvas atlas(cell * 6, cell * 3);
    for (int p = 0; p < kProductCount; ++p) {
        Canvas one(cell, cell);
        drawProduct(one, p, cell * 0.5f, cell * 0.5f, cell * 0.9f);
        one.dropShadow(2, 3, 2, 90);
        atlas.blit(one, (p % 6) * cell, (p / 6) * cell);
    }
    return atlas;
}

void cropIcons(Context& c)
{
    Canvas icons(160 * kCropCount, 140);
    Canvas raid(160, 140);
    for (int i = 0; i < kCropCount; ++i) {
        const CropInfo& info = crop(i);
        Canvas icon(160, 140);
        icon.roundRect(2, 2, 156, 136, 20, Palette::ink);
        const Rgba back = info.animal ? rgb(0x8FD16A) : rgb(0xC99A5B);
        icon.roundRectGradient(6, 6, 148, 128, 17, shade(back, 1.2f), shade(back, 0.85f));
        drawCrop(icon, i, 66, 60, 92);
        icon.roundRect(8, 104, 118, 28, 10, rgb(0x000000, 120));
        const int size = c.text.fit(Face::SansBold, 22, info.name, 110);
        c.text.drawCentred(icon, Face::SansBold, size, info.name, 67, 118, rgb(0xFFFFFF), 2, Palette::ink);
        icons.blit(icon, i * 160, 0);
    }
    save(c, "Textures/Interface/Crop icons.png", icons);

    raid.roundRect(2, 2, 156, 136, 20, rgb(0xD0402E, 110));
    raid.roundRectOutline(2, 2, 156, 136, 20, 6, rgb(0xE8321E));
    drawBoarHead(raid, 104, 44, 70);
    raid.roundRect(10, 78, 92, 30, 10, rgb(0xE8321E));
    c.text.drawCentred(raid, Face::SansBold, 22, "BOAR!", 56, 93, rgb(0xFFFFFF), 2, Palette::ink);
    save(c, "Textures/Interface/Boar raid.png", raid);

    // Thirst gauge: the top 100 rows are the full gauge, the rows below stay clear so that the
    // window the game slides down shows the water running out.
    Canvas gauge(28, 200);
    gauge.roundRect(0, 0, 28, 100, 10, Palette::ink);
    gauge.roundRectGradient(4, 4, 20, 92, 7, rgb(0x6FC8FF), rgb(0x1E5FB4));
    gauge.roundRect(7, 8, 5, 80, 3, rgb(0xFFFFFF, 110));
    for (int i = 1; i < 4; ++i)
        gauge.line(14, 4 + i * 23.0f, 24, 4 + i * 23.0f, 2, rgb(0x0D3470, 160));
    save(c, "Textures/Interface/Thirst gauge.png", gauge);
}

void buttons(Context& c)
{
    for (int i = 0; i < kCropCount; ++i) {
        const CropInfo& info = crop(i);
        for (int feed = 0; feed < 2; ++feed) {
            Canvas b(330, 100);
            const Rgba base = feed ? Palette::blue : Palette::green;
            drawButton(b, c.text, 0, 0, 330, 100, "", base);
            // The game writes the price at the top left (about 21, 7 pixels in).
            drawPlate(b, 12, 6, 128, 46, shade(base, 0.55f));
            const std::string word = feed ? (info.animal ? "FEED" : "WATER") : "BUY";
            const int size = c.text.fit(Face::SansBold, 38, word, 140);
            c.text.drawCentred(b, Face::SansBold, size, word, 228, 34, rgb(0xFFFFFF), 3, shade(base, 0.4f));
            const std::string what =
                feed ? (info.animal ? "food for " : "water for ") + std::string(info.plural)
                     : std::string(info.animal ? "more " : "seedlings: ") + info.plural;
            const int small = c.text.fit(Face::SansBold, 24, what, 300);
            c.text.drawCentred(b, Face::SansBold, small, what, 165, 74, rgb(0xFFFFFF), 2, shade(base, 0.4f));
            if (feed)
                b.ellipse(300, 30, 9, 13, rgb(0x9ED8FF));
            else
                drawCrop(b, i, 300, 34, 30);
            save(c, std::string("Textures/Interface/") + (feed ? "Feed " : "Buy ") + info.name + ".png", b);
        }
    }
}

void bar(Context& c)
{
    Canvas money(400, 180);
    drawWoodBoard(money, 0, 0, 400, 180);
    drawPlate(money, 30, 24, 334, 72, rgb(0x3B5E2B)); // cash, large font at 20 % of the height
    drawCoin(money, 54, 60, 17);
    c.text.draw(money, Face::SansBold, 22, "GOAL", 32, 140, rgb(0xFFF1C0), 2, Palette::ink);
    drawPlate(money, 104, 116, 262, 44, rgb(0x5E4A2B)); // goal, small font at 70 %
    save(c, "Textures/Interface/Money panel.png", money);

    Canvas top(64, 64);
    top.roundRect(4, 4, 56, 56, 12, rgb(0x000000, 60));
    save(c, "Textures/Interface/Spare.png", top);

    Canvas menu(130, 130);
    drawButton(menu, c.text, 4, 4, 122, 122, "", Palette::orange);
    for (int i = 0; i < 3; ++i)
        menu.roundRect(30, 30 + i * 18, 70, 10, 5, rgb(0xFFFFFF));
    c.text.drawCentred(menu, Face::SansBold, 24, "MENU", 65, 98, rgb(0xFFFFFF), 2, Palette::ink);
    save(c, "Textures/Interface/Menu button.png", menu);

    // Small enough to leave the crop's picture readable under it.
    Canvas marker(64, 64);
    std::vector<Point> star;
    for (int i = 0; i < 16; ++i) {
        const float r = i % 2 ? 21.0f : 31.0f, a = i * 3.14159f / 8;
        star.push_back({32 + std::cos(a) * r, 32 + std::sin(a) * r});
    }
    marker.polygon(star, Palette::ink);
    for (Point& p : star)
        p = {32 + (p.x - 32) * 0.88f, 32 + (p.y - 32) * 0.88f};
    marker.polygon(star, rgb(0xFFD23A));
    c.text.drawCentred(marker, Face::SansBold, 16, "NEW", 32, 32, rgb(0xD0402E), 2, rgb(0xFFFFFF));
    save(c, "Textures/Interface/New marker.png", marker);
}

void orders(Context& c)
{
    save(c, "Textures/Products 96.png", productAtlas(96));

    // Time bar: a frame at the right of the 96-pixel picture; the rows below it are clear,
    // so the game's sliding window empties the bar from the top as time runs out.
    Canvas bar(96, 192);
    bar.roundRect(82, 3, 12, 90, 5, Palette::ink);
    for (int y = 6; y < 90; ++y) {
        const float t = float(y - 6) / 84.0f;
        bar.fillRect(85, float(y), 6, 1, mix(rgb(0x4CD34C), rgb(0xE0402B), t));
    }
    save(c, "Textures/Interface/Time bar.png", bar);

    Canvas failed(110, 110);
    failed.circle(55, 55, 50, Palette::ink);
    failed.circle(55, 55, 45, rgb(0xD0402E));
    drawCross(failed, 55, 55, 70, rgb(0xFFFFFF));
    save(c, "Textures/Interface/Order failed.png", failed);

    // Narrow enough for nine cards beside the money panel on a 4:3 screen.
    Canvas card(120, 160);
    drawPaper(card, 0, 0, 120, 160);
    drawPlate(card, 8, 6, 104, 44, rgb(0x6B5233)); // the game writes "ready/ordered" here
    save(c, "Textures/Interface/Order card.png", card);
}

void hints(Context& c)
{
    const char* texts[11] = {
        "Welcome to your farm! Grow crops, fill the town's orders and earn the cash goal. Click to begin.",
        "This is the menu button: pause, save or quit the game here. Click to go on.",
        "The icons at the top are your crops. Click the Carrot icon to fly there.",
        "These are your carrot beds. A star marks a crop that is new to you. Click to go on.",
        "Click BUY to plant carrot seedlings. The price is written on the button.",
        "The town sent an order! The card shows the product, the boxes ready and ordered, and the time left. "
        "Click to go on.",
        "Drag this carrot onto a pallet by the road.",
        "Fill as many boxes as the order asks: the truck fetches them and the town pays. Click to go on.",
        "A wild boar is eating your crop! Click the boar to catch it.",
        "Your crop is thirsty: the blue gauge on its icon runs low. Click WATER before the plants dry up.",
        "Drag raw products into this machine: it makes a product the town pays more for. Click to go on.",
    };
    // Hint 1 stands left of the menu button (130 pixels high), tops level; hint 4 left of the
    // buy buttons with its bottom just above the money panel, where the BUY button's middle is
    // 0.84 of its height down. Hint 9 stands on top of hint 4, so WATER lies below and right.
    const int tails[11] = {0, 3, 2, 2, 3, 1, 1, 0, 0, 4, 1};
    for (int i = 0; i < 11; ++i) {
        Canvas hint(560, 220);
        drawBubble(hint, 0, 0, 560, 220, rgb(0xFFF8E4), tails[i], i == 1 ? 65.0f / 220.0f : i == 4 ? 0.84f : 0.5f);
        const float top = tails[i] == 2 ? 48.0f : 22.0f;
        const float width = tails[i] == 3 || tails[i] == 4 ? 470.0f : 500.0f;
        int size = 30;
        while (size > 18 && c.text.wrap(Face::SansBold, size, texts[i], width).size() * size * 1.2f > 150)
            --size;
        c.text.drawWrapped(hint, Face::SansBold, size, texts[i], tails[i] >= 3 ? 262.0f : 278.0f, top, width,
                           rgb(0x3A2A14));
        save(c, "Textures/Tutorial/Hint " + std::to_string(i) + ".png", hint);
    }
}

} // namespace

void generateInterface(Context& c)
{
    cropIcons(c);
    buttons(c);
    bar(c);
    orders(c);
    hints(c);
}

} // namespace datagen
