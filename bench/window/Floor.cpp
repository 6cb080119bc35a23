// The least that any such program must do: a window with a line of Chinese in it. The browser's start
// is measured against this one's.

#include <SDL.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <string_view>

namespace {

constexpr const char* kFontFile = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
constexpr std::u32string_view kText = U"清晨的山路还带着露水，我们沿着溪流";
constexpr int kTextHeight = 14;
constexpr int kWidth = 240;
constexpr int kHeight = 320;

/// What the measuring script looks for on the screen.
constexpr Uint32 kBackground = 0xC0FFE1;

void DrawGlyph(SDL_Surface* surface, const FT_Bitmap& glyph, int left, int top)
{
    constexpr int kHalfCovered = 128;
    for (int y = 0; y < static_cast<int>(glyph.rows); ++y) {
        for (int x = 0; x < static_cast<int>(glyph.width); ++x) {
            const SDL_Rect pixel{left + x, top + y, 1, 1};
            if (glyph.buffer[y * glyph.pitch + x] >= kHalfCovered) SDL_FillRect(surface, &pixel, 0);
        }
    }
}

bool DrawText(SDL_Surface* surface)
{
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, kFontFile, 0, &face) != 0) return false;

    FT_Set_Pixel_Sizes(face, 0, kTextHeight);
    for (int x = 0; const char32_t character : kText) {
        if (FT_Load_Char(face, character, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) return false;
        const FT_GlyphSlotRec& glyph = *face->glyph;
        DrawGlyph(surface, glyph.bitmap, x + glyph.bitmap_left, kTextHeight - glyph.bitmap_top);
        x += kTextHeight;
    }
    return true;
}

} // namespace

int main()
{
    // As in the browser. Otherwise SDL loads a graphics driver, which would raise the floor severalfold.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return EXIT_FAILURE;

    SDL_Window* window = SDL_CreateWindow("floor", 0, 0, kWidth, kHeight, 0);
    SDL_Surface* surface = window ? SDL_GetWindowSurface(window) : nullptr;
    if (!surface || SDL_FillRect(surface, nullptr, kBackground) != 0 || !DrawText(surface))
        return EXIT_FAILURE;

    SDL_UpdateWindowSurface(window);
    for (SDL_Event event; SDL_WaitEvent(&event) && event.type != SDL_QUIT;)
        SDL_UpdateWindowSurface(window);
    return EXIT_SUCCESS;
}
