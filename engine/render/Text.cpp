/*
 * Turns a string and a style into an image through SDL_ttf, in two lazy stages. The setters only
 * mark the block dirty; the getters then run Layout, which breaks the text into lines and measures
 * them, and GetImage alone goes on to Raster, which draws those lines into a surface. Layout has
 * to come first, because Raster reuses its lines, widths, line skip and size. Both stages take
 * their font from one cache shared by all blocks, so each resets the font's outline before using
 * it.
 */
#include "engine/render/Text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>

#include "engine/core/Files.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr const char* kSystemFontDir = "/usr/share/fonts/truetype/dejavu/";
constexpr int kMinFontSize = 1;
constexpr int kMaxFontSize = 512;

// Open fonts keyed by weight and size, closed when the cache is destroyed. A null entry records a
// font that failed to open, so it is not tried again for that key.
struct FontCache {
    std::map<std::pair<bool, int>, TTF_Font*> fonts;
    // Indexed by bold, so a missing weight is logged once and not once per size.
    bool warned[2] = {false, false};
    ~FontCache() {
        for (auto& [key, font] : fonts)
            if (font) TTF_CloseFont(font);
    }
};

FontCache& Fonts() {
    static FontCache cache;
    return cache;
}

TTF_Font* FontFor(bool bold, int size) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Log::Error(std::string("SDL_ttf could not start: ") + TTF_GetError());
        return nullptr;
    }
    auto& cache = Fonts();
    auto key = std::make_pair(bold, size);
    if (auto it = cache.fonts.find(key); it != cache.fonts.end()) return it->second;
    std::string path = TextBlock::FontPath(bold);
    TTF_Font* font = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), size);
    if (!font && !cache.warned[bold]) {
        cache.warned[bold] = true;
        Log::Error("Font " + (path.empty() ? std::string(bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf") : path) +
                   " could not be opened; text is not drawn");
    }
    cache.fonts[key] = font;
    return font;
}

// Length in bytes of the UTF-8 sequence starting with `lead` (1 for
// stray continuation bytes, so bad input still advances).
size_t Utf8Length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 1;
}

std::vector<std::string> SplitCharacters(const std::string& text) {
    std::vector<std::string> out;
    for (size_t i = 0; i < text.size();) {
        // The cut to the remaining bytes keeps a sequence truncated at the end of the text from
        // running past it.
        size_t n = std::min(Utf8Length(static_cast<unsigned char>(text[i])), text.size() - i);
        out.push_back(text.substr(i, n));
        i += n;
    }
    return out;
}

int MeasurePiece(TTF_Font* font, const std::string& s) {
    if (s.empty()) return 0;
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0;
    return w;
}

float MeasureLine(TTF_Font* font, const std::string& line, float spacing) {
    // Without spacing the line is measured whole, just as it is drawn, so kerning counts. With
    // spacing the characters are summed one by one: three of 10 px with spacing 2 give 34.
    // Negative spacing can shrink the sum to 0 but not below.
    if (spacing == 0.0f) return static_cast<float>(MeasurePiece(font, line));
    auto chars = SplitCharacters(line);
    float w = 0.0f;
    for (const auto& c : chars) w += static_cast<float>(MeasurePiece(font, c));
    if (chars.size() > 1) w += spacing * static_cast<float>(chars.size() - 1);
    return std::max(w, 0.0f);
}

// Greedy word wrap at spaces; a word longer than the width keeps its own line.
void WrapParagraph(TTF_Font* font, const std::string& paragraph, const TextStyle& style,
                   std::vector<std::string>& lines) {
    if (style.maxWidth <= 0.0f || MeasureLine(font, paragraph, style.characterSpacing) <= style.maxWidth) {
        lines.push_back(paragraph);
        return;
    }
    std::string current;
    size_t i = 0;
    while (i <= paragraph.size()) {
        size_t space = paragraph.find(' ', i);
        std::string word = paragraph.substr(i, space == std::string::npos ? std::string::npos : space - i);
        std::string candidate = current.empty() ? word : current + " " + word;
        // An empty current line accepts any word, which is how an overlong word gets a line to
        // itself. It also drops leading spaces, but only in a paragraph that needs wrapping.
        if (current.empty() || MeasureLine(font, candidate, style.characterSpacing) <= style.maxWidth) {
            current = std::move(candidate);
        } else {
            lines.push_back(current);
            current = word;
        }
        if (space == std::string::npos) break;
        i = space + 1;
    }
    lines.push_back(current);
}

// Source-over of a straight-alpha RGBA32 surface onto another.
void Composite(SDL_Surface* dst, SDL_Surface* src, int dx, int dy) {
    for (int y = 0; y < src->h; ++y) {
        int ty = dy + y;
        if (ty < 0 || ty >= dst->h) continue;
        const uint8_t* s = static_cast<const uint8_t*>(src->pixels) + static_cast<size_t>(y) * src->pitch;
        uint8_t* d = static_cast<uint8_t*>(dst->pixels) + static_cast<size_t>(ty) * dst->pitch;
        for (int x = 0; x < src->w; ++x) {
            int tx = dx + x;
            if (tx < 0 || tx >= dst->w) continue;
            const uint8_t* sp = s + x * 4;
            uint8_t* dp = d + tx * 4;
            float sa = sp[3] / 255.0f;
            // Skipping clear source pixels also keeps oa above zero for the division below. Over a
            // fully transparent target oa equals sa, so the source colour comes through unchanged.
            if (sa <= 0.0f) continue;
            float da = dp[3] / 255.0f;
            float oa = sa + da * (1.0f - sa);
            for (int k = 0; k < 3; ++k) {
                float c = (sp[k] * sa + dp[k] * da * (1.0f - sa)) / oa;
                dp[k] = static_cast<uint8_t>(std::clamp(c, 0.0f, 255.0f) + 0.5f);
            }
            dp[3] = static_cast<uint8_t>(std::clamp(oa * 255.0f, 0.0f, 255.0f) + 0.5f);
        }
    }
}

// Alpha is dropped here and ignored by SameRaster, so the raster does not depend on the fill's
// alpha. A channel of 0.5 becomes 128.
SDL_Color Opaque(Color c) {
    auto q = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {q(c.r), q(c.g), q(c.b), 255};
}

void DrawPiece(SDL_Surface* target, TTF_Font* font, const std::string& text, SDL_Color color, int x, int y) {
    if (text.empty()) return;
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, text.c_str(), color);
    if (!rendered) return;
    // Composite reads four bytes per pixel in R, G, B, A order, so the rendered surface is
    // converted first.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) return;
    Composite(target, rgba, x, y);
    SDL_FreeSurface(rgba);
}

// Compares copies with the fill alpha made equal, so fading a text causes no new layout or raster.
bool SameRaster(const TextStyle& a, const TextStyle& b) {
    TextStyle x = a, y = b;
    x.color.a = y.color.a = 1.0f;
    return x == y;
}

}  // namespace

// The packed font wins over the system one. An empty result means neither was found, and FontFor
// then logs the bare file name.
std::string TextBlock::FontPath(bool bold) {
    const char* file = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
    auto packed = Resources::PathOf(std::string("fonts/") + file);
    if (!packed.empty()) return packed.string();
    std::string system = std::string(kSystemFontDir) + file;
    std::error_code ec;
    return std::filesystem::exists(system, ec) ? system : std::string();
}

void TextBlock::SetText(std::string_view utf8) {
    if (text_ == utf8) return;
    text_ = std::string(utf8);
    dirty_ = true;
}

void TextBlock::SetStyle(const TextStyle& style) {
    if (!SameRaster(style_, style)) dirty_ = true;
    // Stored even when the raster stays valid, so that the new alpha is kept.
    style_ = style;
}

const std::shared_ptr<Image>& TextBlock::GetImage() {
    // Layout marks the raster dirty as well, so this order brings both up to date in one call. The
    // image is null for text with nothing to draw.
    if (dirty_) Layout();
    if (rasterDirty_) Raster();
    return image_;
}

Vec2 TextBlock::PixelSize() {
    if (dirty_) Layout();
    return size_;
}

const std::vector<std::string>& TextBlock::Lines() {
    if (dirty_) Layout();
    return lines_;
}

// The lines, their widths and the raster's size: what measuring needs, so
// that a text measured but not drawn (yet) is never rasterised.
void TextBlock::Layout() {
    // Cleared before any early return, so a layout that fails is not repeated until the text or
    // style changes. The zero size it leaves makes Raster give no image.
    dirty_ = false;
    rasterDirty_ = true;
    image_.reset();
    lines_.clear();
    widths_.clear();
    size_ = {};
    maxWidth_ = 0.0f;
    if (text_.empty()) return;
    int fontSize = std::clamp(style_.fontSize, kMinFontSize, kMaxFontSize);
    TTF_Font* font = FontFor(style_.bold, fontSize);
    if (!font) return;
    // An outline set on the shared font would change the metrics, and the outline is added
    // separately below.
    TTF_SetFontOutline(font, 0);

    size_t start = 0;
    while (true) {
        size_t nl = text_.find('\n', start);
        std::string paragraph = text_.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        // Lets CRLF text break like LF text. A final newline yields one more, empty line.
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.pop_back();
        WrapParagraph(font, paragraph, style_, lines_);
        if (nl == std::string::npos) break;
        start = nl + 1;
    }

    const int outline = std::clamp(style_.outlineWidth, 0, 64);
    for (const auto& line : lines_) {
        widths_.push_back(MeasureLine(font, line, style_.characterSpacing));
        maxWidth_ = std::max(maxWidth_, widths_.back());
    }
    lineSkip_ = static_cast<int>(std::lround(TTF_FontLineSkip(font) * std::max(style_.lineSpacing, 0.0f)));
    const int fontHeight = TTF_FontHeight(font);
    const int width = static_cast<int>(std::ceil(maxWidth_)) + 2 * outline;
    // WrapParagraph adds at least one line per paragraph, so the subtraction cannot wrap around.
    // Three lines with skip 20, font height 24 and outline 2 give 40 + 24 + 4 = 68.
    const int height = lineSkip_ * static_cast<int>(lines_.size() - 1) + fontHeight + 2 * outline;
    // Text made only of line breaks keeps its lines but gets no size, and so no image.
    if (width <= 0 || height <= 0 || maxWidth_ <= 0.0f) return;
    size_ = {static_cast<float>(width), static_cast<float>(height)};
}

void TextBlock::Raster() {
    rasterDirty_ = false;
    image_.reset();
    if (size_.x <= 0.0f || size_.y <= 0.0f) return;
    // Must be clamped as in Layout, so that the font drawn is the font measured.
    int fontSize = std::clamp(style_.fontSize, kMinFontSize, kMaxFontSize);
    TTF_Font* font = FontFor(style_.bold, fontSize);
    if (!font) return;
    TTF_SetFontOutline(font, 0);
    const int outline = std::clamp(style_.outlineWidth, 0, 64);
    const float spacing = style_.characterSpacing;
    const float maxWidth = maxWidth_;
    const int lineSkip = lineSkip_;
    const std::vector<float>& widths = widths_;

    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(size_.x), static_cast<int>(size_.y), 32,
                                                         SDL_PIXELFORMAT_RGBA32);
    if (!target) return;
    // Composite blends with what is already there, so the target has to start fully transparent.
    SDL_FillRect(target, nullptr, 0);
    float alignX = AnchorFraction(style_.anchor).x;
    ++rasterCount_;

    // With a character spacing each character is placed on its own; the
    // places are measured once, without the outline, so that an outlined
    // glyph (wider by the outline on both sides) lies under its fill.
    std::vector<std::vector<float>> places(lines_.size());
    if (spacing != 0.0f) {
        for (size_t i = 0; i < lines_.size(); ++i) {
            float x = (maxWidth - widths[i]) * alignX;
            for (const auto& c : SplitCharacters(lines_[i])) {
                places[i].push_back(x);
                x += static_cast<float>(MeasurePiece(font, c)) + spacing;
            }
        }
    }
    // Draws one line in one pass; the shift moves it right and down by the same amount.
    auto drawLine = [&](size_t index, int y, SDL_Color color, int shift) {
        const std::string& line = lines_[index];
        if (spacing == 0.0f) {
            const float x = (maxWidth - widths[index]) * alignX;
            DrawPiece(target, font, line, color, static_cast<int>(std::lround(x)) + shift, y + shift);
            return;
        }
        const std::vector<std::string> characters = SplitCharacters(line);
        for (size_t k = 0; k < characters.size(); ++k)
            DrawPiece(target, font, characters[k], color, static_cast<int>(std::lround(places[index][k])) + shift,
                      y + shift);
    };

    if (outline > 0) {
        // The outlined glyphs are `outline` pixels larger on every side.
        TTF_SetFontOutline(font, outline);
        // All outlines are drawn before any fill, so no outline covers the fill of a neighbouring
        // character or line.
        for (size_t i = 0; i < lines_.size(); ++i)
            drawLine(i, static_cast<int>(i) * lineSkip, Opaque(style_.outlineColor), 0);
        TTF_SetFontOutline(font, 0);
    }
    // The fill is shifted by the outline width, which centres it inside glyphs that grew by that
    // much on each side.
    for (size_t i = 0; i < lines_.size(); ++i) drawLine(i, static_cast<int>(i) * lineSkip, Opaque(style_.color), outline);
    // The image owns the surface from here on, so it is not freed in this method.
    image_ = Image::Adopt(target);
}

}  // namespace engine
