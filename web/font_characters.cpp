// Prints every character the interface can show, for cutting the font down at build
// time: printable ASCII (always in the glyph range) and the player's texts.
#include <iostream>

#include "core/player_texts.h"

int main() {
    for (char c = 0x20; c < 0x7F; ++c) std::cout << c;
    std::cout << '\n';
    for (const char* text : crossing::texts::kAll) std::cout << text << '\n';
}
