#pragma once

#include <imgui.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace qv {

// The window's fonts: Noto Sans CJK (Simplified Chinese face) in a regular and a bold cut, with Latin and
// Cyrillic always and every character of the text catalogue (content/texts/*.json), read at start-up.
// The atlas is built on a worker thread while the window opens and the game boots.
class FontSet {
public:
    // Design-pixel sizes the fonts are rasterised at; text is drawn scaled from them.
    static constexpr float kSmall = 15.0f;
    static constexpr float kBody = 19.0f;
    static constexpr float kTitle = 24.0f;
    static constexpr float kNumber = 30.0f;  // figures and suffixes only: Latin

    FontSet() = default;
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    // Starts building the atlas, its glyphs rasterised at `pixelScale` window pixels a design pixel. Falls
    // back to DejaVu Sans and then to Dear ImGui's own font when Noto is missing; `Problems()` says what
    // was missing or unreadable.
    void StartLoading(const std::filesystem::path& textsDir, float pixelScale = 1.0f);
    // Rasterises the glyphs again for another scale, so text drawn larger stays sharp (after Finish, between
    // frames; the caller uploads the new atlas). The fonts' pointers change.
    void Rebuild(float pixelScale);
    float PixelScale() const { return m_pixelScale; }
    // Waits for the atlas; the Dear ImGui context is created on it.
    ImFontAtlas* Finish();

    ImFont* small = nullptr;
    ImFont* body = nullptr;
    ImFont* title = nullptr;   // bold
    ImFont* number = nullptr;  // bold

    // Distinct characters found in the catalogue.
    size_t CatalogueCharacters() const { return m_catalogueCharacters; }
    const std::vector<std::string>& Problems() const { return m_problems; }
    double BuildMs() const { return m_buildMs; }

private:
    // A font file mapped into memory: the rasteriser reads only the glyphs it needs.
    struct MappedFile {
        void* data = nullptr;
        size_t size = 0;
    };
    bool Map(const char* path, MappedFile& file);
    void Load(const std::filesystem::path& textsDir);
    void BuildAtlas();
    void GatherCatalogue(const std::filesystem::path& textsDir, ImFontGlyphRangesBuilder& builder);

    ImFontAtlas m_atlas;
    std::thread m_worker;
    MappedFile m_regular;
    MappedFile m_bold;
    ImVector<ImWchar> m_ranges;
    ImVector<ImWchar> m_numberRanges;
    size_t m_catalogueCharacters = 0;
    std::vector<std::string> m_problems;
    double m_buildMs = 0.0;
    float m_pixelScale = 1.0f;
};

}  // namespace qv
