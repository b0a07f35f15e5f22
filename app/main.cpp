#include <iostream>

int main() {
    std::cout << "Four in a Row: the engine is up; the game screens come next.\n";
    return 0;
}
