// Prints every character the interface can show, for cutting the font down at build
// time: printable ASCII (always in the glyph range) and the interface's strings.
#include <iostream>

#include "scene/interface_strings.h"

int main() {
    for (char c = 0x20; c < 0x7F; ++c) std::cout << c;
    std::cout << '\n';
    for (const std::string& text : crossing::scene::InterfaceStrings()) std::cout << text << '\n';
}
