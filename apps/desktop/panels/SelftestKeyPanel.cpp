// Developer tool for the end-to-end tests: the environment variable QUIVANTA_SELFTEST_KEYS, a comma-separated
// list of KEY@FRAME ("space@20,tab@30,shift+tab@31,enter@32,escape@60,2@70"), presses and releases the key at
// that frame as SDL key events: the path a player's key takes. Keys: space, tab, shift+tab, enter, escape,
// left, right, up, down, 1, 2, 3. While it is set, each move of the keyboard's focus is said on stderr.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "PanelContext.h"
#include "PanelContract.h"
#include "PanelRegistry.h"

namespace qv {

namespace {

constexpr const char* kVariable = "QUIVANTA_SELFTEST_KEYS";

// Its keys come from the environment, not from the game's names.
constexpr PanelContract kContract{"SelftestKeyPanel"};

struct KeyName {
    const char* name;
    SDL_Keycode key;
    Uint16 mod;
};
constexpr KeyName kKeys[] = {
    {"space", SDLK_SPACE, KMOD_NONE},
    {"tab", SDLK_TAB, KMOD_NONE},
    {"shift+tab", SDLK_TAB, KMOD_LSHIFT},
    {"enter", SDLK_RETURN, KMOD_NONE},
    {"escape", SDLK_ESCAPE, KMOD_NONE},
    {"left", SDLK_LEFT, KMOD_NONE},
    {"right", SDLK_RIGHT, KMOD_NONE},
    {"up", SDLK_UP, KMOD_NONE},
    {"down", SDLK_DOWN, KMOD_NONE},
    {"1", SDLK_1, KMOD_NONE},
    {"2", SDLK_2, KMOD_NONE},
    {"3", SDLK_3, KMOD_NONE},
};

class SelftestKeyPanel : public Panel {
public:
    const PanelContract& Contract() const override { return kContract; }

    SelftestKeyPanel() {
        const char* spec = std::getenv(kVariable);
        const std::string list = spec ? spec : "";
        size_t start = 0;
        while (start < list.size()) {
            const size_t end = list.find(',', start);
            const std::string item =
                list.substr(start, end == std::string::npos ? std::string::npos : end - start);
            start = end == std::string::npos ? list.size() : end + 1;
            const size_t at = item.rfind('@');
            char* rest = nullptr;
            const long long frame =
                at == std::string::npos ? -1 : std::strtoll(item.c_str() + at + 1, &rest, 10);
            const KeyName* key = nullptr;
            for (const KeyName& k : kKeys) {
                if (at != std::string::npos && item.compare(0, at, k.name) == 0 &&
                    std::string(k.name).size() == at) {
                    key = &k;
                }
            }
            if (!key || frame < 0 || (rest && *rest != '\0')) {
                std::fprintf(stderr, "quivanta: self-test: \"%s\" is not KEY@FRAME\n", item.c_str());
                continue;
            }
            m_presses.push_back({key, frame});
        }
    }

    void Draw(PanelContext&) override {
        const long long frame = m_frame++;
        for (const Press& press : m_presses) {
            if (press.frame == frame) {
                Push(*press.key, SDL_KEYDOWN);
                Push(*press.key, SDL_KEYUP);
            }
        }
    }

private:
    struct Press {
        const KeyName* key;
        long long frame;
    };

    static void Push(const KeyName& key, Uint32 type) {
        SDL_Window* window = SDL_GL_GetCurrentWindow();
        SDL_Event e{};
        e.type = type;
        e.key.windowID = window ? SDL_GetWindowID(window) : 0;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = key.key;
        e.key.keysym.scancode = SDL_GetScancodeFromKey(key.key);
        e.key.keysym.mod = key.mod;
        SDL_PushEvent(&e);
    }

    std::vector<Press> m_presses;
    long long m_frame = 0;
};

}  // namespace

QV_REGISTER_PANEL(SelftestKeyPanel, kLayerDebug + 11)

}  // namespace qv
