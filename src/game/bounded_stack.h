#pragma once

#include <array>
#include <cstdint>

// A stack of at most four items that drops a push onto a full stack and answers
// a pop from an empty one with the element type's empty value. A plain value:
// copied whole, equal when it holds the same items. Its items and top stay
// readable: the next-fruit choice and the drawing read them directly.
template <typename T>
struct BoundedStack {
  static constexpr std::int32_t capacity = 4;
  std::array<T, capacity> items{};
  std::int32_t top = -1;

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

// What lies above the top is no part of the stack.
template <typename T>
bool operator==(const BoundedStack<T>& a, const BoundedStack<T>& b) {
  if (a.top != b.top) return false;
  for (std::int32_t i = 0; i <= a.top; ++i) {
    if (!(a.items[i] == b.items[i])) return false;
  }
  return true;
}
