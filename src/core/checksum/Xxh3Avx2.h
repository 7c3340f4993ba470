#pragma once

#include <cstddef>
#include <cstdint>

// XXH3-64 built for AVX2 (Xxh3Avx2.cpp); only called once the processor has
// said it has AVX2. The state is that file's own and is freed there.
namespace byteloom::xxh3avx2 {

[[nodiscard]] void* CreateState();
void FreeState(void* state);
void Update(void* state, const std::uint8_t* data, std::size_t length);
[[nodiscard]] std::uint64_t Digest(const void* state);

}  // namespace byteloom::xxh3avx2
