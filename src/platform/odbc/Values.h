#pragma once
// The arrays a recordset holds its cells in (values, null bits, texts' units and bounds, the
// visible rows). Each fetch writes its rows into memory that is new to the process: the last
// large result's went back to the system, which maps it again a 4 KB page at a time, one fault
// each, and on a virtual machine a fault costs more than the cells written into its page. An
// array past kMappedFrom bytes takes a mapping of its own in 2 MB pages instead (one fault where
// there were 512), grows by moving the mapping rather than its bytes, and goes back to the
// system whole when freed. Smaller arrays come from the allocator as any other.
#include <QtGlobal>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <type_traits>
#include <utility>

namespace odbc {

namespace storage {
constexpr size_t kMappedFrom = size_t(256) << 10;
// The room a block asked for 'bytes' holds: a mapping's is whole 2 MB pages.
size_t room(size_t bytes);
// A block of room(bytes) bytes, unset (a mapping's are zeros); std::bad_alloc when there is none.
void* take(size_t bytes);
// The block 'p' of 'bytes' (as room() gave them) grown to room(newBytes), its first 'used'
// bytes kept; it may move.
void* grow(void* p, size_t bytes, size_t used, size_t newBytes);
void give(void* p, size_t bytes);
}  // namespace storage

// A growing array of plain values over such blocks: new room is left unset (resize() zeroes
// what it adds, as a vector does).
template <class T> class Values {
    static_assert(std::is_trivially_copyable_v<T>, "held as bytes");

public:
    Values() = default;
    Values(const Values& o) { append(o.p_, o.size_); }
    Values(Values&& o) noexcept
        : p_(std::exchange(o.p_, nullptr)), size_(std::exchange(o.size_, 0)), capacity_(std::exchange(o.capacity_, 0)) {}
    Values& operator=(Values o) noexcept {
        std::swap(p_, o.p_);
        std::swap(size_, o.size_);
        std::swap(capacity_, o.capacity_);
        return *this;
    }
    ~Values() {
        if (p_) storage::give(p_, capacity_ * sizeof(T));
    }

    T* data() { return p_; }
    const T* data() const { return p_; }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    T* begin() { return p_; }
    T* end() { return p_ + size_; }
    const T* begin() const { return p_; }
    const T* end() const { return p_ + size_; }
    T& operator[](size_t i) { return p_[i]; }
    const T& operator[](size_t i) const { return p_[i]; }
    T& back() { return p_[size_ - 1]; }

    void push_back(T v) {
        if (size_ == capacity_) reserve(std::max(capacity_ * 2, size_t(16)));
        p_[size_++] = v;
    }
    // Room for n more values at the end, unset; the size counts them.
    T* grow(size_t n) {
        if (n > capacity_ - size_) reserve(std::max(size_ + n, capacity_ * 2));
        T* out = p_ + size_;
        size_ += n;
        return out;
    }
    void append(const T* p, size_t n) {
        if (n) std::memcpy(static_cast<void*>(grow(n)), p, n * sizeof(T));
    }
    void resize(size_t n) {
        if (n <= size_) {
            size_ = n;
            return;
        }
        const size_t added = n - size_;
        std::memset(static_cast<void*>(grow(added)), 0, added * sizeof(T));
    }
    void assign(size_t n, T v) {
        size_ = 0;
        T* out = grow(n);
        std::fill(out, out + n, v);
    }
    void erase(T* at) {
        std::memmove(static_cast<void*>(at), at + 1, size_t(end() - at - 1) * sizeof(T));
        --size_;
    }
    void clear() { size_ = 0; }
    void reserve(size_t n) {
        if (n <= capacity_) return;
        const size_t bytes = storage::room(n * sizeof(T));
        p_ = static_cast<T*>(p_ ? storage::grow(p_, capacity_ * sizeof(T), size_ * sizeof(T), n * sizeof(T))
                                : storage::take(n * sizeof(T)));
        capacity_ = bytes / sizeof(T);
    }

private:
    T* p_ = nullptr;
    size_t size_ = 0, capacity_ = 0;
};

}  // namespace odbc
