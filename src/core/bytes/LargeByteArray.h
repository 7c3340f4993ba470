#pragma once

#include <cstddef>
#include <cstdint>

namespace byteloom {

// A growable contiguous byte array for whole files. Its storage is an
// anonymous memory mapping that asks for transparent huge pages and grows by
// remapping, so that growing never copies the bytes, pages are never filled
// twice, and untouched capacity costs no memory. Every operation that can
// fail for lack of memory throws std::bad_alloc before it changes anything.
class LargeByteArray {
public:
    LargeByteArray() = default;
    ~LargeByteArray();
    LargeByteArray(const LargeByteArray&) = delete;
    LargeByteArray& operator=(const LargeByteArray&) = delete;
    LargeByteArray(LargeByteArray&& other) noexcept;
    LargeByteArray& operator=(LargeByteArray&& other) noexcept;

    [[nodiscard]] std::int64_t Size() const { return m_size; }
    [[nodiscard]] std::int64_t Capacity() const { return m_capacity; }
    [[nodiscard]] std::uint8_t* Data() { return m_data; }
    [[nodiscard]] const std::uint8_t* Data() const { return m_data; }

    // Replaces the contents by `size` zero bytes on fresh storage, with room
    // to grow. The zeros come from the system's zero-fill on first touch.
    void AssignZeroed(std::int64_t size);

    // Makes room for at least `capacity` bytes without changing the contents.
    void Reserve(std::int64_t capacity);

    // Cuts the array to `size` bytes (size <= Size()); capacity is kept.
    void Truncate(std::int64_t size);

    // Opens a gap of `count` bytes at `offset`, moving the tail up. The gap's
    // contents are unspecified until the caller writes them.
    void OpenGap(std::int64_t offset, std::int64_t count);

    // Removes `count` bytes at `offset`, moving the tail down.
    void Erase(std::int64_t offset, std::int64_t count);

    // Frees the storage at once.
    void Release();

private:
    static std::int64_t RoundToMapping(std::int64_t bytes);
    void Grow(std::int64_t capacity);

    std::uint8_t* m_data = nullptr;
    std::int64_t m_size = 0;
    std::int64_t m_capacity = 0;
};

}  // namespace byteloom
