/*
 * Gathers the program's PNG resources at seven square sizes, from 16 to 256 pixels, into one icon.
 */
#include "gui/ProgramIcon.h"

namespace zr90 {

QIcon programIcon(const QString& program) {
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/%1-%2.png").arg(program).arg(size), QSize(size, size));
    return icon;
}

} // namespace zr90
