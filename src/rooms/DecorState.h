#pragma once

#include <nlohmann/json.hpp>

namespace qv {

// The rooms as the console's `state` lists them: the decor percent, room mode, and for the current person
// each category's selection, owned variants and videos watched.
nlohmann::json DecorStateJson();

}  // namespace qv
