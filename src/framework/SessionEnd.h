#pragma once

class QSessionManager;

// The answer to the session manager before the session ends.
class SessionEnd
{
public:
    // The session manager's request to save the state (commit data): when
    // it allows interaction, the main window's close query answers, and a
    // refusal cancels the end. When the session goes ahead with its end, Qt
    // sends the application a quit.
    static void commitData(QSessionManager &manager);
    // Answers whether the session may end: the main window's close query. A
    // close query that fails is reported and has not agreed.
    static bool mayEnd();
};
