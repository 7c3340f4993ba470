#include "core/checksum/Xxh3Avx2.h"

// Every function of xxhash.h is compiled into this file alone, with static
// linkage and AVX2 code: nothing here can be called by code outside it that
// runs on a processor without AVX2.
#define XXH_INLINE_ALL
#include <xxhash.h>

namespace byteloom::xxh3avx2 {

void* CreateState()
{
    XXH3_state_t* state = XXH3_createState();
    if (state != nullptr)
        XXH3_64bits_reset(state);
    return state;
}

void FreeState(void* state) { XXH3_freeState(static_cast<XXH3_state_t*>(state)); }

void Update(void* state, const std::uint8_t* data, std::size_t length)
{
    XXH3_64bits_update(static_cast<XXH3_state_t*>(state), data, length);
}

std::uint64_t Digest(const void* state) { return XXH3_64bits_digest(static_cast<const XXH3_state_t*>(state)); }

}  // namespace byteloom::xxh3avx2
