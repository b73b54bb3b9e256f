#include "platform/SaveStore.h"

namespace qv {

const char* SaveStoreTypeName(SaveStore::Type type) {
    switch (type) {
        case SaveStore::Type::Int:
            return "int";
        case SaveStore::Type::Float:
            return "float";
        case SaveStore::Type::String:
            return "string";
        case SaveStore::Type::None:
            break;
    }
    return "none";
}

}  // namespace qv
