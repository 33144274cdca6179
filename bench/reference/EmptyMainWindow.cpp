// The start-up benchmark's reference: the least a Qt program does to show a main window. It reports
// the first showing through the same probe as the program and quits.
#include "app/ShownProbe.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    tv::ShownProbe probe(QStringLiteral("EmptyMainWindow"));
    application.installEventFilter(&probe);
    QMainWindow window;
    window.setObjectName(QStringLiteral("EmptyMainWindow"));
    window.show();
    const int result = application.exec();
    application.removeEventFilter(&probe);
    return result;
}
