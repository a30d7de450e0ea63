// Writes a small workspace a new user can try at once (sensors, one LAN system with its set-up,
// a project, the options that open them) into FOLDER; the system's address is HOST:PORT.
#include "main/project/DemoWorkspace.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: zr90-demo-workspace FOLDER HOST:PORT\n");
        return 2;
    }
    const zr90::DemoWorkspace made = zr90::createDemoWorkspace(argv[1], argv[2]);
    if (!made.status) {
        std::fprintf(stderr, "zr90-demo-workspace: %s\n", made.status.error.c_str());
        return 1;
    }
    std::printf("%s\n", made.projectFile.string().c_str());
    return 0;
}
