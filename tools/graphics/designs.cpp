// The designs of the built-in graphics: remote-control keys for the legends, menu-bar tiles,
// list arrows and on-screen keyboard cells.
#include "designs.h"

#include <algorithm>
#include <cmath>

namespace {

// Also the source of kCy, the row that every icon is centred on.
constexpr int kKeyHeight = 18; // legend keys line up with a 12-point text line

const Colour kWhite = rgb(0xFFFFFF);

// A moulded remote key: a lit rim, a body shaded from top to bottom and a soft gloss above.
void keyBody(Canvas& c, float y0, float y1, float radius, Colour top, Colour bottom, Colour rimTop,
             Colour rimBottom) {
    const float w = static_cast<float>(c.width());
    // The rim fills the whole box; the body, inset one pixel on every side with a radius one
    // smaller, covers it and leaves a one-pixel lit border.
    Shape rim = roundedBox(0.5f, y0, w - 0.5f, y1, radius);
    c.fill(rim, vertical(rimTop, rimBottom, y0, y1));
    Shape body = roundedBox(1.5f, y0 + 1, w - 1.5f, y1 - 1, std::max(radius - 1, 0.5f));
    c.fill(body, vertical(top, bottom, y0 + 1, y1 - 1));
    // The gloss brightens only the body's upper half, from its top to the key's middle row.
    c.gloss(body, y0 + 1, (y0 + y1) / 2, 0.35f);
}

void darkKey(Canvas& c) {
    // Light grey rim over a near-black body, shared by the text and icon keys.
    keyBody(c, 0.5f, kKeyHeight - 0.5f, 5, rgb(0x5c5f66), rgb(0x1d1f23), rgb(0xb8bcc4), rgb(0x3a3c40));
}

void colourKey(Canvas& c, uint32_t light, uint32_t dark) {
    // Colour keys are inset two pixels more at top and bottom; their rim is the light shade
    // halfway to white at the top and the dark shade 40% towards black at the bottom.
    keyBody(c, 2.5f, kKeyHeight - 2.5f, 5, rgb(light), rgb(dark), mix(rgb(light), kWhite, 0.5f),
            mix(rgb(dark), rgb(0), 0.4f));
}

void textKey(Canvas& c, const char* label) {
    darkKey(c);
    // Label 11 pixels high on baseline row 13, centred across the key.
    c.text(label, c.width() / 2.0f, 13, 11, kWhite);
}

using Pts = std::vector<std::pair<float, float>>;

// Triangle pointing right (+1) or left (-1) with its tip at tipX.
Shape arrowHead(float tipX, float cy, float length, float half, int direction) {
    // The base lies length pixels behind the tip: tip 17, length 9 and direction +1 give base 8.
    float baseX = tipX - direction * length;
    return polygon(Pts{{baseX, cy - half}, {baseX, cy + half}, {tipX, cy}});
}

void iconKey(Canvas& c, const Shape& icon, Colour colour = kWhite) {
    darkKey(c);
    c.fill(icon, colour);
}

float cx(const Canvas& c) {
    // For the 24-pixel icon keys this is 12.
    return c.width() / 2.0f;
}
// Row 9, the vertical centre of every key.
constexpr float kCy = kKeyHeight / 2.0f;

// ---- Key designs --------------------------------------------------------------------------------

void keySelect(Canvas& c) {
    float x = cx(c);
    // Two triangles pointing up and down, split by a two-pixel gap around the centre row.
    iconKey(c, unite(polygon(Pts{{x - 4.5f, kCy - 1}, {x + 4.5f, kCy - 1}, {x, kCy - 6}}),
                     polygon(Pts{{x - 4.5f, kCy + 1}, {x + 4.5f, kCy + 1}, {x, kCy + 6}})));
}

void keySubtitle(Canvas& c) {
    float x = cx(c);
    // A frame 1.3 pixels thick holding two caption lines, the lower one wider.
    Shape frame = outline(roundedBox(x - 7, kCy - 5, x + 7, kCy + 5, 2), 1.3f);
    Shape lines = unite(roundedBox(x - 4.5f, kCy + 0.5f, x + 4.5f, kCy + 2, 0.5f),
                        roundedBox(x - 3, kCy - 2.5f, x + 3, kCy - 1, 0.5f));
    iconKey(c, unite(frame, lines));
}

void keyRecord(Canvas& c) {
    darkKey(c);
    Shape dot = circle(cx(c), kCy, 4.8f);
    // The red dot gets its own gradient and a stronger gloss on its upper half, over the plain
    // dark key.
    c.fill(dot, vertical(rgb(0xff5a4a), rgb(0xb80c00), kCy - 5, kCy + 5));
    c.gloss(dot, kCy - 5, kCy, 0.4f);
}

void keyRecall(Canvas& c) {
    float x = cx(c);
    // The arc runs from 180° over the top round to 70°, just below the right; the downward
    // triangle under its left end makes the arrow head.
    Shape arc = ring(x + 1, kCy + 0.5f, 4.5f, 1.7f, 180, 70);
    Shape head = polygon(Pts{{x - 6.6f, kCy - 0.5f}, {x - 0.4f, kCy - 0.5f}, {x - 3.5f, kCy + 4.5f}});
    iconKey(c, unite(arc, head));
}

void keyInfo(Canvas& c) {
    float x = cx(c);
    // A dot and a stem form the letter inside a ring 1.2 pixels wide.
    Shape i = unite(circle(x, kCy - 3.6f, 1.3f), roundedBox(x - 1, kCy - 1.2f, x + 1, kCy + 5, 0.4f));
    iconKey(c, unite(outline(circle(x, kCy, 7.2f), 1.2f), i));
}

void keyStop(Canvas& c) {
    iconKey(c, roundedBox(cx(c) - 4, kCy - 4, cx(c) + 4, kCy + 4, 0.8f));
}

void keyPause(Canvas& c) {
    float x = cx(c);
    iconKey(c, unite(roundedBox(x - 4.5f, kCy - 4.5f, x - 1.2f, kCy + 4.5f, 0.5f),
                     roundedBox(x + 1.2f, kCy - 4.5f, x + 4.5f, kCy + 4.5f, 0.5f)));
}

void keyPlay(Canvas& c) {
    // Tip 5 pixels right of centre and 9 long, so the triangle spans centre-4 to centre+5.
    iconKey(c, arrowHead(cx(c) + 5, kCy, 9, 5, +1));
}

// Play at a crawl: the play triangle followed by two thin bars, as printed on the remote.
void keySlowMotion(Canvas& c) {
    float x = cx(c);
    Shape bars = unite(roundedBox(x + 1.8f, kCy - 4.5f, x + 3.4f, kCy + 4.5f, 0.3f),
                       roundedBox(x + 5.2f, kCy - 4.5f, x + 6.8f, kCy + 4.5f, 0.3f));
    // A shorter triangle ending just right of centre, followed by two bars 1.6 pixels wide.
    iconKey(c, unite(arrowHead(x + 0.2f, kCy, 7, 4.5f, +1), bars));
}

void keyRewind(Canvas& c) {
    float x = cx(c);
    // Two left-pointing heads 6 long with tips 6 apart, so the first one's base meets the second
    // one's tip.
    iconKey(c, unite(arrowHead(x - 6, kCy, 6, 4.5f, -1), arrowHead(x, kCy, 6, 4.5f, -1)));
}

void keyFastForward(Canvas& c) {
    float x = cx(c);
    iconKey(c, unite(arrowHead(x, kCy, 6, 4.5f, +1), arrowHead(x + 6, kCy, 6, 4.5f, +1)));
}

void keyJumpStart(Canvas& c) {
    float x = cx(c);
    // The bar sits just left of the first head's tip at x-5.
    Shape bar = roundedBox(x - 7, kCy - 4.5f, x - 5.2f, kCy + 4.5f, 0.3f);
    iconKey(c, unite(bar, unite(arrowHead(x - 5, kCy, 6, 4.5f, -1), arrowHead(x + 1, kCy, 6, 4.5f, -1))));
}

void keyJumpEnd(Canvas& c) {
    float x = cx(c);
    Shape bar = roundedBox(x + 5.2f, kCy - 4.5f, x + 7, kCy + 4.5f, 0.3f);
    iconKey(c, unite(bar, unite(arrowHead(x - 1, kCy, 6, 4.5f, +1), arrowHead(x + 5, kCy, 6, 4.5f, +1))));
}

void keyTeletext(Canvas& c) {
    float x = cx(c);
    // A page outline with three text rows, the last one shorter.
    Shape page = outline(roundedBox(x - 7, kCy - 5.5f, x + 7, kCy + 5.5f, 1), 1.2f);
    Shape rows = unite(roundedBox(x - 4.5f, kCy - 3, x + 4.5f, kCy - 1.8f, 0.2f),
                       unite(roundedBox(x - 4.5f, kCy - 0.6f, x + 4.5f, kCy + 0.6f, 0.2f),
                             roundedBox(x - 4.5f, kCy + 1.8f, x + 1.5f, kCy + 3, 0.2f)));
    iconKey(c, unite(page, rows));
}

// ---- Menu bar tiles, arrows, keyboard cells -----------------------------------------------------

struct BarColours {
    uint32_t top, middle, bottom;
};

// A glossy TV menu bar: a bright upper half over a deeper lower half, lit top edge, dark foot.
// Every column is the same, so tiles join seamlessly.
void menuBar(Canvas& c, BarColours colours) {
    const float h = static_cast<float>(c.height());
    const Colour top = rgb(colours.top), middle = rgb(colours.middle), bottom = rgb(colours.bottom);
    Paint shade = [=](float, float y) {
        float t = y / h;
        // The top row is 45% towards white and the bottom row 45% towards black; between them the
        // upper half runs from a lightened top to a blend of top and middle, and the lower half
        // from middle to bottom.
        if (y < 1)
            return mix(top, kWhite, 0.45f);
        if (y > h - 1)
            return mix(bottom, rgb(0), 0.45f);
        if (t < 0.5f)
            return mix(mix(top, kWhite, 0.15f), mix(top, middle, 0.55f), t / 0.5f);
        return mix(middle, bottom, (t - 0.5f) / 0.5f);
    };
    // The box reaches one pixel past both sides with radius 0, so the side columns get full
    // coverage and no anti-aliased edge.
    c.fill(roundedBox(-1, 0, c.width() + 1.0f, h, 0), shade);
}

// A list scroll mark: a light, softly rounded triangle with a dark rim, so that it reads on the
// list's black as well as on a bright menu bar.
void arrow(Canvas& c, int direction) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    // Up arrows (direction -1) put the tip 1.9 pixels from the top and the base 1.9 from the
    // bottom; down arrows swap them.
    const float tipY = direction < 0 ? 1.9f : h - 1.9f;
    const float baseY = direction < 0 ? h - 1.9f : 1.9f;
    const Pts core = {{3.2f, baseY}, {w - 3.2f, baseY}, {w / 2, tipY}};
    // A wider, translucent black copy painted first makes the dark rim around the lighter body.
    c.fill(roundedPolygon(core, 1.7f), rgb(0x000000, 0.6f));
    Shape body = roundedPolygon(core, 0.8f);
    c.fill(body, vertical(rgb(0xffffff), rgb(0xaeb3bc), 0, h));
    c.gloss(body, 0, h / 2, 0.2f);
}

void keyboardCell(Canvas& c, uint32_t top, uint32_t bottom, uint32_t rim, float gloss) {
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    // Outer rim with radius 6, then an inner face 1.5 pixels further in with radius 4.5, so a rim
    // about 1.5 pixels wide shows.
    Shape outer = roundedBox(0.5f, 0.5f, w - 0.5f, h - 0.5f, 6);
    c.fill(outer, vertical(mix(rgb(rim), kWhite, 0.25f), rgb(rim), 0, h));
    Shape inner = roundedBox(2, 2, w - 2, h - 2, 4.5f);
    c.fill(inner, vertical(rgb(top), rgb(bottom), 2, h - 2));
    c.gloss(inner, 2, h / 2, gloss);
}

} // namespace

std::vector<Design> allDesigns() {
    // Text keys are 40 wide, icon keys 24 and colour keys 18; every key is kKeyHeight high.
    std::vector<Design> d = {
        {"_Button_red_Gd", 18, kKeyHeight, [](Canvas& c) { colourKey(c, 0xf0402e, 0x9a1208); }},
        {"_Button_green_Gd", 18, kKeyHeight, [](Canvas& c) { colourKey(c, 0x4fd24a, 0x15781a); }},
        {"_Button_yellow_Gd", 18, kKeyHeight, [](Canvas& c) { colourKey(c, 0xffe94a, 0xc09a00); }},
        {"_Button_blue_Gd", 18, kKeyHeight, [](Canvas& c) { colourKey(c, 0x4f8ff5, 0x123f9e); }},
        {"_Button_white_Gd", 18, kKeyHeight, [](Canvas& c) { colourKey(c, 0xffffff, 0xa9adb4); }},
        {"_Button_ok_Gd", 40, kKeyHeight, [](Canvas& c) { textKey(c, "OK"); }},
        {"_Button_menu_Gd", 40, kKeyHeight, [](Canvas& c) { textKey(c, "MENU"); }},
        {"_Button_exit_Gd", 40, kKeyHeight, [](Canvas& c) { textKey(c, "EXIT"); }},
        {"_Button_list_Gd", 40, kKeyHeight, [](Canvas& c) { textKey(c, "LIST"); }},
        {"_Button_select_Gd", 24, kKeyHeight, keySelect},
        {"_Button_subtitle_Gd", 24, kKeyHeight, keySubtitle},
        {"_Button_record_Gd", 24, kKeyHeight, keyRecord},
        {"_Button_recall_Gd", 24, kKeyHeight, keyRecall},
        {"_Button_info_Gd", 24, kKeyHeight, keyInfo},
        {"_Button_stop_Gd", 24, kKeyHeight, keyStop},
        {"_Button_pause_Gd", 24, kKeyHeight, keyPause},
        {"_Button_play_Gd", 24, kKeyHeight, keyPlay},
        {"_Button_slow_Gd", 24, kKeyHeight, keySlowMotion},
        {"_Button_jumpstart_Gd", 24, kKeyHeight, keyJumpStart},
        {"_Button_jumpend_Gd", 24, kKeyHeight, keyJumpEnd},
        {"_Button_rewind_Gd", 24, kKeyHeight, keyRewind},
        {"_Button_forward_Gd", 24, kKeyHeight, keyFastForward},
        {"_Button_teletext_Gd", 24, kKeyHeight, keyTeletext},
        {"_Button_pplus_Gd", 24, kKeyHeight, [](Canvas& c) { textKey(c, "P+"); }},
        {"_Button_pminus_Gd", 24, kKeyHeight, [](Canvas& c) { textKey(c, "P-"); }},
        {"_Arrow_up_Gd", 16, 9, [](Canvas& c) { arrow(c, -1); }},
        {"_Arrow_down_Gd", 16, 9, [](Canvas& c) { arrow(c, +1); }},
        {"_Keyboard_cell_Gd", 56, 46,
         [](Canvas& c) { keyboardCell(c, 0x3c3f45, 0x1b1c20, 0x55585e, 0.18f); }},
        {"_Keyboard_highlight_Gd", 56, 46,
         [](Canvas& c) { keyboardCell(c, 0x3d84f0, 0x113a8a, 0x9cc4ff, 0.35f); }},
    };
    const struct {
        const char* name;
        BarColours colours;
    } bars[] = {
        {"blue", {0x6aa8ff, 0x2463cc, 0x0f347a}},     {"green", {0x7fe07a, 0x2c9a33, 0x12561a}},
        {"oldgreen", {0xaabb66, 0x617a26, 0x364710}}, {"yellow", {0xe8b43a, 0xa8730a, 0x553802}},
        {"red", {0xff7a6a, 0xc42618, 0x6e0c06}},
    };
    for (const auto& bar : bars) {
        // Each bar colour comes in heights 20, 26 and 39, except red, which has only 39: 13 tiles
        // in all.
        for (int height : {20, 26, 39}) {
            if (std::string(bar.name) == "red" && height != 39)
                continue;
            BarColours colours = bar.colours;
            // The colours are copied into the lambda, because the painter outlives this function's
            // bars array.
            d.push_back({"_Menubar_" + std::string(bar.name) + "_" + std::to_string(height) + "_Gd", 10,
                         height, [colours](Canvas& c) { menuBar(c, colours); }});
        }
    }
    return d;
}
