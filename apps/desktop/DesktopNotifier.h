#pragma once

#include <string>

namespace qv {

// Shows one reminder outside the window, through whatever the desktop offers. False when it could not.
class DesktopNotifier {
public:
    struct Note {
        std::string title;
        std::string text;
        std::string icon;
        long long fireTimeMs = 0;
    };

    virtual ~DesktopNotifier() = default;
    virtual bool Show(const Note& note) = 0;
};

}  // namespace qv
