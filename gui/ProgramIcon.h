#pragma once
// The icon of a program of the suite ("VastelMP", "TarsilVizor"), in every size built into the
// programs; set on the application so that each of its windows carries it.

#include <QIcon>
#include <QString>

namespace zr90 {

QIcon programIcon(const QString& program);

} // namespace zr90
