#include "PictureHash.h"

#include <functional>
#include <string_view>

namespace qv {

namespace {

uint64_t Mix(uint64_t seed, const void* bytes, size_t size) {
    const size_t h = std::hash<std::string_view>{}(std::string_view(static_cast<const char*>(bytes), size));
    return seed ^ (static_cast<uint64_t>(h) + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2));
}

}  // namespace

uint64_t PictureHash(const ImDrawData* data) {
    if (!data || !data->Valid) {
        return 0;
    }
    uint64_t seed = Mix(0, &data->DisplaySize, sizeof data->DisplaySize);
    for (int n = 0; n < data->CmdListsCount; ++n) {
        const ImDrawList* list = data->CmdLists[n];
        seed =
            Mix(seed, list->VtxBuffer.Data, static_cast<size_t>(list->VtxBuffer.Size) * sizeof(ImDrawVert));
        seed = Mix(seed, list->IdxBuffer.Data, static_cast<size_t>(list->IdxBuffer.Size) * sizeof(ImDrawIdx));
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            const ImTextureID texture = cmd.GetTexID();
            const uint32_t counts[] = {cmd.ElemCount, cmd.IdxOffset, cmd.VtxOffset};
            seed = Mix(seed, &cmd.ClipRect, sizeof cmd.ClipRect);
            seed = Mix(seed, &texture, sizeof texture);
            seed = Mix(seed, counts, sizeof counts);
        }
    }
    return seed;
}

}  // namespace qv
