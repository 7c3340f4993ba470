/*
 * Hashes bytes fed in pieces with XXH3-64, through either the AVX2 build or the shared library,
 * chosen once at construction by asking the processor. Every later call follows m_avx2, so the
 * state is updated, digested and freed by the build that made it.
 */
#include "core/checksum/Xxh3Stream.h"

#ifdef BYTELOOM_X86_KERNELS
#include "core/checksum/Xxh3Avx2.h"
#endif

#include <xxhash.h>

#include <new>

namespace byteloom {

Xxh3Stream::Xxh3Stream()
{
#ifdef BYTELOOM_X86_KERNELS
    // m_avx2 stays fixed from here on, because each build's state goes only to that build's
    // functions.
    m_avx2 = __builtin_cpu_supports("avx2") != 0;
    if (m_avx2) {
        m_state = xxh3avx2::CreateState();
        if (m_state == nullptr)
            throw std::bad_alloc();
        return;
    }
#endif
    XXH3_state_t* state = XXH3_createState();
    if (state == nullptr)
        throw std::bad_alloc();
    // The AVX2 CreateState already resets its state; the library's state is reset here, before any
    // Update.
    XXH3_64bits_reset(state);
    m_state = state;
}

Xxh3Stream::~Xxh3Stream()
{
#ifdef BYTELOOM_X86_KERNELS
    if (m_avx2) {
        xxh3avx2::FreeState(m_state);
        return;
    }
#endif
    XXH3_freeState(static_cast<XXH3_state_t*>(m_state));
}

void Xxh3Stream::Update(const std::uint8_t* data, std::size_t length)
{
#ifdef BYTELOOM_X86_KERNELS
    if (m_avx2) {
        xxh3avx2::Update(m_state, data, length);
        return;
    }
#endif
    XXH3_64bits_update(static_cast<XXH3_state_t*>(m_state), data, length);
}

std::uint64_t Xxh3Stream::Digest() const
{
#ifdef BYTELOOM_X86_KERNELS
    if (m_avx2)
        return xxh3avx2::Digest(m_state);
#endif
    return XXH3_64bits_digest(static_cast<const XXH3_state_t*>(m_state));
}

}  // namespace byteloom
