#pragma once
// "kelto demo": the host's whole sequence without a display, on a fresh demo database in a
// temporary folder, through the scripted dialog seam; one line per step on out.
#include <QTextStream>

namespace kelto::host {

int executaDemo(QTextStream& out);

}  // namespace kelto::host
