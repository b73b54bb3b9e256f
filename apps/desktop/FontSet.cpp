#include "FontSet.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <exception>
#include <string>

#include "localization/TextCatalogue.h"

namespace qv {

namespace {

#ifdef __EMSCRIPTEN__
// The page's fonts: Noto Sans CJK SC cut down at build time to the catalogue's characters
// (web/subset-fonts.py).
constexpr const char* kNotoRegular = "/fonts/NotoSansCJKsc-Regular-subset.otf";
constexpr const char* kNotoBold = "/fonts/NotoSansCJKsc-Bold-subset.otf";
constexpr int kNotoSimplifiedChinese = 0;
#else
constexpr const char* kNotoRegular = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
constexpr const char* kNotoBold = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";
constexpr int kNotoSimplifiedChinese = 2;  // face index of "Noto Sans CJK SC" in the collection
#endif
constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kDejaVuBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Latin Extended-A, general punctuation (dashes, quotes, ellipsis, narrow no-break space), arrows and ×.
const ImWchar kExtraRanges[] = {0x0100, 0x017F, 0x2000, 0x206F, 0x2190, 0x21FF, 0x00D7, 0x00D7, 0};

}  // namespace

FontSet::~FontSet() {
    if (m_worker.joinable()) {
        m_worker.join();
    }
    // The atlas never owns the mapped files (see Load); they go here.
    m_atlas.Clear();
    for (MappedFile* file : {&m_regular, &m_bold}) {
        if (file->data) {
            munmap(file->data, file->size);
        }
    }
}

bool FontSet::Map(const char* path, MappedFile& file) {
    int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    struct stat st {};
    bool ok = fstat(fd, &st) == 0 && st.st_size > 0;
    if (ok) {
        void* data = mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        ok = data != MAP_FAILED;
        if (ok) {
            file.data = data;
            file.size = static_cast<size_t>(st.st_size);
        }
    }
    close(fd);
    return ok;
}

void FontSet::GatherCatalogue(const std::filesystem::path& textsDir, ImFontGlyphRangesBuilder& builder) {
    // The same reader as the game's, so the font holds exactly the characters the game can show.
    TextCatalogue catalogue;
    try {
        catalogue.LoadFromDirectory(textsDir);
    } catch (const std::exception& e) {
        m_problems.push_back(std::string("text catalogue: ") + e.what() +
                             "; only Latin and Cyrillic are in the font");
        return;
    }
    const std::u32string characters = catalogue.Characters();
    for (char32_t c : characters) {
        if (c <= IM_UNICODE_CODEPOINT_MAX) {
            builder.AddChar(static_cast<ImWchar>(c));
        }
    }
    m_catalogueCharacters = characters.size();
}

void FontSet::StartLoading(const std::filesystem::path& textsDir, float pixelScale) {
    m_pixelScale = pixelScale;
#ifdef __EMSCRIPTEN__
    Load(textsDir);  // a page has no worker threads here
#else
    m_worker = std::thread([this, textsDir] { Load(textsDir); });
#endif
}

void FontSet::Rebuild(float pixelScale) {
    Finish();
    auto start = std::chrono::steady_clock::now();
    m_pixelScale = pixelScale;
    m_atlas.Clear();
    BuildAtlas();
    m_buildMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

ImFontAtlas* FontSet::Finish() {
    if (m_worker.joinable()) {
        m_worker.join();
    }
    return &m_atlas;
}

void FontSet::Load(const std::filesystem::path& textsDir) {
    auto start = std::chrono::steady_clock::now();
    ImFontGlyphRangesBuilder builder;
    builder.AddRanges(m_atlas.GetGlyphRangesCyrillic());  // Basic Latin, Latin-1 and Cyrillic
    builder.AddRanges(kExtraRanges);
    GatherCatalogue(textsDir, builder);
    builder.BuildRanges(&m_ranges);
    ImFontGlyphRangesBuilder numbers;
    numbers.AddRanges(m_atlas.GetGlyphRangesDefault());
    numbers.AddRanges(kExtraRanges);
    numbers.BuildRanges(&m_numberRanges);
    BuildAtlas();
    m_buildMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void FontSet::BuildAtlas() {
    int faceIndex = kNotoSimplifiedChinese;
    bool haveRegular = Map(kNotoRegular, m_regular);
    bool haveBold = haveRegular && Map(kNotoBold, m_bold);
    if (!haveRegular) {
        m_problems.push_back(std::string(kNotoRegular) + " not found: Chinese texts will show as '?'");
        faceIndex = 0;
        haveRegular = Map(kDejaVu, m_regular);
        haveBold = haveRegular && Map(kDejaVuBold, m_bold);
    }
    if (!haveRegular) {
        m_problems.push_back("no font file found: using Dear ImGui's built-in font");
        small = body = title = number = m_atlas.AddFontDefault();
        m_atlas.Build();
        return;
    }
    const MappedFile& bold = haveBold ? m_bold : m_regular;

    auto add = [&](const MappedFile& file, float size, const ImVector<ImWchar>& ranges) {
        ImFontConfig config;
        config.FontNo = faceIndex;
        // "Owned" only so the atlas does not copy 20 MB per size; the pointer is taken back after the build.
        config.FontDataOwnedByAtlas = true;
        config.OversampleH = 2;
        config.OversampleV = 1;
        return m_atlas.AddFontFromMemoryTTF(file.data, static_cast<int>(file.size), size, &config,
                                            ranges.Data);
    };
    // At the size the text is drawn at on this window: drawn from a smaller raster it would blur.
    const float s = m_pixelScale;
    body = add(m_regular, kBody * s, m_ranges);
    small = add(m_regular, kSmall * s, m_ranges);
    title = add(bold, kTitle * s, m_ranges);
    number = add(bold, kNumber * s, m_numberRanges);
    m_atlas.Flags |= ImFontAtlasFlags_NoPowerOfTwoHeight;
    bool built = m_atlas.Build();
    for (ImFontConfig& config : m_atlas.ConfigData) {
        config.FontData = nullptr;  // the mapped file is unmapped by the destructor, not freed by the atlas
        config.FontDataOwnedByAtlas = false;
    }
    if (!built) {
        m_problems.push_back("the font atlas could not be built: using Dear ImGui's built-in font");
        m_atlas.Clear();
        small = body = title = number = m_atlas.AddFontDefault();
        m_atlas.Build();
    }
    // The OpenGL backend uploads RGBA; converting here keeps it off the first frame.
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    m_atlas.GetTexDataAsRGBA32(&pixels, &width, &height);
    // The glyphs are rasterised: the font files' pages need not stay mapped (and resident).
    for (MappedFile* file : {&m_regular, &m_bold}) {
        if (file->data) {
            munmap(file->data, file->size);
            *file = MappedFile{};
        }
    }
}

}  // namespace qv
