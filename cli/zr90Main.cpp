// zr90: recordings of the suite on the command line.
#include "core/ProgramInfo.h"

#include <CLI/CLI.hpp>

#include <clocale>

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "C");
    CLI::App app("zr90: look into, check and export the recordings (.buf) of the ZR90 suite.",
                 "zr90");
    app.set_version_flag("--version", zr90::versionLine("zr90"));
    app.require_subcommand(1);
    CLI11_PARSE(app, argc, argv);
    return 0;
}
