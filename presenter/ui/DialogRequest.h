#pragma once
// A file dialog of the presenter as its Prompts take it: where the logic says it starts, with
// the window's title for it.

#include "gui/Prompts.h"
#include "presenter/DialogStart.h"

#include <QString>

namespace zr90 {

inline FileDialogRequest dialogRequest(const DialogStart& start, const QString& title) {
    FileDialogRequest request;
    request.title = title.toStdString();
    request.directory = start.directory.string();
    request.fileName = start.fileName;
    request.filter = start.filter;
    request.defaultSuffix = start.defaultSuffix;
    return request;
}

} // namespace zr90
