// A last-in, first-out stack of plain values in a malloc'd buffer that doubles when full;
// the processing machine keeps its free product slots in one.
#pragma once

#include <cstdlib>
#include <cstring>
#include <new>
#include <optional>
#include <type_traits>

namespace zelc {

template <typename T> class TStack {
    static_assert(std::is_trivially_copyable_v<T>, "TStack holds plain values");

public:
    TStack() : mData(allocate(mCapacity)) {}
    TStack(const TStack& other) : mCapacity(other.mCapacity), mCount(other.mCount), mData(allocate(mCapacity))
    {
        std::memcpy(mData, other.mData, sizeof(T) * static_cast<size_t>(mCount));
    }
    TStack& operator=(const TStack& other)
    {
        if (this != &other) {
            T* data = allocate(other.mCapacity);
            std::memcpy(data, other.mData, sizeof(T) * static_cast<size_t>(other.mCount));
            std::free(mData);
            mData = data;
            mCapacity = other.mCapacity;
            mCount = other.mCount;
        }
        return *this;
    }
    virtual ~TStack() { std::free(mData); }

    void push(T value)
    {
        if (mCount == mCapacity) {
            void* grown = std::realloc(mData, sizeof(T) * static_cast<size_t>(mCapacity) * 2);
            if (!grown)
                throw std::bad_alloc();
            mData = static_cast<T*>(grown);
            mCapacity *= 2;
        }
        mData[mCount++] = value;
    }

    // The value pushed last, or nothing when the stack is empty.
    std::optional<T> pop()
    {
        if (mCount == 0)
            return std::nullopt;
        return mData[--mCount];
    }

    int mCapacity = 64;
    int mCount = 0;
    T* mData;

private:
    static T* allocate(int capacity)
    {
        void* data = std::malloc(sizeof(T) * static_cast<size_t>(capacity));
        if (!data)
            throw std::bad_alloc();
        return static_cast<T*>(data);
    }
};

} // namespace zelc
