#pragma once

#include <QList>

class Form;

// The ways a user or the system asks the main window to close, for the tests
// of its close question.
namespace CloseRequests {

enum class Way { WindowManager, Exit, SessionEnd };

// How the user knows `way`, for a row name.
const char *name(Way way);
// Adds the column `column`, of Way, and one row for each of `ways`.
void addRows(const char *column, const QList<Way> &ways = {Way::WindowManager, Way::Exit, Way::SessionEnd});

// Asks `form` to close the way `way` does: the window manager's close (close
// box, Alt+F4) reaches the window's native side; Exit runs the window's
// File > Exit command, or, on a window without one, close() as that does; a
// session end asks the program whether the session may end. True when it
// was granted: the window closed, or the session may end.
bool request(Form &form, Way way);

} // namespace CloseRequests
