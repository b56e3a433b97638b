#include <cstdio>

int main() {
  std::puts("rescue: engine skeleton");
  return 0;
}
