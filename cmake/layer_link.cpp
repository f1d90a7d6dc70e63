// Runs nothing: linking a game layer whole into this program, over the layers below it and
// nothing above, shows that the layer calls nothing above it (CMakeLists.txt).
int main() { return 0; }
