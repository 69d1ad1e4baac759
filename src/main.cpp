#include "mafenetre.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quillemar"));
    MaFenetre fenetre;
    fenetre.show();
    return application.exec();
}
