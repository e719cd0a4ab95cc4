#include <cstdio>

int main() {
    std::puts("Ragtumble");
    return 0;
}
