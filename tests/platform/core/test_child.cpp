// Started by the program-start tests: writes its arguments, one a line, to
// the file named by $VEK_CHILD_OUT.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

int main(int argc, char** argv) {
    const char* out = std::getenv("VEK_CHILD_OUT");
    if (!out) return 1;
    std::string part = std::string(out) + ".part";
    std::FILE* f = std::fopen(part.c_str(), "wb");
    if (!f) return 1;
    for (int i = 1; i < argc; ++i) std::fprintf(f, "%s\n", argv[i]);
    const char* max = std::getenv("VEK_SHOW_MAXIMIZED");
    std::fprintf(f, "maximized=%s\n", max ? max : "");
    std::fclose(f);
    std::rename(part.c_str(), out);
    return 0;
}
