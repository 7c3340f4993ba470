#pragma once

#include <cstddef>
#include <cstdint>

namespace byteloom {

// XXH3-64 over bytes fed in pieces. On x86-64 processors with AVX2 it runs
// the library's AVX2 code built into the program (the shared library is
// built for SSE2 and reaches half of the memory's speed); elsewhere it calls
// the shared library.
class Xxh3Stream {
public:
    Xxh3Stream();
    ~Xxh3Stream();
    Xxh3Stream(const Xxh3Stream&) = delete;
    Xxh3Stream& operator=(const Xxh3Stream&) = delete;
    Xxh3Stream(Xxh3Stream&&) = delete;
    Xxh3Stream& operator=(Xxh3Stream&&) = delete;

    void Update(const std::uint8_t* data, std::size_t length);
    [[nodiscard]] std::uint64_t Digest() const;

private:
    void* m_state = nullptr;
    bool m_avx2 = false;
};

}  // namespace byteloom
