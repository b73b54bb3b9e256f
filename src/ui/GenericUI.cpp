#include "ui/GenericUI.h"

#include "core/StoredNumber.h"
#include "core/Utility.h"

namespace qv {

void GenericUI::ChangeTextFormat(View& text, std::string_view value, std::string_view additional) {
    ChangeTextFormat(text, value, "", additional);
}

void GenericUI::ChangeTextFormat(View& text, std::string_view value, std::string_view prefix,
                                 std::string_view postfix) {
    auto number = ParseStoredDouble(value);
    std::string shown = number ? Utility::FormatK(*number).value_or("") : std::string(value);
    text.SetText(std::string(prefix) + shown + std::string(postfix));
}

}  // namespace qv
