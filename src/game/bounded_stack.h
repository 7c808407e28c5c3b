#pragma once

#include <cstdint>

// A stack of at most four items that drops a push onto a full stack and answers
// a pop from an empty one with the element type's empty value. Its fields stay
// public: the next-fruit choice and the drawing read them directly.
template <typename T>
struct BoundedStack {
  std::int32_t capacity = 4;
  T* items = new T[4]();
  std::int32_t top = -1;

  BoundedStack() = default;
  ~BoundedStack() { delete[] items; }
  BoundedStack(const BoundedStack&) = delete;
  BoundedStack& operator=(const BoundedStack&) = delete;

  void push(const T& value) {
    const std::int32_t next = top + 1;
    if (next < capacity) {
      top = next;
      items[next] = value;
    }
  }

  T pop() {
    if (top < 0) return T{};
    return items[top--];
  }

  bool isFull() const { return top + 1 >= capacity; }

  // Hands every item to use(item, depth), the most recent first (depth 0);
  // the stack is only read.
  template <typename Use>
  void visit(Use use) const {
    for (std::int32_t depth = 0; depth <= top; ++depth) use(items[top - depth], depth);
  }
};
