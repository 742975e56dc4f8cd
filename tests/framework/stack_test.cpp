/*
 * Checks that the stack grows, hands values back newest first and copies deeply, and that popping
 * an empty stack gives an empty optional instead of failing.
 */
#include "framework/stack.h"

#include <gtest/gtest.h>

namespace {

TEST(Stack, StartsEmptyWithRoomFor64)
{
    zelc::TStack<int> stack;
    EXPECT_EQ(stack.mCapacity, 64);
    EXPECT_EQ(stack.mCount, 0);
    EXPECT_FALSE(stack.pop().has_value());
}

TEST(Stack, GrowsPastItsCapacityAndPopsInReverseOrder)
{
    zelc::TStack<int> stack;
    for (int i = 0; i < 200; ++i)
        stack.push(i * 3);
    EXPECT_EQ(stack.mCount, 200);
    // The capacity doubles when it runs out: 64, 128, 256.
    EXPECT_EQ(stack.mCapacity, 256);
    for (int i = 199; i >= 0; --i) {
        std::optional<int> value = stack.pop();
        ASSERT_TRUE(value.has_value());
        EXPECT_EQ(*value, i * 3);
    }
    EXPECT_FALSE(stack.pop().has_value());
    EXPECT_EQ(stack.mCount, 0);
}

TEST(Stack, CopiesAreIndependent)
{
    zelc::TStack<int> stack;
    // 70 values outgrow the first 64 places, so the copies are taken from storage that has already
    // grown.
    for (int i = 0; i < 70; ++i)
        stack.push(i);
    zelc::TStack<int> copy(stack);
    zelc::TStack<int> assigned;
    assigned.push(-1);
    assigned = stack;
    EXPECT_EQ(stack.pop(), 69);
    EXPECT_EQ(copy.pop(), 69);
    EXPECT_EQ(copy.pop(), 68);
    // Assignment replaces the -1 pushed earlier; otherwise the count would be 71.
    EXPECT_EQ(assigned.mCount, 70);
    EXPECT_EQ(assigned.pop(), 69);
    EXPECT_EQ(stack.pop(), 68);
}

} // namespace
