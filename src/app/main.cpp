/*
 * Creates the main form, runs the application, and exits with shutdown's result.
 */
#include "framework/Application.h"
#include "mainwindow/TForm1.h"

int main(int argc, char *argv[])
{
    Application application(argc, argv);
    application.createForm(Form1);
    application.run();
    return application.shutdown();
}
