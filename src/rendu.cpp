// SPDX-FileCopyrightText: 2026 quillemar developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "rendu.h"

#include <QByteArray>

void eviterOpenGLInutile()
{
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    // Qt 5's X11 plugin loads its GLX integration as soon as it connects, and
    // with it the graphics driver and LLVM: half the start-up time and most of
    // the memory, for code that is never called. QT_XCB_GL_INTEGRATION is how
    // Qt lets one choose that integration, and "none" leaves it out. Only the
    // X11 plugin reads it, so any other platform is as before, and a value
    // the user set is left as it is. Qt 6 loads its integration only for a
    // window that draws with OpenGL.
    if (!qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION"))
        qputenv("QT_XCB_GL_INTEGRATION", QByteArrayLiteral("none"));
#endif
}
