/*
 * Renders the printable ASCII characters into one PNG page and describes their places in a text
 * .fnt file. A first pass only measures glyphs and packs their boxes in rows, and the page size
 * follows from it. The second pass draws each glyph at its recorded place, and the same records
 * then fill the char lines, so picture and description agree.
 */
#include "tools/datagen/bitmap_font.h"

#include <cmath>
#include <cstdio>
#include <sstream>

namespace datagen {

bool writeBitmapFont(Output& out, TextRenderer& text, const FontSpec& spec)
{
    const int first = 32, last = 126;
    // Room on each side of a glyph for its border, plus one clear pixel.
    const int pad = spec.outline + 1;
    const float ascender = std::ceil(text.ascender(spec.face, spec.pixelSize));
    const int lineHeight = int(std::ceil(text.lineHeight(spec.face, spec.pixelSize)));

    // Shelf packing into the smallest square power-of-two page that holds every glyph.
    struct Placed {
        int code, x, y, w, h, xoffset, yoffset;
        float advance;
    };
    std::vector<Placed> placed;
    int page = 128;
    for (;; page *= 2) {
        placed.clear();
        int x = 1, y = 1, shelf = 0;
        bool fits = true;
        for (int code = first; code <= last; ++code) {
            const GlyphImage g = text.glyph(spec.face, spec.pixelSize, char32_t(code));
            // A glyph without pixels gets a zero size with no padding; it takes no drawing but
            // keeps its char line, which carries the advance.
            const int w = g.width > 0 ? g.width + 2 * pad : 0, h = g.height > 0 ? g.height + 2 * pad : 0;
            if (x + w + 1 > page) {
                x = 1;
                y += shelf + 1;
                shelf = 0;
            }
            if (y + h + 1 > page) {
                fits = false;
                break;
            }
            // Offsets point to the padded box, hence the minus pad. With ascender 30, top 25 and
            // pad 3, yoffset is 2.
            placed.push_back({code, x, y, w, h, g.left - pad, int(ascender) - g.top - pad, g.advance});
            x += w + 1;
            shelf = std::max(shelf, h);
        }
        if (fits || page >= 4096)
            break;
    }

    Canvas canvas(page, page);
    for (const Placed& p : placed) {
        if (p.w == 0)
            continue;
        const GlyphImage g = text.glyph(spec.face, spec.pixelSize, char32_t(p.code));
        std::string s(1, char(p.code));
        // Undoes the glyph's own left offset, so that its pixels start pad pixels inside the box.
        const float penX = float(p.x + pad - g.left);
        const float baseline = float(p.y + pad + g.top);
        text.draw(canvas, spec.face, spec.pixelSize, s, penX, baseline, spec.fill, spec.outline, spec.border);
    }

    const std::string pageName = spec.name + "_0.png";
    std::ostringstream fnt;
    fnt << "info face=\"DejaVu\" size=" << spec.pixelSize
        << " bold=0 italic=0 charset=\"\" unicode=1 stretchH=100"
        << " smooth=1 aa=1 padding=" << pad << "," << pad << "," << pad << "," << pad << " spacing=1,1\n";
    fnt << "common lineHeight=" << lineHeight << " base=" << int(ascender) << " scaleW=" << page
        << " scaleH=" << page << " pages=1 packed=0\n";
    fnt << "page id=0 file=\"" << pageName << "\"\n";
    fnt << "chars count=" << placed.size() << "\n";
    for (const Placed& p : placed) {
        fnt << "char id=" << p.code << " x=" << p.x << " y=" << p.y << " width=" << p.w << " height=" << p.h
            << " xoffset=" << p.xoffset << " yoffset=" << p.yoffset
            << " xadvance=" << int(std::lround(p.advance)) << " page=0 chnl=15\n";
    }
    bool ok = out.write("Fonts/" + pageName, canvas.png());
    ok = out.write("Fonts/" + spec.name + ".fnt", fnt.str()) && ok;
    return ok;
}

} // namespace datagen
