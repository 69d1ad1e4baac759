// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Stands where a platform theme plugin would, with the keys of the
// themefactice.json its build finds first on its include path: only its
// metadata is ever read, never the plugin loaded.
#include <QObject>

class ThemeFactice : public QObject
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QPA.QPlatformThemeFactoryInterface.5.1" FILE "themefactice.json")
};

#include "themefactice.moc"
