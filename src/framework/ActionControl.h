#pragma once

class Action;

// A control that is linked to an action (a bar button, say). The idle work
// asks every visible one to update its action.
class ActionControl
{
public:
    virtual ~ActionControl() = default;
    virtual Action *action() const = 0;
};
