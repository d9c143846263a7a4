#include "Application.h"
#include "Unit1.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    SetUpApplication();
    TForm1 Form1;
    Form1.show();
    application.exec();
    return 0;
}
