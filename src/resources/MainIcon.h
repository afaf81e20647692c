#pragma once

#include <QIcon>

// The program's icon, "MAINICON": the program hands it to the application.
QIcon mainIcon();
