#pragma once
// Fields of the shared blocks are written by one process and polled by others without locks.
// These accessors make each such load or store a single, untorn, non-cached access; the
// release/acquire pair on writeIndex makes the records it covers visible before the index.

#include <cstdint>

namespace zr90 {

template <typename T>
inline T sharedLoad(const T& field) {
    return __atomic_load_n(&field, __ATOMIC_ACQUIRE);
}

template <typename T>
inline void sharedStore(T& field, T value) {
    __atomic_store_n(&field, value, __ATOMIC_RELEASE);
}

} // namespace zr90
