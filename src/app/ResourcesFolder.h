// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// Where the program's resources (currency names, help page, pictures,
// translations) are, seen from the folder of its executable. Tried in turn,
// the first folder that holds the currency-name list wins:
//   1. the installed place, `installedPath` taken from the executable's folder
//      ("../share/vantelo" for <prefix>/bin/vantelo and <prefix>/share/vantelo),
//      which holds for /usr as for any prefix the tree was moved to;
//   2. "Resources" beside the executable's folder, as in the build tree;
//   3. the installed place's own name ("vantelo") in each of the system's
//      data folders, asked for only now.
// When none holds it, the installed place, so that what is missing is
// reported where it belongs.
QString findResourcesFolder(const QString& executableFolder, const QString& installedPath,
                            const std::function<QStringList()>& dataFolders);
