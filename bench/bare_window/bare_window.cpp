// The floor the game's window stands on: an SDL2 window with an OpenGL 3.3 core context of
// the game's size, cleared and presented once (bench/startup sets the game's first frame
// beside it), or for SECONDS at 60 frames a second (bench/window_memory sets the game's
// memory beside it).
//   bare_window [SECONDS]
#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <SDL_opengl.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[]) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 0.0;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return 2;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_GLContext context = window != nullptr ? SDL_GL_CreateContext(window) : nullptr;
    if (context == nullptr) {
        std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
        return 2;
    }
    SDL_GL_SetSwapInterval(0);
    glClearColor(0.2f, 0.3f, 0.4f, 1.0f);
    const Uint64 start = SDL_GetTicks64();
    bool closed = false;
    do {
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) closed = closed || event.type == SDL_QUIT;
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        SDL_GL_SwapWindow(window);
        if (seconds > 0.0) SDL_Delay(16);
    } while (!closed && static_cast<double>(SDL_GetTicks64() - start) < seconds * 1000.0);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    return 0;
}
