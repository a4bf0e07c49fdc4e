#include "foundation/core/saved_keys.h"

namespace nuppi {

// Keys are stored by their text; two constants must never share one.
static_assert([] {
    for (size_t i = 0; i < SavedKeys::All.size(); ++i) {
        for (size_t j = i + 1; j < SavedKeys::All.size(); ++j) {
            if (SavedKeys::All[i].text == SavedKeys::All[j].text) {
                return false;
            }
        }
    }
    return true;
}());

} // namespace nuppi
