// Started by the program-start tests: writes its arguments, one a line, and
// the playback variables it was given to the file named by $VEK_CHILD_OUT,
// waits $VEK_CHILD_SLEEP milliseconds and ends with the status
// $VEK_CHILD_STATUS (0 when unset).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

int main(int argc, char** argv) {
    const char* out = std::getenv("VEK_CHILD_OUT");
    if (!out) return 1;
    std::string part = std::string(out) + ".part";
    std::FILE* f = std::fopen(part.c_str(), "wb");
    if (!f) return 1;
    for (int i = 1; i < argc; ++i) std::fprintf(f, "%s\n", argv[i]);
    const char* max = std::getenv("VEK_SHOW_MAXIMIZED");
    std::fprintf(f, "maximized=%s\n", max ? max : "");
    for (const char* name : {"VEK_PLAYBACK", "VEK_PLAYBACK_FROM", "VEK_TRANSCRIPT", "VEK_PLAYBACK_FOLLOW"})
        if (const char* v = std::getenv(name)) std::fprintf(f, "%s=%s\n", name, v);
    std::fclose(f);
    std::rename(part.c_str(), out);
    if (const char* sleep = std::getenv("VEK_CHILD_SLEEP"))
        std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(sleep)));
    const char* status = std::getenv("VEK_CHILD_STATUS");
    return status ? std::atoi(status) : 0;
}
