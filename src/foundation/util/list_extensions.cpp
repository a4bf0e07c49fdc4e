/*
 * One counter dates every in-turn position, so raising it outdates them all.
 */
#include "foundation/util/list_extensions.h"

namespace nuppi {
namespace {

uint64_t g_generation = 1;

} // namespace

uint64_t detail::TurnGeneration() {
    return g_generation;
}

void ListExtensions::Clear() {
    ++g_generation;
}

} // namespace nuppi
