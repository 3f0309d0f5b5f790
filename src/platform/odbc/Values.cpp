#include "platform/odbc/Values.h"

#include <cstdlib>
#include <new>
#include <sys/mman.h>

namespace odbc::storage {

namespace {

constexpr size_t kPage = size_t(2) << 20;

bool mapped(size_t bytes) { return bytes >= kMappedFrom; }

// In 2 MB pages where the system has them (the program asks; the system may decline, and then
// the mapping is made of small pages as any other memory).
void* hugePages(void* p, size_t bytes) {
#ifdef MADV_HUGEPAGE
    madvise(p, bytes, MADV_HUGEPAGE);
#endif
    return p;
}

}  // namespace

size_t room(size_t bytes) { return mapped(bytes) ? (bytes + kPage - 1) / kPage * kPage : bytes; }

void* take(size_t bytes) {
    bytes = room(bytes);
    if (!mapped(bytes)) {
        void* p = std::malloc(bytes ? bytes : 1);
        if (!p) throw std::bad_alloc();
        return p;
    }
    void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) throw std::bad_alloc();
    return hugePages(p, bytes);
}

void* grow(void* p, size_t bytes, size_t used, size_t newBytes) {
    newBytes = room(newBytes);
    if (!mapped(newBytes)) {
        void* q = std::realloc(p, newBytes);
        if (!q) throw std::bad_alloc();
        return q;
    }
    if (!mapped(bytes)) {
        void* q = take(newBytes);
        std::memcpy(q, p, used);
        std::free(p);
        return q;
    }
    // The pages move with the mapping: nothing is copied.
    void* q = mremap(p, bytes, newBytes, MREMAP_MAYMOVE);
    if (q == MAP_FAILED) throw std::bad_alloc();
    return hugePages(q, newBytes);
}

void give(void* p, size_t bytes) {
    if (mapped(bytes)) munmap(p, bytes);
    else std::free(p);
}

}  // namespace odbc::storage
