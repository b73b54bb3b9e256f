#pragma once

#include <string>

namespace qv {

// The system clipboard as the game sees it. The window puts the desktop's behind it; elsewhere (the console,
// the tests) it only keeps what was copied last.
class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual void SetText(const std::string& text) { m_last = text; }
    // What a paste takes in: here the text copied last.
    virtual std::string GetText() const { return m_last; }
    const std::string& Last() const { return m_last; }

private:
    std::string m_last;
};

}  // namespace qv
