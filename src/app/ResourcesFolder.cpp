// SPDX-License-Identifier: GPL-3.0-or-later
#include "ResourcesFolder.h"

#include <QDir>
#include <QFileInfo>

namespace {

// A folder counts as the resources folder as soon as the currency-name list is there; the other
// resources are not checked.
bool holdsResources(const QString& folder) {
    return QFileInfo::exists(folder + QStringLiteral("/Noms_monnaies.txt"));
}

} // namespace

QString findResourcesFolder(const QString& executableFolder, const QString& installedPath,
                            const std::function<QStringList()>& dataFolders) {
    const QDir bin(executableFolder);
    const QString installed = QDir::cleanPath(bin.filePath(installedPath));
    if (holdsResources(installed))
        return installed;
    const QString beside = QDir::cleanPath(bin.filePath(QStringLiteral("../Resources")));
    if (holdsResources(beside))
        return beside;
    // An empty function skips this step; otherwise the list is asked for only now, after both
    // fixed places missed, and searched in its own order.
    if (dataFolders) {
        // The installed place's own name ("vantelo") in the system's data folders.
        const QString name = QFileInfo(installed).fileName();
        const QStringList folders = dataFolders();
        for (const QString& data : folders) {
            const QString candidate = QDir::cleanPath(data + QLatin1Char('/') + name);
            if (holdsResources(candidate))
                return candidate;
        }
    }
    // Nothing found: the installed place, whether or not it exists.
    return installed;
}
